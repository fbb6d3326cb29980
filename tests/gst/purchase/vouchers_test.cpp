// The vouchers of a GST purchase, leg by leg, and the refusals before any write.
#include "gst/purchase/vouchers.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace vemo::gst::purchase {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

// Category, SGST %, IGST %, then accounts named after the category.
setup_row srow(const char* cat, const char* sg, const char* ig) {
  const std::string c = cat, r = std::string(sg) + "/" + ig;
  // An expected leg can be read back to its row: GTR at 9 and 0 yields the accounts PGTR, S9/0,
  // C9/0, I9/0 and, for cess, AGTR.
  return {c, d(sg), d(ig), "P" + c, "S" + r, "C" + r, "I" + r, "A" + c, ""};
}

// The gaps matter as much as the rows. The refusal test relies on there being no 12 % row and no
// SFN row, so adding either would make its case pass the posting. GTU needs both kinds of rows
// because PSU and PCU purchases share it.
const std::vector<setup_row> setup = {
    srow("GTR", "9", "0"),  srow("GTR", "2.5", "0"), srow("GFR", "0", "0"),
    srow("GTU", "9", "0"),  srow("GTU", "2.5", "0"), srow("GTC", "0", "18"),
    srow("PIM", "0", "18"), srow("PCS", "9", "0"),   srow("GTU", "0", "18"),
};

// Each account has a code of its own, so a leg that takes the wrong field shows up in the expected
// text. The refusal test blanks single fields in its own copy.
setup_accounts accounts() {
  setup_accounts a;
  a.rebac = "REB";
  a.postac = "POS";
  a.pckac = "PCK";
  a.focac = "FRT";
  a.tcs_ac = "TCS";
  a.roac = "ROF";
  a.comm_ac = "COM";
  a.rev_tax = "REV";
  a.tds_ac = "TDS";
  a.tdssgst = "TSG";
  a.tdscgst = "TCG";
  a.tdsigst = "TIG";
  a.ext_cess = "EXC";
  a.cash = "CASH";
  return a;
}

purchase_doc doc(const char* type) {
  purchase_doc p;
  p.pno = 5;
  // With the bill date equal to the entry date the descriptions leave out the DT. part; a case
  // that wants it sets an earlier pbdt.
  p.date = p.pbdt = base::date(2024, 6, 7);
  p.party = "0100";
  p.party_name = "SUPPLIER CO";
  p.pty = "SUPPLIER CO";
  p.sltype = type;
  p.bno = "77";
  p.narr = "NOTE";
  return p;
}

// The totals for lines at (rate, sale, tax), with the GST split of the type.
totals_fields sums(const purchase_doc& p,
                   std::initializer_list<std::tuple<const char*, const char*, const char*>> rs) {
  std::vector<line> ls;
  for (auto [rate, sale, tax] : rs) {
    line l;
    // The quantity must not be zero, or open_totals would drop the line.
    l.qty = 1;
    l.ptax = d(rate);
    l.amt = d(sale);
    l.ptaxamt = d(tax);
    ls.push_back(l);
  }
  // The purchase type and the reverse charge are read here, so a test has to set them on the
  // document before it calls sums.
  totals_terms t{p.sltype, p.reverse};
  return open_totals(ls, {}, t);
}

// The bars around the description make trailing blanks visible; several legs end in one, such as
// "B.NO. 77 ", and others do not.
std::vector<std::string> text(const planned_voucher& v) {
  std::vector<std::string> out;
  for (const leg& l : v.legs) {
    std::string desc;
    for (const auto& [c, val] : l.cols)
      if (c == "vou_desc") desc = val.text();
    out.push_back(l.dc + " " + l.acode + " " + l.amt.str(2) + " |" + desc + "|");
  }
  return out;
}

// Numbers come back with two decimals and dates as dd/mm/yyyy. A column the leg does not have
// gives the same empty string as a blank one, so an empty result does not tell the two apart.
std::string col(const leg& l, const char* name) {
  for (const auto& [c, v] : l.cols)
    if (c == name) {
      if (v.type() == table::value::kind::number) return v.number().str(2);
      if (v.type() == table::value::kind::date) return v.day().dmy();
      return v.text();
    }
  return "";
}

// Builds the vouchers and runs check on them, so a test that gets a result also knows that check
// raised no refusal. Without posted lines the legs come from the totals alone.
std::vector<planned_voucher> post(const purchase_doc& p, const totals_fields& f,
                                  const std::vector<posted_line>& lines = {}, agent_row ag = {},
                                  bool comm = false) {
  const setup_accounts acc = accounts();
  voucher_inputs in{p, f, lines, setup, acc, ag, comm};
  auto v = purchase_vouchers(in);
  check(in, v);
  return v;
}

TEST(purchase_vouchers, purchase_voucher_legs) {
  struct row {
    const char* what;
    std::function<void(purchase_doc&)> hdr;
    std::function<totals_fields(const purchase_doc&)> tot;
    std::vector<std::string> legs;
  };
  auto plain = [](const purchase_doc& p) { return sums(p, {{"18", "1000", "180"}}); };
  // The first leg credits the supplier, or CASH for a cash memo, with the net amount. The purchase
  // and tax debits of each rate follow, then the charges. For PSR that is 1180.00 against 1000.00
  // + 90.00 + 90.00.
  const row rows[] = {
      {"PSR 18 %",
       [](purchase_doc&) {},
       plain,
       {"C 0100 1180.00 |B.NO. 77 NOTE|", "D PGTR 1000.00 |B.NO. 77  NOTE|",
        "D S9/0 90.00 |B.NO. 77 |", "D C9/0 90.00 |B.NO. 77 |"}},
      {"bill dated before the entry",
       [](purchase_doc& p) { p.pbdt = base::date(2024, 6, 5); },
       plain,
       {"C 0100 1180.00 |B.NO. 77 DT. 05/06/2024 NOTE|",
        "D PGTR 1000.00 |B.NO. 77 DT. 05/06/2024  NOTE|", "D S9/0 90.00 |B.NO. 77 |",
        "D C9/0 90.00 |B.NO. 77 |"}},
      {"cash memo",
       [](purchase_doc& p) { p.bc = "C"; },
       plain,
       {"C CASH 1180.00 |CM NO. 77 NOTE|", "D PGTR 1000.00 |CM NO. 77 ( SUPPLIER CO ) NOTE|",
        "D S9/0 90.00 |CM NO. 77 |", "D C9/0 90.00 |CM NO. 77 |"}},
      {"reverse charge PSU",
       [](purchase_doc& p) {
         // The supplier is owed only the 1000. The tax is credited instead of debited, and REV
         // takes the matching debit, so both sides come to 1180.
         p.sltype = "PSU";
         p.reverse = true;
       },
       plain,
       {"C 0100 1000.00 |B.NO. 77 NOTE|", "D PGTU 1000.00 |B.NO. 77  NOTE|",
        "C S9/0 90.00 |B.NO. 77 REVERSE CHARGES|", "C C9/0 90.00 |B.NO. 77 REVERSE CHARGES|",
        "D REV 180.00 |B.NO. 77|"}},
      {"reverse charge with two rates",
       [](purchase_doc& p) {
         p.sltype = "PSU";
         p.reverse = true;
       },
       [](const purchase_doc& p) {
         // The tax legs stay separate by rate, but REV gets a single debit after the last of them:
         // 5 + 180 = 185.
         return sums(p, {{"5", "100", "5"}, {"18", "1000", "180"}});
       },
       {"C 0100 1100.00 |B.NO. 77 NOTE|", "D PGTU 100.00 |B.NO. 77  NOTE|",
        "C S2.5/0 2.50 |B.NO. 77 REVERSE CHARGES|", "C C2.5/0 2.50 |B.NO. 77 REVERSE CHARGES|",
        "D PGTU 1000.00 |B.NO. 77  NOTE|", "C S9/0 90.00 |B.NO. 77 REVERSE CHARGES|",
        "C C9/0 90.00 |B.NO. 77 REVERSE CHARGES|", "D REV 185.00 |B.NO. 77|"}},
      {"reverse charge with extra cess",
       [](purchase_doc& p) {
         p.sltype = "PCU";
         p.reverse = true;
       },
       [](const purchase_doc& p) {
         totals_fields f = sums(p, {{"18", "1000", "180"}});
         // The cess is owed along with the tax: EXC is credited with 7 and REV debited with 187,
         // while the supplier still gets 1000.
         f.extcess = 7;
         charges_changed(f, {p.sltype, true});
         return f;
       },
       {"C 0100 1000.00 |B.NO. 77 NOTE|", "D PGTU 1000.00 |B.NO. 77  NOTE|",
        "C I0/18 180.00 |B.NO. 77 REVERSE CHARGES|", "C EXC 7.00 |B.NO. 77 REVERSE CHARGES|",
        "D REV 187.00 |B.NO. 77|"}},
      {"import",
       [](purchase_doc& p) { p.sltype = "PIM"; },
       [](const purchase_doc& p) {
         // An import sets no reverse flag, yet the supplier's credit leaves out the tax. REV
         // stands on the credit side here and I0/18 on the debit side, the opposite of a reverse
         // charge.
         return sums(p, {{"18", "10000", "1800"}});
       },
       {"C 0100 10000.00 |B.NO. 77 NOTE|", "C REV 1800.00 |B.NO. 77 NOTE|",
        "D PPIM 10000.00 |B.NO. 77  NOTE|", "D I0/18 1800.00 |B.NO. 77 |"}},
      {"discount, negative freight, postage, TCS, round-off",
       [](purchase_doc&) {},
       [](const purchase_doc& p) {
         // The net is 1180 - 10 - 50 + 5.30 + 1 = 1126.30, rounded to 1126, and the 0.30 taken off
         // is credited to ROF. Negative freight turns into a credit of 50, as legs carry positive
         // amounts and show the sign by their side. Both sides total 1186.30.
         totals_fields f = sums(p, {{"18", "1000", "180"}});
         f.dis2amt = 10;
         f.focamt = -50;
         f.postamt = d("5.30");
         f.tcsamt = 1;
         charges_changed(f, {p.sltype});
         return f;
       },
       {"C 0100 1126.00 |B.NO. 77 NOTE|", "D PGTR 1000.00 |B.NO. 77  NOTE|",
        "D S9/0 90.00 |B.NO. 77 |", "D C9/0 90.00 |B.NO. 77 |", "C REB 10.00 |B.NO. 77|",
        "D POS 5.30 |B.NO. 77|", "D TCS 1.00 |B.NO. 77|", "C FRT 50.00 |B.NO. 77|",
        "C ROF 0.30 |B.NO. 77|"}},
      {"negative discount is a debit",
       [](purchase_doc&) {},
       [](const purchase_doc& p) {
         totals_fields f = sums(p, {{"18", "1000", "180"}});
         f.dis2amt = -10;
         charges_changed(f, {p.sltype});
         return f;
       },
       {"C 0100 1190.00 |B.NO. 77 NOTE|", "D PGTR 1000.00 |B.NO. 77  NOTE|",
        "D S9/0 90.00 |B.NO. 77 |", "D C9/0 90.00 |B.NO. 77 |", "D REB 10.00 |B.NO. 77|"}},
      {"packing with GST on PSR",
       [](purchase_doc&) {},
       [](const purchase_doc& p) {
         // The GST on packing gets legs of its own, 9.00 and 9.00, and is not merged into the
         // 90.00 legs although the accounts are the same. The supplier's credit is 1180 + 100 + 18
         // = 1298.
         totals_fields f = sums(p, {{"18", "1000", "180"}});
         f.packamt = 100;
         f.packrt = 18;
         f.packgst = 18;
         charges_changed(f, {p.sltype});
         return f;
       },
       {"C 0100 1298.00 |B.NO. 77 NOTE|", "D PGTR 1000.00 |B.NO. 77  NOTE|",
        "D S9/0 90.00 |B.NO. 77 |", "D C9/0 90.00 |B.NO. 77 |", "D PCK 100.00 |B.NO. 77|",
        "D S9/0 9.00 |B.NO. 77 |", "D C9/0 9.00 |B.NO. 77 |"}},
      {"packing with GST on PCR",
       [](purchase_doc& p) { p.sltype = "PCR"; },
       [](const purchase_doc& p) {
         // The same figures under PCR put the whole 18 of packing GST in one leg on I0/18.
         totals_fields f = sums(p, {{"18", "1000", "180"}});
         f.packamt = 100;
         f.packrt = 18;
         f.packgst = 18;
         charges_changed(f, {p.sltype});
         return f;
       },
       {"C 0100 1298.00 |B.NO. 77 NOTE|", "D PGTC 1000.00 |B.NO. 77  NOTE|",
        "D I0/18 180.00 |B.NO. 77 |", "D PCK 100.00 |B.NO. 77|", "D I0/18 18.00 |B.NO. 77 |"}},
      {"packing GST on capital goods posts as within the state",
       [](purchase_doc& p) { p.sltype = "PCS"; },
       [](const purchase_doc& p) {
         // PCS begins like PCR, but its packing GST must be split over S9/0 and C9/0. Its only row
         // in setup is the 9/0 one, so looking for an 18 % IGST row would find nothing.
         totals_fields f = sums(p, {{"18", "1000", "180"}});
         f.packamt = 100;
         f.packrt = 18;
         f.packgst = 18;
         charges_changed(f, {p.sltype});
         return f;
       },
       {"C 0100 1298.00 |B.NO. 77 NOTE|", "D PPCS 1000.00 |B.NO. 77  NOTE|",
        "D S9/0 90.00 |B.NO. 77 |", "D C9/0 90.00 |B.NO. 77 |", "D PCK 100.00 |B.NO. 77|",
        "D S9/0 9.00 |B.NO. 77 |", "D C9/0 9.00 |B.NO. 77 |"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    purchase_doc p = doc("PSR");
    // The header change comes first because the totals depend on the purchase type and the reverse
    // flag it may set.
    r.hdr(p);
    const auto v = post(p, r.tot(p));
    // None of these cases has commission, TDS, GST-TDS or ineligible credit, so the purchase
    // voucher stands alone. The assert also guards the v[0] below.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(text(v[0]), r.legs);
  }
}

TEST(purchase_vouchers, leg_marks) {
  purchase_doc p = doc("PSU");
  p.reverse = true;
  p.revno = "R-3";
  p.tpt = "ROADWAYS";
  p.itcdt = base::date(2024, 7, 1);
  totals_fields f = sums(p, {{"18", "1000", "180"}});
  f.packamt = 10;
  f.focamt = 20;
  f.gstrt = 5;
  f.gstamt = 1;
  charges_changed(f, {p.sltype, true});
  const auto v = post(p, f);
  // The legs are checked by position: 0 is the supplier, 1 the purchase, 2 and 3 the two taxes, 4
  // REV, 5 packing and 6 freight. A charge added to or removed from this test shifts the later
  // numbers.
  const std::vector<leg>& l = v[0].legs;
  EXPECT_EQ(col(l[0], "vou_tct"), "T");
  EXPECT_EQ(col(l[0], "vou_supp"), "0100");
  EXPECT_EQ(col(l[0], "vou_tpt"), "ROADWAYS");
  EXPECT_EQ(col(l[0], "vou_itcdt"), "01/07/2024");
  EXPECT_EQ(col(l[1], "vou_rvtype"), "RV");
  EXPECT_EQ(col(l[1], "vou_revno"), "R-3");
  // The reverse mark belongs on the purchase leg and must not appear on the supplier's.
  EXPECT_EQ(col(l[0], "vou_rvtype"), "");
  EXPECT_EQ(col(l[5], "vou_lc"), "C");  // packing of a PSU purchase
  // The freight leg carries its own GST rate and amount, 5 % of 20 being 1.
  EXPECT_EQ(col(l[6], "vou_gstrt"), "5.00");
  EXPECT_EQ(col(l[6], "vou_gstamt"), "1.00");
}

TEST(purchase_vouchers, posting_accounts_per_line) {
  purchase_doc p = doc("PCR");
  // With this flag the purchase is split by each line's own account instead of going to PGTC. The
  // two A001 lines merge although B002 stands between them: 100 + 10 = 110, with 18 + 1.8 = 19.80
  // of tax.
  p.oth_col = true;
  auto pl = [](const char* acct, const char* amt, const char* tax) {
    posted_line x;
    x.l.qty = 1;
    x.l.ptax = 18;
    x.l.amt = d(amt);
    x.l.ptaxamt = d(tax);
    x.pcolcd = acct;
    return x;
  };
  const std::vector<posted_line> lines = {pl("A001", "100", "18"), pl("B002", "50", "9"),
                                          pl("A001", "10", "1.8")};
  // These sums have to match the three lines, 160 and 28.8, or the legs would not balance. The net
  // of 188.80 rounds up to 189, so ROF is debited with 0.20.
  totals_fields f = sums(p, {{"18", "160", "28.8"}});
  const auto v = post(p, f, lines);
  EXPECT_EQ(text(v[0]), (std::vector<std::string>{
                            "C 0100 189.00 |B.NO. 77 NOTE|", "D A001 110.00 |B.NO. 77  NOTE|",
                            "D I0/18 19.80 |B.NO. 77 |", "D B002 50.00 |B.NO. 77  NOTE|",
                            "D I0/18 9.00 |B.NO. 77 |", "D ROF 0.20 |B.NO. 77|"}));
}

TEST(purchase_vouchers, further_vouchers) {
  purchase_doc p = doc("PSR");
  totals_fields f = sums(p, {{"18", "300000", "54000"}});
  // The deductions are set by hand, without charges_changed, because they do not alter the net:
  // they go into vouchers of their own, each balanced by a debit to the supplier.
  f.tdsgston = d("300000");
  f.tdssgst = f.tdscgst = 3000;
  f.tdsamt = 600;
  f.tdsrt = d("0.1");
  f.tdson = 600000;
  f.comm = d("2.50");
  posted_line a;
  a.l.qty = d("12.5");
  a.l.rate = 105;
  a.l.amt = d("1312.5");
  a.iname = "WHEAT ";
  // The copy keeps the amount of 1312.50, so the second commission text repeats it although the
  // quantity is now 2.
  posted_line b = a;
  b.l.qty = 2;
  const auto v = post(p, f, {a, b}, {true, "AGENT A ", "AG01"}, true);
  // The order is fixed: purchase, commission, GST-TDS, TDS. Commission is per unit and per line:
  // 12.5 at 2.50 is 31.25 and 2 at 2.50 is 5.00, each with a debit and a credit leg.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1].what, "commission");
  EXPECT_EQ(
      text(v[1]),
      (std::vector<std::string>{
          "D COM 31.25 |B.NO. 77 AGENT A WHEAT QTY. 12.500 @ 2.50|",
          "C AG01 31.25 |B.NO. 77 SUPPLIER CO (WHEAT QTY. 12.500Rate 105.00 Amt 1312.50) @ 2.50|",
          "D COM 5.00 |B.NO. 77 AGENT A WHEAT QTY. 2.000 @ 2.50|",
          "C AG01 5.00 |B.NO. 77 SUPPLIER CO (WHEAT QTY. 2.000Rate 105.00 Amt 1312.50) @ 2.50|"}));
  EXPECT_EQ(text(v[2]),
            (std::vector<std::string>{
                "C TSG 3000.00 |GST-TDS DED. ON .BILL NO. 77( 300000.00 @ 1% ) OF SUPPLIER CO|",
                "C TCG 3000.00 |GST-TDS DED. ON .BILL NO. 77( 300000.00 @ 1% ) OF SUPPLIER CO|",
                "D 0100 6000.00 |GST-TDS DED. ON .BILL NO. 77( 300000.00 @ 2% )|"}));
  EXPECT_EQ(text(v[3]), (std::vector<std::string>{
                            "C TDS 600.00 |BILL NO. 77 TDS DEDUCTED |",
                            "D 0100 600.00 |BILL NO. 77 TDS DEDUCTED @ 0.10 ON 600000.00|"}));
  // The supplier's leg of the GST-TDS voucher also carries the income-tax TDS of 600, not its own
  // 6000.
  EXPECT_EQ(col(v[2].legs[2], "vou_tdsamt"), "600.00");
  EXPECT_EQ(col(v[3].legs[1], "vou_tdsamt"), "600.00");
  EXPECT_EQ(col(v[3].legs[1], "tdsdedpty"), "0100");
  EXPECT_EQ(col(v[2].legs[0], "vou_scode"), "0100");

  purchase_doc order = p;
  // An order posts nothing, whatever else is set: the ineligible flag and the deductions in f
  // produce no voucher, and check accepts the empty list.
  order.vr = "O";
  order.ineligible = true;
  EXPECT_TRUE(post(order, f).empty());
}

TEST(purchase_vouchers, ineligible_transfer) {
  purchase_doc p = doc("PSR");
  p.ineligible = true;
  totals_fields f = sums(p, {{"5", "100", "5"}, {"18", "1000", "180"}});
  f.agst = 3;
  f.extcess = 2;
  // Brings the 3 and the 2 into the net; otherwise the first voucher would not balance and check
  // would refuse it.
  charges_changed(f, {p.sltype});
  const auto v = post(p, f);
  ASSERT_EQ(v.size(), 2u);
  const std::string as = "|B.NO. 77 AMT TRF. AS INELIGIBLE ITC|";
  // The transfer moves the tax from the credit accounts into the cost of the purchase, rate by
  // rate. The two cesses join the debit of the last rate, 180 + 3 + 2 = 185, and are credited at
  // the end. Both sides come to 190.
  EXPECT_EQ(
      text(v[1]),
      (std::vector<std::string>{
          "D PGTR 5.00 |B.NO. 77 AMT TRF. FROM INELIGIBLE ITC|", "C S2.5/0 2.50 " + as,
          "C C2.5/0 2.50 " + as, "D PGTR 185.00 |B.NO. 77 AMT TRF. FROM INELIGIBLE ITC|",
          "C S9/0 90.00 " + as, "C C9/0 90.00 " + as, "C AGTR 3.00 " + as, "C EXC 2.00 " + as}));
}

TEST(purchase_vouchers, refusals) {
  struct row {
    const char* what;
    // Gets all the inputs by reference, so a case can spoil one thing and leave the rest valid.
    std::function<void(purchase_doc&, totals_fields&, setup_accounts&, agent_row&)> change;
    const char* message;
  };
  const row rows[] = {
      {"no GST purchase row for 12 %",
       [](purchase_doc& p, totals_fields& f, setup_accounts&, agent_row&) {
         f = sums(p, {{"12", "1000", "120"}});
       },
       no_setup_row},
      {"no SFN row for SCU",
       [](purchase_doc& p, totals_fields& f, setup_accounts&, agent_row&) {
         // SCU looks for its row under the category SFN, and the row is required even when the
         // rate is 0.
         p.sltype = "SCU";
         f = sums(p, {{"0", "100", "0"}});
       },
       no_setup_row},
      {"discount without rebate account",
       [](purchase_doc& p, totals_fields& f, setup_accounts& a, agent_row&) {
         a.rebac = "";
         f.dis2amt = 1;
         // Keeps the voucher in balance, so that the missing account is the reason for the refusal
         // and not the difference of 1.
         charges_changed(f, {p.sltype});
       },
       "pursetup rebac"},
      {"TDS without account",
       [](purchase_doc&, totals_fields& f, setup_accounts& a, agent_row&) {
         a.tds_ac = "";
         f.tdsamt = 5;
       },
       "setup tds_ac"},
      {"GST-TDS without account",
       [](purchase_doc&, totals_fields& f, setup_accounts& a, agent_row&) {
         a.tdsigst = "";
         f.tdsigst = 5;
       },
       "setup2 tdsigst"},
      {"negative TDS",
       [](purchase_doc&, totals_fields& f, setup_accounts&, agent_row&) { f.tdsamt = -5; },
       "TDS amount may not be negative"},
      {"negative GST-TDS",
       [](purchase_doc&, totals_fields& f, setup_accounts&, agent_row&) { f.tdscgst = -5; },
       "TDS-CGST amount may not be negative"},
      {"unbalanced",
       [](purchase_doc&, totals_fields& f, setup_accounts&, agent_row&) {
         // One paisa is enough: the legs debit 1180.00 against a supplier credit of 1180.01.
         f.netamt = d("1180.01");
       },
       "does not balance"},
      {"agent without account",
       [](purchase_doc&, totals_fields& f, setup_accounts&, agent_row& a) {
         f.comm = 1;
         // The agent is present and named but has no account. The commission of 1 is needed too,
         // since without it there would be no leg to post to the agent.
         a = {true, "AGENT", ""};
       },
       agent_without_account},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    purchase_doc p = doc("PSR");
    totals_fields f = sums(p, {{"18", "1000", "180"}});
    setup_accounts acc = accounts();
    agent_row ag;
    r.change(p, f, acc, ag);
    posted_line l;
    // Commission is worked out line by line, so the agent case needs a line with a quantity.
    l.l.qty = 1;
    const std::vector<posted_line> lines = {l};
    voucher_inputs in{p, f, lines, setup, acc, ag, true};
    try {
      // The refusal may come from building the vouchers or from check, so both run inside the try.
      // ADD_FAILURE only records the failure and throws nothing, so the handler below does not see
      // it.
      check(in, purchase_vouchers(in));
      ADD_FAILURE() << "not refused";
    } catch (const base::failure& e) {
      // Only a part of the message is compared, which lets the real text carry more detail around
      // it.
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vemo::gst::purchase
