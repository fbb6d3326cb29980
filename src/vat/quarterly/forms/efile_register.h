#pragma once
// The e-file's links to the desktop: the return form's e-file page, and the
// VAT forms menu's e-file programs (efile1 to efile24: Get Data for the
// launcher's quarter, then the quarter's workbook) and vatuplod (the site).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat::quarterly {

class vat15;

// The form's e-file outputs: the desktop's program, the browser, the settings
// [vat] efile_site and [vat] payment_sheet.
void connect_efile(vat15& f, platform::services& sv);

void register_efile_programs(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat::quarterly
