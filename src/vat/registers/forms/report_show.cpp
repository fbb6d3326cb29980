/*
 * Sends a written report file to the printer, or loads it into the cursor cb and opens one of two
 * viewer forms on it.
 */
#include "vat/registers/forms/report_show.h"

#include "ledger/books/forms/report_out.h"
#include "output/forms/leaser.h"
#include "output/names.h"

namespace vemo::vat::registers {

void show_report(platform::program& prog, table::session& s, const std::string& file, int psf,
                 const shown_report& how, QWidget* caller) {
  if (psf != 1) {
    output::print_report_file(prog, file, caller);
    return;
  }
  // The name cb is reused by every screen report, and width and columns can differ, so the old
  // cursor is closed first.
  if (s.used("cb")) s.close("cb");
  table::structure l;
  l.add("narr", 'C', how.width);
  if (how.keys) {
    l.add("vno", 'N', 6);
    l.add("vdate", 'D', 8);
    l.add("vtype", 'C', 2);
    l.add("vabc", 'C', 1);
    l.add("voubno", 'C', 10);
  }
  table::area& cb = s.create_cursor("cb", l);
  ledger::books::refill(cb, file);
  // With first_row 7, a report of 8 rows starts at record 7, while one of 7 rows is not moved.
  if (how.first_row > 1 && cb.reccount() > static_cast<uint32_t>(how.first_row))
    cb.go(static_cast<uint32_t>(how.first_row));
  if (how.showdet_font != 0) {
    if (prog.forms().has(output::names::showdet))
      prog.forms().open(output::names::showdet, caller, how.showdet_font);
    return;
  }
  if (prog.forms().has(output::names::cbdisplay))
    prog.forms().open(output::names::cbdisplay, caller);
}

}  // namespace vemo::vat::registers
