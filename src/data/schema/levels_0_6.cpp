// Schema levels 0 to 6 of update1: one block per level, its rows in written order.
#include "data/schema/level_fills.h"
#include "data/schema/update1.h"

namespace vemo::data {

namespace {

col flag(const char* name) { return {name, 'C', 1}; }

}  // namespace

std::vector<level_block> levels_0_6() {
  std::vector<level_block> out;

  out.push_back(block(0, 1, {
      add("actmst", {{"am_agcode", 'C', 4}, {"am_agname", 'C', 30}, {"am_crlimit", 'N', 12, 2}}),
      add("vou_trn", {{"vou_grdt", 'D'}}),
      add("billmst", {{"im_list", 'N', 2}, {"im_disc", 'N', 5, 2}, {"im_orddt", 'D'}, flag("im_incl"),
                      {"im_driver", 'C', 50}, {"im_drvlic", 'C', 25}, {"im_desc", 'C', 50}}),
      add("billdata", {{"id_tax", 'N', 5, 2}, {"id_idesc2", 'C', 25}, {"id_disc", 'N', 5, 2},
                       {"id_taxamt", 'N', 10, 2}, {"id_schgper", 'N', 5, 2}}),
      add("items", {{"item_rate2", 'N', 10, 2}, {"item_rate3", 'N', 10, 2}, {"item_rate4", 'N', 10, 2},
                    {"item_mrp", 'N', 10, 2}, {"item_size1", 'C', 10}}),
      add("invsetup", {flag("incl_tax")}),
      add("printset", {flag("dis_clm"), flag("brisken"), flag("masala"), flag("kolvanim"), flag("oil"),
                       flag("tamvel"), {"oth_head", 'C', 35}, flag("itemshow").set("N"), flag("zvo"),
                       flag("veg"), flag("tobrane"), flag("paint"), flag("salvond"), flag("hundi").set("N"),
                       {"prn_dec", 'N', 1}, flag("excise"), flag("lgrbal"), flag("lastrate"),
                       col{"def_list", 'N', 1}.set(1), flag("tcs"), flag("sertax"), flag("bags")}),
      add("billdata", {{"id_pklist", 'C', 20}, {"id_pack", 'N', 10, 3}}),
      add("invsetup", {{"reb_ac", 'C', 4},   {"reb_nm", 'C', 35},   {"claim_ac", 'C', 4},
                       {"claim_nm", 'C', 35}, {"ex_rt", 'N', 5, 2},  {"inv_rem", 'C', 50},
                       flag("pack_list"),     {"ex_nm", 'C', 20},    {"ex_code", 'C', 4},
                       {"cs_rt", 'N', 5, 2},  {"cs_nm", 'C', 20},    {"cs_code", 'C', 4},
                       {"sh_rt", 'N', 5, 2},  {"sh_nm", 'C', 20},    {"sh_code", 'C', 4},
                       {"sur_per", 'N', 5, 2}, {"sur_nm", 'C', 20},  {"sur_ac", 'C', 4},
                       {"tcs_per", 'N', 5, 2}, {"tcs_nm", 'C', 20},  {"tcs_code", 'C', 4}}),
      add("billdata", {{"id_bags", 'N', 5}, flag("id_bw"), col{"id_wgt", 'N', 10, 3}.follow(bag_count)}),
      add("billmst", {flag("im_frtto"),          {"im_labamt", 'N', 12, 2}, {"im_dspatch", 'C', 30},
                      {"im_dis3amt", 'N', 10, 2}, {"im_disc3", 'N', 5, 2},  {"im_frtpay", 'N', 10, 2},
                      {"im_grswgt", 'N', 10, 3}, {"im_exrt", 'N', 5, 2},   {"im_examt", 'N', 12, 2},
                      {"im_edurt", 'N', 5, 2},   {"im_eduamt", 'N', 12, 2}, {"im_shrt", 'N', 5, 2},
                      {"im_shamt", 'N', 12, 2},  flag("im_hndyn"),          {"im_hundi", 'N', 5},
                      {"im_bank1", 'C', 50},     {"im_bank2", 'C', 50},     {"im_bank3", 'C', 50},
                      {"im_ctrn", 'N', 5},       {"im_tcsrt", 'N', 5, 2},   {"im_tcsamt", 'N', 10, 2},
                      {"im_ctnwgt", 'N', 10, 3}, {"im_bagwgt", 'N', 10, 3}, {"im_caswgt", 'N', 10, 3},
                      {"im_loose", 'N', 5},      {"im_loswgt", 'N', 10, 3}}),
      add("billdata", {{"id_mrp", 'N', 10, 2}}),
      widen("billdata", {"id_idesc", 'C', 150}),
      add("billdata", {{"id_notpad", 'M'}, {"id_pkg", 'N', 5}, {"id_pkg2", 'N', 5}}),
      add("printset", {flag("add_narr"), flag("short_srch").set("N")}),
      add("items", {{"item_pack", 'N', 10, 3}}),
      run("items", placeholder_item),
      add("invsetup", {col{"ro_prn", 'C', 25}.every("R/Off"), {"sur_prn", 'C', 12},
                       col{"foc_prn", 'C', 25}.every("ADD FREIGHT/CARTAGE"),
                       col{"pck_prn", 'C', 25}.every("Add Packing/Forwarding"),
                       col{"post_prn", 'C', 25}.every("Add Postage")}),
      add("billmst", {{"im_buyno", 'C', 40},  {"im_ref", 'C', 150},   {"im_origin", 'C', 30},
                      {"im_final", 'C', 30},  {"im_precarr", 'C', 50}, {"im_prerec", 'C', 50},
                      {"im_vessel", 'C', 30}, {"im_port", 'C', 50},   {"im_portd", 'C', 50},
                      {"im_curr", 'C', 20},   {"im_currs", 'N', 10, 2}, {"im_paytrm", 'C', 150}}),
      add("billdata", {{"id_dcm", 'N', 10, 2}, {"id_dcmper", 'N', 6, 2}}),
      add("actmst", {col{"am_cldc", 'C', 2}.follow(balance_side)}),
      add("billdata", {{"id_chlno", 'N', 5}}),
      add("printset", {flag("chl_pick")}),
      add("tpt_mast", {{"tpt_add1", 'C', 50}, {"tpt_add2", 'C', 50}, {"tpt_place", 'C', 50}}),
      add("setup", {{"maintrad", 'C', 50}, {"tradcode", 'C', 3}, {"maincomm", 'C', 50}}),
  }, true));

  out.push_back(block(1, 2, {
      copy_of("saleret", "billmst"),
      add("saleret", {{"im_ctrn", 'N', 5}}),
      copy_of("saletrn", "billdata"),
      add("saletrn", {{"id_costkg", 'N', 8, 2}, {"id_cost", 'N', 10, 3}}),
      add("printset", {flag("col_size").set("Y"), flag("col_tax").set("Y"), flag("col_disc").set("Y"),
                       {"iec_no", 'C', 15}, flag("col_unit").set("Y"), flag("glass")}),
      add("billdata", {{"id_inch1", 'N', 8, 2}, {"id_inch2", 'N', 8, 2}, {"id_mm1", 'N', 8, 2},
                       {"id_mm2", 'N', 8, 2}}),
      add("items", {{"item_disc", 'N', 5, 2}}),
      // The packing change works on items, which a printset made late must not redo.
      add("printset", {flag("kostel").follow(packing_change, false)}),
      add("billmst", {{"schg_amt", 'N', 10, 2}, {"schg_per", 'N', 10, 2}}),
      add("printset", {flag("yul")}),
      add("billdata", {{"id_costkg", 'N', 8, 2}}),
      add("invsetup", {flag("inv_vr")}),
      add("actmst", {{"am_dist", 'C', 25}}),
      add("billmst", {{"prep_time", 'C', 30}, {"rem_time", 'C', 30}}),
      add("items", {{"item_wgt", 'N', 10, 3}}),
      change("mr_trn", {"mrt_rate", 'N', 11, 3}, 10),
      add("printset", {flag("service").follow(service_export)}),
      add("billmst", {{"im_dis1nm", 'C', 30}, {"im_dis2nm", 'C', 30}, {"im_dis3nm", 'C', 30},
                      {"im_dis4amt", 'N', 10, 2}, {"im_disc4", 'N', 5, 2}, {"im_dis4nm", 'C', 30}}),
      add("printset", {col{"fth_discnm", 'C', 25}.set("DISCOUNT"), flag("lestov")}),
  }));

  out.push_back(block(2, 3, {
      add("printset", {flag("battery"), flag("pelrome")}),
      add("invsetup", {flag("inclexcise").set("N")}),
      widen("printset", {"bank_ac", 'C', 65}),
      widen("printset", {"oth_head", 'C', 65}),
  }));

  out.push_back(block(3, 4, {
      add("printset", {flag("mul_sr").set("N")}),
      add("vou_trn", {flag("vou_sr")}),
      add("billmst", {flag("im_sr"), {"im_agtcom", 'N', 7, 3}, {"im_agtadj", 'N', 10, 2}}),
      add("billdata", {flag("id_sr")}),
      add("mr_trn", {flag("mrt_sr")}),
      add("billdata", {{"id_kg", 'N', 10, 3}}),
      run("billmst", agent_carry_over),
      add("billmst", {{"im_farm1", 'C', 40}, {"im_farm2", 'C', 40}, {"im_farm3", 'C', 40},
                      {"pageentry", 'C', 15}, {"ptime", 'N', 5, 2}, {"rtime", 'N', 5, 2}}),
      add("printset", {flag("showtax").set("N"), flag("roamt").set("N"), flag("ferrit").set("N")}),
      add("items", {flag("it_sel")}),
      add("printset", {flag("col_mrp").set("N")}),
      add("actmst", {{"am_disc2", 'N', 5, 2}}),
      add("stamp", {flag("dubai")}),
      add("items", {{"item_comcd", 'C', 6}, {"item_comnm", 'C', 50}}),
      add("printset", {flag("group_post"), flag("miskor")}),
      add("billdata", {{"id_cd", 'N', 10, 2}, {"id_cdrt", 'N', 5, 2}, {"id_td", 'N', 10, 2},
                       {"id_tdrt", 'N', 5, 2}}),
  }));

  out.push_back(block(4, 5, {
      add("billmst", {{"im_kmtr", 'N', 5}, {"im_comdty", 'C', 50}}),
      add("printset", {flag("vorlik"), flag("auto_mail")}),
      add("items", {{"exl_col", 'C', 2}, flag("item_disyn")}),
      add_if_exists("stkin", {{"stk_agtcd", 'C', 4}}),
  }));

  out.push_back(block(5, 6, {
      add("printset", {flag("gluto")}),
      add("billdata", {{"id_free", 'N', 5, 2}, {"id_discrs", 'N', 7, 2}, {"id_pcs", 'N', 5}}),
      add("items", {{"item_fsale", 'N', 10, 2}}),
      add("mr_trn", {{"mrt_free", 'N', 5, 2}, {"mrt_pno", 'N', 5}}),
      add("vou_trn", {col{"vou_pno", 'N', 5}.follow(purchase_numbers)}),
      add("printset", {flag("col_free"), flag("sawsize").set("N")}),
  }));

  out.push_back(block(6, 7, {
      add("chldata", {{"id_pcs", 'N', 5}}),
      add("printset", {flag("stk_neg").set("Y")}),
      add("pursetup", {{"taxpaidcd", 'C', 4}, {"taxpaidnm", 'C', 35}}),
      add("printset", {flag("allow_ret").set("N"), flag("hopt").set("N"), flag("plywood").set("N"),
                       flag("addl_tax").set("N"), flag("col_pack").set("N")}),
      change("billdata", {"id_pklist", 'C', 50}, 20),
      add("items", {{"item_mm1", 'N', 6, 2}, {"item_mm2", 'N', 6, 2}}),
      add("grp_mst", {{"disc_per", 'N', 5, 2}}),
      change("billdata", {"id_rate", 'N', 11, 3}, 10),
      add("items", {{"item_rate5", 'N', 10, 2}}),
      add("printset", {flag("ctr_sale").set("Y"), flag("qestrun"), flag("club_qty").set("N")}),
      add("grp_mst", {flag("grp_yn")}),
      add_if_exists("stkindet", {{"stk_oqty", 'N', 12, 3}}),
      add_if_exists("saletrn", {{"id_notpad", 'M'}}),
      add("printset", {flag("new_print").set("N")}),
      add("items", {{"item_oqty", 'N', 10, 3}, {"item_tax", 'N', 5, 2}}),
  }));

  return out;
}

}  // namespace vemo::data
