#pragma once
// The groups of start-up's names, each registered beside the forms it makes;
// only register_names (register.cpp) calls them.
namespace vemo::platform {
class program;
struct host_hooks;
}  // namespace vemo::platform

namespace vemo::startup {

struct services;
struct billing;

namespace detail {

// start, company (the program, with the mode "A" or "M"), compinfo, fin_year,
// admin, chgpass and newpass (start_form.cpp).
void add_company_names(platform::program& prog, services& sv);
// The upkeep of a year folder (upkeep.cpp, upkeep.h); the backups and the repair
// chain end the program through `host`.
void add_upkeep_names(platform::program& prog, services& sv, const platform::host_hooks& host);
// The billing front end (billing.cpp, billing.h).
void add_billing_names(platform::program& prog, billing& b);
// The accounting main form, chgqtr, the sub-menus, logoff, detshow and chkupdt
// (main.cpp, main.h).
void add_accounting_names(platform::program& prog, services& sv);

}  // namespace detail
}  // namespace vemo::startup
