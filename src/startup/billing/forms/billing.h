#pragma once
// The billing front end: its start routine, its main menu, the quick menu, the
// table tool and the version list, registered by name:
//   "modiinv"  routine: the billing side's start upgrade of the year folder
//   "vemoinv"  routine: the start routine `invoice` (environment, modiinv, company
//              columns, then the menu)
//   "invoice"  form: the billing main menu (modeless)
//   "menu"     form: the quick menu (modal)
//   "foxhelp"  routine, args names::table_choice: the table tool
//   "newaddi"  form: the version list over cursor bstyle (modal)
// The forms and routines they open are found by name in the same registry.
#include <string>

#include "platform/services.h"
#include "startup/forms/services.h"

namespace vemo::platform {
class program;
}

namespace vemo::startup {

// Settings of the installation.
struct billing_settings {
  std::string update_endpoint;  // the update server, "https://host[:port]"
  std::string maker_site;       // the quick menu's link "Update Vemo Software"
  std::string tax_site;         // the quick menu's link to the state tax site
};

// The settings from the installation's vemo.ini: [update] endpoint, [links]
// maker_site and tax_site.
billing_settings billing_settings_from(const platform::settings& ini);

struct billing {
  services& sv;
  billing_settings set;
};

// The start routine `invoice`: no result; opens the menu and returns.
void start_invoice(platform::program& prog, billing& b);

}  // namespace vemo::startup
