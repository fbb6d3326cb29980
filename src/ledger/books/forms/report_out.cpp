/*
 * Moves a finished report file onward, either into a cursor for viewing or to the printer or
 * editor.
 */
#include "ledger/books/forms/report_out.h"

#include "output/forms/leaser.h"
#include "output/forms/report_cursor.h"
#include "platform/forms/shell.h"

namespace vemo::ledger::books {

void refill(table::area& cursor, const std::filesystem::path& file) {
  // Emptied first, so that a second run replaces the earlier rows instead of adding to them.
  cursor.zap();
  output::append_report(cursor, file.string());
  cursor.go_top();
}

void send(platform::program& prog, platform::services& sv, const std::filesystem::path& file,
          char psf, QWidget* caller) {
  if (psf == 'P') output::print_report_file(prog, file.string(), caller);
  if (psf == 'F') platform::open_in_editor(sv, prog.msg(), file.string());
}

}  // namespace vemo::ledger::books
