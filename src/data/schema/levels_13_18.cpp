// Ladder levels 13 to 18 of modiinv: one block per level, its rows in written order.
// A widen step on a missing column adds it at the new width.
#include "data/schema/level_fills.h"
#include "data/schema/modiinv.h"

#include <tuple>

namespace vemo::data {

namespace {

col flag(const char* name) { return {name, 'C', 1}; }

}  // namespace

std::vector<level_block> levels_13_18() {
  std::vector<level_block> out;

  out.push_back(block(13, 14, {
      add("billdata", {{"id_mtax", 'N', 12, 2}}),
      add("printset", {flag("manual_tax").set("N"), flag("discxqty").set("N")}),
      add("purmst", {{"im_psr", 'C', 6}}),
      add("purdata", {{"id_psr", 'C', 6}}),
      add("vou_trn", {{"vou_psr", 'C', 6}}),
      add("billmst", {{"im_grs_exp", 'N', 12, 2}, {"im_net_exp", 'N', 12, 2}, {"im_frt_exp", 'N', 12, 2}}),
      add("billdata", {{"id_currate", 'N', 10, 2}, {"id_cur_amt", 'N', 12, 2}}),
      widen("billmst", {"im_ptytin", 'C', 15}),
      add("billmst", {{"ext_cess", 'N', 12, 2}}),
      add("billdata", {{"id_extcess", 'N', 12, 2}}),
      add("saleret", {{"ext_cess", 'N', 12, 2}}),
      add("saletrn", {{"id_extcess", 'N', 12, 2}}),
      add("items", {flag("extcess").every("N")}),
      add("vatsetup", {{"ext_cescd", 'C', 4}, {"ext_cesnm", 'C', 50}}),
      add("purmst", {{"ext_cess", 'N', 12, 2}}),
      add("purdata", {{"id_extcess", 'N', 12, 2}}),
      add("invsetup", {{"nccd_rt", 'N', 5, 2}, {"nccd_cd", 'C', 4}}),
      add("billmst", {{"im_nccdrt", 'N', 5, 2}, {"im_nccd", 'N', 10, 2}}),
      add("saleret", {{"im_nccdrt", 'N', 5, 2}, {"im_nccd", 'N', 10, 2}}),
      add("items", {{"cess_mts", 'N', 10, 2}}),
      add("printset", {flag("nccdcalc").set("N")}),
      add("billdata", {{"id_nccdrt", 'N', 5, 2}, {"id_nccd", 'N', 12, 2}}),
      add("purdata", {{"id_nccdrt", 'N', 5, 2}, {"id_nccd", 'N', 12, 2}}),
  }));

  out.push_back(block(14, 15, {
      add("billmst", {{"im_shipno", 'C', 16}, {"im_shipdt", 'D'}}),
      add("vou_trn", {{"vou_port", 'C', 15}, {"vou_shipno", 'C', 16}, {"vou_shipdt", 'D'}}),
      add("srmst", {{"im_notpad", 'M'}}),
      add("billmst", {{"im_tptgst", 'C', 15}}),
      add("tpt_mast", {{"tpt_gstin", 'C', 15}}),
      add("printset", {flag("tax_wise")}),
      add("actmst", {{"am_km", 'C', 6}}),
      add("printset", {flag("dup_item")}),
  }));

  std::vector<std::vector<step>> rates;
  for (const auto& [table, a, b] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"items", "sgst", "cgst"},
           {"billdata", "id_sgstrt", "id_cgstrt"},
           {"saletrn", "id_sgstrt", "id_cgstrt"},
           {"purdata", "id_psgrt", "id_pcgrt"},
           {"prdata", "id_psgrt", "id_pcgrt"},
           {"vatsetup", "v_sgstrt", "v_cgstrt"},
           {"mr_trn", "mrt_sgrt", "mrt_cgrt"},
           {"invsetup", "g_sgst", "g_cgst"}}) {
    rates.push_back(widen(table, {a, 'N', 6, 3}));
    rates.push_back(widen(table, {b, 'N', 6, 3}));
  }
  std::vector<std::vector<step>> level15 = {
      create("mfg_comp", {{"micode", 'C', 4}, {"miname", 'C', 60}, {"mfg_qty", 'N', 10, 3}, {"mfg_unit", 'C', 4},
                          {"icode", 'C', 4}, {"iname", 'C', 60}, {"used_qty", 'N', 10, 3}, {"used_unit", 'C', 4}}),
      add("chlmst", {{"im_pos", 'C', 30}, {"im_tog", 'C', 30}, {"im_not", 'C', 30}, {"im_pbno", 'C', 16},
                     {"im_pbdt", 'D'}, {"im_labour", 'N', 10, 2}, {"lab_gstrt", 'N', 5, 2},
                     {"lab_gstamt", 'N', 10, 2}}),
      add("chldata", {{"job_no", 'N', 5}, {"job_dt", 'D'}}),
      add("printset", {{"job_ac", 'C', 4}, flag("quela")}),
      add("billmst", {{"im_portcd", 'C', 10}, {"exp_cntry", 'C', 50}}),
      add("purdata", {{"id_sche", 'C', 35}}),
      add("prmst", {{"im_pcrno", 'C', 16}, {"im_pcrdt", 'D'}}),
      add("vou_trn", {{"vou_pcrno", 'C', 16}, {"vou_pcrdt", 'D'}}),
      add("printset", {flag("rsdiscfst"), flag("chl_prnfh")}),
      add("prmst", {{"im_tptgst", 'C', 15}}),
      add("printset", {flag("adv_post")}),
      add("billmst", {{"pur_pcode", 'C', 4},   {"pur_bno", 'C', 16},     {"pur_bdt", 'D'},
                      {"pur_amt", 'N', 12, 2}, {"pur_comm", 'N', 12, 2}, {"comm_gst", 'N', 5, 2},
                      {"comm_sgst", 'N', 12, 2}, {"comm_cgst", 'N', 12, 2}, {"comm_igst", 'N', 12, 2},
                      {"pur_tdsrt", 'N', 5, 2}, {"pur_tdsamt", 'N', 12, 2}, {"pur_ro", 'N', 6, 2},
                      {"pur_netamt", 'N', 12, 2}}),
      add("printset", {{"tkt_pstcd", 'C', 4}, {"tkt_pctcd", 'C', 4}, {"pur_comcd", 'C', 4}, {"pur_tdscd", 'C', 4},
                       {"tds_rt", 'N', 5, 2}, {"gst_rt", 'N', 5, 2}}),
      add("chlmst", {{"im_tptgst", 'C', 15}}),
      widen_present("billdata", {"id_currate", 'N', 11, 4}),
      add("items", {{"cess_m", 'N', 10, 2}}),
      widen("items", {"item_short", 'C', 25}),
      add("printset", {flag("ewayauto").set("Y")}),
      widen("billdata", {"id_idesc2", 'C', 150}),
      add("printset", {flag("checkmis").set("Y")}),
      add("billmst", {flag("im_cancel"), {"im_reason", 'C', 30}}),
      add("billdata", {flag("id_cancel")}),
      add("stkin", {{"stk_rem", 'C', 100}}),
      add("sysinfo.ini", {flag("inv_salrep").every("Y"), flag("inv_purrep").every("Y")}),
      add("purmst", {col{"im_bno", 'C', 16}.follow(purchase_bill_numbers)}),
      add("purdata", {col{"id_bno", 'C', 16}.follow(purchase_line_bill_numbers)}),
      add("srdata", {{"id_disc2", 'N', 5, 2}}),
  };
  for (const char* r : {"item_rate", "item_rate2", "item_rate3", "item_rate4", "item_rate5"})
    level15.push_back(widen("items", {r, 'N', 11, 4}));
  for (const char* t : {"billdata", "purdata"}) level15.push_back(widen(t, {"id_rate", 'N', 11, 4}));
  level15.push_back(widen("mr_trn", {"mrt_rate", 'N', 11, 4}));
  level15.push_back(add("printset", {flag("ondtstk").set("N")}));
  level15.push_back(add("saletrn", {{"id_tdrt", 'N', 5, 2}, {"id_td", 'N', 10, 2}, {"id_cdrt", 'N', 5, 2},
                                    {"id_cd", 'N', 10, 2}}));
  level15.push_back(widen_present("items", {"item_prate", 'N', 13, 3}));
  for (const char* r : {"item_rate2", "item_rate3", "item_rate4", "item_rate5"})
    level15.push_back(widen("items", {r, 'N', 12, 3}));
  for (auto& r : std::vector<std::vector<step>>{
           add("items", {{"item_opval", 'N', 12, 2}}),
           widen_present("srmst", {"im_refno", 'C', 16}),
           widen_present("prmst", {"im_refno", 'C', 16}),
           add("billdata", {{"id_batch", 'C', 12}, {"id_mfgdt", 'D'}, {"id_expdt", 'D'}}),
           add("printset", {flag("batch"), flag("roform"), flag("def_subsr")}),
           add("srdata", {{"id_batch", 'C', 12}, {"id_mfgdt", 'D'}, {"id_expdt", 'D'}}),
           add("chldata", {{"id_taxamt", 'N', 10, 2}}),
           create("setup2", {{"stmp1", 'C', 4}}, true),
           add("setup2", {flag("act_alpha")}),
           widen("mr_trn", {"mrt_ref", 'C', 16}),
           add("pt_it_rt", {{"it_discrs", 'N', 8, 2}}),
           add("items", {flag("showstk").every("Y")}),
           add("printset", {flag("discrs")}),
       })
    level15.push_back(std::move(r));
  for (auto& r : level15) rates.push_back(std::move(r));
  out.push_back(block(15, 16, std::move(rates)));

  out.push_back(block(16, 17, {
      add("printset", {flag("stop_gu").set("N")}),
      add("billdata", {{"v_class", 'C', 60}, {"v_hpcc", 'C', 30}, {"v_fuel", 'C', 30}, {"v_nocyl", 'C', 30},
                       {"v_seat", 'C', 20}, {"v_unwgt", 'C', 30}, {"v_vehwgt", 'C', 30}, {"v_body", 'C', 30}}),
      add("saletrn", {{"v_class", 'C', 60}, {"v_hpcc", 'C', 30}, {"v_fuel", 'C', 30}, {"v_nocyl", 'C', 30},
                      {"v_seat", 'C', 20}, {"v_unwgt", 'C', 30}, {"v_vehwgt", 'C', 30}, {"v_body", 'C', 30}}),
      widen("prmst", {"im_remarks", 'C', 100}),
      add("chlmst", {{"im_eway", 'C', 20}}),
      add_if_exists("rec_det", {flag("r_sr")}),
      add_if_exists("rec_mst", {flag("rec_sr")}),
      change("invsetup", {"tcs_per", 'N', 6, 3}, 5),
      add("pursetup", {{"tcs_ac", 'C', 4}}),
      change("billmst", {"im_tcsrt", 'N', 6, 3}, 5),
      add_or_change("srmst", {"im_tcsrt", 'N', 6, 3}, 5),
      add("srmst", {{"im_tcsamt", 'N', 10, 2}}),
      add("invsetup", {flag("rev_chg").every("N")}),
      add("vou_trn", {flag("vou_rchg")}),
      add("printset", {flag("qntl")}),
      add("purmst", {{"im_itcdt", 'D'}}),
      add("vou_trn", {{"vou_itcdt", 'D'}, flag("vou_itcyn")}),
      add("purmst", {flag("im_itcyn")}),
      add("printset", {flag("in_itcyn").set("Y")}),
  }));

  out.push_back(block(17, 18, {
      add("setup2", {flag("logfile")}),
      create("logdet", {{"l_log", 'D'}, {"log_t", 'C', 20}, {"l_vtype", 'C', 2}, {"l_mod", 'C', 1},
                        {"l_detail", 'C', 200}, {"l_totcr", 'N', 13, 2}, {"l_logdr", 'N', 13, 2},
                        {"l_ototdr", 'N', 13, 2}, {"log_ototcr", 'N', 13, 2}, {"l_tmp1", 'C', 200},
                        {"l_tmp2", 'C', 200}}),
      add("billmst", {{"dsp_name", 'C', 60}, {"dsp_add1", 'C', 60}, {"dsp_add2", 'C', 60}, {"dsp_loc", 'C', 60},
                      {"dsp_pin", 'C', 7}, {"dsp_state", 'C', 50}, {"shp_gstin", 'C', 15}, {"shp_name", 'C', 60},
                      {"shp_add1", 'C', 60}, {"shp_add2", 'C', 60}, {"shp_loc", 'C', 50}, {"shp_pin", 'C', 7},
                      {"shp_state", 'C', 15}}),
      add("printset", {flag("irn")}),
      add("billmst", {{"im_irn", 'C', 100}}),
      add("actmst", {{"am_email2", 'C', 50}}),
      add("setup2", {{"smst1", 'C', 20}, {"smst2", 'C', 20}, {"smst3", 'C', 20}, {"smst4", 'C', 20}}),
      add("saleret", {{"im_irn", 'C', 100}}),
      add("billmst", {{"im_expins", 'N', 10, 2}}),
      add("chldata", {{"id_disc", 'N', 5, 2}}),
      add("purmst", {{"im_tcsamt", 'N', 12, 2}, {"im_tdson", 'N', 12, 2}, {"im_tdsrt", 'N', 5, 2},
                     {"im_tdsamt", 'N', 12, 2}}),
      add("prmst", {{"im_tcsamt", 'N', 12, 2}}),
      add("actmst", {col{"pltype", 'C', 3}.follow(supplier_purchase_type)}),
      add("purmst", {{"im_vdate", 'D'}, {"im_rem2", 'C', 225}, {"im_rem3", 'C', 225}}),
      add("printset", {flag("discrt")}),
      add("purmst", {{"im_packrt", 'N', 5, 2}, {"im_packgst", 'N', 10, 2}}),
      add("srmst", {{"im_irn", 'C', 100}}),
  }));

  out.push_back(block(18, 19, {
      add("exppack", {{"hsncd", 'C', 10}, {"pkgtype", 'C', 20}, flag("p_sr")}),
      add("purmst", {flag("oth_col")}),
      add("purdata", {{"id_pcolcd", 'C', 4}}),
      add_if_exists("gstexp", {{"addl_cess", 'N', 10, 2}}),
      add("printset", {flag("margintax").set("N")}),
      add("invsetup", {flag("margin_yn").every("N"), {"margin_cd", 'C', 4}, {"margin_nm", 'C', 40}}),
      add("billdata", {{"id_margin", 'N', 10, 2}}),
      add("prmst", {{"im_irn", 'C', 100},  {"dsp_name", 'C', 60}, {"dsp_add1", 'C', 60}, {"dsp_add2", 'C', 60},
                    {"dsp_loc", 'C', 60},  {"dsp_pin", 'C', 7},   {"dsp_state", 'C', 50}, {"shp_gstin", 'C', 15},
                    {"shp_name", 'C', 60}, {"shp_add1", 'C', 60}, {"shp_add2", 'C', 60}, {"shp_loc", 'C', 50},
                    {"shp_pin", 'C', 7},   {"shp_state", 'C', 15}, flag("oth_col")}),
      add("prdata", {{"id_pcolcd", 'C', 4}}),
      add_if_exists("rcmdata", {{"rcm_tdsrt", 'N', 5, 2}, {"rcm_tdsamt", 'N', 10, 2}}),
      add("printset", {{"in_prefix", 'C', 120}}),
      add("billmst", {{"im_prefix", 'C', 60}}),
      add("billdata", {{"id_prefix", 'C', 60}}),
      add("vou_trn", {{"bil_prefix", 'C', 60}}),
      add("saleret", {{"im_expins", 'N', 10, 2}}),
      add("invsetup", {flag("pre_fix"), col{"predet", 'C', 120}.follow(sale_type_prefix), flag("sl_form")}),
  }));

  return out;
}

}  // namespace vemo::data
