/*
 * Builds the books a sale order test runs on: the order tables and extra columns are added to the
 * base books first, then items, accounts and sale types are filled in through a session of their
 * own. A test makes an order_books, opens a session from it, gets tmpbill from fresh_tmpbill,
 * fills it with put_order_lines and hands it to save_order together with order_values. The tests
 * compare against the names, units and rates stored here, so a changed value here changes their
 * expected texts too.
 */
#pragma once
// The book of the sale order tests (support/book.h): somst and sodata with their
// tags, the items, accounts and sale types a line and the totals read, and
// helpers that put lines in tmpbill and make the values a save takes.
#include <string>
#include <vector>

#include "../challan/challan_books.h"
#include "gst/menu/cursors.h"
#include "orders/saleorder/store.h"

namespace vemo::testing {

struct order_books : book {
  explicit order_books(const std::string& prefix) : book(prefix) {
    // The template's own order pair, with its tags.
    make_book_table(year, {"somst", {}, {"imvrnum"}});
    make_book_table(year, {"sodata", {}, {"idvrnum"}});
    tables({{"items",
             {{"item_rate2", 'N', 10, 2},
              {"item_rate3", 'N', 10, 2},
              {"item_rate4", 'N', 10, 2},
              {"item_tax", 'N', 5, 2},
              {"item_wgt", 'N', 10, 3},
              {"item_size1", 'C', 30},
              {"item_size", 'C', 30}},
             {"item_code", "item_short", "item_desc"}},
            {"actmst", {{"am_tin", 'C', 20}}, {"act_code"}},
            {"vou_trn", {}, {"vtdtypno"}},
            {"invsetup",
             {{"incl_tax", 'C', 1},
              {"sur_per", 'N', 5, 2},
              {"pack_list", 'C', 1},
              {"pack_tax", 'C', 1},
              {"ex_rt", 'N', 5, 2},
              {"cs_rt", 'N', 5, 2},
              {"sh_rt", 'N', 5, 2},
              {"sl_form", 'C', 20}},
             {}}});
    // The orders the tests save are dated 10 June 2024, inside this year of 1 April 2024 to 31
    // March 2025.
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    auto s = session();
    // The two items differ on purpose: 0012 is sold in PCS and 0013 in KGS, which lets a test tell
    // a unit taken from the item from the PCS that put_order_lines writes.
    rows(*s, "items",
         {{{"item_code", value("0012")},
           {"item_desc", value("SOAP")},
           {"item_short", value("SP")},
           {"item_unit", value("PCS")},
           {"item_rate", dd("100")},
           {"item_rate2", dd("250")},
           {"item_rate3", dd("30")},
           {"item_rate4", dd("40")},
           {"item_tax", dd("12")},
           {"item_wgt", dd("500")},
           {"item_cls", dd("7")},
           {"item_sale", dd("3")}},
          {{"item_code", value("0013")},
           {"item_desc", value("MASALA")},
           {"item_short", value("  MS")},
           {"item_unit", value("KGS")},
           {"item_size1", value("1 KG ")},
           {"item_size", value("PACK")},
           {"item_rate", dd("80")},
           {"item_tax", dd("4")}}});
    rows(*s, "actmst",
         {{{"am_code", value("0001")}, {"am_name", value("CASH IN HAND")}},
          {{"am_code", value("0200")},
           {"am_name", value("RAM TRADERS")},
           {"am_town", value("PUNE")},
           {"am_tin", value("27123")}}});
    // VAT and INC have the same rates and differ in incl_tax; NIL is given no rates at all.
    rows(*s, "invsetup",
         {{{"sl_code", value("VAT")},
           {"sl_name", value("VAT SALE")},
           {"tax_rt", dd("12.5")},
           {"sur_per", dd("10")},
           {"sl_form", value("C")}},
          {{"sl_code", value("INC")},
           {"sl_name", value("INCLUSIVE")},
           {"tax_rt", dd("12.5")},
           {"sur_per", dd("10")},
           {"incl_tax", value("Y")}},
          {{"sl_code", value("NIL")}, {"sl_name", value("ITEM RATES")}}});
  }
};

inline table::area& fresh_tmpbill(table::session& s) {
  return gst::create_sale_order_tmpbill(s, 2);
}

struct so_line {
  const char* code;
  const char* qty;
  const char* rate;
  const char* note = "";
};
// Replaces whatever tmpbill held and works out each amount, so 2 at 100 gives 200.00. Tax 12.5 and
// unit PCS are written whatever the item's own values are. A line with quantity 0 is put in as
// well, since leaving it out is the save's work.
inline void put_order_lines(table::area& tmp, const std::vector<so_line>& ls) {
  tmp.zap();
  for (const auto& l : ls) {
    const decimal q = dd(l.qty), r = dd(l.rate);
    tmp.append({{"id_icode", value(l.code)},
                {"tmpicode", value(l.code)},
                {"id_qty", value(q)},
                {"id_rate", value(r)},
                {"id_amt", value(base::round(q * r, 2))},
                {"id_tax", dd("12.5")},
                {"id_unit", value("PCS")}});
    // Writes to the row just appended, so it has to stay inside the loop, after the append.
    if (*l.note) tmp.replace("id_notpad", value(l.note));
  }
  tmp.go_top();
}

// What the entry form and the totals form give a save.
inline changes order_values(const base::date& day, const char* net, const char* party = "0200") {
  return {
      {"im_date", value(day)},        {"im_ccode", value(party)},  {"im_pty", value("RAM TRADERS")},
      {"im_ptytown", value("PUNE ")}, {"im_sltype", value("VAT")}, {"im_incl", value("N")},
      {"im_list", dd("1")},           {"im_disc", dd("0")},        {"im_grs_amt", dd(net)},
      {"im_txb_amt", dd(net)},        {"im_net_amt", dd(net)},     {"im_tpt", value("BLUE LINES")},
      {"im_ptytin", value("999")},    {"im_agt", value("NOBODY")}};
}

}  // namespace vemo::testing
