// The item ledger's rows and totals, case by case.
#include <gtest/gtest.h>

#include <functional>

#include "stock/reports/stkrep4.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;

// Month first, then day; the year is 2024 unless given.
date d(int m, int day, int y = 2024) { return date(y, m, day); }

// The report leaves rows in a cursor and returns totals, so a case holds both as text joined with
// bars, in the column order noted beside each field.
struct lcase {
  const char* name;
  std::function<void(sr&)> setup;
  std::vector<std::string> rows;  // icode|date|desc|purqty|puramt|saleqty|saleamt|balqty
  const char* totals;             // purqty|puramt|saleqty|saleamt|balance
};

// The report lists only items marked Y, so each case item passes through here unless it is meant
// to be left out.
changes marked(changes c = {}) {
  c.push_back({"it_sel", value("Y")});
  return c;
}

std::vector<lcase> cases() {
  return {
      {"no opening, no movement: one row of zeros",
       [](sr& f) { f.item("0001", "SOAP", "G1", "0", marked()); },
       {"0001|01/05/2024|OPENING BALANCE|0|0|0|0|0"},
       "0|0|0|0|0"},
      {"a negative opening shows as issued",
       [](sr& f) {
         // The quantity moves to the issued side as 4, but the value of 40 stays in the purchase
         // column.
         f.item("0001", "SOAP", "G1", "-4", marked({{"item_opval", value(sd("40"))}}));
       },
       {"0001|01/05/2024|OPENING BALANCE|0|40|4|0|-4"},
       "0|40|4|0|-4"},
      {"the opening value: the year's plus received less issued before the start",
       [](sr& f) {
         // With a start of 1 May the opening is 10 + 5 - 3 = 12 and its value 100 + 60 - 45 = 115.
         // The receipt of 2 May then brings the totals to 13 and 127.
         f.item("0001", "SOAP", "G1", "10", marked({{"item_opval", value(sd("100"))}}));
         f.row("0001", d(4, 10), "I", "5", "12", "60");
         f.row("0001", d(4, 11), "O", "3", "15", "45");
         f.row("0001", d(5, 2), "I", "1", "12", "12");
       },
       {"0001|01/05/2024|OPENING BALANCE|12|115|0|0|12", "0001|02/05/2024|ROW 4 |1|12|0|0|13"},
       "13|127|0|0|13"},
      {"an opening value without opening quantity is not taken",
       [](sr& f) {
         // The value of 100 is dropped because the quantity is 0; the opening amount stays 0.
         f.item("0001", "SOAP", "G1", "0", marked({{"item_opval", value(sd("100"))}}));
       },
       {"0001|01/05/2024|OPENING BALANCE|0|0|0|0|0"},
       "0|0|0|0|0"},
      {"an account's name as line description leaves the narration alone",
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0", marked());
         // This line description is an account's name and is not added, so the text stays "ROW 2".
         // BLUE WRAP below is none and is added to its narration.
         f.row("0001", d(5, 2), "I", "1", "12", "12", {{"mrt_idesc", value("RAM TRADERS")}});
         f.row("0001", d(5, 3), "O", "1", "12", "12", {{"mrt_idesc", value("BLUE WRAP")}});
       },
       {"0001|01/05/2024|OPENING BALANCE|0|0|0|0|0", "0001|02/05/2024|ROW 2|1|12|0|0|1",
        "0001|03/05/2024|ROW 3 BLUE WRAP|0|0|1|12|0"},
       "1|12|1|12|0"},
      {"by stock date: a row whose stock date lies outside is not shown",
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0", marked());
         // The movement date lies in May and the stock date in June, so the row is out. The next
         // one is the reverse, April and 3 May, and is listed under 3 May.
         f.row("0001", d(5, 2), "I", "1", "12", "12", {{"mrt_stkdt", value(d(6, 1))}});
         f.row("0001", d(4, 2), "I", "2", "12", "24", {{"mrt_stkdt", value(d(5, 3))}});
       },
       {"0001|01/05/2024|OPENING BALANCE|0|0|0|0|0", "0001|03/05/2024|ROW 3 |2|24|0|0|2"},
       "2|24|0|0|2"},
      {"free quantities on the rows do not move the balance; NO rows are left out",
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "5", marked());
         // Only the issue of 1 counts, not the free 3: 5 - 1 = 4. The row marked NO changes
         // neither the balance nor the totals.
         f.row("0001", d(5, 2), "O", "1", "12", "12", {{"mrt_free", value(sd("3"))}});
         f.row("0001", d(5, 3), "O", "1", "12", "12", {{"mrt_sptag", value("NO")}});
       },
       {"0001|01/05/2024|OPENING BALANCE|5|0|0|0|5", "0001|02/05/2024|ROW 2 |0|0|1|12|4"},
       "5|0|1|12|4"},
      {"a day's receipts stand before its issues, then by narration",
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0", marked());
         // Entered first and first by name, yet expected after both receipts. The balance runs 2,
         // 5, 4, 3.
         f.row("0001", d(5, 2), "O", "1", "1", "1", {{"mrt_nart", value("A ISSUE")}});
         f.row("0001", d(5, 2), "I", "3", "1", "3", {{"mrt_nart", value("Z RECEIPT")}});
         f.row("0001", d(5, 2), "I", "2", "1", "2", {{"mrt_nart", value("B RECEIPT")}});
         // A lower-case o counts as an issue like the capital.
         f.row("0001", d(5, 2), "o", "1", "1", "1", {{"mrt_nart", value("LOWER CASE ISSUE")}});
       },
       {"0001|01/05/2024|OPENING BALANCE|0|0|0|0|0", "0001|02/05/2024|B RECEIPT |2|2|0|0|2",
        "0001|02/05/2024|Z RECEIPT |3|3|0|0|5", "0001|02/05/2024|A ISSUE |0|0|1|1|4",
        "0001|02/05/2024|LOWER CASE ISSUE |0|0|1|1|3"},
       "5|5|2|2|3"},
      {"an empty stock date takes the movement date",
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0", marked());
         // Without a stock date the row would fall outside the period; it is placed by its
         // movement date of 2 May.
         f.row("0001", d(5, 2), "I", "1", "12", "12", {{"mrt_stkdt", value(date())}});
       },
       {"0001|01/05/2024|OPENING BALANCE|0|0|0|0|0", "0001|02/05/2024|ROW 2 |1|12|0|0|1"},
       "1|12|0|0|1"},
      {"marked items in name order, one not shown in stock; the unmarked left out",
       [](sr& f) {
         // Entered first and with the higher code, WAX still follows SOAP, which is listed
         // although its showstk is N. OIL's 3 stays out of the total, 2 + 1 = 3.
         f.item("0002", "WAX", "G1", "1", marked());
         f.item("0001", "SOAP", "G1", "2", marked({{"showstk", value("N")}}));
         f.item("0003", "OIL", "G1", "3");
       },
       {"0001|01/05/2024|OPENING BALANCE|2|0|0|0|2", "0002|01/05/2024|OPENING BALANCE|1|0|0|0|1"},
       "3|0|0|0|3"},
  };
}

class ledger_table : public ::testing::TestWithParam<lcase> {};

TEST_P(ledger_table, rows_and_totals) {
  const lcase& c = GetParam();
  sr f("item_ledger");
  f.group("G1", "ALPHA");
  c.setup(f);
  // The cases are written for May 2024: rows dated before it go into the opening.
  f.ctx.doc.fdt = d(5, 1);
  f.ctx.doc.tdt = d(5, 31);
  f.ctx.report.choice1 = 1;
  f.ctx.report.choice2 = 2;
  const stock::reports::ledger_totals t = stock::reports::stkrep4(*f.s, f.ctx);
  std::vector<std::string> got;
  // The report leaves its rows in this cursor of the session, where they can be read after it
  // returns.
  table::area& a = *f.s->find("tmprep2");
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    auto n = [&](const char* col) { return a.number(col).normalized().str(); };
    got.push_back(a.text("icode") + "|" + a.day("date").dmy() + "|" +
                  base::rtrim(a.get("desc").text()) + "|" + n("purqty") + "|" + n("puramt") + "|" +
                  n("saleqty") + "|" + n("saleamt") + "|" + n("balqty"));
  }
  // Trailing blanks of the particulars are the stored text's; compare trimmed.
  std::vector<std::string> want = c.rows;
  // The expected texts may carry one blank before a bar, while those read back were already
  // trimmed. Taking one such blank from both sides makes "ROW 4 |" and "ROW 4|" equal.
  for (auto* v : {&got, &want})
    for (std::string& s : *v) {
      const size_t p = s.find(" |");
      if (p != std::string::npos) s.erase(p, 1);
    }
  EXPECT_EQ(got, want) << c.name;
  // The balance is asked of the totals and equals received less issued in each case, for example 5
  // - 2 = 3.
  EXPECT_EQ(t.purqty.normalized().str() + "|" + t.puramt.normalized().str() + "|" +
                t.saleqty.normalized().str() + "|" + t.saleamt.normalized().str() + "|" +
                t.balance().normalized().str(),
            c.totals)
      << c.name;
  // The marks are cleared.
  table::area& it = f.s->use("items", "chk");
  // The report clears the marks when it is done; a mark left behind would bring the item into the
  // next run.
  for (uint32_t r = 1; r <= it.reccount(); ++r) {
    it.go(r);
    EXPECT_EQ(it.text("it_sel"), "") << c.name;
  }
  f.s->close("chk");
  // Each item's last balance against a plain scan of its rows.
  std::map<std::string, decimal> last;
  // Rows of one item follow each other in time, so the last one written to the map holds its
  // closing balance.
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    last[a.text("icode")] = a.number("balqty");
  }
  table::area& items = f.s->use("items", "chk2");
  std::map<std::string, decimal> oqty;
  for (uint32_t r = 1; r <= items.reccount(); ++r) {
    items.go(r);
    oqty[items.text("item_code")] = items.number("item_oqty");
  }
  f.s->close("chk2");
  // A second, independent reckoning: the year's opening plus receipts less issues up to 31 May.
  // There is no lower bound, as the rows before May are part of the report's opening. For the case
  // with an opening of 10 this gives 10 + 5 - 3 + 1 = 13.
  for (const auto& [code, bal] : last) {
    decimal q = oqty[code];
    for (const plain_row& r : plain_rows(*f.s, code))
      if (r.sptag != "NO" && r.stkdt <= d(5, 31)) q += r.in ? r.qty : -r.qty;
    EXPECT_EQ(bal, q) << c.name << " " << code;
  }
}

// The case names hold blanks and punctuation, which GoogleTest does not accept in a parameter's
// name, so the index is used; c.name appears in the failure messages instead.
INSTANTIATE_TEST_SUITE_P(cases, ledger_table, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<lcase>& i) {
                           return "case" + std::to_string(i.index);
                         });

// Number 0 names no voucher whatever the type, and for SR an empty third argument marks a stock
// entry, which has none either.
TEST(item_ledger, rows_name_their_voucher_except_stock_entries) {
  EXPECT_TRUE(stock::reports::names_voucher(5, "SL", "G"));
  EXPECT_TRUE(stock::reports::names_voucher(5, "SR", "R"));
  EXPECT_FALSE(stock::reports::names_voucher(5, "SR", ""));
  EXPECT_FALSE(stock::reports::names_voucher(0, "SL", "G"));
}

}  // namespace
}  // namespace vemo::testing
