/*
 * Binds the form names of the tax menu to factories that create the screens on demand. Twin
 * screens share one class and differ only in the kind or side captured by their factory. No screen
 * is built here; each factory makes a new one with the program it is called with and the session
 * captured at registration.
 */
#include "vat/registers/forms/register.h"

#include "gst/forms/register.h"
#include "startup/names.h"
#include "vat/registers/forms/cform.h"
#include "vat/registers/forms/formlist.h"
#include "vat/registers/forms/salebal.h"
#include "vat/registers/forms/tptrep.h"
#include "vat/registers/forms/tptsale.h"
#include "vat/registers/forms/vatabs.h"
#include "vat/registers/forms/vatbwise.h"

namespace vemo::vat::registers {

// The factories hold the session by reference and run long after this returns, so the session must
// outlive the registered forms.
void register_registers(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  namespace n = startup::names;
  prog.forms().add_form(n::vatabs, [&s](platform::program& p) { return new vatabs(p, s); });
  // The first pair is typed and fixes the element type for the braced one after it. k = k copies
  // the value into the factory, which is needed because the loop variable is gone when the factory
  // runs.
  for (auto [name, k] :
       {std::pair{n::vatbwise, register_kind::sale}, {n::vatpwise, register_kind::purchase}})
    prog.forms().add_form(name,
                          [&s, k = k](platform::program& p) { return new vatbwise(p, s, k); });
  for (auto [name, k] :
       {std::pair{n::salebal, register_kind::sale}, {n::purbal, register_kind::purchase}})
    prog.forms().add_form(name, [&s, k = k](platform::program& p) { return new salebal(p, s, k); });
  for (auto [name, side] :
       {std::pair{n::cformr, form_side::sale}, {n::cformp, form_side::purchase}})
    prog.forms().add_form(
        name, [&s, side = side](platform::program& p) { return new cform(p, s, side); });
  for (auto [name, side] :
       {std::pair{n::formpend, form_side::sale}, {n::formpur, form_side::purchase}})
    prog.forms().add_form(
        name, [&s, side = side](platform::program& p) { return new formlist(p, s, side); });
  for (auto [name, side] :
       {std::pair{n::tptsale, transport_side::sale}, {n::tptpur, transport_side::purchase}})
    prog.forms().add_form(
        name, [&s, side = side](platform::program& p) { return new tptsale(p, s, side); });
  prog.forms().add_form(n::tptrep, [&s](platform::program& p) { return new tptrep(p, s); });
  const gst::print_outputs out = gst::platform_outputs(sv);
  // The third argument selects the constructor: print_outputs gives the reminder letters, a
  // form_side the pending list. out is captured by value because the local ends with this
  // function.
  prog.forms().add_form(n::formrem,
                        [&s, out](platform::program& p) { return new formlist(p, s, out); });
}

}  // namespace vemo::vat::registers
