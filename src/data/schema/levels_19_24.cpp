// Ladder levels 19 to 24 of modiinv: one block per level, its rows in written order.
// Level 24 stores its own number, so it runs at every start as its tests.
#include "data/schema/catalogue.h"
#include "data/schema/level_fills.h"
#include "data/schema/modiinv.h"

namespace vemo::data {

namespace {

col flag(const char* name) { return {name, 'C', 1}; }

// The voucher legs: narrations of 72 characters, the place of supply at its width,
// and the party of a deduction at source and the inward-expense serial.
std::vector<step> voucher_record_columns() {
  std::vector<step> out = widen("vou_trn", {"vou_desc", 'C', 72});
  for (auto& st : add("vou_trn", {{"tdsdedpty", 'C', 4}, {"vou_ano", 'N', 10}})) out.push_back(st);
  for (auto& st : widen("vou_trn", {"vou_pos", 'C', 30})) out.push_back(st);
  return out;
}

}  // namespace

std::vector<level_block> levels_19_24() {
  std::vector<level_block> out;

  out.push_back(block(19, 20, {
      // Login, password and token of the service provider in their protected form.
      add("printset", {{"einv_auth", 'C', protected_width_for(30)}, {"einv_apiu", 'C', 30},
                       {"einv_apip", 'C', protected_width_for(30)}, {"einv_exp", 'C', 30}, flag("avgprate")}),
      add("billmst", {{"im_irnack", 'C', 50}}),
      add("prmst", {{"im_eway", 'C', 20}}),
      add("exppack", {{"id_batch", 'C', 12}, {"id_mfgdt", 'D'}, {"id_expdt", 'D'}}),
      add("srmst", {flag("im_cancel"), {"im_reason", 'C', 30}}),
      add("srdata", {flag("id_cancel")}),
      widen("actmst", {"am_name", 'C', 60}),
      widen("actmst", {"am_add1", 'C', 60}),
      widen("actmst", {"am_add2", 'C', 60}),
      widen("actmst", {"am_add3", 'C', 60}),
      add("billmst", {{"im_upiamt", 'N', 10, 2}, {"im_upiac", 'C', 4}, {"im_upinarr", 'C', 50},
                      {"im_country", 'C', 50}}),
      add("saleret", {{"im_country", 'C', 50}, {"im_tptgst", 'C', 15}, {"im_irnack", 'C', 50},
                      {"im_eway", 'C', 25}}),
      add("printset", {flag("hotel")}),
      add("srmst", {{"im_irnack", 'C', 50}}),
      create("audit", {{"user_nm", 'C', 18}, {"ent_doc", 'C', 16}, {"doc_dt", 'D'}, {"ent_dt", 'D'},
                       {"ent_time", 'C', 16}, {"ent_typ", 'C', 20}, {"ent_mod", 'C', 10}, {"ent_rem", 'C', 60},
                       {"old_amt", 'N', 12, 2}, {"new_amt", 'N', 12, 2}}),
      add("items", {{"item_pf", 'N', 6, 3}}),
      add("prmst", {{"im_itcdt", 'D'}}),
      add("printset", {flag("milk")}),
      add("saletrn", {{"id_mrp", 'N', 10, 2}}),
      add("printset", {flag("multibar")}),
      add("setup2", {{"user_eway", 'C', 20}, {"pass_eway", 'C', protected_width_for(20)},
                     {"tkn_eway", 'C', protected_width_for(30)}, {"tkn_exp", 'C', 30}}),
      add("printset", {flag("item_tot"), flag("item_net")}),
      add("saletrn", {{"id_pack", 'N', 10, 3}}),
      add("audit", {col{"doc_dt", 'D'}.follow(audit_document_dates)}),
      add("srmst", {{"im_eway", 'C', 20}, {"im_tptgst", 'C', 20}}),
      add("items", {{"item_rem", 'C', 60}}),
      widen("printset", {"item_alpha", 'C', 2}),
  }));

  out.push_back(block(20, 21, {
      add("printset", {flag("books"), {"hundiac", 'C', 4}, {"vppcd", 'C', 4}, {"dollar", 'N', 8, 2},
                       {"pound", 'N', 8, 2}, {"euro", 'N', 8, 2}}),
      add("items", {{"item_auth", 'C', 60}, {"item_fcur", 'N', 10, 2}, flag("item_ftype")}),
      add("billdata", {{"id_fcur", 'N', 10, 2}, flag("id_ftype"), {"id_frs", 'N', 10, 2}}),
      add("billmst", {{"im_agmref", 'C', 20}, {"im_agmdt", 'D'}}),
      add("vou_trn", {{"vou_agmref", 'C', 20}, {"vou_agmdt", 'D'}}),
      add("printset", {flag("inv_pfix")}),
      add("billmst", {{"im_schamt", 'N', 10, 2}, {"im_schac", 'C', 4}, {"im_schnm", 'C', 60}}),
      add("printset", {flag("tfsale")}),
      add("actmst", {flag("am_tcsyn"), {"am_tcsrt", 'N', 5, 2}}),
      add("prmst", {flag("im_cancel"), {"im_reason", 'C', 40}}),
      add("prdata", {flag("id_cancel")}),
  }));

  out.push_back(block(21, 22, {
      add("printset", {flag("pavrun")}),
      add("billdata", {{"id_sp2per", 'N', 5, 2}, {"id_sp2amt", 'N', 10, 2}, {"id_sp1per", 'N', 5, 2},
                       {"id_sp1amt", 'N', 10, 2}}),
      add("saletrn", {{"id_sp2per", 'N', 5, 2}, {"id_sp2amt", 'N', 10, 2}, {"id_sp1per", 'N', 5, 2},
                      {"id_sp1amt", 'N', 10, 2}}),
      add("billmst", {{"im_user", 'C', 20}}),
      add("purmst", {{"im_user", 'C', 20}}),
      add("srmst", {{"im_user", 'C', 20}}),
      add("saleret", {{"im_user", 'C', 20}}),
      add("printset", {col{"bartype", 'N', 1}.set(1)}),
      add("grp_mst", {flag("sel")}),
      add("printset", {flag("notepad")}),
      add("actmst", {{"am_ecomgst", 'C', 15}, {"am_msmeno", 'C', 30}}),
      add("setup", {flag("op_it_lock")}),
      add("chlmst", {{"im_ship1", 'C', 150}, {"im_ship2", 'C', 150}, {"im_dspatch", 'C', 50}}),
      widen("purdata", {"id_idesc", 'C', 200}),
      add("purdata", {{"id_batch", 'C', 20}}),
      add("prdata", {{"id_batch", 'C', 20}}),
      widen("srdata", {"id_batch", 'C', 20}),
      widen("billdata", {"id_batch", 'C', 20}),
      add("mr_trn", {{"mrt_batch", 'C', 20}}),
      add("printset", {flag("batch2")}),
  }));

  out.push_back(block(22, 23, {
      add("printset", {flag("qmc")}),
      add("agtmst", {{"qmc_regno", 'C', 15}, {"qmc_rank", 'C', 35}, {"qmc_org", 'C', 30}, flag("qmc_sr"),
                     {"qmc_limit", 'N', 10, 2}, {"qmc_no", 'N', 5}}),
      add("printset", {flag("mrpdisc")}),
      add("agtmst", {flag("agt_yn"), {"qmc_avail", 'N', 10, 2}, {"qmc_bal", 'N', 10, 2}}),
      add("prmst", {{"im_extcess", 'N', 10, 2}}),
      add("prdata", {{"id_extcess", 'N', 10, 2}}),
      add("printset", {flag("zerostk").set("N"), flag("ratelist").set("Y")}),
      add_if_exists("gstexp", {{"gx_desc1", 'C', 120}, {"gx_desc2", 'C', 120}, {"gx_desc3", 'C', 120},
                               {"gx_desc4", 'C', 120}}),
      // The gateway token in its protected form.
      add("stamp", {{"what_mob", 'C', 10}, {"what_path", 'C', 150}, {"what_token", 'C', protected_width_for(100)},
                    {"what_foot", 'C', 120}, {"what_local", 'C', 100}}),
      add("actmst", {col{"am_ptynew", 'C', 70}.follow(account_search_keys)}),
      add("items", {col{"desc_new", 'C', 80}.follow(item_search_keys)}),
      add("saleret", {{"im_buyno", 'C', 50}, {"im_ref", 'C', 150}, {"im_origin", 'C', 50}, {"im_final", 'C', 50},
                      {"im_precarr", 'C', 50}, {"im_prerec", 'C', 50}, {"im_vessel", 'C', 50},
                      {"im_port", 'C', 50}, {"im_portd", 'C', 50}, {"im_curr", 'C', 20}, {"im_currs", 'N', 10, 2},
                      {"im_paytrm", 'C', 150}, {"exp_cntry", 'C', 50}}),
      add("chlmst", {{"im_kandano", 'C', 12}, {"im_kandadt", 'D'}, {"im_tarewgt", 'C', 20}}),
      add("printset", {{"dutyac", 'C', 4}, {"dutyacnm", 'C', 40}, {"dutyrccd", 'C', 4}, {"dutyrcnm", 'C', 40}}),
      add("billmst", {{"duty_draw", 'N', 10, 2}, {"rodtep", 'N', 10, 2}, {"rosctl", 'N', 10, 2}}),
      add("printset", {flag("tcstxb").set("W")}),
      add("actmst", {flag("tdsgst_yn"), {"tdsgst_rt", 'N', 5, 2}}),
      run("setup2", gst_tds_accounts),
      add("purmst", {{"gst_tds_on", 'N', 12, 2}, {"gst_tds_rt", 'N', 5, 2}, {"gst_tds_sg", 'N', 12, 2},
                     {"gst_tds_cg", 'N', 12, 2}, {"gst_tds_ig", 'N', 12, 2}}),
      add("vou_trn", {{"vou_gsttds", 'N', 12, 2}}),
      add("printset", {flag("pesticide")}),
      add("items", {{"item_crop", 'C', 30}, {"item_dise", 'C', 30}, {"item_impby", 'C', 50},
                    {"item_mktby", 'C', 50}}),
      add("billdata", {{"id_cir", 'C', 20}, {"id_impby", 'C', 50}, {"id_mktby", 'C', 50}, {"id_crop", 'C', 30},
                       {"id_dise", 'C', 30}}),
      add("prmst", {{"im_supcd", 'C', 4}, {"im_supnm", 'C', 60}}),
  }));

  out.push_back(block(23, 24, {
      add("items", {{"item_cd", 'N', 5, 2}}),
      add("printset", {flag("bulkeinv")}),
      add("billmst", {{"im_note2", 'C', 150}}),
      add("saleret", {{"im_note2", 'C', 150}}),
      add("srmst", {{"im_note2", 'C', 150}}),
      add("mr_trn", {{"mrt_sptag", 'C', 2}}),
      add("printset", {flag("mrp_disc")}),
      add("tpt_mast", {{"tpt_pan", 'C', 12}, {"tpt_prop", 'C', 35}}),
      widen_present("billmst", {"im_eway", 'C', 35}),
      widen_present("srmst", {"im_eway", 'C', 35}),
      add("printset", {flag("import_po")}),
      add("billmst", {{"pur_serv", 'N', 10, 2}}),
      add("printset", {flag("hsnlock").set("N"), {"othpath", 'C', 100}}),
      widen("mr_trn", {"mrt_nart", 'C', 150}),
      add("items", {flag("pack_rate").every("N")}),
      add("printset", {flag("chl_prn").set("H"), col{"chlrtlist", 'N', 1}.set(7)}),
  }));

  out.push_back(block(24, 24, {
      add("items", {col{"osgst", 'N', 6, 3}.follow(previous_sgst), col{"ocgst", 'N', 6, 3}.follow(previous_cgst),
                    col{"oigst", 'N', 5, 2}.follow(previous_igst),
                    // As wide as adl_tax, so that every current rate can be kept.
                    col{"oadl_tax", 'N', 6, 2}.follow(previous_adl_tax)}),
      add("chlmst", {flag("im_gstyn")}),
      voucher_record_columns(),
      // The release order's note.
      add("saleret", {{"im_remarks", 'C', 100}}),
      // The taxable value and pieces the stock reports read from the notes' and
      // purchases' lines.
      add("srdata", {{"id_taxable", 'N', 12, 2}, {"id_pcs", 'N', 5}}),
      add("purdata", {{"id_taxable", 'N', 12, 2}, {"id_pcs", 'N', 5}}),
      add("prdata", {{"id_taxable", 'N', 12, 2}, {"id_pcs", 'N', 5}}),
      // The account statement's print switches (statset) beside stat_vtyp.
      add("stamp", {flag("stat_tin"), flag("stat_ph"), flag("stat_email"), flag("stat_add")}),
      // Header columns the family's documents keep that a copy made before its sister
      // gained them lacks: the party's GSTIN, the series, the supplier's bill date and
      // the user of a note.
      add_if_exists("srmst", {{"im_ptytin", 'C', 15}, flag("im_sr")}),
      add_if_exists("purmst", {{"im_ptytin", 'C', 15}}),
      add_if_exists("prmst", {{"im_ptytin", 'C', 15}, {"im_pbdt", 'D'}, {"im_user", 'C', 20}}),
      add_if_exists("somst", {{"im_ptytin", 'C', 15}, flag("im_sr")}),
      add_if_exists("pomst", {{"im_ptytin", 'C', 15}, flag("im_sr")}),
      add_if_exists("chlmst", {{"im_ptytin", 'C', 15}}),
      // Columns that other routines read before the screen that adds them has run.
      add_if_exists("setup2", {{"ro_ac", 'C', 4}, flag("ineli_col")}),
      add_if_exists("stkindet", {{"stk_detail", 'C', 120}}),
      // The letter head's settings, which the envelopes read and the letter-head
      // form writes.
      add_if_exists("setup", {flag("l_h_tin"), flag("l_h_ph"), flag("l_h_mob"), flag("l_h_em"),
                              flag("l_h_web"), {"l_h_head", 'C', 250}, {"l_h_foot", 'C', 250}}),
      // The line rates at four decimals (an export rate in rupees), also where the
      // widening of level 15 found the column already 11 wide at three; before the
      // copies below follow their sister.
      decimals("billdata", {"id_rate", 'N', 11, 4}),
      decimals("purdata", {"id_rate", 'N', 11, 4}),
  }));
  // The empty copies of the sales pair carry every column their sister gained since
  // they were made; at every start, as the level repeats.
  for (const auto& c : copies_of_the_sales_pair())
    for (auto& st : sister_columns(c.table, c.sister)) out.back().steps.push_back(std::move(st));
  // Every table of the sales layout holds what its sister holds: its columns at
  // least as wide as the sister's; at every start, as the level repeats.
  for (const auto& c : copies_of_the_sales_layout())
    for (auto& st : sister_widths(c.table, c.sister)) out.back().steps.push_back(std::move(st));
  // Master columns whose first width was short; at every start, as the level repeats.
  for (const auto& m : master_widths())
    for (auto& st : widen(m.table, m.c)) out.back().steps.push_back(std::move(st));

  return out;
}

}  // namespace vemo::data
