// The per-item valuation, each method through the stock list (as on a date) and
// the stock summary (a period), case by case.
#include <gtest/gtest.h>

#include <functional>

#include "data/settings.h"
#include "stock/reports/stkrep1.h"
#include "stock/reports/stksum.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;

date d(int m, int day, int y = 2024) { return date(y, m, day); }

// One item under one method. The expected figures are kept as text and turned into decimals only
// when compared, so no binary rounding enters. Cases for the list leave from empty, since the list
// counts from the opening up to a date.
struct vcase {
  const char* name;
  bool summary;
  // 1 gives no value, 2 the last purchase rate, 3 the sale rate, 4 the M.R.P, 5 the average and 6
  // FIFO.
  int method;
  date from, to;
  std::function<void(sr&)> setup;
  const char* closing;
  const char* rate;   // as kept in the row
  const char* value;  // stkval
  const char* cval;   // item_cval after the run
};

// The closing quantity by a plain scan of all rows (no tag, no shared code).
decimal plain_closing(sr& f, const vcase& c, const decimal& oqty, const decimal& pack, bool gluto) {
  // In the list branch free_before holds the net free goods up to the date; in the summary it
  // holds only the outward ones before the period.
  decimal q = oqty, free_before, free_in_period;
  for (const plain_row& r : plain_rows(*f.s, "0001")) {
    if (c.summary) {
      if (r.sptag == "NO") continue;
      // Movement date decides what belongs to the opening and stock date what belongs to the
      // period. A row moved inside the period but with a later stock date counts in neither.
      if (r.date < c.from) {
        q += r.in ? r.qty : -r.qty;
        if (!r.in) free_before += r.free;
      } else if (r.stkdt >= c.from && r.stkdt <= c.to) {
        q += r.in ? r.qty : -r.qty;
        if (!r.in) free_in_period += r.free;
      }
    } else {
      // The list has no start date, so the rows up to and including the date are added to the
      // stored opening.
      if (r.sptag == "NO" || r.stkdt > c.to) continue;
      q += r.in ? r.qty : -r.qty;
      // Here inward free goods reduce the outward ones, while the summary branch ignores them.
      free_before += r.in ? -r.free : r.free;
    }
  }
  // Free goods are counted in pieces and stock in packs, so 48 pieces at 24 to the pack take off
  // 2. Without a pack size the pieces are taken as they are.
  auto packs = [&](const decimal& x) { return pack.is_zero() ? x : x.div(pack, 3); };
  if (gluto) q = q - packs(free_before) - (c.summary ? packs(free_in_period) : decimal());
  return q;
}

const date year_start = d(4, 1), year_end = d(3, 31, 2025);

// The rows all belong to item 0001, with rates 8, 10 and 12 from the defaults of item(). An
// expected rate of 8 therefore means that the valuation fell back to item_rate4.
std::vector<vcase> cases() {
  return {
      {"opening alone, average, no opening value: item_rate4", true, 5, year_start, year_end,
       [](sr& f) { f.item("0001", "SOAP", "G1", "5"); }, "5", "8", "40", "40"},
      {"list: no stock, no receipts, average: item_rate4",
       false,
       5,
       {},
       year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         // The issue takes the closing to -1 with no quantity in the average, so item_rate4
         // applies and the value is negative too.
         f.row("0001", d(5, 1), "O", "1", "9", "9");
       },
       "-1",
       "8",
       "-8",
       "-8"},
      {"last purchase: a sale return after the purchase keeps its rate", true, 2, year_start,
       year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         // The sale return adds its quantity but its rate of 12 is passed over: 6 x 10 = 60. The
         // packing-wise summary differs here and does take the rate of a sale return.
         f.row("0001", d(5, 2), "I", "1", "12", "12", {{"mrt_type", value("SR")}});
       },
       "6", "10", "60", "60"},
      {"last purchase: a last receipt at rate 0 gives item_rate4", true, 2, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         // The zero rate does not reach back to the 10 before it but goes to item_rate4: 6 x 8 =
         // 48.
         f.row("0001", d(5, 2), "I", "1", "0", "0");
       },
       "6", "8", "48", "48"},
      {"last purchase: none in the period, one before: item_rate4", true, 2, d(5, 1), year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         // The receipt of 15 April counts in the opening quantity, but its rate of 9 is outside
         // the period and is not used.
         f.row("0001", d(4, 15), "I", "5", "9", "45");
       },
       "5", "8", "40", "40"},
      {"list, last purchase: a purchase after the date still sets the rate",
       false,
       2,
       {},
       d(6, 30),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         // The August receipt is too late for the quantity, which stays 5, yet its rate of 11 is
         // used: 5 x 11 = 55.
         f.row("0001", d(8, 1), "I", "5", "11", "55");
       },
       "5",
       "11",
       "55",
       "55"},
      {"summary, last purchase: rates after the period do not count", true, 2, year_start, d(6, 30),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         // These are the rows of the list case above. The summary stops at the end of the period
         // and so keeps the rate of 10.
         f.row("0001", d(8, 1), "I", "5", "11", "55");
       },
       "5", "10", "50", "50"},
      {"list, last purchase: an \"SR\" row with a rate keeps the rate",
       false,
       2,
       {},
       year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         f.row("0001", d(6, 1), "I", "1", "15", "15", {{"mrt_type", value("SR")}});
       },
       "6",
       "10",
       "60",
       "60"},
      {"sale rate: the last issue's, item_rate when it is 0", true, 3, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10");
         f.row("0001", d(5, 1), "O", "1", "13", "13");
         // The last issue has no rate, so the result is item_rate 10 and not the 13 of the issue
         // before: 8 x 10 = 80.
         f.row("0001", d(5, 2), "O", "1", "0", "0");
       },
       "8", "10", "80", "80"},
      {"list, sale rate: an issue after the date sets it",
       false,
       3,
       {},
       d(6, 30),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10");
         // The issue of 1 July leaves the stock of 30 June at 10 but still gives it the rate of
         // 14.
         f.row("0001", d(7, 1), "O", "1", "14", "14");
       },
       "10",
       "14",
       "140",
       "140"},
      {"M.R.P",
       false,
       4,
       {},
       year_end,
       [](sr& f) { f.item("0001", "SOAP", "G1", "3"); },
       "3",
       "12",
       "36",
       "36"},
      {"no value: the stored closing value stays", true, 1, year_start, year_end,
       [](sr& f) {
         // Method 1 shows rate and value as zero and must not write that zero over item_cval, so
         // 55 stays.
         f.item("0001", "SOAP", "G1", "3", {{"item_cval", value(sd("55"))}});
       },
       "3", "0", "0", "55"},
      {"average: opening value, receipts and a sale return", true, 5, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10", {{"item_opval", value(sd("100"))}});
         f.row("0001", d(5, 1), "I", "5", "12", "60");
         // In the average a sale return counts with its own amount: (100 + 60 + 10) / (10 + 5 + 1)
         // = 10.625.
         f.row("0001", d(6, 1), "I", "1", "10", "10", {{"mrt_type", value("SR")}});
       },
       "16", "10.625", "170", "170"},
      {"list, average: opening value and receipts to the date",
       false,
       5,
       {},
       d(6, 30),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10", {{"item_opval", value(sd("100"))}});
         f.row("0001", d(5, 1), "I", "5", "12", "60");
         // Comes after 30 June, so neither its quantity nor its 250 enters the average, unlike the
         // rate under last purchase.
         f.row("0001", d(8, 1), "I", "5", "50", "250");
       },
       // 160 / 15 = 10.6666...; the row keeps 10.667, item_cval the unrounded product
       "15",
       "10.667",
       "160.01",
       "160"},
      {"average: an issue tagged X lowers the basis quantity only", true, 5, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10", {{"item_opval", value(sd("100"))}});
         f.row("0001", d(5, 1), "I", "10", "12", "120");
         // The basis becomes (100 + 120) over (10 + 10 - 2). The amount of the issue is 0 and
         // would not be taken off in any case.
         f.row("0001", d(5, 2), "O", "2", "0", "0", {{"mrt_stktag", value("X")}});
       },
       // 220 / 18 = 12.2222...
       "18", "12.222", "220", "220"},
      {"summary, average: opening times item_rate4 when no opening value", true, 5, d(5, 1),
       year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10");
         // Raises the opening of the period to 20, valued at item_rate4, so its own amount of 200
         // is not used.
         f.row("0001", d(4, 10), "I", "10", "20", "200");
         f.row("0001", d(5, 10), "I", "4", "20", "80");
       },
       // basis: 20 x 8 + 80 over 10 + 4
       "24", "17.143", "411.43", "411.43"},
      {"rows tagged NO are passed over", true, 2, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         // The tag keeps out both parts of the row: without it the closing would be 10 and the
         // rate 99.
         f.row("0001", d(5, 2), "I", "5", "99", "495", {{"mrt_sptag", value("NO")}});
       },
       "5", "10", "50", "50"},
      {"list: rows tagged NO are passed over",
       false,
       2,
       {},
       year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "5", "10", "50");
         f.row("0001", d(5, 2), "I", "5", "99", "495", {{"mrt_sptag", value("NO")}});
       },
       "5",
       "10",
       "50",
       "50"},
      {"summary, free goods: 48 before and 12 in the period, pack 24", true, 1, d(5, 1), year_end,
       [](sr& f) {
         f.gluto("Y");
         // With 24 to the pack, the 48 free pieces before the period weigh 2 and the 12 inside it
         // 0.5.
         f.item("0001", "SOAP", "G1", "100", {{"item_pack", value(sd("24"))}});
         f.row("0001", d(4, 15), "O", "10", "10", "100", {{"mrt_free", value(sd("48"))}});
         f.row("0001", d(5, 10), "O", "5", "10", "50", {{"mrt_free", value(sd("12"))}});
         f.row("0001", d(5, 11), "I", "1", "10", "10", {{"mrt_free", value(sd("24"))}});
       },
       // opening 100 - 10 - 2; outward 5 + 0.5; inward free plays no part
       "83.5", "0", "0", "0"},
      {"list, free goods: outward less inward free, pack 12",
       false,
       1,
       {},
       year_end,
       [](sr& f) {
         f.gluto("Y");
         f.item("0001", "SOAP", "G1", "100", {{"item_pack", value(sd("12"))}});
         f.row("0001", d(5, 10), "O", "10", "10", "100", {{"mrt_free", value(sd("36"))}});
         // The inward 12 come off the outward 36, which leaves 24 pieces or 2 packs: 100 - 10 + 1
         // - 2 = 89.
         f.row("0001", d(5, 11), "I", "1", "10", "10", {{"mrt_free", value(sd("12"))}});
       },
       "89",
       "0",
       "0",
       "0"},
      {"free goods off: mrt_free counts nowhere",
       false,
       1,
       {},
       year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "100", {{"item_pack", value(sd("12"))}});
         // The setting stays at N from the constructor. With it on, the 24 free pieces would take
         // off 2 more and leave 88.
         f.row("0001", d(5, 10), "O", "10", "10", "100", {{"mrt_free", value(sd("24"))}});
       },
       "90",
       "0",
       "0",
       "0"},
      {"summary: a row counts by its stock date in the period", true, 1, d(5, 1), d(5, 31),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         // Moved in May but with a stock date in June, this row is neither opening nor period, and
         // only the 2 of the next row remain.
         f.row("0001", d(5, 10), "I", "5", "10", "50", {{"mrt_stkdt", value(d(6, 2))}});
         f.row("0001", d(5, 11), "I", "2", "10", "20");
       },
       "2", "0", "0", "0"},
      {"FIFO: what is left of the second layer", true, 6, year_start, d(5, 31),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "10", {{"item_opval", value(sd("100"))}});
         f.row("0001", d(5, 1), "I", "10", "12", "120");
         // The issue uses up the opening 10 and 5 of the receipt, so 5 are left at 12. Its own
         // rate of 20 plays no part.
         f.row("0001", d(5, 20), "O", "15", "20", "300");
       },
       "5", "12", "60", "60"},
      {"FIFO: an opening without value, nothing bought", true, 6, year_start, year_end,
       [](sr& f) {
         // The opening forms a layer worth nothing, and what is left of it is valued at 0. This is
         // not the case of no layer, where item_rate4 steps in.
         f.item("0001", "SOAP", "G1", "10");
         f.row("0001", d(5, 20), "O", "4", "20", "80");
       },
       "6", "0", "0", "0"},
      {"FIFO: layers at their amount per unit, not their rate", true, 6, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "4", "99", "40");
         // The layers cost 40 / 4 = 10 and 90 / 6 = 15 per unit; a rate of 99 in the result would
         // mean that mrt_rate was used.
         f.row("0001", d(5, 2), "I", "6", "99", "90");
         f.row("0001", d(5, 3), "O", "2", "20", "40");
       },
       // 2 x 10 + 6 x 15 over 8
       "8", "13.75", "110", "110"},
      {"FIFO: a layer of 0.125 is consumed as it is", true, 6, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "0.125", "8", "1");
         f.row("0001", d(5, 2), "I", "1", "16", "16");
         // The issue matches the first layer exactly. Were the layer rounded to 0.13, a little at
         // the rate of 8 would remain and pull the result below 16.
         f.row("0001", d(5, 3), "O", "0.125", "8", "1");
       },
       "1", "16", "16", "16"},
      {"FIFO, nothing left: the rate of the last layer", true, 6, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "2", "11", "22");
         f.row("0001", d(5, 2), "I", "2", "13", "26");
         // Issues 5 against 4 received. No layer is left, so the -1 is valued at the last one, 26
         // / 2 = 13.
         f.row("0001", d(5, 3), "O", "5", "20", "100");
       },
       "-1", "13", "-13", "-13"},
      {"FIFO, no layer at all: item_rate4", true, 6, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         // With neither opening nor receipt there is no last layer to look back to, so item_rate4
         // values the -2.
         f.row("0001", d(5, 3), "O", "2", "20", "40");
       },
       "-2", "8", "-16", "-16"},
      {"FIFO: rows before the period are layers too; NO rows are not", true, 6, d(6, 1), year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "2", "10", "20");
         f.row("0001", d(5, 2), "I", "2", "50", "100", {{"mrt_sptag", value("NO")}});
         f.row("0001", d(6, 2), "I", "2", "14", "28");
         // Takes 1 from the May layer, although that one lies before the period. Left are 1 x 10 +
         // 2 x 14 = 38 over 3, which the row keeps as 12.667.
         f.row("0001", d(6, 3), "O", "1", "20", "20");
       },
       "3", "12.667", "38", "38"},
      {"\"CN\" rows count like others", true, 1, year_start, year_end,
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         f.row("0001", d(5, 1), "I", "3", "0", "0", {{"mrt_type", value("CN")}});
         f.row("0001", d(5, 2), "O", "1", "0", "0", {{"mrt_type", value("CN")}});
       },
       "2", "0", "0", "0"},
      {"an empty stock date counts by the movement date",
       false,
       1,
       {},
       d(5, 31),
       [](sr& f) {
         f.item("0001", "SOAP", "G1", "0");
         // The row has no stock date, so its movement date of 1 May brings it into the stock of 31
         // May.
         f.row("0001", d(5, 1), "I", "3", "0", "0", {{"mrt_stkdt", value(date())}});
       },
       "3",
       "0",
       "0",
       "0"},
  };
}

class valuation_table : public ::testing::TestWithParam<vcase> {};

// Runs the report for one case and checks the row of stk, the stored closing value and, as a
// second opinion on the quantity, a plain scan of the same rows.
TEST_P(valuation_table, figures) {
  const vcase& c = GetParam();
  sr f("stock_valuation");
  f.group("G1", "GROUP ONE");
  c.setup(f);
  // The cursor must exist before the report runs, in the layout that belongs to it.
  f.stk(c.summary);
  f.ctx.doc.fdt = c.from;
  f.ctx.doc.tdt = c.to;
  f.ctx.report.choice = c.method;
  f.ctx.report.choice2 = 3;  // both
  f.ctx.report.choice4 = 1;
  f.ctx.report.grp = 1;
  if (c.summary)
    stock::reports::stksum(*f.s, f.ctx);
  else
    stock::reports::stkrep1(*f.s, f.ctx);
  const auto rows = f.stk_rows({"icode", "rate", "stkqty", "stkval"});
  // With one item there must be exactly one row; the test stops here otherwise, since the next
  // check reads rows[0].
  ASSERT_EQ(rows.size(), 1u) << c.name;
  EXPECT_EQ(rows[0], std::string("0001|") + sd(c.rate).normalized().str() + "|" +
                         sd(c.closing).normalized().str() + "|" + sd(c.value).normalized().str())
      << c.name;
  // Compared apart from stkval because the two can differ: the list average case has 160.01 in the
  // row and 160 in the item.
  EXPECT_EQ(f.cval("0001"), sd(c.cval)) << c.name;

  table::area& it = f.s->use("items", "chk_items");
  it.go_top();
  // Opening and pack are read back from the table, because only the setup function of the case
  // knows them.
  const decimal oqty = it.number("item_oqty"), pack = it.number("item_pack");
  f.s->close("chk_items");
  const bool gl = data::setting(*f.s, "printset", "gluto") == "Y";
  EXPECT_EQ(plain_closing(f, c, oqty, pack, gl), sd(c.closing)) << c.name;
  // The stock dates are all filled after the run.
  for (const plain_row& r : plain_rows(*f.s, "0001")) EXPECT_FALSE(r.stkdt.empty());
}

INSTANTIATE_TEST_SUITE_P(cases, valuation_table, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<vcase>& i) {
                           // The names of the cases have blanks and punctuation, which gtest does
                           // not accept in test names, so the index is used. Inserting a case
                           // renumbers those after it; the failure messages carry the readable
                           // name.
                           return "case" + std::to_string(i.index);
                         });

}  // namespace
}  // namespace vemo::testing
