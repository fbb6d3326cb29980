#pragma once
// A written report of the tax menu on its way out: for the screen, read back
// into the view cursor `cb` (the line in `narr` of the report's width, with the
// voucher key columns when asked) and shown in "REPORT VIEWER" (or `showdet`) from a given row;
// for the printer, the print choice or the raw print command.
#include <QWidget>
#include <string>

#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::vat::registers {

struct shown_report {
  int width = 140;
  bool keys = false;  // vno, vdate, vtype, vabc, voubno after the line
  int first_row = 1;  // the viewer starts there when cb has more rows
  int showdet_font = 0;  // not 0: shown by `showdet` at this font size
};

// psf 1 the screen, 2 the printer.
void show_report(platform::program& prog, table::session& s, const std::string& file, int psf,
                 const shown_report& how, QWidget* caller);

}  // namespace vemo::vat::registers
