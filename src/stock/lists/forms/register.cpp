/*
 * Ties each stock list's name to a factory that builds its form when the program asks for it. The
 * report forms also get their outputs, fetched at that moment through `out`.
 */
#include "stock/lists/forms/register.h"

#include "platform/forms/registry.h"
#include "stock/lists/forms/grid_forms.h"
#include "stock/lists/forms/group_forms.h"
#include "stock/lists/forms/level_forms.h"
#include "stock/names.h"
#include "stock/reports/forms/register.h"

namespace vemo::stock::lists {

// The factories keep references to `sv` and its session, so both must outlive the forms registry's
// use of them.
void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  auto& r = prog.forms();
  auto out = [&sv] { return reports::outputs(sv); };
  r.add_form(names::stkgpit, [&s, out](platform::program& p) { return new stkgpit_form(p, s, out()); });
  r.add_form(names::grpsetup, [&s](platform::program& p) { return new grpsetup(p, s); });
  r.add_form(names::stkgpit1,
             [&s, out](platform::program& p) { return new stkgpit1_form(p, s, out()); });
  r.add_form(names::grpmlstk,
             [&s, out](platform::program& p) { return new grpmlstk_form(p, s, out()); });
  r.add_form(names::itemxcol, [&s](platform::program& p) { return new itemxcol(p, s); });
  r.add_form(names::stkmon, [&s, out](platform::program& p) { return new stkmon_form(p, s, out()); });
  r.add_form(names::minstk, [&s, out](platform::program& p) { return new minstk_form(p, s, out()); });
  r.add_form(names::itmpf1,
             [&s, out](platform::program& p) { return new itmpf1_form(p, s, out(), false); });
  // Shares itmpf1's form class; the last argument, true here and false above, is what sets the two
  // apart.
  r.add_form(names::pcsstk,
             [&s, out](platform::program& p) { return new itmpf1_form(p, s, out(), true); });
}

}  // namespace vemo::stock::lists
