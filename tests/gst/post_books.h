/*
 * Builds a small year of sale books on disk and gives tests what they need to post a bill into it
 * and look at the result. Constructing sale_books makes the tables, then fills accounts, items,
 * groups, sale types and tax rates that refer to each other by code. A test opens a session,
 * writes the lines with fill_tmpbill, takes header and totals from sale() and hands both to
 * gstpost1. rows_of and legs_of turn stored rows into strings to compare. Lines and totals are
 * passed separately and not checked against each other here, so the caller keeps them in
 * agreement.
 */
#pragma once
// The book of the sale posting (support/book.h): the bill, line, stock, voucher,
// account, item and settings tables of the template, indexed with the tags it uses; a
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

// A table of the sale books: the template's, with the tags to build.
using post_table = book_table;

inline std::vector<data::column> flags(std::initializer_list<const char*> names) {
  std::vector<data::column> out;
  for (const char* n : names) out.push_back({n, 'C', 1});
  return out;
}

// Overwrites the first entry of that name, or appends one when there is none. A settings row
// copied from another can so change a column it already has, where a plain push_back would leave
// two entries. Names are compared exactly, case included.
inline void set_col(changes& c, const std::string& name, const value& v) {
  for (auto& [n, x] : c)
    if (n == name) {
      x = v;
      return;
    }
  c.emplace_back(name, v);
}

// Built once, on the first call, and returned by reference, so the list lives until the program
// ends. The last braces of an entry are the tags to build; invsetup and vatsetup get none.
inline const std::vector<post_table>& post_tables() {
  static const std::vector<post_table> t = {
      {"billmst", {},
       {"imvrnum"}},
      {"billdata", {},
       {"idvrnum"}},
      {"mr_trn", {},
       {"mrrfvrty", "mrtdtnotp", "mrticdt"}},
      {"vou_trn", {},
       {"vtdtypno", "acdtn", "sbillno", "vtsprno"}},
      {"vou_mst", {}, {"vmdtypno"}},
      {"actmst", {}, {"act_code"}},
      {"items", {},
       {"item_code"}},
      {"grp_mst", {}, {"group_code"}},
      {"invsetup", {},
       {}},
      {"vatsetup", {},
       {}},
  };
  return t;
}

// Tables that the upgrades make: without tags (chlmst gets imnum).
inline const std::vector<post_table>& post_own_tables() {
  static const std::vector<post_table> t = {{"printset"}, {"chlmst"}, {"audit"}};
  return t;
}

struct sale_books : book {
  explicit sale_books(const std::string& prefix) : book(prefix) {
    // The tables must exist before the session further down puts rows in them.
    for (const auto& pt : post_tables()) make_book_table(year, pt);
    // The purchase tables that the bills check reads.
    for (const char* t : {"purmst", "purdata"}) make_book_table(year, {t});
    for (const auto& pt : post_own_tables()) {
      if (pt.name == "printset")
        settings_table(pt.name, {});
      else
        own_table(pt.name, {});
      // The tag is built on the file by its path, so own_table has to create chlmst.dbf first.
      if (pt.name == "chlmst")
        data::rebuild_tags(table::disk(), (year / "chlmst.dbf").string(), {{"imnum", "im_num"}});
    }

    ctx.company.org_gstin = "07AAACA1234A1Z5";
    // The bill date fixed in sale(), 10 June 2024, lies in this year, and post_crash checks the
    // trial from 1 April 2024 to 31 March 2025. Move all three together.
    ctx.year.org_fy = "2024-2025";
    auto s = session();
    // The rows below refer to these codes: 0200 to 0207 from the sale types, 0300 to 0331 from the
    // tax rates, 0400 and 0401 from the item groups. 0100 is the party of sale(). A code changed
    // here must change there too.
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
    // item_oqty is the opening quantity from which the closing is worked: item 0010 opens at 100,
    // so a bill of 10 with 2 free, posted alone, closes it at 88. Item 0012 has showstk N and gets
    // no stock rows. Keep codes at four characters, because totals_off in the series test cuts
    // them out of a row by position.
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
    // Both account columns of a group hold the same code, so a leg's account does not tell which
    // of the two was read.
    rows(*s, "grp_mst",
         {{{"group_code", value("G1")},
           {"group_name", value("GRAINS")},
           {"grp_vcode", value("0400")},
           {"grp_rcode", value("0400")}},
          {{"group_code", value("G2")},
           {"group_name", value("OILS")},
           {"grp_vcode", value("0401")},
           {"grp_rcode", value("0401")}}});
    // The columns shared by the sale types. Each type starts as a copy, so a later change to one
    // does not reach the others.
    changes common = {
        {"round_inv", value("Y")},  {"r_code", value("0206")},  {"d_code", value("0205")},
        {"nccd_cd", value("0207")}, {"packing", value("0205")}, {"sc", value("S")},
        {"gs", value("G")},         {"inv_vr", value("G")},     {"g_agstcd", value("0204")}};
    changes gtx = common;
    // GTX names its own accounts: a bill of 100.00 with 9.00 SGST and 9.00 CGST credits 0200, 0201
    // and 0202 and debits the party with 118.00.
    gtx.insert(gtx.end(), {{"sl_code", value("GTX")},
                           {"sale_ac", value("0200")},
                           {"g_sgstcd", value("0201")},
                           {"g_cgstcd", value("0202")},
                           {"g_igstcd", value("0203")}});
    // No sale, SGST, CGST or IGST account is set here; the vatsetup rows with group_code GTR hold
    // accounts for each rate instead.
    changes gtr = common;
    gtr.push_back({"sl_code", value("GTR")});
    changes rcm = gtr;
    rcm.insert(rcm.end(), {{"rev_chg", value("Y")}});
    // The copy already carries sl_code GTR, so the code is replaced and not added.
    set_col(rcm, "sl_code", value("RCM"));
    changes exp = common;
    exp.insert(exp.end(), {{"sl_code", value("EXP")}, {"inv_vr", value("O")}});
    set_col(exp, "sc", value("O"));
    exp.push_back({"igst_yn", value("Y")});
    changes pfx = gtx;
    set_col(pfx, "sl_code", value("PFX"));
    // predet holds an expression as text. STR pads the number with blanks on the left, which
    // ALLTRIM removes, so bill 12 gives INV/12/24.
    pfx.insert(pfx.end(), {{"pre_fix", value("Y")},
                           {"predet", value("\"INV/\"+ALLTRIM(STR(im_num))+\"/24\"")},
                           {"claim_ac", value("0500")}});
    // Differs from PFX only in its code and its predet expression, so a different outcome between
    // the two comes from that expression.
    changes bad = pfx;
    set_col(bad, "sl_code", value("BAD"));
    set_col(bad, "predet", value("SYS(0)"));
    rows(*s, "invsetup", {gtx, gtr, rcm, exp, pfx, bad});
    // One argument serves as both the SGST and the CGST rate, so it is half of the IGST rate where
    // both apply: 2.5 and 2.5 against 5.
    auto rate = [](const char* cat, const char* sg, const char* ig, const char* ac, const char* sgc,
                   const char* cgc, const char* igc) {
      return changes{{"vatgst1", value("G")}, {"type", value("Sale")},  {"group_code", value(cat)},
                     {"v_sgstrt", d(sg)},     {"v_cgstrt", d(sg)},      {"v_igstrt", d(ig)},
                     {"ac_code", value(ac)},  {"v_sgstcd", value(sgc)}, {"v_cgstcd", value(cgc)},
                     {"v_igstcd", value(igc)}};
    };
    // GTR has a separate sale account for each rate, while both GFR rates share 0320, so there the
    // account alone does not show which rate was used.
    rows(*s, "vatsetup",
         {rate("GTR", "2.5", "5", "0300", "0301", "0302", ""),
          rate("GTR", "9", "18", "0310", "0311", "0312", ""),
          rate("GFR", "2.5", "5", "0320", "", "", ""), rate("GFR", "9", "18", "0320", "", "", ""),
          rate("GXP", "0", "18", "0330", "", "", "0331")});
    set_printset(*s, {{"igst_ref", value("0332")}});
  }
  // Tests also call this after construction for switches of their own, such as chl_pick or mul_sr,
  // before they post.
  void set_printset(table::session& s, const changes& c) const { set_row(s, "printset", c); }
};

// A line of `tmpbill`: item, quantity, free, rate, taxable, SGST/CGST rate and amounts.
struct bill_line {
  // The fields are borrowed pointers, so strings built at run time must outlive the call to
  // fill_tmpbill. Amounts are text so that they parse to exact decimals.
  const char* icode;
  const char* qty;
  const char* free;
  const char* taxable;
  const char* rate;  // SGST = CGST rate (half the GST rate); "" for IGST lines
  const char* tax;   // SGST = CGST amount
  // The defaults let a line within the state be written with six values.
  const char* igst_rate = "0";
  const char* igst = "0";
};

// Copies the amounts as given and calculates none. The rate is fixed at 10, so the taxable amount
// should be ten times the quantity, free goods left out: 10 sold and 2 free make 100.00, and at 9
// per cent each half of the tax is 9.00.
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
  // 1 is an add. Callers overwrite it for the other modes, for example with 2 for a modify.
  b.addmod = 1;
  // The kind stands both in b.kind and in IM_VR, so a test that wants another kind has to change
  // the two together.
  b.header = {{"IM_VR", value("G")},
              {"IM_NUM", value(num)},
              {"IM_DATE", value(base::date(2024, 6, 10))},
              {"IM_CCODE", value("0100")},
              {"IM_PTY", value("ABC TRADERS")},
              {"IM_SLTYPE", value(sltype)},
              {"IM_BC", value(bc)}};
  b.totals.grsamt = b.totals.txbamt = d(txb);
  // gst_half is the amount of one half, not of the whole tax: 100.00 taxable with 9.00 here goes
  // with a net of 118.00.
  b.totals.sgst = b.totals.cgst = d(gst_half);
  b.totals.netamt = d(net);
  b.totals.roff = d(ro);
  return b;
}

// The visible rows of a table, each as "COL=value|..." of the named columns.
inline std::vector<std::string> rows_of(table::session& s, const std::string& t,
                                        const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  // An alias of its own keeps this scan apart from areas the test has open under other names. The
  // reference must not be used after the close below.
  auto& a = s.use(t, "look_" + t);
  a.scan([&](table::area& r) {
    std::string line;
    for (const auto& c : cols) {
      value v = r.get(c);
      // Compares addresses, not names, so only the first position goes without a separator, even
      // if a column is listed twice. The loop has to take c by reference for this.
      if (&c != &cols.front()) line += "|";
      // Expected strings must follow this form: text loses its trailing blanks, 4.50 becomes 4.5,
      // 100.00 becomes 100, a date reads 20240610, and a value of any other kind is empty.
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

// A credit of 100.00 to account 0200 in voucher 3 begins with 3|0200|C|100|.
inline std::vector<std::string> legs_of(table::session& s) {
  return rows_of(s, "vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc", "vou_tct"});
}

}  // namespace vemo::testing
