/*
 * Maps column names to string members of the runtime context, so that code which walks a table's
 * columns can read or set the matching global without naming it. Both public functions hand a list
 * of name and member-pointer pairs to one search; they differ only in the context group they look
 * in.
 */
#include "startup/company/globals.h"

#include <utility>

#include "base/text.h"

namespace vemo::startup {

namespace {

using runtime::company_vars;
using runtime::context;
using runtime::user_vars;

// Searches the pairs in order and applies the matching member pointer to `g`. The type `group` is
// deduced from `g` alone, so every member listed must belong to that struct or the call does not
// compile. The result points into the caller's context: writing through it changes the global, and
// it is valid only as long as the context lives.
template <class group>
std::string* find(group& g, std::string_view name,
                  std::initializer_list<std::pair<const char*, std::string group::*>> list) {
  // Both sides are trimmed or upper-cased before comparing, so " Org_Pin " becomes "ORG_PIN" and
  // finds org_pin.
  std::string n = base::upper(base::alltrim(name));
  for (const auto& [col, m] : list)
    if (base::upper(col) == n) return &(g.*m);
  // A column outside the list is an ordinary result, so callers must test for nullptr before using
  // the pointer.
  return nullptr;
}

}  // namespace

// A new company column needs both a member in company_vars and a pair here; without the pair the
// lookup yields nullptr.
std::string* company_global(context& ctx, std::string_view name) {
  return find(ctx.company, name,
              {{"org_name", &company_vars::org_name},     {"org_add1", &company_vars::org_add1},
               {"org_add2", &company_vars::org_add2},     {"org_add3", &company_vars::org_add3},
               {"org_state", &company_vars::org_state},   {"org_pin", &company_vars::org_pin},
               {"org_ph1", &company_vars::org_ph1},       {"org_ph2", &company_vars::org_ph2},
               {"org_ph3", &company_vars::org_ph3},       {"org_place", &company_vars::org_place},
               {"org_distt", &company_vars::org_distt},   {"org_tin", &company_vars::org_tin},
               {"org_gstin", &company_vars::org_gstin},   {"org_pan", &company_vars::org_pan},
               {"org_tan", &company_vars::org_tan},       {"org_sertax", &company_vars::org_sertax},
               {"org_auth", &company_vars::org_auth},     {"org_status", &company_vars::org_status},
               {"org_range", &company_vars::org_range},   {"org_code", &company_vars::org_code},
               {"org_stk", &company_vars::org_stk},       {"org_cc", &company_vars::org_cc},
               {"org_efpswd", &company_vars::org_efpswd}, {"org_assee", &company_vars::org_assee},
               {"org_regn", &company_vars::org_regn},     {"org_comm", &company_vars::org_comm},
               {"org_div", &company_vars::org_div},       {"org_items", &company_vars::org_items},
               {"org_dlno", &company_vars::org_dlno},     {"org_adhar", &company_vars::org_adhar},
               {"org_pesti", &company_vars::org_pesti},   {"org_ferti", &company_vars::org_ferti},
               {"org_seed", &company_vars::org_seed},     {"org_msmeno", &company_vars::org_msmeno},
               {"org_prn", &company_vars::org_prn},       {"org_pvt", &company_vars::org_pvt}});
}

// Looks in ctx.user, so a company column such as org_name is not found here even though the prefix
// is the same.
std::string* right_global(context& ctx, std::string_view name) {
  return find(ctx.user, name,
              {{"org_new", &user_vars::org_new},
               {"org_mod", &user_vars::org_mod},
               {"org_del", &user_vars::org_del},
               {"org_view", &user_vars::org_view},
               {"org_inv", &user_vars::org_inv},
               {"org_mas", &user_vars::org_mas},
               {"org_data", &user_vars::org_data},
               {"org_rep", &user_vars::org_rep},
               {"org_tax", &user_vars::org_tax},
               {"org_fnl", &user_vars::org_fnl},
               {"org_bord", &user_vars::org_bord},
               {"stk_show", &user_vars::stk_show},
               {"org_inmod", &user_vars::org_inmod},
               {"org_indel", &user_vars::org_indel},
               {"org_stkad", &user_vars::org_stkad}});
}

}  // namespace vemo::startup
