/*
 * Sets up a book for posting tests and turns short line descriptions into a purchase ready to
 * save. The constructor lays out the tables, then fills accounts, items and GST rows whose codes
 * refer to one another. `psr_purchase` runs each line through `calc`, writes the results to
 * `purtmp` and keeps the same lines for the totals, so rows, totals and header agree.
 * `reverse_purchase` starts from that result and replaces what reverse charge changes. After a
 * save, `live_rows` reads a table back as text for comparison.
 */
#pragma once
// The book of the purchase posting (support/book.h): the purchase, line, stock,
// voucher, account, item and settings tables of the template's layout,
// a GST setup with purchase rows at 5 % and 18 %, and helpers that put a purchase
// with its lines into `purtmp` and read rows back.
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
#include "gst/purchase/gstppost2.h"
#include "support/book.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using base::decimal;
using table::changes;
using table::value;

// Inline because this header may be included in more than one source file.
inline decimal pd(const char* s) { return decimal::parse(s); }

// The base class is built first, so its folder and context are there when this constructor adds
// tables and rows.
struct purchase_books : book {
  explicit purchase_books(const std::string& prefix) : book(prefix) {
    // Each entry holds a table name, a list of columns and a list of names. A column gives its
    // name, type letter, width and decimals, and a numeric width counts the decimal point: 'N', 6,
    // 3 holds up to 99.999. SGST and CGST rates have three decimals because they are halves of a
    // rate; the IGST rates have two.
    tables({
        {"mr_trn",
         {{"mrt_pno", 'N', 5},
          {"mrt_rate", 'N', 11, 4},
          {"mrt_idesc", 'C', 100},
          {"mrt_hsn", 'C', 12},
          {"mrt_batch", 'C', 20},
          {"mrt_sgrt", 'N', 6, 3},
          {"mrt_sgamt", 'N', 12, 2},
          {"mrt_cgrt", 'N', 6, 3},
          {"mrt_cgamt", 'N', 12, 2},
          {"mrt_igrt", 'N', 5, 2},
          {"mrt_igamt", 'N', 12, 2},
          {"mrt_agrt", 'N', 5, 2},
          {"mrt_agamt", 'N', 12, 2}},
         {"mrrfvrty", "mrtdtnotp", "mrticdt"}},
        {"vou_trn",
         {{"vou_pno", 'N', 5},
          {"vou_itcdt", 'D'},
          {"vou_itcyn", 'C', 1},
          {"vou_rvtype", 'C', 2},
          {"vou_revno", 'C', 16},
          {"vou_lc", 'C', 1},
          {"vou_gstrt", 'N', 5, 2},
          {"vou_gstamt", 'N', 12, 2},
          {"vou_gsttds", 'N', 12, 2},
          {"vou_tdsamt", 'N', 12, 2},
          {"vou_tdsrt", 'N', 5, 2},
          {"vou_tdson", 'N', 12, 2},
          {"tdsdedpty", 'C', 4}},
         {"vtdtypno", "acdtn", "sbillno", "vtypdtno"}},
        {"vou_mst", {}, {"vmdtypno"}},
        {"actmst",
         {{"pltype", 'C', 3}, {"am_cldc", 'C', 2}, {"am_gstin", 'C', 15}, {"gst_rc", 'C', 1}},
         {"act_code"}},
        {"items",
         {{"showstk", 'C', 1},
          {"item_pack", 'N', 8},
          {"item_fsale", 'N', 12, 3},
          {"hsn", 'C', 12},
          {"item_rate4", 'N', 10, 2},
          {"sgst", 'N', 6, 3},
          {"cgst", 'N', 6, 3},
          {"igst", 'N', 5, 2},
          {"adl_tax", 'N', 5, 2},
          {"osgst", 'N', 6, 3},
          {"ocgst", 'N', 6, 3},
          {"oigst", 'N', 5, 2},
          {"oadl_tax", 'N', 5, 2}},
         {"item_code"}},
        {"agtmst", {}, {"agt_code"}},
        {"vatsetup",
         {{"vatgst1", 'C', 1},
          {"v_sgstrt", 'N', 6, 3},
          {"v_igstrt", 'N', 5, 2},
          {"v_sgstcd", 'C', 4},
          {"v_cgstcd", 'C', 4},
          {"v_igstcd", 'C', 4},
          {"v_agstcd", 'C', 4},
          {"ext_cescd", 'C', 4}},
         {}},
    });
    tables({{"purmst", {}, {}}, {"purdata", {}, {}}});
    // The columns are account codes of four characters, the width used by the codes in `actmst`. A
    // code left blank means that account is not set; the constructor fills `roac` at its end.
    settings_table("pursetup", {{"rebac", 'C', 4},
                                {"postac", 'C', 4},
                                {"pckac", 'C', 4},
                                {"focac", 'C', 4},
                                {"tcs_ac", 'C', 4},
                                {"roac", 'C', 4},
                                {"comm_ac", 'C', 4}});
    settings_table("setup", {{"rev_tax", 'C', 4}, {"tds_ac", 'C', 4}});
    settings_table("setup2", {{"tdssgst", 'C', 4}, {"tdscgst", 'C', 4}, {"tdsigst", 'C', 4}});
    settings_table("printset", {{"kostel", 'C', 1}, {"barbill", 'C', 1}});
    own_table("audit", {{"user_nm", 'C', 18},
                        {"ent_dt", 'D'},
                        {"ent_time", 'C', 8},
                        {"ent_doc", 'C', 20},
                        {"ent_typ", 'C', 10},
                        {"ent_mod", 'C', 5},
                        {"old_amt", 'N', 12, 2},
                        {"new_amt", 'N', 12, 2},
                        {"ent_rem", 'C', 60},
                        {"doc_dt", 'D'}});

    ctx.company.org_pvt = "Y";
    ctx.company.org_gstin = "09AAACA1234A1Z5";
    ctx.year.org_fy = "2024-2025";
    // Opened after the tables are laid out, since the rows below are appended through it.
    auto s = session();
    // The codes from 0300 to 0312 are the ones named by the `vatsetup` rows below and 0400 is the
    // round-off account of `pursetup`. Changing a code here means changing it there too.
    rows(*s, "actmst",
         {{{"am_code", value("0100")}, {"am_name", value("SUPPLIER CO")}},
          {{"am_code", value("0300")}, {"am_name", value("PURCHASE 5")}},
          {{"am_code", value("0301")}, {"am_name", value("SGST IN 2.5")}},
          {{"am_code", value("0302")}, {"am_name", value("CGST IN 2.5")}},
          {{"am_code", value("0310")}, {"am_name", value("PURCHASE 18")}},
          {{"am_code", value("0311")}, {"am_name", value("SGST IN 9")}},
          {{"am_code", value("0312")}, {"am_name", value("CGST IN 9")}},
          {{"am_code", value("0400")}, {"am_name", value("ROUND OFF")}}});
    // Item 0010 starts with a quantity of 100, so a stock figure after a purchase is that opening
    // plus what was bought. Item 0012 has `showstk` "N", unlike the others.
    rows(
        *s, "items",
        {{{"item_code", value("0010")}, {"item_desc", value("RICE")}, {"item_oqty", value(100)}},
         {{"item_code", value("0011")}, {"item_desc", value("OIL")}},
         {{"item_code", value("0012")}, {"item_desc", value("SERVICE")}, {"showstk", value("N")}}});
    // A row is described by its SGST half: 2.5 stands for 5 % and 9 for 18 %. No IGST rate or
    // account is given, so a test at another rate, or with an inter-state type, has to add its own
    // row first.
    rows(*s, "vatsetup",
         {{{"type", value("Purc")},
           {"vatgst1", value("G")},
           {"group_code", value("GTR")},
           {"v_sgstrt", value(pd("2.5"))},
           {"ac_code", value("0300")},
           {"v_sgstcd", value("0301")},
           {"v_cgstcd", value("0302")}},
          {{"type", value("Purc")},
           {"vatgst1", value("G")},
           {"group_code", value("GTR")},
           {"v_sgstrt", value(pd("9"))},
           {"ac_code", value("0310")},
           {"v_sgstcd", value("0311")},
           {"v_cgstcd", value("0312")}}});
    set_row(*s, "pursetup", {{"roac", value("0400")}});
  }
};

// A line of `purtmp`: item, quantity, rate and GST % (within the state).
struct buy_line {
  // These are plain pointers that own nothing; they are meant for string literals, which outlive
  // the call.
  const char* icode;
  const char* qty;
  const char* rate;
  const char* gst;
};

// Fills `purtmp` with the lines (calculated) and returns the save of a PSR purchase.
inline gst::purchase::purchase_save psr_purchase(table::session& s, const std::vector<buy_line>& ls,
                                                 const std::string& bno = "77",
                                                 base::date day = base::date(2024, 6, 7)) {
  using namespace gst::purchase;
  // `purtmp` lives in the caller's session, so the save has to run on that same session while it
  // is still open.
  table::area& tmp = gst::create_purtmp(s, gst::purchase_layout::purchase);
  // Keeps the calculated lines as values, because the totals at the end are built from them and
  // not read back from `purtmp`.
  std::vector<line> calc_lines;
  for (const buy_line& b : ls) {
    line l;
    l.qty = pd(b.qty);
    l.basic = pd(b.rate);
    l.ptax = pd(b.gst);
    // The half rate has to equal a `v_sgstrt` of the setup: 5 gives 2.5 and 18 gives 9.
    l.psgrt = l.pcgrt = pd(b.gst).div(2, 3);
    // Has to come before the line is kept and appended, as it fills the rate, amount, taxes and
    // net. For 10 x 100 at 5 % that is 1000, 25 + 25 and 1050.
    calc(l, {}, {"PSR"});
    calc_lines.push_back(l);
    tmp.append({{"id_icode", value(b.icode)},
                {"tmpicode", value(b.icode)},
                {"id_iname", value("ITEM")},
                {"id_qty", value(l.qty)},
                {"id_basic", value(l.basic)},
                {"id_rate", value(l.rate)},
                {"id_amt", value(l.amt)},
                {"id_ptax", value(l.ptax)},
                {"id_psgrt", value(l.psgrt)},
                {"id_pcgrt", value(l.pcgrt)},
                {"id_psgamt", value(l.psgamt)},
                {"id_pcgamt", value(l.pcgamt)},
                {"id_ptaxamt", value(l.ptaxamt)},
                {"id_netamt", value(l.netamt)},
                {"id_unit", value("KG")}});
  }
  purchase_save p;
  // Header keys are in upper case, unlike the column names used for the table rows. Code that
  // changes an entry, as `reverse_purchase` does, must use the same spelling or it adds a second
  // key.
  p.header = {
      {"IM_VR", value("G")},       {"IM_DATE", value(day)},          {"IM_PBDT", value(day)},
      {"IM_CCODE", value("0100")}, {"IM_PTY", value("SUPPLIER CO")}, {"IM_SLTYPE", value("PSR")},
      {"IM_BC", value("B")},       {"IM_REVERS", value("N")},        {"IM_BNO", value(bno)},
      {"IM_ITCYN", value("N")},    {"OTH_COL", value("N")},          {"IM_NUM", value(0)}};
  // The terms repeat those given to `calc`; with other terms the totals could differ from the
  // lines in `purtmp`.
  p.totals = open_totals(calc_lines, {}, {"PSR"});
  p.info.narr = "NOTE";
  return p;
}

// A PSR purchase of one line under reverse charge with the number drawn at entry.
inline gst::purchase::purchase_save reverse_purchase(table::session& s, const char* qty,
                                                     const char* bno) {
  using namespace gst::purchase;
  // Fills `purtmp` with the one line. The rate of 100 and the 5 % are repeated in the line built
  // below, so the two places have to be changed together.
  purchase_save p = psr_purchase(s, {{"0010", qty, "100", "5"}}, bno);
  line l;
  l.qty = pd(qty);
  l.basic = 100;
  l.ptax = 5;
  l.psgrt = l.pcgrt = pd("2.5");
  calc(l, {}, {"PSR", true});
  // Replaces the totals that were worked out without reverse charge. The flag in these terms and
  // `IM_REVERS` in the header state the same thing and must agree.
  p.totals = open_totals({l}, {}, {"PSR", true});
  p.header["IM_REVERS"] = value("Y");
  p.header["IM_REVNO"] = value(pd("1"));
  return p;
}

// The rows of a table not marked deleted, each as column -> text (numbers as str(2)), by upper-case
// column.
inline std::vector<std::map<std::string, std::string>> live_rows(table::session& s,
                                                                 const std::string& name) {
  std::vector<std::map<std::string, std::string>> out;
  table::area& a = s.use(name, "read_" + name);
  // Record numbers start at 1. Going by number gives the rows in the order they were stored,
  // whatever index is active, so a test can rely on positions.
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    std::map<std::string, std::string> row;
    for (const auto& [k, v] : a.scatter(true)) {
      // Stays empty for kinds not handled below and for an empty date. Text loses its trailing
      // blanks, because character columns are padded to their width. Numbers get two decimals, so
      // 2.5 reads "2.50" and a third decimal cannot be checked through this helper.
      std::string t;
      if (v.type() == value::kind::text)
        t = base::rtrim(v.text());
      else if (v.type() == value::kind::number)
        t = v.number().str(2);
      else if (v.type() == value::kind::date)
        t = v.day().empty() ? "" : v.day().dmy();
      row[k] = t;
    }
    out.push_back(row);
  }
  // The area reference must not be used after this; the rows were copied out as strings before.
  s.close("read_" + name);
  return out;
}

}  // namespace vemo::testing
