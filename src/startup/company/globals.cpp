#include "startup/company/globals.h"

#include <utility>

#include "base/text.h"

namespace vemo::startup {

namespace {

using member = std::string runtime::context::*;
using runtime::context;

std::string* find(context& ctx, std::string_view name,
                  std::initializer_list<std::pair<const char*, member>> list) {
  std::string n = base::upper(base::alltrim(name));
  for (const auto& [col, m] : list)
    if (base::upper(col) == n) return &(ctx.*m);
  return nullptr;
}

}  // namespace

std::string* company_global(context& ctx, std::string_view name) {
  return find(ctx, name,
              {{"org_name", &context::org_name},     {"org_add1", &context::org_add1},
               {"org_add2", &context::org_add2},     {"org_add3", &context::org_add3},
               {"org_state", &context::org_state},   {"org_pin", &context::org_pin},
               {"org_ph1", &context::org_ph1},       {"org_ph2", &context::org_ph2},
               {"org_ph3", &context::org_ph3},       {"org_place", &context::org_place},
               {"org_distt", &context::org_distt},   {"org_tin", &context::org_tin},
               {"org_gstin", &context::org_gstin},   {"org_pan", &context::org_pan},
               {"org_tan", &context::org_tan},       {"org_sertax", &context::org_sertax},
               {"org_auth", &context::org_auth},     {"org_status", &context::org_status},
               {"org_range", &context::org_range},   {"org_code", &context::org_code},
               {"org_stk", &context::org_stk},       {"org_cc", &context::org_cc},
               {"org_efpswd", &context::org_efpswd}, {"org_assee", &context::org_assee},
               {"org_regn", &context::org_regn},     {"org_comm", &context::org_comm},
               {"org_div", &context::org_div},       {"org_items", &context::org_items},
               {"org_dlno", &context::org_dlno},     {"org_adhar", &context::org_adhar},
               {"org_pesti", &context::org_pesti},   {"org_ferti", &context::org_ferti},
               {"org_seed", &context::org_seed},     {"org_msmeno", &context::org_msmeno},
               {"org_prn", &context::org_prn},       {"org_pvt", &context::org_pvt}});
}

std::string* right_global(context& ctx, std::string_view name) {
  return find(ctx, name,
              {{"org_new", &context::org_new},
               {"org_mod", &context::org_mod},
               {"org_del", &context::org_del},
               {"org_view", &context::org_view},
               {"org_inv", &context::org_inv},
               {"org_mas", &context::org_mas},
               {"org_data", &context::org_data},
               {"org_rep", &context::org_rep},
               {"org_tax", &context::org_tax},
               {"org_fnl", &context::org_fnl},
               {"org_bord", &context::org_bord},
               {"stk_show", &context::stk_show},
               {"org_inmod", &context::org_inmod},
               {"org_indel", &context::org_indel},
               {"org_stkad", &context::org_stkad}});
}

}  // namespace vemo::startup
