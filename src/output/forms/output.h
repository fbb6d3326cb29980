#pragma once
// Registers the report output forms and routines of this subsystem by name:
//   "showdet"   form, args {int font size}       "cbdisplay"  form, no args
//   "display"   form (modeless), no args         "viewbill"   form, no args
//   "leaser"    routine, args {std::string file}  "pdfprn"    routine, no args
//   "psf", "prnpsf"  forms, args {int* psf}      "actpsf"     form, args {std::string* psf}
// The viewers work on the cursors of `ses`.
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::output {

void register_output(platform::program& prog, table::session& ses);

}  // namespace vemo::output
