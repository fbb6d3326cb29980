// The packing-wise stock summary: cases and loose, the stock kinds, the
// packing options of the valuation, group rows; every row against a plain
// recompute over the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "platform/workbook_fill.h"
#include "stock/reports/export.h"
#include "stock/reports/grid.h"
#include "stock/reports/stksum2.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;

// Month comes first and the year defaults to 2024, so the end of the book year must be written
// d(3, 31, 2025).
date d(int m, int day, int y = 2024) { return date(y, m, day); }

// The packing layout of stk, as the billing menu makes it.
void packing_stk(sr& f) {
  table::structure l;
  // Each tuple is column name, type, width and decimals. The decimals matter to the checks: loose
  // keeps two, so a recomputed loose quantity is rounded to two before it is compared.
  for (auto [n, t, w, dec] :
       std::vector<std::tuple<const char*, char, int, int>>{{"sno", 'N', 4, 0},
                                                            {"iname", 'C', 60, 0},
                                                            {"rate", 'N', 10, 2},
                                                            {"stkqty", 'N', 12, 3},
                                                            {"stkval", 'N', 12, 2},
                                                            {"stkcase", 'N', 8, 2},
                                                            {"icode", 'C', 4, 0},
                                                            {"tag", 'C', 1, 0},
                                                            {"nick", 'C', 12, 0},
                                                            {"opqty", 'N', 12, 3},
                                                            {"purqty", 'N', 12, 3},
                                                            {"purval", 'N', 12, 2},
                                                            {"saleqty", 'N', 12, 3},
                                                            {"saleval", 'N', 12, 2},
                                                            {"purconv", 'N', 10, 3},
                                                            {"saleconv", 'N', 10, 3},
                                                            {"loose", 'N', 10, 2},
                                                            {"packing", 'N', 11, 4}})
    l.add(n, t, w, dec);
  table::area& stk = f.s->create_cursor("stk", l);
  // Each of the two orders is named after the column it sorts by, so set_order and number_rows can
  // ask for it by the column name.
  for (const char* t : {"nick", "iname"}) {
    table::tag_def def;
    def.name = def.key = t;
    stk.add_order(def);
  }
  stk.set_order("iname");
}

TEST(packing, cases_and_loose_worked) {
  struct c {
    const char *closing, *pack, *cases, *loose;
  };
  for (const c& k : std::vector<c>{{"23", "12", "1", "11"},
                                   {"11.5", "12", "1", "-0.5"},
                                   {"24", "12", "2", "0"},
                                   {"-13", "12", "-1", "-1"},
                                   {"-5", "12", "0", "-5"},
                                   {"7", "0", "0", "0"}}) {
    SCOPED_TRACE(k.closing);
    const auto got = stock::reports::packing_cases(sd(k.closing), sd(k.pack));
    EXPECT_EQ(got.cases, sd(k.cases));
    EXPECT_EQ(got.loose, sd(k.loose));
  }
}

// An independent recompute of one item from every row of mr_trn.
struct plain_item {
  // Cases and loose keep their default zero when the item has no pack, which is what the report is
  // expected to show as well.
  decimal op, in, inval, out, outval, closing, rate, value, cases, loose;
};
// Works out one item by scanning items and mr_trn from the first record to the last. The method
// picks the rate: 1 none, 2 last receipt, 3 last issue, 4 item_mrp, 5 average. The period takes in
// both its end dates.
plain_item recompute(sr& f, const std::string& code, int method, date from, date to) {
  // The tables are opened under aliases of their own and closed again, so the scan does not move
  // the record pointer of an area that a caller holds.
  table::area& it = f.s->use("items", "plain_items");
  decimal oqty, rate4, rate1, mrp, pack;
  for (uint32_t r = 1; r <= it.reccount(); ++r) {
    it.go(r);
    if (base::alltrim(it.text("item_code")) != code) continue;
    oqty = it.number("item_oqty");
    rate4 = it.number("item_rate4");
    rate1 = it.number("item_rate");
    mrp = it.number("item_mrp");
    pack = it.number("item_pack");
  }
  f.s->close("plain_items");
  struct row {
    // dt is the movement date and st the stock date. They are kept apart because the opening goes
    // by the first and the period by the second.
    date dt, st;
    std::string io, nart;
    bool x;
    decimal qty, rate, amt;
  };
  std::vector<row> rows;
  table::area& a = f.s->use("mr_trn", "plain_mr2");
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    // Only deleted rows and other items are left out. Rows with mrt_sptag NO stay in, unlike in
    // plain_closing of the valuation test, because this report counts them.
    if (a.deleted() || base::alltrim(a.text("mrt_icode")) != code) continue;
    const date st = a.day("mrt_stkdt");
    // An empty stock date falls back to the movement date, so a row whose date was never filled
    // still lands in the right period.
    rows.push_back({a.day("mrt_date"), st.empty() ? a.day("mrt_date") : st,
                    base::upper(base::alltrim(a.text("mrt_io"))), a.text("mrt_nart"),
                    base::alltrim(a.text("mrt_stktag")) == "X", a.number("mrt_qty"),
                    a.number("mrt_rate"), a.number("mrt_amt")});
  }
  f.s->close("plain_mr2");
  std::stable_sort(rows.begin(), rows.end(), [](const row& l, const row& r) {
    return std::tie(l.dt, l.io, l.nart) < std::tie(r.dt, r.io, r.nart);
  });
  plain_item p;
  p.op = oqty;
  // Rows moved before the period go into the opening with their sign. For a period from 1 May,
  // item 0008 opens at 4 + 5 = 9, since its first receipt is of 10 April.
  for (const row& r : rows)
    if (r.dt < from) p.op += r.io == "I" ? r.qty : -r.qty;
  // This is the rate that stands when no row in the period sets another. Methods 1 and 5 start at
  // zero: the first stays there, the second is worked out after the loop.
  decimal rt = method == 2 ? rate4 : method == 3 ? rate1 : method == 4 ? mrp : decimal();
  // The two halves of the average start differently: the quantity at the item's stored opening,
  // the amount at the opening of the period times item_rate4. For item 0008 from 1 May that is 4
  // against 9 x 8 = 72.
  decimal bq = oqty, ba = p.op * rate4;
  for (const row& r : rows) {
    if (r.st < from || r.st > to) continue;
    if (r.io == "I") {
      p.in += r.qty;
      p.inval += r.amt;
      bq += r.qty;
      ba += r.amt;
      // A receipt at rate 0 puts item_rate4 back even when an earlier receipt had a rate. The row
      // type is not looked at, so a sale return sets the rate like a purchase.
      if (method == 2) rt = r.rate.is_zero() ? rate4 : r.rate;
    } else {
      p.out += r.qty;
      p.outval += r.amt;
      // An issue tagged X takes its quantity out of the average but leaves the amount, which
      // raises the rate. Other issues do not touch the average.
      if (r.x) bq -= r.qty;
      if (method == 3) rt = r.rate.is_zero() ? rate1 : r.rate;
    }
  }
  // With no quantity in the basis there is nothing to divide by, and item_rate4 stands in as the
  // rate.
  if (method == 5) rt = bq.is_zero() ? rate4 : ba.div(bq, 10);
  p.closing = p.op + p.in - p.out;
  p.rate = base::round(rt, 2);
  // The value is taken from the rounded rate, not from the exact average: 13 at 11.31 gives
  // 147.03, although the amounts add up to 147.
  p.value = base::round(p.closing * p.rate, 2);
  if (!pack.is_zero()) {
    // Tenths of a case, rounded half away from zero, then whole cases toward zero.
    const decimal tenths = base::round(p.closing.div(pack, 10) * decimal(10), 0);
    // Integer division cuts toward zero on both sides: 19 tenths give 1 case, -11 tenths give -1
    // and -4 tenths give 0.
    p.cases = decimal(tenths.to_ll() / 10);
    // Loose is a remainder, so pack times cases plus loose gives back the closing exactly. It may
    // be negative while the closing is positive, as with 11.5 in packs of 12.
    p.loose = p.closing - pack * p.cases;
  }
  return p;
}

decimal num(const table::area& a, const char* c) { return a.number(c); }

// The defaults ask for the average rate, items with and without stock, item rows, no group limit
// and the whole book year. With grp 2 the run is limited to the group in grpcd, and choice4 2
// gives group rows in place of item rows.
struct run {
  int method = 5, choice2 = 3, choice4 = 1, grp = 1;
  std::string grpcd;
  date from = d(4, 1), to = d(3, 31, 2025);
};

// Runs stksum2 and checks each item row against the recompute; gives the codes listed.
std::vector<std::string> check_run(sr& f, const run& r) {
  f.ctx.report.choice = r.method;
  f.ctx.report.choice2 = r.choice2;
  f.ctx.report.choice4 = r.choice4;
  f.ctx.report.grp = r.grp;
  f.ctx.report.grpcd = r.grpcd;
  f.ctx.doc.fdt = r.from;
  f.ctx.doc.tdt = r.to;
  stock::reports::stksum2(*f.s, f.ctx);
  std::vector<std::string> listed;
  // The cursor is looked up after the run, because stksum2 replaces the one that was there before.
  table::area& stk = *f.s->find("stk");
  for (uint32_t i = 1; i <= stk.reccount(); ++i) {
    stk.go(i);
    const std::string code = base::alltrim(stk.text("icode"));
    // The tag goes in front of the code, so an item reads I0001 and a group G01. A row of items
    // without a known group has no code and reads just G.
    listed.push_back(base::alltrim(stk.text("tag")) + code);
    // Group rows are listed but not recomputed; group_rows_and_one_group checks their figures by
    // hand.
    if (base::alltrim(stk.text("tag")) != "I") continue;
    SCOPED_TRACE(code);
    const plain_item p = recompute(f, code, r.method, r.from, r.to);
    EXPECT_EQ(num(stk, "opqty"), p.op);
    EXPECT_EQ(num(stk, "purqty"), p.in);
    EXPECT_EQ(num(stk, "purval"), p.inval);
    EXPECT_EQ(num(stk, "saleqty"), p.out);
    EXPECT_EQ(num(stk, "saleval"), p.outval);
    EXPECT_EQ(num(stk, "stkqty"), p.closing);
    EXPECT_EQ(num(stk, "rate"), p.rate);
    EXPECT_EQ(num(stk, "stkval"), p.value);
    EXPECT_EQ(num(stk, "stkcase"), p.cases);
    // The loose column holds two decimals, so the recomputed figure is cut to the same scale
    // first.
    EXPECT_EQ(num(stk, "loose"), base::round(p.loose, 2));
  }
  return listed;
}

// Items of every stock kind, in two groups.
void fixture(sr& f) {
  // The items are chosen so that each stock kind has some to list and some to leave out. Expected
  // lists and worked figures in the tests below depend on these codes and quantities, so a change
  // here must be carried through to them.
  f.group("01", "BOXES");
  f.group("02", "LOOSE GOODS");
  f.gluto("Y");  // free goods play no part here
  // The closings are those of the worked table above, each reached from an opening of 0 by one
  // movement: a receipt when positive, an issue of the opposite quantity when negative.
  const std::pair<const char*, const char*> packs[] = {
      {"0001", "23"}, {"0002", "11.5"}, {"0003", "24"}, {"0004", "-13"}, {"0005", "-5"}};
  for (auto [code, closing] : packs) {
    // The opening value of 999 must leave no trace in the average. Item 0001 averages 50 / 23 =
    // 2.17; with 999 in the basis it would be 45.61.
    f.item(code, (std::string("CASE ") + code).c_str(), "01", "0",
           {{"item_pack", value(sd("12"))}, {"item_opval", value(sd("999"))}});
    const bool in = sd(closing).sign() > 0;
    // The 3 free pieces on each row, with gluto on, would shift the closing by a quarter of a pack
    // if the report counted them.
    f.row(code, d(5, 1), in ? "I" : "O", in ? closing : (-sd(closing)).str().c_str(), "10", "50",
          {{"mrt_free", value(sd("3"))}});
  }
  // The mended "Running Stock" item: opening -3, received 2, issued 1.
  f.item("0006", "MENDED", "02", "-3");
  f.row("0006", d(5, 2), "I", "2", "9", "18");
  // Closes at -3 + 2 - 1 = -2, so the item belongs to the negative stock kind.
  f.row("0006", d(5, 3), "O", "1", "12", "12");
  // Opening 0, received 10, issued 10: computed, closing 0.
  f.item("0007", "NETTED", "02", "0");
  f.row("0007", d(5, 2), "I", "10", "7", "70");
  f.row("0007", d(5, 3), "O", "10", "12", "120");
  // A sale return sets the last purchase rate; a row tagged NO counts; a row before the period.
  f.item("0008", "RETURNED", "02", "4",
         {{"item_opval", value(sd("100"))}, {"item_cval", value(sd("55"))}});
  // Falls before 1 May, so the run over the shorter period has it in the opening and the run over
  // the full year has it among the receipts. The closing is 13 in both.
  f.row("0008", d(4, 10), "I", "5", "10", "50");
  f.row("0008", d(5, 1), "I", "5", "10", "50");
  f.row("0008", d(5, 2), "I", "1", "15", "15", {{"mrt_type", value("SR")}});
  f.row("0008", d(5, 3), "O", "2", "11", "22",
        {{"mrt_sptag", value("NO")}, {"mrt_stktag", value("X")}});
  // The report lists this item in spite of showstk N.
  f.item("0009", "HIDDEN FROM STOCK", "02", "2", {{"showstk", value("N")}});
  // Has 5 in stock, yet code 0000 is expected in none of the lists.
  f.item("0000", "CODE ZERO", "02", "5");
  // Group 99 is not in grp_mst. The item still shows in a run over all groups, and in group rows
  // it falls under the row without a code.
  f.item("0010", "NO GROUP", "99", "5");
  f.item("0011", "NOTHING AT ALL", "02", "0");
}

// Runs the 5 methods against the 4 stock kinds, 20 runs in all, each on a folder built anew so
// that nothing written by one run reaches the next.
TEST(packing, every_row_against_a_recompute) {
  for (int method = 1; method <= 5; ++method)
    for (int choice2 = 1; choice2 <= 4; ++choice2) {
      SCOPED_TRACE(std::to_string(method) + "/" + std::to_string(choice2));
      sr f("stksum2");
      fixture(f);
      packing_stk(f);
      run r;
      r.method = method;
      r.choice2 = choice2;
      // Starting a month into the year makes the opening differ from item_oqty for item 0008,
      // which tests the rows before the period.
      r.from = d(5, 1);
      const auto listed = check_run(f, r);
      std::vector<std::string> want;
      // Kind 1 takes items with stock or movement, so 0007 is in it with a closing of 0 while 0011
      // is not. Kind 2 takes a closing of zero, kind 3 both, and kind 4 a closing below zero.
      const std::map<int, std::vector<std::string>> kinds = {
          {1,
           {"I0001", "I0002", "I0003", "I0004", "I0005", "I0009", "I0006", "I0007", "I0008",
            "I0010"}},
          {2, {"I0007", "I0011"}},
          {3,
           {"I0001", "I0002", "I0003", "I0004", "I0005", "I0009", "I0006", "I0011", "I0007",
            "I0008", "I0010"}},
          {4, {"I0004", "I0005", "I0006"}}};
      // Both sides are sorted because only the choice of items is under test here, not the order
      // of the rows.
      auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
      };
      EXPECT_EQ(sorted(listed), sorted(kinds.at(choice2)));
    }
}

TEST(packing, worked_cases_and_the_options_through_the_run) {
  sr f("stksum2_worked");
  fixture(f);
  packing_stk(f);
  run r;
  r.method = 2;
  check_run(f, r);
  table::area& stk = *f.s->find("stk");
  std::map<std::string, std::string> by_code;
  for (uint32_t i = 1; i <= stk.reccount(); ++i) {
    stk.go(i);
    // Cases, loose and rate are joined in normalized form, so trailing zeros from the column
    // widths do not matter to the comparison.
    by_code[base::alltrim(stk.text("icode"))] = stk.number("stkcase").normalized().str() + "|" +
                                                stk.number("loose").normalized().str() + "|" +
                                                stk.number("rate").normalized().str();
  }
  EXPECT_EQ(by_code["0001"], "1|11|10");
  EXPECT_EQ(by_code["0002"], "1|-0.5|10");
  EXPECT_EQ(by_code["0003"], "2|0|10");
  // Items 0004 and 0005 have issues only, so the last purchase rate falls back to item_rate4,
  // which is 8.
  EXPECT_EQ(by_code["0004"], "-1|-1|8");
  EXPECT_EQ(by_code["0005"], "0|-5|8");
  EXPECT_EQ(by_code["0008"], "0|0|15");  // the sale return's rate
  // Average from the opening at rate4 (item_opval 100 not used), the NO row counted.
  r.method = 5;
  check_run(f, r);
  table::area& again = *f.s->find("stk");  // a run makes stk anew
  for (uint32_t i = 1; i <= again.reccount(); ++i) {
    again.go(i);
    if (base::alltrim(again.text("icode")) != "0008") continue;
    EXPECT_EQ(again.number("opqty"), sd("4"));
    // 4 + 5 + 5 + 1 - 2: the issue tagged NO is taken off like other issues.
    EXPECT_EQ(again.number("stkqty"), sd("13"));
    // (4 x 8 + 50 + 50 + 15) / (4 + 11 - 2) = 147 / 13
    EXPECT_EQ(again.number("rate"), sd("11.31"));
  }
  EXPECT_EQ(f.cval("0008"), sd("55"));  // item_cval neither cleared nor written
}

TEST(packing, group_rows_and_one_group) {
  sr f("stksum2_groups");
  fixture(f);
  packing_stk(f);
  run r;
  r.choice4 = 2;
  r.method = 4;
  const auto listed = check_run(f, r);
  // The last row gathers item 0010, whose group code has no entry in grp_mst.
  EXPECT_EQ(listed, (std::vector<std::string>{"G01", "G02", "G"})) << "no known group last";
  table::area& stk = *f.s->find("stk");  // this run's
  stk.go(1);
  // 23 + 11.5 + 24 - 13 - 5 at the M.R.P 12.
  EXPECT_EQ(stk.number("stkqty"), sd("40.5"));
  EXPECT_EQ(stk.number("stkval"), sd("486"));
  // Group rows carry no cases, although the items of the group have 1 + 1 + 2 - 1 + 0 = 3 between
  // them.
  EXPECT_EQ(stk.number("stkcase"), sd("0"));
  r.grp = 2;
  r.grpcd = "02";
  EXPECT_EQ(check_run(f, r), (std::vector<std::string>{"G02"}));
  // The run also puts the name of the chosen group into the context.
  EXPECT_EQ(f.ctx.report.grpnm, "LOOSE GOODS");
  r.choice4 = 1;
  r.grpcd = "99";
  // Item 0010 carries code 99, but asking for a group that grp_mst does not know gives no rows.
  EXPECT_TRUE(check_run(f, r).empty());
}

}  // namespace
}  // namespace vemo::testing

namespace vemo::testing {
namespace {

// The workbook read back cell by cell against the rows of stk.
TEST(packing, workbook_cells) {
  sr f("stksum2_book");
  fixture(f);
  packing_stk(f);
  f.ctx.company.org_add1 = "MALL ROAD";
  f.ctx.company.org_add2 = "SECTOR 2";
  f.ctx.company.org_add3 = "LUDHIANA";
  f.ctx.company.org_state = "PUNJAB";
  f.ctx.company.org_tin = "123";
  run r;
  r.method = 2;
  check_run(f, r);
  table::area& stk = *f.s->find("stk");
  // The view holds record numbers of stk in iname order. The workbook and the loop below both walk
  // it, so line n of one is line n of the other.
  const stock::reports::grid_rows view = stock::reports::number_rows(stk, "iname");
  const std::string out = (f.program / "Stocksum2.xlsx").string();
  stock::reports::stock_packing_workbook(stk, view.rows, f.ctx,
                                         VEMO_SOURCE_DIR "/layouts/myxls.xlsx", out);
  // The finished file is opened again from disk, so the cells are checked as they were saved.
  platform::workbook_template w(out);
  auto cell = [&](char c, int row) {
    return w.value("Stocksum2!" + std::string(1, c) + std::to_string(row));
  };
  EXPECT_EQ(cell('A', 1), "ABC TRADERS");
  EXPECT_EQ(cell('A', 2), "MALL ROAD SECTOR 2");
  EXPECT_EQ(cell('A', 3), "LUDHIANA PUNJAB TIN 123");
  EXPECT_EQ(cell('A', 4), "Stock List As On 31/03/2025");
  // The text must not be longer than the width, since the difference is unsigned and would wrap to
  // a huge count.
  auto pad = [](std::string s, size_t w) { return std::string(w - s.size(), ' ') + s; };
  // A number as text in its width, blank when zero (`always` prints zero).
  auto n = [&](const decimal& x, size_t w, int dec, bool always = false) {
    return !always && x.is_zero() ? std::string() : pad(base::round(x, dec).rescale(dec).str(), w);
  };
  // Item lines begin at row 7, and the serial number in column A is therefore the row less 6.
  int row = 7;
  decimal op, in, out_q, cases, loose, cls, val;
  for (uint32_t rec : view.rows) {
    stk.go(rec);
    SCOPED_TRACE(row);
    EXPECT_EQ(cell('A', row), pad(std::to_string(row - 6), 4));
    EXPECT_EQ(cell('B', row), base::alltrim(stk.text("icode")));
    EXPECT_EQ(cell('C', row), base::alltrim(stk.text("iname")));
    EXPECT_EQ(cell('D', row), n(stk.number("opqty"), 12, 3));
    EXPECT_EQ(cell('E', row), n(stk.number("purqty"), 12, 3));
    EXPECT_EQ(cell('F', row), n(stk.number("saleqty"), 12, 3));
    EXPECT_EQ(cell('G', row), n(stk.number("packing"), 10, 4));
    EXPECT_EQ(cell('H', row), n(stk.number("stkcase"), 10, 2));
    EXPECT_EQ(cell('I', row), n(stk.number("loose"), 10, 3));
    // The closing quantity is printed even when it is zero, as for item 0007, while the other
    // quantities go blank.
    EXPECT_EQ(cell('J', row), n(stk.number("stkqty"), 12, 3, true));
    // Rate and value are plain text with two decimals and no padding, unlike the quantities.
    EXPECT_EQ(cell('K', row),
              stk.number("rate").is_zero() ? "" : stk.number("rate").rescale(2).str());
    EXPECT_EQ(cell('L', row),
              stk.number("stkval").is_zero() ? "" : stk.number("stkval").rescale(2).str());
    // The totals are added up from stk rather than from the cells, so a wrong cell cannot hide in
    // a matching wrong total.
    op += stk.number("opqty");
    in += stk.number("purqty");
    out_q += stk.number("saleqty");
    cases += stk.number("stkcase");
    loose += stk.number("loose");
    cls += stk.number("stkqty");
    val += stk.number("stkval");
    ++row;
  }
  // The loop leaves row one past the last item, which is where the total line stands.
  EXPECT_EQ(cell('B', row), "TOTAL: ");
  EXPECT_EQ(cell('D', row), n(op, 12, 3, true));
  EXPECT_EQ(cell('E', row), n(in, 12, 3, true));
  EXPECT_EQ(cell('F', row), n(out_q, 12, 3, true));  // the total issued under "Sale"
  // The totals of cases and loose use width 12 with three decimals, not the formats of the item
  // lines above them.
  EXPECT_EQ(cell('H', row), n(cases, 12, 3, true));
  EXPECT_EQ(cell('I', row), n(loose, 12, 3, true));
  EXPECT_EQ(cell('J', row), n(cls, 12, 3, true));
  EXPECT_EQ(cell('L', row), val.rescale(2).str());
  // Packing and rate are not additive, so their columns stay empty on the total line.
  EXPECT_EQ(cell('G', row), "");
  EXPECT_EQ(cell('K', row), "");
  // From A to L the total line must carry the style of cell A6, the row just above the first item.
  for (char c = 'A'; c <= 'L'; ++c)
    EXPECT_EQ(w.style(std::string("Stocksum2!") + c + std::to_string(row)),
              w.style("Stocksum2!A6"));
}

}  // namespace
}  // namespace vemo::testing
