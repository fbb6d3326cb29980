#pragma once
// Registers the report output forms and routines (output/names.h) over the
// services' session: the viewers showdet (modal, its font size), cbdisplay
// (modal), display (modeless) and viewbill; the print option dialogs psf, prnpsf
// and actpsf (modal, giving the choice); the routines leaser and pdfprn; and the
// update routine invupdt with the [update] settings and the services' host hooks.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::output {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::output
