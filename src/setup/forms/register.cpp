/*
 * Ties form and routine names to factories, so that other code can open these screens by name
 * without including their headers. Each factory builds its form when it is run, over the one
 * session taken from the services. Forms are returned as new objects, while the group screens are
 * registered as routines that get the calling widget and run by themselves. Some names also take
 * arguments, which the factory passes to the constructor or to a call made on the new form.
 */
#include "setup/forms/register.h"

#include "setup/forms/billset.h"
#include "setup/forms/categories.h"
#include "setup/forms/commodities.h"
#include "setup/forms/invsetup.h"
#include "setup/forms/vatsetup.h"
#include "setup/forms/gstinvset.h"
#include "setup/forms/gstsetup.h"
#include "setup/forms/gstupdt.h"
#include "setup/forms/masters.h"
#include "setup/forms/printset.h"
#include "setup/forms/prnstyle.h"
#include "setup/forms/setup.h"
#include "setup/names.h"

namespace vemo::setup {

// The factories hold the session by reference and run long after this function has returned, so
// the session must live as long as the names can be opened.
void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  prog.forms().add_form(names::gstupdt, [&s](platform::program& p) { return new gstupdt(p, s); });
  // The string comes in by reference and goes on to the form by reference, so the code the user
  // picks lands in the opener's own variable.
  prog.forms().add_form(names::prnstyle, [&s](platform::program& p, std::string& stl) {
    return new prnstyle(p, s, stl);
  });
  prog.forms().add_form(names::setup, [&s](platform::program& p) { return new setup(p, s); });
  prog.forms().add_form(names::gstinvset,
                        [&s](platform::program& p) { return new gstinvset(p, s); });
  // The same form under a second name, for a caller that wants one account column of one sale
  // type. edit_account runs before the form is handed back, so the form is already at that field
  // when it is shown.
  prog.forms().add_form(names::gstinvset_on,
                        [&s](platform::program& p, const names::sale_type_field& at) {
                          auto* f = new gstinvset(p, s);
                          f->edit_account(at.sl_code, at.column);
                          return f;
                        });
  prog.forms().add_form(names::gstsetup, [&s](platform::program& p) { return new gstsetup(p, s); });
  // A routine gets the calling widget instead of returning a form.
  prog.forms().add_routine(names::gsal_gp,
                           [&s](platform::program& p, QWidget* caller) { gsal_gp(p, s, caller); });
  prog.forms().add_routine(names::gpur_gp,
                           [&s](platform::program& p, QWidget* caller) { gpur_gp(p, s, caller); });
  // The four small masters.
  prog.forms().add_form(names::lgrsetup, [&s](platform::program& p) { return new lgrsetup(p, s); });
  prog.forms().add_form(names::sertax, [&s](platform::program& p) { return new sertax(p, s); });
  prog.forms().add_form(names::tptmast, [&s](platform::program& p) { return new tptmast(p, s); });
  prog.forms().add_form(names::gpmast, [&s](platform::program& p) { return new gpmast(p, s); });
  // The print and feature switches.
  prog.forms().add_form(names::printset, [&s](platform::program& p) { return new printset(p, s); });
  // The billing column switches, the commodity list and the VAT-era setups.
  prog.forms().add_form(names::billset, [&s](platform::program& p) { return new billset(p, s); });
  // The start text is read only: the list gives nothing back through it, unlike the string of
  // prnstyle.
  prog.forms().add_form(names::commlst, [&s](platform::program& p, const std::string& start) {
    return new commlst(p, s, start);
  });
  prog.forms().add_form(names::addcomm, [&s](platform::program& p) { return new addcomm(p, s); });
  prog.forms().add_form(names::commlink, [&s](platform::program& p) { return new commlink(p, s); });
  prog.forms().add_routine(names::sal_gp,
                           [&s](platform::program& p, QWidget* caller) { sal_gp(p, s, caller); });
  prog.forms().add_routine(names::pur_gp,
                           [&s](platform::program& p, QWidget* caller) { pur_gp(p, s, caller); });
  prog.forms().add_form(names::vatsetup, [&s](platform::program& p) { return new vatsetup(p, s); });
  prog.forms().add_form(names::invsetup, [&s](platform::program& p) { return new invsetup(p, s); });
}

}  // namespace vemo::setup
