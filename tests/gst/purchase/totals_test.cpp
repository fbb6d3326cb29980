// The purchase totals: GST split, net amount and round-off, the rate table, TDS and GST-TDS.
#include "gst/purchase/totals.h"

#include <gtest/gtest.h>

namespace vemo::gst::purchase {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

// The GST is taken as given and not worked out from the rate, so a row can hold an amount the rate
// would not produce, such as 5.01 on 100 at 5 %.
line amount(const char* qty, const char* amt, const char* rate, const char* gst,
            const char* cess = "0") {
  line l;
  l.qty = d(qty);
  l.amt = d(amt);
  l.ptax = d(rate);
  l.ptaxamt = d(gst);
  l.pagamt = d(cess);
  return l;
}

TEST(purchase_totals, split_net_and_round_off) {
  struct row {
    const char* what;
    std::vector<line> lines;
    stored_totals stored;
    totals_terms terms;
    const char *sg, *cg, *ig, *roff, *net;
  };
  // With the 1000 line and its cess of 7 these give 1000 + 7 + 10 - 5 + 1 = 1013: the second
  // discount is subtracted, packing and TCS are added.
  stored_totals charges;
  charges.packamt = 10;
  charges.dis2amt = 5;
  charges.tcsamt = 1;
  stored_totals kept;
  kept.ro = d("0.40");
  // The odd 5.01 halves to 2.505, so SGST rounds to 2.51 and CGST is the remaining 2.50; rounding
  // both would give 5.02. Under reverse charge the 180 still shows as IGST, but neither it nor the
  // cess of 3 enters the net. In the modify row 1180 + 0.40 stays 1180.40, since a kept round-off
  // also stops the rounding to whole rupees.
  const row rows[] = {
      {"PSR 1180.40 rounds down",
       {amount("1", "1000.40", "18", "180")},
       {},
       {"PSR"},
       "90",
       "90",
       "0",
       "-0.40",
       "1180.00"},
      {"PCR 1180.50 rounds up",
       {amount("1", "1000.50", "18", "180")},
       {},
       {"PCR"},
       "0",
       "0",
       "180",
       "0.50",
       "1181.00"},
      {"odd GST: CGST takes the rest",
       {amount("1", "100", "5", "5.01")},
       {},
       {"PSR"},
       "2.51",
       "2.50",
       "0",
       "-0.01",
       "105.00"},
      {"PSU without reverse charge: no GST, cess and charges count",
       {amount("2", "1000", "0", "0", "7")},
       charges,
       {"PSU"},
       "0",
       "0",
       "0",
       "0",
       "1013"},
      {"PCU under reverse charge leaves the GST out",
       {amount("1", "1000", "18", "180", "3")},
       {},
       {"PCU", true},
       "0",
       "0",
       "180",
       "0",
       "1000"},
      {"modify keeps a stored round-off",
       {amount("1", "1000", "18", "180")},
       kept,
       {"PCR", false, false},
       "0",
       "0",
       "180",
       "0.40",
       "1180.40"},
      {"zero-quantity lines are dropped",
       {amount("1", "100", "18", "18"), amount("0", "500", "18", "90")},
       {},
       {"PCR"},
       "0",
       "0",
       "18",
       "0",
       "118"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    totals_fields f = open_totals(r.lines, r.stored, r.terms);
    EXPECT_EQ(f.sgst, d(r.sg));
    EXPECT_EQ(f.cgst, d(r.cg));
    EXPECT_EQ(f.igst, d(r.ig));
    EXPECT_EQ(f.roff, d(r.roff));
    EXPECT_EQ(f.netamt, d(r.net));
    // None of the rows has anything that would set the taxable amount apart from the gross.
    EXPECT_EQ(f.txbamt, f.grsamt);
  }
}

TEST(purchase_totals, charges_follow_the_save_mode) {
  const std::vector<line> lines = {amount("1", "1000", "18", "180")};
  totals_terms add{"PSR"};
  totals_fields f = open_totals(lines, {}, add);
  f.packamt = d("100.40");
  // Within the state each half is rounded by itself: 9 % of 100.40 is 9.036, so 9.04. Rounding the
  // full 18.072 once would give 18.07.
  f.packgst = charge_gst(f, f.packamt, 18, 0);
  EXPECT_EQ(f.packgst, d("18.08"));  // 9.04 twice
  // Has to follow any change to a charge field, as setting the field alone leaves the net as it
  // was. Here 1000 + 180 + 100.40 + 18.08 is 1298.48, rounded down by 0.48.
  charges_changed(f, add);
  EXPECT_EQ(f.roff, d("-0.48"));
  EXPECT_EQ(f.netamt, d("1298"));
  f.roff = d("0.10");
  // A typed round-off is taken as it is: 1298.48 + 0.10 gives 1298.58, with no second rounding.
  // Calling charges_changed here instead would work out the round-off anew in add mode.
  roff_typed(f, add);
  EXPECT_EQ(f.netamt, d("1298.58"));

  totals_terms modify{"PSR", false, false};
  stored_totals kept;
  kept.ro = d("0.40");
  totals_fields m = open_totals(lines, kept, modify);
  m.dis2amt = 1;
  // In modify mode the stored round-off survives a changed charge: 1180 - 1 + 0.40 = 1179.40.
  charges_changed(m, modify);
  EXPECT_EQ(m.roff, d("0.40"));
  EXPECT_EQ(m.netamt, d("1179.40"));

  totals_fields ig = open_totals(lines, {}, {"PCR"});
  // Outside the state the GST is rounded once: 18 % of 100.05 is 18.009, so 18.01. Two halves of
  // 9.0045 would give only 18.00.
  EXPECT_EQ(charge_gst(ig, d("100.05"), 18, 0), d("18.01"));
  totals_fields none = open_totals(lines, {}, {"PSU"});
  EXPECT_EQ(charge_gst(none, 100, 18, d("7.50")), d("7.50"));  // typed GST stands
}

TEST(purchase_totals, rate_table_ascending_without_empty_rates) {
  const std::vector<line> lines = {amount("1", "100", "18", "18"), amount("1", "50", "5", "2.5"),
                                   amount("2", "30", "18", "5.4"), amount("1", "0", "12", "0"),
                                   amount("0", "70", "28", "19.6")};
  // The two 18 % lines merge into 130 with 23.4 of tax. The 12 % rate drops out for its zero
  // amount and the 28 % rate for its zero quantity, although that line has an amount of 70.
  const std::vector<rate_row> want = {{d("50"), 5, d("2.5"), ""}, {d("130"), 18, d("23.4"), ""}};
  EXPECT_EQ(rate_table(lines), want);
}

TEST(purchase_totals, tds_under_194q) {
  struct row {
    const char* what;
    const char* gross;
    bool adding, party;
    const char *stored_amt, *amt, *on;
  };
  // The rate is a percentage: 0.10 on 12345 is 12.345, which becomes 12 rupees. A stored amount
  // other than zero wins over the calculation. The base amount is filled in even where no TDS is
  // worked out, as in the modify row and for the party without TDS.
  const row rows[] = {
      {"600000 at 0.10", "600000", true, true, "0", "600", "600000"},
      {"12345 at 0.10 rounds to rupees", "12345", true, true, "0", "12", "12345"},
      {"a typed amount stands", "600000", true, true, "550", "550", "600000"},
      {"modify keeps the stored figures", "600000", false, true, "0", "0", "600000"},
      {"party without TDS", "600000", true, false, "0", "0", "600000"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    totals_terms t{"PSU"};
    t.adding = r.adding;
    t.party_tds = r.party;
    t.party_tdsper = d("0.10");
    stored_totals s;
    s.tdsamt = d(r.stored_amt);
    totals_fields f = open_totals({amount("1", r.gross, "0", "0")}, s, t);
    EXPECT_EQ(f.tdsamt, d(r.amt));
    EXPECT_EQ(f.tdson, d(r.on));
  }
  totals_fields f = open_totals({amount("1", "1000", "0", "0")}, {}, {"PSU"});
  f.tdsrt = 1;
  // Leaving the rate field fills an amount that is still zero, here 1 % of 1000, even though these
  // terms name no party TDS.
  tds_rate_left(f);
  EXPECT_EQ(f.tdsamt, d("10"));
  f.tdsrt = 2;
  tds_rate_left(f);  // a non-zero amount is never replaced
  EXPECT_EQ(f.tdsamt, d("10"));
}

TEST(purchase_totals, gst_tds_on_metal_scrap) {
  struct row {
    const char* what;
    base::date bill;
    const char *gross, *ro;
    bool party;
    const char* gstin;
    bool open;
    const char *sg, *ig;
  };
  const base::date from(2024, 10, 10);
  // Three conditions must hold together: the party is marked, the bill is dated 10/10/2024 or
  // later, and the net is at least 250000. The leading 09 or 07 of the GSTIN, compared with the
  // company's 09, decides between two halves of 1 % and a single 2 %. The stored 0.40 lifts
  // 249999.59 to 249999.99, one paisa short.
  const row rows[] = {
      {"same state", from, "300000", "0", true, "09AAA", true, "3000", "0"},
      {"other state", from, "300000", "0", true, "07AAA", true, "0", "6000"},
      {"no GSTIN counts as another state", from, "300000", "0", true, "", true, "0", "6000"},
      {"net 250000 qualifies", from, "250000", "0", true, "09AAA", true, "2500", "0"},
      {"bill of 09/10/2024", base::date(2024, 10, 9), "300000", "0", true, "09AAA", false, "0",
       "0"},
      {"net 249999.99", from, "249999.59", "0.40", true, "09AAA", false, "0", "0"},
      {"party without GST-TDS", from, "300000", "0", false, "09AAA", false, "0", "0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    totals_terms t{"PSU"};
    t.bill_date = r.bill;
    t.party_gst_tds = r.party;
    t.party_gst_tds_rt = 2;
    t.party_gstin = r.gstin;
    t.company_gstin = "09BBB";
    stored_totals s;
    s.ro = d(r.ro);
    totals_fields f = open_totals({amount("1", r.gross, "0", "0")}, s, t);
    EXPECT_EQ(f.gst_tds_open, r.open);
    EXPECT_EQ(f.tdssgst, d(r.sg));
    // CGST has no column of its own in the table because it must equal SGST in every row.
    EXPECT_EQ(f.tdscgst, d(r.sg));
    EXPECT_EQ(f.tdsigst, d(r.ig));
    if (r.open) {
      EXPECT_EQ(f.tdsgston, d(r.gross));
      f.tdsgstrt = 1;  // a changed rate recomputes the three GST-TDS amounts
      gst_tds_amounts(f, t);
      // At 1 % a gross of 300000 gives 3000 in total, as 1500 twice or as one IGST amount, so the
      // sum can be checked without knowing the state.
      EXPECT_EQ(f.tdssgst + f.tdscgst + f.tdsigst, round(d(r.gross).div(100, 2), 2));
    }
  }
}

}  // namespace
}  // namespace vemo::gst::purchase
