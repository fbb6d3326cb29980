/*
 * Builds a small set of counter-sales books in memory of known figures, so that the posting tests
 * can state every expected row by hand. Constructing the fixture creates the tables and fills the
 * masters in one session. A test then opens its own session, makes memos with the line and memo
 * helpers, posts them, and reads the tables back through the row readers. Those readers skip
 * deleted rows and close the alias they opened, so they can be called between postings. Many
 * expected values in the tests rest on the opening figures and row order set here, so a change to
 * either reaches well beyond this header.
 */
#pragma once
// The book of the counter memo tests (support/book.h): the bill, line, stock,
// voucher, account, item and setup tables with the columns the memos read and
// write and the tags they walk; sale type CSL with a 10 % surcharge, "SCT" rows
// at 4.00, 5.00, 12.50 and 0 %, items 0012 (12.50 %), 0013 (4 %) and 0014 (0 %),
// and helpers that make a memo and read rows back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "orders/counter/ctrpost.h"
#include "support/book.h"
#include "table/session.h"

namespace vemo::testing {

using base::decimal;
using table::changes;
using table::value;

inline decimal dd(const char* s) { return decimal::parse(s); }

// The prefix is handed to the base book, and the tests give a name of their own so that their
// books can be told apart.
struct counter_books : book {
  explicit counter_books(const std::string& prefix) : book(prefix) {
    tables({{"billmst", {}, {"imvrnum"}},
            {"billdata", {}, {"idvrnum"}},
            {"mr_trn", {}, {"mrrfvrty"}},
            {"vou_trn", {}, {"vtdtypno", "acdtn", "sbillno", "vtsprno"}},
            {"vou_mst", {}, {"vmdtypno"}},
            {"actmst", {}, {"act_code"}},
            {"items", {},
             {"item_code", "item_short"}},
            {"invsetup", {}, {}},
            {"vatsetup", {}, {}}});
    // The year bounds matter to the tests: the last day, 31/03/2025, is the date of the row that
    // closes the books in the refusal cases.
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    // delctr refuses without this right; one test sets it to "N" to see that.
    ctx.user.org_indel = "Y";
    auto s = session();
    // Only the cash account opens with a balance, so a posted net of 1149 takes its am_clbal from
    // 1000 to 2149, while a sale account starts from nothing.
    rows(*s, "actmst",
         {{{"am_code", value("0001")}, {"am_name", value("CASH")}, {"am_obal", dd("1000")}},
          {{"am_code", value("0100")}, {"am_name", value("SALE 12.5")}},
          {{"am_code", value("0101")}, {"am_name", value("VAT 12.5")}},
          {{"am_code", value("0102")}, {"am_name", value("SURCHARGE 12.5")}},
          {{"am_code", value("0110")}, {"am_name", value("SALE 4")}},
          {{"am_code", value("0111")}, {"am_name", value("VAT 4")}},
          {{"am_code", value("0112")}, {"am_name", value("SURCHARGE 4")}},
          {{"am_code", value("0120")}, {"am_name", value("SALE 5")}},
          {{"am_code", value("0121")}, {"am_name", value("VAT 5")}},
          {{"am_code", value("0130")}, {"am_name", value("SALE FREE")}},
          {{"am_code", value("0206")}, {"am_name", value("ROUND OFF")}}});
    // The closing quantity opens equal to the opening one, so selling 2 of 0013 must read 48. Item
    // 0014 gets no item_tax.
    rows(*s, "items",
         {{{"item_code", value("0012")},
           {"item_desc", value("SOAP")},
           {"item_short", value("SP")},
           {"item_unit", value("PCS")},
           {"item_rate", dd("999")},
           {"item_tax", dd("12.5")},
           {"item_oqty", dd("100")},
           {"item_cls", dd("100")}},
          {{"item_code", value("0013")},
           {"item_desc", value("TEA")},
           {"item_unit", value("KG")},
           {"item_rate", dd("105")},
           {"item_tax", dd("4")},
           {"item_oqty", dd("50")},
           {"item_cls", dd("50")}},
          {{"item_code", value("0014")},
           {"item_desc", value("SALT")},
           {"item_unit", value("KG")},
           {"item_rate", dd("12.5")},
           {"item_oqty", dd("20")},
           {"item_cls", dd("20")}}});
    rows(*s, "invsetup",
         {{{"sl_code", value("CSL")},
           {"sl_name", value("COUNTER")},
           {"sur_per", dd("10")},
           {"r_code", value("0206")}}});
    // The blanks passed below are part of the setup: 5 % has no surcharge account, and 0 % has
    // neither a tax nor a surcharge account.
    auto sct = [](const char* rate, const char* ac, const char* vat, const char* sur) {
      return changes{{"group_code", value("SCT")},
                     {"vat_rate", dd(rate)},
                     {"ac_code", value(ac)},
                     {"vat_code", value(vat)},
                     {"sur_ac", value(sur)}};
    };
    // The 12.50 row must stay first, because a refusal case deletes the top row of vatsetup to
    // make that rate's accounts missing.
    rows(*s, "vatsetup",
         {sct("12.50", "0100", "0101", "0102"), sct("4.00", "0110", "0111", "0112"),
          sct("5.00", "0120", "0121", ""), sct("0", "0130", "", "")});
  }

  // Deletes the top row of invsetup, which is CSL because the constructor stores no other row
  // there.
  void drop_csl() {
    auto s = session();
    auto& a = s->use("invsetup", "x");
    a.go_top();
    a.delete_row();
  }
};

// Unit and name do not follow the item: the unit is PCS for any code and the name is blank unless
// given, so a name read back after posting comes from elsewhere.
inline orders::counter::memo_line ctr_line(const char* code, const char* qty, const char* rate,
                                           const char* tax, const char* name = "") {
  orders::counter::memo_line l;
  l.icode = code;
  l.iname = name;
  l.unit = "PCS";
  l.qty = dd(qty);
  l.rate = dd(rate);
  // The amount is worked out once, here. A test that changes qty afterwards has to set amt as well
  // if the two are to agree.
  l.amt = base::round(l.qty * l.rate, 2);
  l.tax = dd(tax);
  return l;
}

// The worked example: 999.00 at 12.50 % and 2 x 105.00 at 4 %, 5 % off.
inline orders::counter::memo worked_memo(const std::string& kind, long num, base::date day) {
  orders::counter::memo m;
  m.kind = kind;
  m.num = num;
  m.day = day;
  // The gross is 999.00 + 210.00 = 1209.00 and 5 % of it is 60.45; the tests expect a discount of
  // 60 and a net of 1149.
  m.disc = dd("5");
  m.lines = {ctr_line("0012", "1", "999.00", "12.50"), ctr_line("0013", "2", "105.00", "4.00")};
  return m;
}

// Every live row of a table as "col=value|..." of the columns asked, in table order.
inline std::vector<std::string> live_rows(table::session& s, const std::string& name,
                                          const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  auto& a = s.use(name, "read_" + name);
  // Record numbers start at 1 and reccount includes deleted rows, so the last number is inside the
  // range and each row is tested for deletion.
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    std::string line;
    for (const auto& c : cols) {
      const value v = a.get(c);
      std::string t;
      // Numbers are normalized before printing, so 1149.00 reads "1149" and the expected strings
      // do not depend on a column's decimals.
      if (v.type() == value::kind::number)
        t = v.number().normalized().str();
      else if (v.type() == value::kind::date)
        t = v.day().dmy();
      else
        t = base::rtrim(v.text());
      line += (line.empty() ? "" : "|") + t;
    }
    out.push_back(line);
  }
  s.close("read_" + name);
  return out;
}

// Walks the rows because reccount alone would also count those marked deleted.
inline size_t live_count(table::session& s, const std::string& name) {
  auto& a = s.use(name, "count_" + name);
  size_t n = 0;
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (!a.deleted()) ++n;
  }
  s.close("count_" + name);
  return n;
}

// Returns col from the last live row whose key_col equals key; with no such row the result is a
// default decimal, not an error.
inline decimal column_of(table::session& s, const std::string& name, const std::string& key_col,
                         const std::string& key, const std::string& col) {
  auto& a = s.use(name, "col_" + name);
  decimal out;
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (!a.deleted() && a.text(key_col) == key) out = a.number(col);
  }
  s.close("col_" + name);
  return out;
}

}  // namespace vemo::testing
