// The deposit challan's heads and their split, its row upgraded and stored;
// the payment detail's count; Work-sheet 7's rows, their saving by quarter and
// an older worksheet table upgraded with its rows.
#include <gtest/gtest.h>

#include "../returns/return_book.h"
#include "data/open.h"
#include "vat/quarterly/vatchln.h"
#include "vat/quarterly/worksheet7.h"

namespace vemo::vat::quarterly {
namespace {

using table::value;
using vemo::vat::testing::return_book;

decimal d(const char* t) { return decimal::parse(t); }

// The cases go through recalculate on a copy, so the typed heads stay as given. For VAT 1000 with
// surcharge 100, 11 % of 1000 gives 110 and 20 % of 100 gives 20; the other 890 and 80 add up to
// 970, and the three parts come back to 1100.
TEST(deposit_challan, heads_totals_and_the_split) {
  struct c {
    const char* what;
    bool tot;
    challan_heads typed;
    // Expected results in the order the loop checks them: r, s, t, d, q, z, p90, surchg80 and the
    // CST amount.
    const char *r, *s, *t, *dd, *q, *z, *p90, *s80, *cst;
  };
  challan_heads vat_1000;
  vat_1000.b = decimal(1000), vat_1000.e = decimal(100);
  challan_heads demand = vat_1000;
  // The 500 is added to t, q and z, while the 40 in u shows up in cst_amount alone: 500 + 40 =
  // 540.
  demand.f = decimal(500);
  demand.u = decimal(40);
  challan_heads typed_rt = vat_1000;
  // Typed values for computed heads must be overwritten: 5 and 7 become 110 and 970.
  typed_rt.r = decimal(5), typed_rt.t = decimal(7);
  challan_heads tot_1000;
  tot_1000.a = decimal(1000), tot_1000.e = decimal(500), tot_1000.s = decimal(7);
  const c cases[] = {
      {"VAT 1000/0/100", false, vat_1000, "110", "20", "970", "1000", "1100", "1100", "890", "80",
       "0"},
      {"head f. 500", false, demand, "110", "20", "1470", "1000", "1600", "1600", "890", "80",
       "540"},
      {"typed r. and t.", false, typed_rt, "110", "20", "970", "1000", "1100", "1100", "890", "80",
       "0"},
      // e. typed by a TOT dealer is undone; s. stays as stored and Z. = q. + s.
      {"TOT 1000", true, tot_1000, "110", "7", "890", "1000", "1000", "1007", "0", "0", "0"},
  };
  for (const c& x : cases) {
    SCOPED_TRACE(x.what);
    challan_heads h = x.typed;
    recalculate(h, x.tot);
    EXPECT_EQ(h.r, d(x.r));
    EXPECT_EQ(h.s, d(x.s));
    EXPECT_EQ(h.t, d(x.t));
    EXPECT_EQ(h.d, d(x.dd));
    EXPECT_EQ(h.q, d(x.q));
    EXPECT_EQ(h.z, d(x.z));
    EXPECT_EQ(h.p90, d(x.p90));
    EXPECT_EQ(h.surchg80, d(x.s80));
    EXPECT_EQ(cst_amount(h), d(x.cst));
    if (x.tot) {
      EXPECT_EQ(h.e, decimal());
    }
  }
  // 11000 on net: 10000 and 1000 surcharge, 1100 / 200 / 9700.
  challan_heads n;
  // The net holds tax plus a surcharge of a tenth of it, so 11000 / 1.1 = 10000 goes to b and the
  // rest to e.
  split_net_tax(n, decimal(11000), false);
  EXPECT_EQ(n.b, decimal(10000));
  EXPECT_EQ(n.e, decimal(1000));
  EXPECT_EQ(n.r, decimal(1100));
  EXPECT_EQ(n.s, decimal(200));
  EXPECT_EQ(n.t, decimal(9700));
  EXPECT_EQ(n.z, decimal(11000));
  // Starts from the filled heads, so that a zero net that cleared them would be seen.
  challan_heads zero = n;
  split_net_tax(zero, decimal(), false);  // 0 leaves everything
  EXPECT_EQ(zero.b, decimal(10000));
  challan_heads t;
  // A TOT dealer's net carries no surcharge: the whole 1000 goes to a and splits into 890 and 110.
  split_net_tax(t, decimal(1000), true);
  EXPECT_EQ(t.a, decimal(1000));
  EXPECT_EQ(t.t, decimal(890));
  EXPECT_EQ(t.r, decimal(110));
  // Rounding half away from zero: 89 % of 1005 is 894.45, of 1010 is 898.90.
  challan_heads half;
  half.b = decimal(1010);
  recalculate(half, false);
  EXPECT_EQ(half.p90, decimal(899));
  EXPECT_EQ(processing_remark("2016-2017"), "Processing Fess U/R 40-A (2016-17)");
  // Apart from the leading blank, the two numbers differ in the fifth digit, 9 against 1.
  EXPECT_TRUE(tot_dealer(" 03219234567"));
  EXPECT_FALSE(tot_dealer("03211234567"));
}

TEST(deposit_challan, the_row_upgraded_read_and_stored) {
  return_book b("qtr_chln");
  b.tables({{"challan"}});
  auto s = b.session();
  // An empty table gains its row at the first store.
  {
    // Reading an empty table gives zero heads; the store then makes the one row that the later
    // steps edit.
    challan_row empty = read_challan_row(*s, false);
    EXPECT_EQ(empty.heads.z, decimal());
    store_challan_row(*s, empty);
    EXPECT_EQ(data::open(*s, "challan").count_visible(), 1u);
  }
  table::area& a = data::open(*s, "challan");
  for (const char* c : {"vatamt", "lottary", "whom", "remark", "surchg80"})
    EXPECT_GE(a.column(c), 0) << c;
  a.go_top();
  // Plants paise in cst, old values in remark and advance, and a tax_amt that the store has to
  // leave alone.
  a.replace({{"cst", value(d("250.40"))},
             {"vatamt", value(decimal(1000))},
             {"schgnet", value(decimal(100))},
             {"district", value("LUDHIANA")},
             {"tax_amt", value(decimal(1234))},
             {"advance", value(decimal(9))},
             {"remark", value("OLD")}});
  // Has to run before the read: the zero in c and the empty remark below depend on it, while
  // district, cst and vatamt survive.
  clear_extra_heads(*s);
  challan_row r = read_challan_row(*s, false);
  // 250.40 goes up to the next whole rupee; rounding to the nearest would give 250.
  EXPECT_EQ(r.heads.u, decimal(251));
  EXPECT_EQ(r.heads.c, decimal());
  EXPECT_EQ(r.remark, "");
  EXPECT_EQ(r.district, "LUDHIANA");
  EXPECT_EQ(r.heads.z, decimal(1100));
  store_challan_row(*s, r);
  table::area& after = data::open(*s, "challan");
  after.go_top();
  EXPECT_EQ(after.number("cst"), d("251.00"));
  EXPECT_EQ(after.number("p90"), decimal(890));
  EXPECT_EQ(after.number("surchg80"), decimal(80));
  // The stored shares are 11 % and 89 % of 1000: 110 here and 890 in p90.
  EXPECT_EQ(after.number("p10"), decimal(110));
  EXPECT_EQ(after.number("tax_amt"), decimal(1234));  // not the form's: kept
  // The second store wrote over the existing row instead of adding another.
  EXPECT_EQ(after.count_visible(), 1u);
}

TEST(deposit_challan, the_payment_detail_counts_notes_and_coins) {
  cash_detail c;
  c.number[1] = decimal(3);   // 500
  c.number[7] = decimal(4);   // coins of 2
  c.number[6] = decimal(-2);  // a negative count, taken as typed
  // An amount is the count times the face value: 3 x 500, 4 x 2 and -2 x 5. The total takes the
  // negative off: 1500 + 8 - 10 = 1498.
  count_cash(c);
  EXPECT_EQ(c.amount[1], decimal(1500));
  EXPECT_EQ(c.amount[7], decimal(8));
  EXPECT_EQ(c.amount[6], decimal(-10));
  EXPECT_EQ(c.total, decimal(1498));
}

TEST(worksheet7, rows_by_rate_and_their_saving) {
  struct c {
    const char* what;
    stock_row typed;
    const char *tot_stk, *tot_itc, *cost, *bal, *util;
  };
  stock_row a;
  // Cost comes from sales less pur_int, reduced by the gross profit rate: 100000 - 20000 = 80000,
  // less 10 % = 72000. The balance is 200000 - 72000 = 128000.
  a.sale = decimal(100000), a.pur_int = decimal(20000), a.gp_rt = decimal(10);
  a.op_stk = decimal(50000), a.purc = decimal(150000);
  stock_row b;
  // The credit used is the total less the reserve: 2500 + 7500 - 1000 = 9000.
  b.op_vat = decimal(2500), b.pur_itc = decimal(7500), b.itc_resv = decimal(1000);
  stock_row typed_cost;
  // With no profit rate given, the typed cost stands and the sale of 7000 does not change it: 9000
  // - 5000 = 4000.
  typed_cost.op_stk = decimal(9000), typed_cost.cost = decimal(5000),
  typed_cost.sale = decimal(7000);
  for (const c& x : {c{"cost from Gp%", a, "200000", "0", "72000", "128000", "0"},
                     c{"the credit", b, "0", "10000", "0", "0", "9000"},
                     c{"a typed cost", typed_cost, "9000", "0", "5000", "4000", "0"}}) {
    SCOPED_TRACE(x.what);
    stock_row r = x.typed;
    calculate(r);
    EXPECT_EQ(r.tot_stk, d(x.tot_stk));
    EXPECT_EQ(r.tot_itc, d(x.tot_itc));
    EXPECT_EQ(r.cost, d(x.cost));
    EXPECT_EQ(r.bal_stk, d(x.bal));
    EXPECT_EQ(r.itc_util, d(x.util));
  }

  // An older table with the template's columns and a row of its own.
  return_book bk("qtr_ws7");
  bk.tables({{"vat15stk"}});
  auto s = bk.session();
  // This row belongs to quarter 1 but is no worksheet row, so it must neither show up in the sheet
  // nor be replaced by a save.
  bk.rows(*s, "vat15stk", {{{"quarter", value("1")}, {"qty", value(decimal(5))}}});
  std::vector<stock_row> q1 = saved_worksheet(*s, 1);
  // A quarter with nothing saved still gives the full set of rate rows. The assertion stops the
  // test here because the indexes below rely on it.
  ASSERT_EQ(q1.size(), 20u);
  EXPECT_EQ(q1.front().vat_rt, "0.00%");
  EXPECT_EQ(q1[8].vat_rt, "5.00%");
  EXPECT_EQ(q1.back().vat_rt, "RETAIL");
  EXPECT_EQ(sheet_totals(q1)[0], decimal());
  table::area& t = data::open(*s, "vat15stk");
  EXPECT_EQ(t.count_visible(), 1u);  // the older row kept
  t.go_top();
  EXPECT_EQ(t.number("qty"), decimal(5));

  q1[8].op_stk = decimal(100);
  calculate(q1[8]);
  std::vector<stock_row> q2 = saved_worksheet(*s, 2);
  q2[0].purc = decimal(7);
  EXPECT_TRUE(save_worksheet(*s, 2, q2));
  EXPECT_TRUE(save_worksheet(*s, 1, q1));
  // Changed without calculate on purpose: tot_stk stays 100, which shows further down that rows
  // are read back as saved and not recomputed.
  q1[8].op_stk = decimal(300);
  EXPECT_TRUE(save_worksheet(*s, 1, q1));   // replaces the quarter's rows
  EXPECT_FALSE(save_worksheet(*s, 1, {}));  // an empty sheet keeps them
  // The older row plus 20 rows for each of two quarters; a save that appended would leave 61.
  EXPECT_EQ(data::open(*s, "vat15stk").count_visible(), 41u);
  EXPECT_EQ(saved_worksheet(*s, 1)[8].op_stk, decimal(300));
  EXPECT_EQ(saved_worksheet(*s, 1)[8].tot_stk, decimal(100));  // as saved
  EXPECT_EQ(saved_worksheet(*s, 2)[0].purc, decimal(7));
  EXPECT_EQ(sheet_totals(saved_worksheet(*s, 2))[2], decimal(7));
}

}  // namespace
}  // namespace vemo::vat::quarterly
