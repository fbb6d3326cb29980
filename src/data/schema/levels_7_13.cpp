// Schema levels 7 to 13 of update1: one block per level (level 12 in two blocks),
// its rows in written order.
#include "data/schema/catalogue.h"
#include "data/schema/level_fills.h"
#include "data/schema/update1.h"

namespace vemo::data {

namespace {

// Gives the column no first value; callers chain set, every or follow onto the result where one is
// needed.
col flag(const char* name) { return {name, 'C', 1}; }

// The GST rate and amount columns of a purchase-side line table.
std::vector<std::vector<step>> purchase_line_gst(const char* table) {
  // Three rows rather than one, because id_pagrt goes through widen and has to keep its place
  // between id_pigamt and id_pagamt. Lengths count the decimal point: N(5,2) ends at 99.99, so a
  // rate of 100.00 fits only the N(6,2) of id_pagrt. Both purdata and prdata take these rows, so a
  // change here alters both.
  return {
      add(table, {flag("id_gs"), {"id_hsn", 'C', 12}, {"id_psgrt", 'N', 5, 2}, {"id_psgamt", 'N', 12, 2},
                  {"id_pcgrt", 'N', 5, 2}, {"id_pcgamt", 'N', 12, 2}, {"id_pigrt", 'N', 5, 2},
                  {"id_pigamt", 'N', 12, 2}}),
      widen(table, {"id_pagrt", 'N', 6, 2}),
      add(table, {{"id_pagamt", 'N', 12, 2}}),
  };
}

// The GST columns of items and item groups.
std::vector<std::vector<step>> master_gst(const char* table) {
  // sgst and cgst have three decimals where igst has two: half of an igst of 0.25 is 0.125, which
  // two decimals cannot hold. hsn is 10 wide here but 12 or 15 in purdata, prdata and billdata, so
  // a code copied from a master to those lines fits.
  return {
      add(table, {{"sgst", 'N', 6, 3}, {"cgst", 'N', 6, 3}, {"igst", 'N', 5, 2}}),
      widen(table, {"adl_tax", 'N', 6, 2}),
      add(table, {{"hsn", 'C', 10}}),
  };
}

// Flattens by one level, so a block can mix the shared GST lists with rows written in place. Order
// is kept and an empty part adds nothing. In the second level 12 block the two master_gst lists
// give rows 1 to 6, and the first billdata row is row 7.
std::vector<std::vector<step>> join(std::vector<std::vector<std::vector<step>>> parts) {
  std::vector<std::vector<step>> out;
  // parts is this function's own copy, so its rows may be moved out. The references must not be
  // const, or std::move would quietly copy each row.
  for (auto& p : parts)
    for (auto& r : p) out.push_back(std::move(r));
  return out;
}

}  // namespace

// Builds the blocks afresh on each call and returns them by value, so a pointer to a block lasts
// only as long as the caller keeps the vector. A row that relies on a column must stand after the
// row that makes it.
std::vector<level_block> levels_7_13() {
  std::vector<level_block> out;

  // No column here has a set, every or follow, so this level changes structure alone.
  out.push_back(block(7, 8, {
      add("billmst", {{"c_name", 'C', 70}, {"c_add1", 'C', 70}, {"c_add2", 'C', 70}, {"c_town", 'C', 50},
                      {"c_state", 'C', 30}, {"c_pin", 'C', 10}, {"c_phone", 'C', 50}, {"c_lmark", 'C', 70},
                      {"c_order", 'C', 20}}),
      add("printset", {flag("invbc"), flag("vehicle")}),
      add("billdata", {{"v_engno", 'C', 30}, {"v_chsno", 'C', 30}, {"v_color", 'C', 20},
                       {"v_bookno", 'C', 20}, {"v_model", 'C', 20}, {"v_keyno", 'C', 20},
                       {"v_make", 'C', 20}, {"v_tempno", 'C', 20}, {"v_hypocd", 'C', 4},
                       {"v_hyponm", 'C', 35}}),
      add("mr_trn", {{"mrt_idesc", 'C', 100}}),
  }));

  // smspswd takes its width from protected_width_for(15) because the stored form need not be as
  // long as the typed text; a plain 15, as smsuser has, could cut it. sendsms and autosms start as
  // N, the other flags without a value.
  out.push_back(block(8, 9, {
      // smspswd holds the protected form of the gateway password.
      add("setup", {flag("sendsms").set("N"), flag("autosms").set("N"), {"smsuser", 'C', 15},
                    {"smspswd", 'C', protected_width_for(15)}, {"smsid", 'C', 15}, flag("smstpt"), flag("smsbal"),
                    {"smsrem", 'C', 50}}),
      add("billmst", {flag("smsyn")}),
      add("grp_mst", {{"grp_vcode", 'C', 4}, {"grp_rcode", 'C', 4}}),
      add("actmst", {{"am_sltype", 'C', 3}}),
      add("printset", {flag("textile"), flag("footwear"), flag("dorv"), flag("wexa"), flag("barcode"),
                       flag("barbill")}),
      add("billmst", {{"im_pkgs", 'C', 30}}),
      add("agtmst", {{"agt_acpost", 'C', 4}}),
      add("pursetup", {{"comm_ac", 'C', 4}}),
      add("printset", {flag("counters")}),
  }));

  // smsagt and qty_warn get no first value, so code that reads them has to reckon with a blank.
  out.push_back(block(9, 10, {
      add("setup", {flag("smsagt"), {"smsoth", 'C', 32}}),
      add("pt_it_rt", {{"it_disc", 'N', 5, 2}, {"it_grpcd", 'C', 4}, {"it_group", 'C', 35},
                       {"it_gpdisc", 'N', 5, 2}}),
      add("printset", {flag("qty_warn")}),
      add("billmst", {{"form403no", 'C', 10}, {"chkpost", 'C', 30}, {"despdist", 'C', 30},
                      {"tpt_add1", 'C', 50}, {"tpt_add2", 'C', 50}, {"drv_licno", 'C', 15}}),
      add("items", {{"item_td", 'N', 5, 2}}),
  }));

  // rec_det goes through add_if_exists because a year folder may lack that table. agent starts as
  // Y while the set flags beside it start as N. The follow on im_pbdt ties purchase_bill_dates to
  // the step that makes the column, which has to exist before it can be filled.
  out.push_back(block(10, 11, {
      add("printset", {flag("agt_day").set("N"), flag("rec_cs").set("N"), flag("agent").set("Y"),
                       flag("trind").set("N"), flag("fabric")}),
      add("billmst", {{"im_payday", 'C', 10}}),
      add("actmst", {flag("am_block")}),
      add("printset", {flag("vat_ser")}),
      add("items", {flag("item_type")}),
      add("invsetup", {{"sb_rt", 'N', 5, 2}, {"sb_ac", 'C', 4}, {"sb_acnm", 'C', 35}}),
      add("billmst", {{"sb_per", 'N', 5, 2}, {"sb_amt", 'N', 10, 2}}),
      add_if_exists("rec_det", {{"r_lot", 'N', 5}}),
      add("printset", {flag("shawl").set("N")}),
      widen("items", {"item_short", 'C', 15}),
      widen("billdata", {"id_idesc2", 'C', 50}),
      add("purdata", {{"add_tax", 'N', 5, 2}}),
      add("billdata", {{"id_chldt", 'D'}}),
      add("invsetup", {{"st_abate", 'N', 5, 2}, {"kr_cess", 'N', 5, 2}, {"kr_code", 'C', 4},
                       {"kr_name", 'C', 35}}),
      add("billmst", {{"im_krcsrt", 'N', 5, 2}, {"im_kramt", 'N', 10, 2}, {"im_stabate", 'N', 5, 2}}),
      add("purmst", {col{"im_pbdt", 'D'}.follow(purchase_bill_dates)}),
  }));

  // bar_rate is numeric, so its first value is the number 1, where the flags take text such as Y.
  // im_notpad is a memo column: it needs no length here, and in this table format its text lies in
  // a companion file that has to stay with billmst.
  out.push_back(block(11, 12, {
      add("billmst", {{"advance", 'N', 10, 2}, {"im_narr", 'C', 35}}),
      add("stamp", {flag("act_inv").set("Y")}),
      add("items", {flag("item_hide")}),
      add("billmst", {{"im_retdt", 'D'}}),
      add("printset", {col{"bar_rate", 'N', 1}.set(1)}),
      add("billmst", {{"ex_chapter", 'C', 30}, {"vat_on", 'N', 6, 2}}),
      add("printset", {flag("tax_abat").set("N")}),
      add("stkindet", {{"stk_rate", 'N', 10, 2}, {"stk_amt", 'N', 12, 2}}),
      add("pt_it_rt", {{"it_unit", 'C', 4}}),
      add("billmst", {{"cnote", 'C', 35}}),
      add("billdata", {{"v_motorno", 'C', 35}, {"v_modelnm", 'C', 50}, {"v_contno", 'C', 35},
                       {"v_convno", 'C', 35}, {"v_chargno", 'C', 35}}),
      add("billmst", {{"im_notpad", 'M'}}),
      add("actmst", {{"ag_comsale", 'N', 5, 2}}),
      add("printset", {flag("old_sltype").set("Y"), flag("packrate")}),
  }));

  // Both levels are 12, so the counter stays put and the next block moves it to 13. A stop between
  // the two leaves the folder at 12, and these rows are met again at the next start; they must
  // bear being repeated.
  out.push_back(block(12, 12, {
      add("pomst", {flag("im_vr")}),
      add("podata", {flag("id_vr")}),
      add("printset", {flag("pick_lrate").set("N")}),
      add("actmst", {{"am_adhaar", 'C', 12}}),
      add("printset", {flag("sawsize2")}),
  }));

  // The widen rows stand between adds to hold the column order, as id_agstrt does between
  // id_igstamt and id_agstamt. gst_prn is C(2), so its first value is the text 1, not a number.
  // vatgst and vatgst1 use every where other flags use set; vatsetup can hold many rows. Amounts
  // of N(11,2) end at 99999999.99, those of N(12,2) at 999999999.99.
  out.push_back(block(12, 13, join({
      master_gst("items"),
      master_gst("grp_mst"),
      {add("billdata", {{"id_hsn", 'C', 15}, {"id_sgstrt", 'N', 5, 2}, {"id_sgstamt", 'N', 11, 2},
                        {"id_cgstrt", 'N', 5, 2}, {"id_cgstamt", 'N', 11, 2}, {"id_igstrt", 'N', 5, 2},
                        {"id_igstamt", 'N', 11, 2}}),
       widen("billdata", {"id_agstrt", 'N', 6, 2}),
       add("billdata", {{"id_agstamt", 'N', 11, 2}, {"id_discamt", 'N', 11, 2}, {"id_netdisc", 'N', 11, 2},
                        {"id_taxable", 'N', 12, 2}}),
       add("billmst", {{"im_sgstamt", 'N', 11, 2}, {"im_cgstamt", 'N', 11, 2}, {"im_igstamt", 'N', 11, 2},
                       {"im_agstamt", 'N', 11, 2}, {"im_eway", 'C', 20}}),
       add("actmst", {{"am_gstin", 'C', 15}}),
       add("invsetup", {flag("vatgst").every("V"), {"g_sgst", 'N', 5, 2}, {"g_sgstcd", 'C', 4},
                        {"g_cgst", 'N', 5, 2}, {"g_cgstcd", 'C', 4}, {"g_igst", 'N', 5, 2},
                        {"g_igstcd", 'C', 4}}),
       widen("invsetup", {"g_agst", 'N', 6, 2}),
       add("invsetup", {{"g_agstcd", 'C', 4}, flag("sc"), flag("gs")}),
       add("printset", {flag("item_disc").set("N")}),
       add("vatsetup", {flag("vatgst1").every("V"), {"v_sgstrt", 'N', 5, 2}, {"v_sgstcd", 'C', 4},
                        {"v_sgstnm", 'C', 45}, {"v_cgstrt", 'N', 5, 2}, {"v_cgstcd", 'C', 4},
                        {"v_cgstnm", 'C', 45}, {"v_igstrt", 'N', 5, 2}, {"v_igstcd", 'C', 4},
                        {"v_igstnm", 'C', 45}}),
       widen("vatsetup", {"v_agstrt", 'N', 6, 2}),
       add("vatsetup", {{"v_agstcd", 'C', 4}, {"v_agstnm", 'C', 45}}),
       add("printset", {col{"gst_prn", 'C', 2}.set("1")}),
       add("billdata", {flag("id_gs")}),
       add("billmst", {flag("im_gs"), {"im_supcd", 'C', 4}, {"im_supnm", 'C', 50}}),
       add("mr_trn", {{"mrt_sgrt", 'N', 5, 2}, {"mrt_sgamt", 'N', 12, 2}, {"mrt_cgrt", 'N', 5, 2},
                      {"mrt_cgamt", 'N', 12, 2}}),
       widen("mr_trn", {"mrt_igrt", 'N', 6, 2}),
       add("mr_trn", {{"mrt_igamt", 'N', 12, 2}}),
       widen("mr_trn", {"mrt_agrt", 'N', 6, 2}),
       add("mr_trn", {{"mrt_agamt", 'N', 12, 2}}),
       add("purmst", {{"im_psgst", 'N', 12, 2}, {"im_pcgst", 'N', 12, 2}, {"im_pigst", 'N', 12, 2},
                      {"im_pagst", 'N', 12, 2}, flag("im_gs")})},
      purchase_line_gst("purdata"),
      {add("printset", {flag("pur_size").set("Y"), flag("pur_tdcd").set("Y"), flag("eway").follow(eway_copy_names),
                        flag("inv_disc").set("Y")}),
       add("purmst", {flag("im_revers"), {"im_revno", 'N', 6}}),
       add("vou_trn", {{"vou_rvtype", 'C', 2}, {"vou_revno", 'N', 5}}),
       add("setup", {{"rev_tax", 'C', 4}}),
       widen("vatsetup", {"group", 'C', 50}),
       add("mr_trn", {{"mrt_hsn", 'C', 12}}),
       add("stamp", {{"inv_updt", 'C', 20}}),
       add("printset", {flag("purrtinv").set("N"), flag("rem_dt").set("N"), flag("decla").set("Y")}),
       widen("printset", {"iec_no", 'C', 30}),
       add("printset", {col{"igst_ref", 'C', 4}.follow(discount_column_off)})},
  })));

  // This block ends at the level it began with, 13, which is where ladder_blocks takes over.
  // prdata gets the same GST rows that purdata got in the block before. im_pos has a follow-up on
  // billmst alone; prmst and srmst get the bare column.
  out.push_back(block(13, 13, join({
      {add("prmst", {{"im_psgst", 'N', 12, 2}, {"im_pcgst", 'N', 12, 2}, {"im_pigst", 'N', 12, 2},
                     {"im_pagst", 'N', 12, 2}, flag("im_gs"), flag("im_revers"), {"im_revno", 'N', 6}})},
      purchase_line_gst("prdata"),
      {add("chldata", {{"id_hsn", 'C', 10}, {"id_tax", 'N', 5, 2}}),
       add("billmst", {{"frt_gstrt", 'N', 5, 2}, {"frt_gsttax", 'N', 10, 2}, {"pk_gstrt", 'N', 5, 2},
                       {"pk_gsttax", 'N', 10, 2}}),
       add("billdata", {{"id_spltdrt", 'N', 5, 2}, {"id_spltd", 'N', 10, 2}}),
       add("printset", {flag("ext_disc").set("N"), flag("ticket")}),
       add("billdata", {{"id_dot", 'D'}}),
       widen("invsetup", {"inv_rem", 'C', 200}),
       add("invsetup", {flag("igst_yn")}),
       add("vou_trn", {{"vou_gstrt", 'N', 5, 2}, {"vou_gstamt", 'N', 12, 2}, flag("vou_lc"),
                       {"vou_hsn", 'C', 12}, {"vou_pos", 'C', 25}}),
       add("purmst", {{"im_gstrt", 'N', 5, 2}, {"im_gstamt", 'N', 10, 2}, flag("im_gstlc")}),
       add("actmst", {flag("gst_rc").follow(reverse_charge_mark)}),
       add("purdata", {{"gst_ro", 'N', 6, 2}}),
       add("prmst", {{"im_gstrt", 'N', 5, 2}, {"im_gstamt", 'N', 10, 2}, flag("im_gstlc")}),
       add("prdata", {{"gst_ro", 'N', 6, 2}}),
       add("billmst", {col{"im_pos", 'C', 45}.follow(place_of_supply)}),
       add("prmst", {{"im_pos", 'C', 45}, {"im_refno", 'C', 12}, {"im_refdt", 'D'}}),
       add("srmst", {{"im_pos", 'C', 45}, {"im_refno", 'C', 12}, {"im_refdt", 'D'}}),
       add("vou_trn", {{"vou_drcrno", 'C', 10}, {"vou_drcrdt", 'D'}})},
  })));

  return out;
}

}  // namespace vemo::data
