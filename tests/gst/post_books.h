#pragma once
// The book of the sale posting (support/book.h): the bill, line, stock, voucher,
// account, item and settings tables with the columns the posting reads and writes
// (the catalogue's and those the upgrades add), indexed with the tags it uses; a
// sale type with a sale account (GTX) and one without (GTR); and helpers that
// make a bill with its lines in `tmpbill` and read the rows back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "gst/menu/cursors.h"
#include "gst/sales/bill.h"
#include "gst/sales/gstpost1.h"
#include "runtime/context.h"
#include "support/book.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using base::decimal;
using table::changes;
using table::value;

inline decimal d(const char* s) { return decimal::parse(s); }

// A table of the sale books: beyond the catalogue's columns (all of them when
// the catalogue does not hold it) and the catalogue tags to build.
using post_table = book_table;

inline std::vector<data::column> flags(std::initializer_list<const char*> names) {
  std::vector<data::column> out;
  for (const char* n : names) out.push_back({n, 'C', 1});
  return out;
}

inline void set_col(changes& c, const std::string& name, const value& v) {
  for (auto& [n, x] : c)
    if (n == name) {
      x = v;
      return;
    }
  c.emplace_back(name, v);
}

inline const std::vector<post_table>& post_tables() {
  using C = data::column;
  auto n12 = [](const char* n) { return C{n, 'N', 12, 2}; };
  static const std::vector<post_table> t = {
      {"billmst",
       {{"im_sr", 'C', 1},
        {"prep_time", 'C', 30},
        {"rem_time", 'C', 30},
        {"im_gs", 'C', 1},
        {"im_prefix", 'C', 30},
        {"im_user", 'C', 20},
        {"im_cancel", 'C', 1},
        {"im_reason", 'C', 60},
        {"im_irn", 'C', 100},
        n12("im_sgstamt"),
        n12("im_cgstamt"),
        n12("im_igstamt"),
        n12("im_agstamt"),
        n12("ext_cess"),
        n12("im_nccd"),
        n12("im_tcsamt"),
        {"pk_gstrt", 'N', 5, 2},
        {"pk_gsttax", 'N', 10, 2},
        {"frt_gstrt", 'N', 5, 2},
        {"frt_gsttax", 'N', 10, 2},
        n12("im_grs_exp"),
        n12("im_net_exp"),
        {"im_curr", 'C', 10},
        {"im_currs", 'N', 10, 2},
        {"advance", 'N', 10, 2},
        {"im_upiamt", 'N', 10, 2},
        {"im_upiac", 'C', 4},
        {"im_upinarr", 'C', 50},
        {"im_schac", 'C', 4},
        {"im_schamt", 'N', 10, 2},
        {"duty_draw", 'N', 10, 2},
        {"c_name", 'C', 70},
        {"c_add1", 'C', 70},
        {"c_add2", 'C', 70},
        {"c_town", 'C', 50},
        {"c_state", 'C', 30},
        {"c_pin", 'C', 10},
        {"c_phone", 'C', 30},
        {"c_lmark", 'C', 50},
        {"c_order", 'C', 30},
        {"cnote", 'C', 60},
        {"im_pos", 'C', 30},
        {"im_narr", 'C', 60},
        {"im_dspatch", 'C', 50},
        {"im_tptgst", 'C', 15},
        {"pur_comm", 'N', 12, 2},
        {"pur_pcode", 'C', 4},
        {"pur_bno", 'C', 16},
        {"pur_bdt", 'D'},
        n12("pur_amt"),
        {"pur_tdsrt", 'N', 5, 2},
        n12("pur_tdsamt"),
        {"pur_serv", 'N', 10, 2},
        {"comm_gst", 'N', 5, 2},
        n12("comm_sgst"),
        n12("comm_cgst"),
        n12("comm_igst"),
        {"pur_ro", 'N', 6, 2},
        n12("pur_netamt")},
       {"imvrnum"}},
      {"billdata",
       {{"id_sr", 'C', 1},        {"id_free", 'N', 5, 2},    n12("id_taxable"),
        {"id_sgstrt", 'N', 6, 3}, {"id_cgstrt", 'N', 6, 3},  {"id_igstrt", 'N', 5, 2},
        {"id_agstrt", 'N', 5, 2}, n12("id_sgstamt"),         n12("id_cgstamt"),
        n12("id_igstamt"),        n12("id_agstamt"),         n12("id_extcess"),
        n12("id_nccd"),           {"id_margin", 'N', 10, 2}, {"id_chlno", 'N', 5},
        {"id_hsn", 'C', 12},      {"id_idesc", 'C', 60},     {"id_prefix", 'C', 30},
        {"id_gs", 'C', 1},        {"id_cancel", 'C', 1},     {"id_batch", 'C', 12}},
       {"idvrnum"}},
      {"mr_trn",
       {{"mrt_sr", 'C', 1},
        {"mrt_free", 'N', 5, 2},
        {"mrt_rate", 'N', 11, 4},
        {"mrt_idesc", 'C', 100},
        {"mrt_hsn", 'C', 12},
        {"mrt_batch", 'C', 20},
        {"mrt_sgrt", 'N', 6, 3},
        n12("mrt_sgamt"),
        {"mrt_cgrt", 'N', 6, 3},
        n12("mrt_cgamt"),
        {"mrt_igrt", 'N', 5, 2},
        n12("mrt_igamt"),
        {"mrt_agrt", 'N', 5, 2},
        n12("mrt_agamt")},
       {"mrrfvrty", "mrtdtnotp", "mrticdt"}},
      {"vou_trn",
       {{"vou_sr", 'C', 1},
        {"vou_pos", 'C', 30},
        {"bil_prefix", 'C', 30},
        {"vou_rchg", 'C', 1},
        {"vou_drcrno", 'C', 20}},
       {"vtdtypno", "acdtn", "sbillno", "vtsprno"}},
      {"vou_mst", {}, {"vmdtypno"}},
      {"actmst", {{"am_cldc", 'C', 2}, {"am_sltype", 'C', 3}, {"am_agcode", 'C', 4}}, {"act_code"}},
      {"items",
       {{"item_fsale", 'N', 12, 3}, {"item_pack", 'N', 8}, {"showstk", 'C', 1}},
       {"item_code"}},
      {"grp_mst", {{"grp_vcode", 'C', 4}, {"grp_rcode", 'C', 4}}, {"group_code"}},
      {"invsetup",
       {{"sc", 'C', 1},
        {"gs", 'C', 1},
        {"inv_vr", 'C', 1},
        {"igst_yn", 'C', 1},
        {"rev_chg", 'C', 1},
        {"g_sgstcd", 'C', 4},
        {"g_cgstcd", 'C', 4},
        {"g_igstcd", 'C', 4},
        {"g_agstcd", 'C', 4},
        {"margin_cd", 'C', 4},
        {"nccd_cd", 'C', 4},
        {"tcs_code", 'C', 4},
        {"claim_ac", 'C', 4},
        {"pre_fix", 'C', 1},
        {"predet", 'C', 100}},
       {}},
      {"vatsetup",
       {{"vatgst1", 'C', 1},
        {"v_sgstrt", 'N', 6, 3},
        {"v_cgstrt", 'N', 6, 3},
        {"v_igstrt", 'N', 5, 2},
        {"v_sgstcd", 'C', 4},
        {"v_cgstcd", 'C', 4},
        {"v_igstcd", 'C', 4},
        {"v_agstcd", 'C', 4},
        {"ext_cescd", 'C', 4}},
       {}},
  };
  return t;
}

// Tables the catalogue does not hold: all columns given here.
inline const std::vector<post_table>& post_own_tables() {
  static const std::vector<post_table> t = {
      {"printset",
       [] {
         auto f = flags({"gluto", "chl_pick", "ticket", "group_post", "wexa", "dis_clm", "adv_post",
                         "sertax", "excise", "auto_mail", "mul_sr", "hotel"});
         f.push_back({"igst_ref", 'C', 4});
         f.push_back({"dutyac", 'C', 4});
         f.push_back({"dutyrccd", 'C', 4});
         for (const char* c : {"tkt_pstcd", "tkt_pctcd", "pur_comcd", "pur_tdscd"})
           f.push_back({c, 'C', 4});
         return f;
       }(),
       {}},
      {"chlmst",
       {{"im_num", 'N', 5},
        {"inv_ok", 'C', 1},
        {"inv_no", 'N', 5},
        {"inv_dt", 'D'},
        {"inv_vr", 'C', 1}},
       {}},
      {"audit",
       {{"user_nm", 'C', 18},
        {"ent_doc", 'C', 16},
        {"doc_dt", 'D'},
        {"ent_dt", 'D'},
        {"ent_time", 'C', 16},
        {"ent_typ", 'C', 20},
        {"ent_mod", 'C', 10},
        {"ent_rem", 'C', 60},
        {"old_amt", 'N', 12, 2},
        {"new_amt", 'N', 12, 2}}},
  };
  return t;
}

struct sale_books : book {
  explicit sale_books(const std::string& prefix) : book(prefix) {
    for (const auto& pt : post_tables()) {
      const table::structure l = book_layout(pt);
      make_book_table(year, pt, l);
      // The purchase tables that the bills check reads: the sale tables' columns.
      if (pt.name == "billmst" || pt.name == "billdata")
        table::dbf_store::create(
            table::disk(), (year / (pt.name == "billmst" ? "purmst.dbf" : "purdata.dbf")).string(),
            l, table::table_format::older);
    }
    for (const auto& pt : post_own_tables()) {
      if (pt.name == "printset")
        settings_table(pt.name, pt.extra);
      else
        own_table(pt.name, pt.extra);
      if (pt.name == "chlmst")
        data::rebuild_tags(table::disk(), (year / "chlmst.dbf").string(), {{"imnum", "im_num"}});
    }

    ctx.company.org_gstin = "07AAACA1234A1Z5";
    ctx.year.org_fy = "2024-2025";
    auto s = session();
    rows(*s, "actmst",
         {{{"am_code", value("0001")}, {"am_name", value("CASH IN HAND")}},
          {{"am_code", value("0100")},
           {"am_name", value("ABC TRADERS")},
           {"am_town", value("DELHI")},
           {"am_sub", value("M/S")}},
          {{"am_code", value("0200")}, {"am_name", value("SALES")}},
          {{"am_code", value("0201")}, {"am_name", value("SGST OUT")}},
          {{"am_code", value("0202")}, {"am_name", value("CGST OUT")}},
          {{"am_code", value("0203")}, {"am_name", value("IGST OUT")}},
          {{"am_code", value("0204")}, {"am_name", value("CESS OUT")}},
          {{"am_code", value("0205")}, {"am_name", value("FREIGHT")}},
          {{"am_code", value("0206")}, {"am_name", value("ROUND OFF")}},
          {{"am_code", value("0207")}, {"am_name", value("NCCD")}},
          {{"am_code", value("0300")}, {"am_name", value("SALE 5")}},
          {{"am_code", value("0301")}, {"am_name", value("SGST 2.5")}},
          {{"am_code", value("0302")}, {"am_name", value("CGST 2.5")}},
          {{"am_code", value("0310")}, {"am_name", value("SALE 18")}},
          {{"am_code", value("0311")}, {"am_name", value("SGST 9")}},
          {{"am_code", value("0312")}, {"am_name", value("CGST 9")}},
          {{"am_code", value("0320")}, {"am_name", value("SALE EXEMPT")}},
          {{"am_code", value("0330")}, {"am_name", value("EXPORT SALE")}},
          {{"am_code", value("0331")}, {"am_name", value("IGST EXPORT")}},
          {{"am_code", value("0332")}, {"am_name", value("IGST REFUND")}},
          {{"am_code", value("0400")}, {"am_name", value("GRAIN SALES")}},
          {{"am_code", value("0401")}, {"am_name", value("OIL SALES")}},
          {{"am_code", value("0500")}, {"am_name", value("CLAIMS")}},
          {{"am_code", value("0501")}, {"am_name", value("SUPPLIER")}},
          {{"am_code", value("0502")}, {"am_name", value("BANK")}},
          {{"am_code", value("0503")}, {"am_name", value("DRAWBACK")}},
          {{"am_code", value("0504")}, {"am_name", value("DRAWBACK RECOVERABLE")}}});
    rows(*s, "items",
         {{{"item_code", value("0010")},
           {"item_desc", value("RICE")},
           {"item_oqty", d("100")},
           {"item_grpcd", value("G1")},
           {"item_grpnm", value("GRAINS")},
           {"showstk", value("Y")}},
          {{"item_code", value("0011")},
           {"item_desc", value("OIL")},
           {"item_oqty", d("50")},
           {"item_grpcd", value("G2")},
           {"item_grpnm", value("OILS")},
           {"showstk", value("Y")}},
          {{"item_code", value("0012")},
           {"item_desc", value("SERVICE")},
           {"item_oqty", d("0")},
           {"showstk", value("N")}}});
    rows(*s, "grp_mst",
         {{{"group_code", value("G1")},
           {"group_name", value("GRAINS")},
           {"grp_vcode", value("0400")},
           {"grp_rcode", value("0400")}},
          {{"group_code", value("G2")},
           {"group_name", value("OILS")},
           {"grp_vcode", value("0401")},
           {"grp_rcode", value("0401")}}});
    changes common = {
        {"round_inv", value("Y")},  {"r_code", value("0206")},  {"d_code", value("0205")},
        {"nccd_cd", value("0207")}, {"packing", value("0205")}, {"sc", value("S")},
        {"gs", value("G")},         {"inv_vr", value("G")},     {"g_agstcd", value("0204")}};
    changes gtx = common;
    gtx.insert(gtx.end(), {{"sl_code", value("GTX")},
                           {"sale_ac", value("0200")},
                           {"g_sgstcd", value("0201")},
                           {"g_cgstcd", value("0202")},
                           {"g_igstcd", value("0203")}});
    changes gtr = common;
    gtr.push_back({"sl_code", value("GTR")});
    changes rcm = gtr;
    rcm.insert(rcm.end(), {{"rev_chg", value("Y")}});
    set_col(rcm, "sl_code", value("RCM"));
    changes exp = common;
    exp.insert(exp.end(), {{"sl_code", value("EXP")}, {"inv_vr", value("O")}});
    set_col(exp, "sc", value("O"));
    exp.push_back({"igst_yn", value("Y")});
    changes pfx = gtx;
    set_col(pfx, "sl_code", value("PFX"));
    pfx.insert(pfx.end(), {{"pre_fix", value("Y")},
                           {"predet", value("\"INV/\"+ALLTRIM(STR(im_num))+\"/24\"")},
                           {"claim_ac", value("0500")}});
    changes bad = pfx;
    set_col(bad, "sl_code", value("BAD"));
    set_col(bad, "predet", value("SYS(0)"));
    rows(*s, "invsetup", {gtx, gtr, rcm, exp, pfx, bad});
    auto rate = [](const char* cat, const char* sg, const char* ig, const char* ac, const char* sgc,
                   const char* cgc, const char* igc) {
      return changes{{"vatgst1", value("G")}, {"type", value("Sale")},  {"group_code", value(cat)},
                     {"v_sgstrt", d(sg)},     {"v_cgstrt", d(sg)},      {"v_igstrt", d(ig)},
                     {"ac_code", value(ac)},  {"v_sgstcd", value(sgc)}, {"v_cgstcd", value(cgc)},
                     {"v_igstcd", value(igc)}};
    };
    rows(*s, "vatsetup",
         {rate("GTR", "2.5", "5", "0300", "0301", "0302", ""),
          rate("GTR", "9", "18", "0310", "0311", "0312", ""),
          rate("GFR", "2.5", "5", "0320", "", "", ""), rate("GFR", "9", "18", "0320", "", "", ""),
          rate("GXP", "0", "18", "0330", "", "", "0331")});
    set_printset(*s, {{"igst_ref", value("0332")}});
  }
  void set_printset(table::session& s, const changes& c) const { set_row(s, "printset", c); }
};

// A line of `tmpbill`: item, quantity, free, rate, taxable, SGST/CGST rate and amounts.
struct bill_line {
  const char* icode;
  const char* qty;
  const char* free;
  const char* taxable;
  const char* rate;  // SGST = CGST rate (half the GST rate); "" for IGST lines
  const char* tax;   // SGST = CGST amount
  const char* igst_rate = "0";
  const char* igst = "0";
};

inline void fill_tmpbill(table::session& s, const std::vector<bill_line>& lines) {
  auto& c = gst::create_tmpbill(s, gst::sale_layout::tax_invoice, 3);
  for (const auto& l : lines)
    c.append({{"id_icode", value(l.icode)},
              {"id_iname", value(std::string("ITEM ") + l.icode)},
              {"id_qty", d(l.qty)},
              {"id_free", d(l.free)},
              {"id_rate", d("10")},
              {"id_amt", d(l.taxable)},
              {"id_taxable", d(l.taxable)},
              {"id_sgstrt", d(l.rate)},
              {"id_cgstrt", d(l.rate)},
              {"id_sgstamt", d(l.tax)},
              {"id_cgstamt", d(l.tax)},
              {"id_igstrt", d(l.igst_rate)},
              {"id_igstamt", d(l.igst)}});
}

// A GST bill of kind G on 10/06/2024 for party 0100 ("B" credit or "C" cash memo),
// its totals from the lines: taxable, SGST = CGST total, net rounded.
inline gst::sale_bill sale(const char* sltype, long long num, const char* bc, const char* txb,
                           const char* gst_half, const char* net, const char* ro = "0") {
  gst::sale_bill b;
  b.kind = "G";
  b.addmod = 1;
  b.header = {{"IM_VR", value("G")},
              {"IM_NUM", value(num)},
              {"IM_DATE", value(base::date(2024, 6, 10))},
              {"IM_CCODE", value("0100")},
              {"IM_PTY", value("ABC TRADERS")},
              {"IM_SLTYPE", value(sltype)},
              {"IM_BC", value(bc)}};
  b.totals.grsamt = b.totals.txbamt = d(txb);
  b.totals.sgst = b.totals.cgst = d(gst_half);
  b.totals.netamt = d(net);
  b.totals.roff = d(ro);
  return b;
}

// The visible rows of a table, each as "COL=value|..." of the named columns.
inline std::vector<std::string> rows_of(table::session& s, const std::string& t,
                                        const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  auto& a = s.use(t, "look_" + t);
  a.scan([&](table::area& r) {
    std::string line;
    for (const auto& c : cols) {
      value v = r.get(c);
      if (&c != &cols.front()) line += "|";
      line += v.type() == value::kind::text     ? base::rtrim(v.text())
              : v.type() == value::kind::number ? v.number().normalized().str()
              : v.type() == value::kind::date   ? v.day().ymd()
                                                : std::string();
    }
    out.push_back(line);
  });
  s.close("look_" + t);
  return out;
}

inline std::vector<std::string> legs_of(table::session& s) {
  return rows_of(s, "vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc", "vou_tct"});
}

}  // namespace vemo::testing
