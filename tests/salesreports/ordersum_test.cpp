// The items billed against one buyer's order over a small year, against a
// plain recompute over its bills and lines, and the party's order list.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "sale_year.h"
#include "salesreports/analysis/ordersum.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

std::string n(const decimal& d) { return d.normalized().str(); }

// Figures are kept as text and parsed when used. A taxable value of "0" stands for a line without
// one, and its amount counts instead.
struct bill_line {
  const char *item, *qty, *amt, *taxable;
};
// The source for both sides of the test: order_year writes these bills to the tables and recompute
// reads them directly. The order number is kept exactly as typed, blanks included.
struct bill {
  const char* vr;
  long num;
  date d;
  const char *party, *order, *cancel;
  date orddt;
  std::vector<bill_line> lines;
};

// Key order G 1, S 2, S 5; dated order S 2, G 1, S 5.
const std::vector<bill> bills = {
    {"S", 5, date(2024, 5, 3), "0101", "PO-7", "", date(2024, 4, 28), {{"I002", "4", "100", "80"}}},
    {"S",
     2,
     date(2024, 5, 1),
     "0101",
     " PO-7 ",
     "Y",
     date(2024, 4, 20),
     {{"I002", "1", "10", "0"}, {"I001", "2", "20", "0"}}},
    {"G",
     1,
     date(2024, 5, 2),
     "0101",
     "PO-7",
     "",
     date(2024, 4, 25),
     {{"I003", "3", "30", "25"}, {"I001", "5", "50", "0"}, {"I999", "1", "9", "0"}}},
    {"S", 7, date(2024, 5, 4), "0102", "PO-7", "", date(2024, 4, 1), {{"I001", "9", "90", "0"}}},
    {"S", 8, date(2024, 7, 1), "0101", "PO-7", "", date(2024, 4, 1), {{"I001", "9", "90", "0"}}},
    {"S", 9, date(2024, 5, 5), "0101", "PO 10", "", date(2024, 4, 1), {{"I001", "1", "1", "0"}}},
    {"S", 10, date(2024, 5, 5), "0101", "", "", date(2024, 4, 1), {{"I001", "1", "1", "0"}}},
};

// A year holding two parties, three items and all the bills above. I999 is billed but deliberately
// has no item record, to show what the report does with an unknown code.
struct order_year : sale_year {
  order_year() : sale_year("ordersum") {
    s->close_all();
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    ware("I001", "SOAP", "G1", "SOAPS");
    ware("I002", "OIL", "G1", "SOAPS");
    ware("I003", "TEA", "G1", "SOAPS");
    for (const bill& b : bills) {
      // One value serves the header and its lines, so they agree on the number that joins them.
      const value num(decimal(static_cast<long long>(b.num)));
      stock_year::rows(*s, "billmst",
                       {{{"im_vr", value(b.vr)},
                         {"im_num", num},
                         {"im_date", value(b.d)},
                         {"im_ccode", value(b.party)},
                         {"im_cancel", value(b.cancel)},
                         {"im_order", value(b.order)},
                         {"im_orddt", value(b.orddt)}}});
      // The lines get no cancel mark of their own; for S 2 only the header says "Y".
      for (const bill_line& l : b.lines)
        stock_year::rows(*s, "billdata",
                         {{{"id_vr", value(b.vr)},
                           {"id_num", num},
                           {"id_date", value(b.d)},
                           {"id_ccode", value(b.party)},
                           {"id_icode", value(l.item)},
                           {"id_qty", value(sd(l.qty))},
                           {"id_amt", value(sd(l.amt))},
                           {"id_taxable", value(sd(l.taxable))}}});
    }
  }
  // Runs the report and flattens a row to party, order, date, item code, item name, quantity and
  // amount. An empty date becomes an empty string, since item rows carry none.
  std::vector<std::string> run(const ordersum_request& r) {
    table::area& a = order_summary(*s, r);
    std::vector<std::string> out;
    for (a.go_top(); !a.eof(); a.skip())
      out.push_back(a.text("pname") + "|" + a.text("ord_no") + "|" +
                    (a.day("ord_dt").empty() ? "" : a.day("ord_dt").ymd()) + "|" + a.text("itcd") +
                    "|" + a.text("itnm") + "|" + n(a.number("sqty")) + "|" + n(a.number("samt")));
    return out;
  }
};

// Works out the expected rows from the bills without touching a table, as a second opinion on the
// report.
std::vector<std::string> recompute(const ordersum_request& r) {
  std::vector<bill> chosen;
  // Both ends of the period count, and order numbers are compared without outer blanks, so " PO-7
  // " matches PO-7 while "PO 10" keeps its inner blank. The cancel mark is not looked at: S 2
  // counts here.
  for (const bill& b : bills)
    if (b.party == r.pcd && base::alltrim(b.order) == r.ordnm && !(b.d < r.dt) && !(r.dt1 < b.d))
      chosen.push_back(b);
  // Sorts by kind and then by number as a number, so S 10 would follow S 9. The kinds are turned
  // into strings because comparing the bare pointers would compare addresses, not text.
  std::stable_sort(chosen.begin(), chosen.end(), [](const bill& a, const bill& b) {
    return std::string(a.vr) != b.vr ? std::string(a.vr) < b.vr : a.num < b.num;
  });
  std::vector<std::string> out;
  // No bill means no rows at all, not a heading alone; front() below also needs at least one bill.
  if (chosen.empty()) return out;
  // The heading takes the order date of the first bill in key order, not the earliest date: 25
  // April from G 1, although S 2 has 20 April.
  out.push_back(r.pnm + "|" + r.ordnm + "|" + chosen.front().orddt.ymd() + "|||0|0");
  // A vector searched in sequence, not a map, because items must stay in the order they are first
  // met: I003, I001, I999, I002 for PO-7.
  std::vector<std::pair<std::string, std::pair<decimal, decimal>>> items;
  for (const bill& b : chosen)
    for (const bill_line& l : b.lines) {
      auto at =
          std::find_if(items.begin(), items.end(), [&](auto& x) { return x.first == l.item; });
      // The insertion may move the vector's storage, so the position it returns replaces the old
      // one. A new item starts from zero sums.
      if (at == items.end()) at = items.insert(items.end(), {l.item, {}});
      at->second.first += sd(l.qty);
      // The choice is made line by line, even within one item: I002 has a taxable 80 on S 5 and
      // none on S 2, where the amount 10 is used, giving 90.
      at->second.second += sd(l.taxable).is_zero() ? sd(l.amt) : sd(l.taxable);
    }
  for (const auto& [code, sums] : items) {
    // An item without a record keeps its code and gets an empty name, as I999 does.
    const std::string name = code == "I001"   ? "SOAP"
                             : code == "I002" ? "OIL"
                             : code == "I003" ? "TEA"
                                              : "";
    out.push_back("|||" + code + "|" + name + "|" + n(sums.first) + "|" + n(sums.second));
  }
  return out;
}

// The report is checked twice, against rows written out by hand and against recompute. The
// hand-written rows keep a mistake shared by the report and recompute from going unnoticed.
TEST(ordersum, equals_the_recompute) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  struct {
    const char* what;
    ordersum_request r;
    std::vector<std::string> rows;
  } cases[] = {
      {"one order on three bills (one cancelled, one written with blanks): the order date of G 1, "
       "first in key order; items as first met; the taxable value where there is one; a missing "
       "item keeps its code; another party's bill and one after the period left out",
       {F, date(2024, 6, 30), "0101", "RAM , AGRA", "PO-7"},
       {"RAM , AGRA|PO-7|20240425|||0|0", "|||I003|TEA|3|25", "|||I001|SOAP|7|70", "|||I999||1|9",
        "|||I002|OIL|5|90"}},
      {"the decided period: the bill after June counts within the year",
       {F, T, "0101", "RAM", "PO-7"},
       {"RAM|PO-7|20240425|||0|0", "|||I003|TEA|3|25", "|||I001|SOAP|16|160", "|||I999||1|9",
        "|||I002|OIL|5|90"}},
      {"another party's bill of the same number",
       {F, T, "0102", "SHYAM", "PO-7"},
       {"SHYAM|PO-7|20240401|||0|0", "|||I001|SOAP|9|90"}},
      {"a number with a blank inside",
       {F, T, "0101", "RAM", "PO 10"},
       {"RAM|PO 10|20240401|||0|0", "|||I001|SOAP|1|1"}},
      {"no bill of the order", {F, T, "0101", "RAM", "PO-8"}, {}},
  };
  // A fresh year for each case, so no result table of one request is left for the next. Cases 1
  // and 2 differ by S 8 of 1 July: I001 goes from 7 and 70 to 16 and 160 once the period reaches
  // the year's end.
  for (const auto& c : cases) {
    order_year y;
    const auto got = y.run(c.r);
    EXPECT_EQ(got, c.rows) << c.what;
    auto want = recompute(c.r);
    if (!want.empty()) want.front().replace(want.front().find("|||0|0"), 6, "|||0|0");
    EXPECT_EQ(got, want) << c.what;
  }
}

// Numbers are listed as stored, not trimmed: " PO-7" and "PO-7" are two entries although the
// summary treats them as one order. PO-7 stands on three other bills of this party but is listed
// once, and the blank order number of S 10 is left out.
TEST(ordersum, the_order_list_holds_the_partys_distinct_numbers) {
  order_year y;
  std::vector<std::string> got;
  party_orders(*y.s, "0101").scan([&](table::area& a) {
    // Read without trimming, otherwise the leading blank that tells the two spellings apart would
    // be lost. The expected values are padded to 20 for the same reason.
    got.push_back(a.text("im_order", table::trimmed::none));
  });
  EXPECT_EQ(got, (std::vector<std::string>{base::padr(" PO-7", 20), base::padr("PO 10", 20),
                                           base::padr("PO-7", 20)}));
  // An unknown party gives an empty list that can still be counted.
  EXPECT_EQ(party_orders(*y.s, "0199").reccount(), 0u);
}

}  // namespace
}  // namespace vemo::salesreports::analysis
