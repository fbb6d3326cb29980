/*
 * Builds a year folder on disk with fixed accounts, items, agents and tax rows, then feeds
 * purchases to the VAT posting through that module's own line and totals functions. The
 * constructor makes the tables first and seeds them through a session opened afterwards.
 * vat_purchase then takes a session over such a book, runs each line through calc, appends the
 * result to `purtmp` and keeps the same line in a vector for open_totals. Cursor, totals and
 * header of the returned save thus rest on one set of inputs.
 */
#pragma once
// The book of the VAT purchase posting (support/book.h): the purchase, line, stock,
// voucher, account, item, agent and settings tables with the columns the posting
// writes, a VAT setup with purchase rows at 0, 4 and 12.5 %, and a helper that
// puts a purchase's lines into `purtmp` and works out its totals.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gst/menu/cursors.h"
#include "gst/purchase/purchase_books.h"
#include "support/book.h"
#include "table/format/dbf.h"
#include "vat/purchases/purpost2.h"

namespace vemo::testing {

struct vat_purchase_books : book {
  explicit vat_purchase_books(const std::string& prefix) : book(prefix) {
    auto& fs = table::disk();
    tables({
        {"mr_trn", {},
         {"mracrty", "mrtdtnotp", "mrticdt", "mrrfvrty"}},
        {"vou_trn", {}, {"vtdtypno", "acdtn", "supbill", "vtypdtno"}},
        {"vou_mst", {}, {"vmdtypno"}},
        {"actmst", {}, {"act_code"}},
        {"items", {},
         {"item_code", "item_short"}},
        {"agtmst", {}, {"agt_code"}},
        {"vatsetup", {}, {}},
    });
    // The purchase store and the settings of the template.
    make_book_table(year, {"purmst"}, fs);
    make_book_table(year, {"purdata"}, fs);
    // STR pads the number to 12 places on the left, so within one party and voucher type 9 sorts
    // before 10. DTOS writes the date as year, month, day, so an item's lines run by date.
    data::rebuild_tags(
        fs, (year / "purdata.dbf").string(),
        {{"idacnum", "id_ccode+id_vr+STR(id_num,12)"}, {"idicdt", "id_icode+DTOS(id_date)"}});
    // Both settings tables are made here; pursetup gets its values from set_row at the end,
    // printset gets none in this constructor.
    for (const char* t : {"pursetup", "printset"}) book_settings(year, t, {}, fs);
    auto s = session();
    // The codes tie the tables together: the 02xx accounts are named by the vatsetup rows, the
    // 03xx ones by pursetup, and 0400 by agent 0007. A code changed here has to change there too.
    rows(*s, "actmst",
         {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
          {{"am_code", value("0100")}, {"am_name", value("SUPPLIER CO")}},
          {{"am_code", value("0101")}, {"am_name", value("OTHER SUPPLIER")}},
          {{"am_code", value("0200")}, {"am_name", value("PURCHASE 4")}},
          {{"am_code", value("0201")}, {"am_name", value("VAT IN 4")}},
          {{"am_code", value("0210")}, {"am_name", value("PURCHASE 12.5")}},
          {{"am_code", value("0211")}, {"am_name", value("VAT IN 12.5")}},
          {{"am_code", value("0220")}, {"am_name", value("TAX FREE PURCHASE")}},
          {{"am_code", value("0230")}, {"am_name", value("OUT OF STATE")}},
          {{"am_code", value("0240")}, {"am_name", value("EXEMPTED")}},
          {{"am_code", value("0300")}, {"am_name", value("SURCHARGE")}},
          {{"am_code", value("0301")}, {"am_name", value("FREIGHT")}},
          {{"am_code", value("0302")}, {"am_name", value("PACKING")}},
          {{"am_code", value("0303")}, {"am_name", value("POSTAGE")}},
          {{"am_code", value("0304")}, {"am_name", value("ROUND OFF")}},
          {{"am_code", value("0305")}, {"am_name", value("REBATE")}},
          {{"am_code", value("0306")}, {"am_name", value("COMMISSION")}},
          {{"am_code", value("0400")}, {"am_name", value("AGENT A/C")}}});
    // Only RICE is given an item_oqty, so the two items differ in the stock they start from.
    rows(*s, "items",
         {{{"item_code", value("0010")}, {"item_desc", value("RICE")}, {"item_oqty", value(100)}},
          {{"item_code", value("0011")}, {"item_desc", value("OIL")}}});
    // Agent 0007 has an account to post to and 0008 is given none, so a test can take either case.
    rows(*s, "agtmst",
         {{{"agt_code", value("0007")}, {"agt_name", value("RAM")}, {"agt_acpost", value("0400")}},
          {{"agt_code", value("0008")}, {"agt_name", value("SHAM")}}});
    auto vat = [](const char* group, const char* rate, const char* ac, const char* vatac,
                  const char* form = "") {
      return changes{{"type", value("Purc")},      {"vatgst1", value("V")},
                     {"group_code", value(group)}, {"vat_rate", value(pd(rate))},
                     {"ac_code", value(ac)},       {"vat_code", value(vatac)},
                     {"form", value(form)}};
    };
    // PST stands twice, so the group alone does not settle the accounts: at 4 % it leads to 0200
    // and 0201, at 12.5 % to 0210 and 0211.
    rows(*s, "vatsetup",
         {vat("PST", "4", "0200", "0201"), vat("PST", "12.5", "0210", "0211"),
          vat("PSF", "0", "0220", ""), vat("POT", "0", "0230", "", "C"),
          vat("PSE", "0", "0240", "")});
    // The 10 in pur_schg is repeated by hand in the terms vat_purchase builds; change them
    // together.
    set_row(*s, "pursetup",
            {{"pur_schg", value(pd("10"))},
             {"purschac", value("0300")},
             {"focac", value("0301")},
             {"pckac", value("0302")},
             {"postac", value("0303")},
             {"roac", value("0304")},
             {"rebac", value("0305")},
             {"comm_ac", value("0306")}});
  }
};

// A line of `purtmp`: item, quantity, basic rate and tax %.
struct vat_buy {
  const char* icode;
  const char* qty;
  const char* basic;
  const char* tax;
};

// Fills `purtmp` with the lines (calculated) and returns the save of a purchase of
// the type, with its totals worked out.
inline vat::purchases::purchase_save vat_purchase(table::session& s, const std::vector<vat_buy>& ls,
                                                  long num = 77, const std::string& type = "PST",
                                                  base::date day = base::date(2024, 6, 7),
                                                  const std::string& party = "0100") {
  using namespace vat::purchases;
  table::area& tmp = gst::create_vat_cursor(s, gst::vat_layout::purchase, 3);
  std::vector<line> calc_lines;
  line_terms t;
  t.sltype = type;
  t.pur_schg = 10;
  for (const vat_buy& b : ls) {
    line l;
    l.qty = pd(b.qty);
    l.basic = pd(b.basic);
    l.ptax = pd(b.tax);
    // Works out rate, amt and ptaxamt from the three figures set above, so it has to run before
    // the append below copies them.
    calc(l, t);
    calc_lines.push_back(l);
    // Name and unit are the same whatever the item code, so they do not show which item a line is
    // for.
    tmp.append({{"id_icode", value(b.icode)},
                {"tmpicode", value(b.icode)},
                {"id_iname", value("ITEM")},
                {"id_qty", value(l.qty)},
                {"id_basic", value(l.basic)},
                {"id_rate", value(l.rate)},
                {"id_amt", value(l.amt)},
                {"id_ptax", value(l.ptax)},
                {"id_ptaxamt", value(l.ptaxamt)},
                {"id_unit", value("KG")}});
  }
  purchase_save p;
  // The party name stays SUPPLIER CO even when another party code is passed, and both dates are
  // the same day.
  p.header = {{"IM_VR", value("P")},      {"IM_DATE", value(day)},
              {"IM_PBDT", value(day)},    {"IM_NUM", value(decimal(static_cast<long long>(num)))},
              {"IM_CCODE", value(party)}, {"IM_PTY", value("SUPPLIER CO")},
              {"IM_SLTYPE", value(type)}, {"IM_BC", value("B")},
              {"IM_FORM", value("C")}};
  totals_terms tt;
  tt.sltype = type;
  // PSF and PIS purchases total without a surcharge; each other type takes 10.
  tt.pur_schg = type == "PSF" || type == "PIS" ? decimal(0) : decimal(10);
  p.totals = open_totals(calc_lines, {}, tt);
  p.info.narr = "NOTE";
  return p;
}

}  // namespace vemo::testing
