// The quarterly return's computation: the VAT-15 tax calculation, the annexure
// rules, the commodity split check and Get Data over small hand-made books.
#include <gtest/gtest.h>

#include <algorithm>

#include "../returns/return_book.h"
#include "runtime/messages.h"
#include "runtime/scripted_messages.h"
#include "support/files.h"
#include "vat/quarterly/annexures.h"
#include "vat/quarterly/getdata.h"
#include "vat/quarterly/vat15.h"
#include "vat/returns/lock.h"
#include "vat/returns/quarter.h"

namespace vemo::vat::quarterly {
namespace {

using vemo::vat::testing::leg;
using vemo::vat::testing::return_book;
using table::value;
using vat::find_quarter;

// Amounts are written as text and parsed, so a figure such as 0.40 or 12.5 reaches the test as an
// exact decimal and not through a binary double.
decimal d(const char* t) { return decimal::parse(t); }

// The line of form15 whose text begins with `start`, from the `nth` such line.
const form_line* line(const return_record& r, std::string_view start, int nth = 1) {
  for (const form_line& l : r.form15)
    if (l.detail.compare(0, start.size(), start) == 0 && --nth == 0) return &l;
  return nullptr;
}
// A missing line fails here with its text in the message, and the caller then gets -999999, so its
// own comparison fails as well and no null pointer is read.
decimal amount(const return_record& r, std::string_view start, int nth = 1) {
  const form_line* l = line(r, start, nth);
  EXPECT_NE(l, nullptr) << start;
  return l ? l->amt : decimal(-999999);
}

// A return whose net output is `out` (one worksheet rate) and whose net input is
// `in` (the purchases' tax), with CST `cst`.
return_record figures_of(const decimal& out, const decimal& in, const decimal& cst) {
  // The worksheet rows are built backwards from the tax: 10000 of output becomes 200000 taxable at
  // 5 %, and 500 of CST becomes 25000 at 2 %. Rate, taxable value and tax therefore agree with
  // each other in each row.
  return_record r;
  r.vat23ws = {{1, decimal(5), out * decimal(20), out, {}, {}}};
  r.run.input24 = in;
  // With no CST the worksheet stays empty and holds no zero row, which is how a quarter without
  // inter-state sales looks to write_vat15.
  if (!cst.is_zero()) r.cstws = {{1, decimal(2), cst * decimal(50), cst, {}, {}}};
  return r;
}

// Each case goes through figures_of and one quarter row into write_vat15, and the result is read
// back from the text lines of the form. The same "i)  Actual ITC" text occurs three times there,
// so those figures are told apart by their occurrence and depend on the order of the lines.
TEST(vat15_tax, the_payable_its_split_and_the_cst_set_off) {
  struct c {
    const char *out, *in, *cst, *paid1, *paid2, *paid3, *refund;
    const char *diff, *excess, *cst_line, *g, *h1, *j1, *cst_pay, *vat_pay;
    const char* split;  // empty: no split line
  };
  // In the second case 2000 of excess credit meets 500 of CST: the CST is set off in full and 1500
  // is carried on. The third takes a refund of 300 from that, leaving 1200. In the fourth the
  // excess is only 200, so nothing is left over and 300 of the CST stays payable.
  const c cases[] = {
      {"10000", "4000", "0", "1000", "2000", "1500", "0", "1500", "0", "0", "0", "0", "0", "0",
       "1500", "VAT 89%      1323.00  M.C.11%       150.00  Pmidf 20%        27.00"},
      {"0", "2000", "500", "0", "0", "0", "0", "-2000", "2000", "500", "1500", "1500", "1500", "0",
       "0", ""},
      {"0", "2000", "500", "0", "0", "0", "300", "-2000", "2000", "500", "1500", "1500", "1200",
       "0", "0", ""},
      {"0", "200", "500", "0", "0", "0", "0", "-200", "200", "500", "0", "0", "0", "300", "0", ""},
      {"1234.50", "0", "0", "0", "0", "0", "0", "1234.50", "0", "0", "0", "0", "0", "0", "1235",
       "VAT 89%      1089.00  M.C.11%       124.00  Pmidf 20%        22.00"},
      {"1234", "0", "0", "0", "0", "0", "0", "1234", "0", "0", "0", "0", "0", "0", "1234", "*"},
  };
  for (const c& x : cases) {
    SCOPED_TRACE(std::string(x.out) + "/" + x.in + "/" + x.cst + "/" + x.refund);
    return_record r = figures_of(d(x.out), d(x.in), d(x.cst));
    quarter_row q;
    // The three payments sit in slots 0, 2 and 4, and the slots between them keep their default.
    // The first case shows all three deducted: 10000 - 4000 - 1000 - 2000 - 1500 = 1500.
    q.amount[0] = d(x.paid1);
    q.amount[2] = d(x.paid2);
    q.amount[4] = d(x.paid3);
    q.vat_rfund = d(x.refund);
    write_vat15(r, q, {}, false);
    EXPECT_EQ(amount(r, "d) DIFFERENCE"), d(x.diff));
    // This first occurrence is the excess before any CST is set off. It is the difference with its
    // sign turned when that is negative, 2000 for -2000, and zero when tax is payable.
    EXPECT_EQ(amount(r, "i)  Actual ITC", 1), d(x.excess));
    EXPECT_EQ(amount(r, "f) CST Liability"), d(x.cst_line));
    EXPECT_EQ(amount(r, "g) if Excess ITC"), d(x.g));
    EXPECT_EQ(amount(r, "i)  Actual ITC", 2), d(x.h1));
    EXPECT_EQ(amount(r, "i)  Actual ITC", 3), d(x.j1));
    EXPECT_EQ(amount(r, "k)   i) NET tax payable under CST"), d(x.cst_pay));
    // The difference keeps its paise, but the payable is a whole rupee: 1234.50 in the fifth case
    // is paid as 1235.
    EXPECT_EQ(amount(r, "    ii) NET tax payable under VAT"), d(x.vat_pay));
    // The split line exists only when VAT is payable, so its absence is part of the result.
    // Without it the form has 77 lines, with it 78. Its three shares add up to the rounded
    // payable: 1323 + 150 + 27 = 1500, and 1089 + 124 + 22 = 1235.
    const form_line* split = line(r, "VAT 89% ");
    if (std::string_view(x.split).empty()) {
      EXPECT_EQ(split, nullptr);
      EXPECT_EQ(r.form15.size(), 77u);
    } else {
      ASSERT_NE(split, nullptr);
      // A star means that the line must be there but its text is not compared.
      if (std::string_view(x.split) != "*") {
        EXPECT_EQ(split->detail, x.split);
      }
      EXPECT_EQ(split->tag, "HDR");
      EXPECT_EQ(r.form15.size(), 78u);
    }
  }
}

// A single paisa over the rupee is enough to raise the amount, 10.01 to 11, while a whole rupee
// stays as it is. A fraction below one paisa does not count: 0.001 gives 0, not 1.
TEST(vat15_tax, raising_to_the_next_rupee) {
  for (auto [in, out] : {std::pair{"10.00", "10"}, {"10.01", "11"}, {"1234.50", "1235"},
                         {"0", "0"}, {"0.001", "0"}})
    EXPECT_EQ(raised(d(in)), d(out)) << in;
}

// One return_record goes through write_vat15 three times while the inputs change. The line counts
// of 78 and then 80 hold only because each call builds the form anew and does not append to the
// earlier lines.
TEST(vat15_lines, conditional_lines_lubricant_and_the_quarter_row) {
  return_record r = figures_of(decimal(), decimal(), decimal());
  // The reversal comes out at 4 % of the lubricant value: 25000 gives the 1000 expected below. It
  // is worked out only when the last argument of write_vat15 is true and no booked reversal is
  // given.
  r.fig.lubval = decimal(25000);
  quarter_row q;
  q.itc_bf = decimal(100);
  q.pr_itc = decimal(-30);
  q.otx_bf = decimal(7);
  scan_figures sc;
  sc.mfg_vat = decimal(300);
  // The worksheet has no output tax here, so the 0.40 that shows on the net taxable sale line
  // comes from this figure alone. With the 7 brought forward it makes the net output tax of 7.40.
  sc.sale_ro = d("0.40");
  write_vat15(r, q, sc, true);
  // 7.40 out and -1230 in: 1237.40 payable, raised to 1238, with its split line.
  EXPECT_EQ(r.form15.size(), 78u);
  EXPECT_EQ(amount(r, "    ii) NET tax payable under VAT"), decimal(1238));
  // The c1) and f1) lines are left out altogether while their figures are zero, so a lookup gives
  // null and not a line with a zero amount.
  EXPECT_EQ(line(r, "c1)"), nullptr);
  EXPECT_EQ(line(r, "f1)"), nullptr);
  EXPECT_EQ(r.lubricant_message,
            "Input Tax Reverse In Worksheet-1 on Lubricant for Rs       1000.00 At Row no. 100");
  // The text of the line changes along with its amount. LUB.OIL REVERSE is added when a reversal
  // is made, and the last step below expects the plain text again once there is none.
  EXPECT_EQ(line(r, "f) Less: ITC reversal")->detail,
            "f) Less: ITC reversal for the return period LUB.OIL REVERSE");
  EXPECT_EQ(amount(r, "f) Less: ITC reversal"), decimal(1000));
  EXPECT_EQ(amount(r, "a) VAT on net taxable sale"), d("0.40"));
  EXPECT_EQ(amount(r, "d) NET OUTPUT TAX"), d("7.40"));
  EXPECT_EQ(amount(r, "e) Less:  ITC for Manufacturing"), decimal(300));
  // 100 - 300 - 1000 - 30
  EXPECT_EQ(amount(r, "h) NET INPUT TAX CREDIT"), decimal(-1230));
  EXPECT_EQ(r.form15.front().detail, std::string(36, ' ') + "SALE DETAIL");
  EXPECT_EQ(r.form15.front().sr, 1);

  // A booked reversal wins, without a message; the job-work lines come with their figures.
  q.job_rev = decimal(11);
  // The two figures cross over on the form: job_rev1 goes to line c1) and job_rev to line f1). The
  // different amounts 22 and 11 would show a swap at once.
  q.job_rev1 = decimal(22);
  sc.booked_lubrev = decimal(800);
  write_vat15(r, q, sc, true);
  // The message from the first call has to be cleared by the second, since the record is reused. A
  // message left standing would announce 1000 while the form reverses the booked 800.
  EXPECT_TRUE(r.lubricant_message.empty());
  EXPECT_EQ(amount(r, "f) Less: ITC reversal"), decimal(800));
  EXPECT_EQ(amount(r, "c1)"), decimal(22));
  EXPECT_EQ(amount(r, "f1)"), decimal(11));
  // The 78 lines of the first call plus c1) and f1) make 80. The split line is still among them,
  // because the net input stays negative and VAT is still payable.
  EXPECT_EQ(r.form15.size(), 80u);
  // Reversal off: nothing reversed.
  sc.booked_lubrev = decimal();
  // The booked figure is taken away before this call, so a zero reversal here comes from the
  // switch alone. The lubricant value of 25000 is still in the record.
  write_vat15(r, q, sc, false);
  EXPECT_EQ(amount(r, "f) Less: ITC reversal"), decimal());
  EXPECT_EQ(line(r, "f) Less: ITC reversal")->detail, "f) Less: ITC reversal for the return period");
}

// The worksheet is printed by position. With two rates, slot 2 is a blank string of 60 spaces,
// while the rule and the total stand at slots 9 and 10. The total adds the rates column by column:
// 1000 + 200 and 50 + 25.
TEST(vat15_lines, worksheet_texts) {
  std::vector<rate_line> ws = {{1, decimal(5), decimal(1000), decimal(50), decimal(5), {}},
                               {2, d("12.5"), decimal(200), decimal(25), {}, {}}};
  const auto t = worksheet_texts(ws, false);
  EXPECT_EQ(t[0], " 5.00       1000.00         50.00        5.00");
  EXPECT_EQ(t[2], std::string(60, ' '));
  EXPECT_EQ(t[9], std::string(49, '-'));
  EXPECT_EQ(t[10], "TOTAL       1200.00         75.00        5.00");
  EXPECT_EQ(worksheet_texts(ws, true)[1], "12.50        200.00         25.00");
}

// Each line is worth 1000 at 5 % unless a test changes it. A total of 1000 in the annexure tests
// therefore means that exactly one such line was counted there, and 0 that none was, or that a
// sale and a return cancelled out.
party_line sale(const char* hform, const char* vat, const char* pname = "RAM TRADERS",
                const char* vrn = "03123456789") {
  party_line l;
  l.hform = hform;
  l.vatamt = d(vat);
  l.pname = pname;
  l.vrn = vrn;
  l.taxable = decimal(1000);
  l.taxrt = decimal(5);
  l.trd_name = "TRADE";
  l.com_name = "GOODS";
  return l;
}

// Category, printed party details and running totals are settled together but not by one rule. The
// H form line is called a sale to a taxable person and still adds its 1000 to hform23. A retail
// sale without tax becomes a tax free sale and counts in free23.
TEST(annexures, vat23_categories_and_totals) {
  struct c {
    party_line l;
    const char *catg, *vrn, *town, *com;
    int exempt, hform, free;
  };
  // The two retail lines lose their number and goods and get the company's town. The line with
  // 03111111111 also loses its number and gets the town, but keeps its goods and its category, so
  // the two treatments must stay separate.
  const c cases[] = {
      {sale("EXEMPTED", "0"), "Exempted Sale", "03123456789", "", "GOODS", 1000, 0, 0},
      {sale("'H' FORM", "50"), "Sale to Taxable Person", "03123456789", "", "GOODS", 0, 1000, 0},
      {sale("", "0", "RETAIL SALE"), "Tax Free Sale", "", "LUDHIANA", "", 0, 0, 1000},
      {sale("", "50", "RETAIL SALE"), "Retail Sale", "", "LUDHIANA", "", 0, 0, 0},
      {sale("TAX FREE", "0"), "Tax Free Sale", "03123456789", "", "GOODS", 0, 0, 1000},
      {sale("", "50", "X", "03111111111"), "Sale to Taxable Person", "", "LUDHIANA", "GOODS", 0,
       0, 0},
      {sale("JOB WORK", "50"), "Repair/Job Work", "03123456789", "", "GOODS", 0, 0, 0},
  };
  for (const c& x : cases) {
    return_record r;
    r.vat23 = {x.l};
    // The town given here is filled in only on lines whose number is blanked. Registered parties
    // keep the empty town they came with.
    settle_vat23(r, "LUDHIANA", "N");
    const party_line& l = r.vat23[0];
    EXPECT_EQ(l.catg, x.catg) << x.l.hform << x.l.pname;
    EXPECT_EQ(l.vrn, x.vrn) << x.catg;
    EXPECT_EQ(l.ptown, x.town) << x.catg;
    EXPECT_EQ(l.com_name, x.com) << x.catg;
    EXPECT_EQ(r.run.exempt23, decimal(x.exempt)) << x.catg;
    EXPECT_EQ(r.run.hform23, decimal(x.hform)) << x.catg;
    EXPECT_EQ(r.run.free23, decimal(x.free)) << x.catg;
  }
}

// The tax due on 1000 at 5 % is 50. A tax of 45 with 5 of sch_amt reaches it and passes, 44 with 5
// is one short and is marked, and 50 with 5 on top still passes. The last case keeps the sign: -50
// on -1000 is right for a return.
TEST(annexures, the_tax_check) {
  struct c {
    int taxable, vat, schg;
    bool off;
  };
  for (c x : {c{1000, 50, 5, false}, c{1000, 44, 5, true}, c{1000, 45, 5, false},
              c{1000, 56, 0, true}, c{-1000, -50, 0, false}}) {
    party_line l;
    l.taxable = decimal(x.taxable);
    l.taxrt = decimal(5);
    l.vatamt = decimal(x.vat);
    l.sch_amt = decimal(x.schg);
    EXPECT_EQ(tax_off(l), x.off) << x.vat << "+" << x.schg;
  }
}

// Six purchases, each meant for a different rule, are settled in one call. The totals thus show
// what each line adds and also that it does not leak into the totals of the others.
TEST(annexures, vat24_categories_and_totals) {
  return_record r;
  party_line p19 = sale("", "40");
  p19.grp_code = "P19";
  p19.sch_amt = decimal(4);
  party_line h = sale("'H' FORM", "0");
  // The form text HARYANA starts with an H but is not the H form. The line gets no category, and
  // hform24 stays at the 1000 of the real H form line before it.
  party_line letter_h = sale("HARYANA", "0");
  party_line lub = sale("", "0", "RETAIL PURCHASE");
  // The goods name carries more than the oil itself, and the line still counts in lubval. That is
  // the figure from which write_vat15 works out the lubricant reversal.
  lub.com_name = "LUBRICATING OIL 20W";
  lub.ptown = "";
  party_line back = sale("", "-50");
  back.taxable = decimal(-1000);
  party_line noitc = sale("", "0");
  noitc.grp_code = "PNI";
  r.vat24 = {p19, h, letter_h, lub, back, noitc};
  settle_vat24(r, "LUDHIANA");
  EXPECT_EQ(r.vat24[0].catg, "Purchase from Taxable Person");
  EXPECT_EQ(r.fig.out19, decimal(44));
  EXPECT_EQ(r.run.sec19_24, decimal(1000));
  // The input tax is 40 of VAT plus 4 of sch_amt from the P19 line. The -50 of the return is not
  // netted in here, which would give -6. Returned goods show in pret24 instead, as a positive
  // 1000.
  EXPECT_EQ(r.run.input24, decimal(44));
  EXPECT_EQ(r.vat24[1].catg, "Purchase Against H Form");
  EXPECT_EQ(r.vat24[2].catg, "");
  EXPECT_EQ(r.run.hform24, decimal(1000));
  EXPECT_EQ(r.vat24[3].catg, "Retail Purchase(Including purchase from Registered Person)");
  EXPECT_EQ(r.vat24[3].ptown, "LUDHIANA");
  EXPECT_EQ(r.vat24[3].vrn, "");
  EXPECT_EQ(r.fig.lubval, decimal(1000));
  EXPECT_EQ(r.run.retail24, decimal(1000));
  EXPECT_EQ(r.run.rettax24, decimal(50));
  EXPECT_EQ(r.run.pret24, decimal(1000));
  EXPECT_EQ(r.vat24[5].catg, "Purchases not eligible for ITC u/s 13(5)");
  EXPECT_EQ(r.run.noitc24, decimal(1000));
  EXPECT_EQ(r.run.txbpur24, decimal(0));  // 1000 of P19 and -1000 of the return
}

// The state starts as a name that no rule produces. If it is still there after settling, the
// number's first two digits did not lead to a state.
state_line inter(const char* grp, const char* form, const char* tin, int vog) {
  state_line l;
  l.grpcd = grp;
  l.sform = form;
  l.vrn = tin;
  l.vog = decimal(vog);
  l.state = "BUILDER'S";
  l.dgoods = "GOODS";
  return l;
}

// The category follows from the group code and the form, while the state comes from the first two
// digits of the number. A sale and a purchase can differ for the same digits: 37 leaves the sale's
// state alone but gives the purchase Andhra Pradesh.
TEST(annexures, vat18_vat19_and_transit) {
  struct c {
    state_line l;
    bool purchase;
    const char *catg, *state, *vrn;
  };
  // Digits 03 blank both state and number on an ordinary sale or purchase, but the transit sale
  // SEE keeps its number and shows Punjab. A direct export is Outside India whatever its 27 says.
  // A number of 14 digits is cut to its first 11.
  const c cases[] = {
      {inter("SIS", "", "03123456789", 100), false, "Sale without C form", "", ""},
      {inter("SEE", "", "03123456789", 100), false, "Sale in Transit(E-I)", "Punjab",
       "03123456789"},
      {inter("SET", "", "27123456789", 100), false, "Direct Export out of India", "Outside India",
       "27123456789"},
      {inter("SIS", "C", "06123456789123", 100), false, "Sale against C form", "Haryana",
       "06123456789"},
      {inter("SIS", "", "37123456789", 100), false, "Sale without C form", "BUILDER'S",
       "37123456789"},
      {inter("POT", "", "37123456789", 100), true, "Purchase without C form", "Andhra Pradesh",
       "37123456789"},
      {inter("POT", "H", "03123456789", 100), true, "Purchase against H form", "", ""},
      {inter("PCC", "", "07", 100), true, "Interstate Branch Transfer", "Delhi", "07"},
  };
  for (const c& x : cases) {
    return_record r;
    (x.purchase ? r.vat19 : r.vat18) = {x.l};
    if (x.purchase) settle_vat19(r);
    else settle_vat18(r);
    const state_line& l = (x.purchase ? r.vat19 : r.vat18)[0];
    EXPECT_EQ(l.catg, x.catg);
    EXPECT_EQ(l.state, x.state) << x.catg;
    EXPECT_EQ(l.vrn, x.vrn) << x.catg;
  }
  return_record r;
  // A negative C form sale counts twice: with its sign in vat18c, and as a positive 500 in
  // vat18ret. The branch transfer of 300 goes to vat18btf, and sale18 nets both lines to -200.
  r.vat18 = {inter("SIS", "C", "", -500), inter("SCS", "", "", 300)};
  settle_vat18(r);
  EXPECT_EQ(r.fig.vat18c, decimal(-500));
  EXPECT_EQ(r.fig.vat18ret, decimal(500));
  EXPECT_EQ(r.fig.vat18btf, decimal(300));
  EXPECT_EQ(r.fig.btcomdity, "GOODS");
  EXPECT_EQ(r.sum18[0], "Sale Agt. C-Form          -500.00");
  EXPECT_EQ(r.sum18[1], "");
  EXPECT_EQ(r.run.sale18, decimal(-200));
  r.vat19gds = {inter("PIT", "", "", 10), inter("POT", "C", "", 20)};
  // A wrong serial is set beforehand so that the numbering from 1 is seen to overwrite what the
  // line held.
  r.vat19gds[0].sr = 7;
  settle_transit(r);
  EXPECT_EQ(r.vat19gds[0].sr, 1);
  EXPECT_EQ(r.vat19gds[1].sr, 2);
  EXPECT_EQ(r.fig.vat19impt, decimal(10));
  EXPECT_EQ(r.fig.vat19ct, decimal(20));
  // The window starts on the day after the quarter's given end and runs to the end of that day's
  // month. So 30 June gives the whole of July, while 15 June gives only 16 to 30 June.
  EXPECT_EQ(transit_month(date(2024, 6, 30)).from, date(2024, 7, 1));
  EXPECT_EQ(transit_month(date(2024, 6, 30)).to, date(2024, 7, 31));
  EXPECT_EQ(transit_month(date(2024, 6, 15)).from, date(2024, 6, 16));
  EXPECT_EQ(transit_month(date(2024, 6, 15)).to, date(2024, 6, 30));
}

// A filter is chosen by the key of a value and not by its shown text, because two parties may
// share a name. Filtering also writes to the record: the lines shown are numbered from 1, and
// hidden lines keep their number.
TEST(annexures, the_filter_of_a_page) {
  return_record r;
  auto party = [](const char* code, const char* name, const char* catg, int sr) {
    party_line l;
    l.pcode = code;
    l.pname = name;
    l.catg = catg;
    l.sr = sr;
    return l;
  };
  r.vat23 = {party("0100", "RAM & CO", "Retail Sale", 1), party("0101", "RAM & CO", "Tax Free Sale", 2),
             party("0102", "ABC LTD", "Retail Sale", 3)};
  r.vat18 = {inter("SIS", "", "", 1), inter("SIS", "", "", 2)};
  r.vat18[0].pname = r.vat18[1].pname = "RAM & CO";
  // VAT-23: one name twice, each with the lines of its own code, renumbered.
  const auto v = filter_values(r, filter_list("S23"), filter_field::party);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].shown, "ABC LTD");
  EXPECT_EQ(v[1].shown, "RAM & CO");
  EXPECT_EQ(v[2].shown, "RAM & CO");
  // The second RAM & CO is code 0101, the line at index 1. It is now numbered 1, while the hidden
  // line at index 2 keeps its 3.
  set_filter(r, 0, filter_field::party, v[2].key);
  EXPECT_EQ(shown_lines(r, 0), (std::vector<size_t>{1}));
  EXPECT_EQ(r.vat23[1].sr, 1);
  EXPECT_EQ(r.vat23[2].sr, 3);
  // Removed, the lines keep the serials last given.
  clear_filter(r, 0);
  EXPECT_EQ(shown_lines(r, 0).size(), 3u);
  EXPECT_EQ(r.vat23[1].sr, 1);
  set_filter(r, 0, filter_field::category, "Retail Sale");
  EXPECT_EQ(shown_lines(r, 0), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(r.vat23[2].sr, 2);
  // VAT-18: by name, so both lines stay; party and category only.
  const auto n = filter_values(r, filter_list("S18"), filter_field::party);
  ASSERT_EQ(n.size(), 1u);
  set_filter(r, 2, filter_field::party, n[0].key);
  EXPECT_EQ(shown_lines(r, 2).size(), 2u);
  // A field that the page does not offer gives an empty list and not an error. In the same way an
  // unknown page code gives -1, which must not be used as a page index.
  EXPECT_TRUE(filter_values(r, 2, filter_field::trade).empty());
  EXPECT_TRUE(filter_values(r, 3, filter_field::commodity).empty());
  EXPECT_EQ(filter_list("S99"), -1);
}

// A year of VAT accounts: sales within the state at 5 % (0200, tax 0201), a tax
// free sale (0210), purchases at 5 % (0300, tax 0301), inter-state sales at 2 %
// (0400, tax 0401), the parties 0100 (registered) and 0101 (retail), and a
// commodity split with each sale and purchase voucher.
struct quarter_book : return_book {
  // The flag chooses between two books with the same vouchers. Without the split era the year
  // becomes 2010-2011 and no commodity split is written, so the return has to be worked out from
  // the voucher legs alone. Both books must lead to the same figures.
  explicit quarter_book(const std::string& prefix, bool split_era = true)
      : return_book(prefix) {
    if (!split_era) {
      ctx.year.org_fy = "2010-2011";
      ctx.year.org_fdt = date(2010, 4, 1);
      ctx.year.org_tdt = ctx.year.org_end = date(2011, 3, 31);
    }
    ctx.company.org_distt = "LUDHIANA";
    tables({{"vatsetup", {}},
            {"actmst"},
            {"com_trn", {}, {}, true},
            {"challan"},
            {"setup", {}},
            {"trade"}});
    auto s = session();
    auto vs = [](const char* ac, const char* type, const char* grp, int rate, const char* vat,
                 const char* form = "") {
      return table::changes{{"ac_code", value(ac)},    {"type", value(type)},
                            {"group_code", value(grp)}, {"vat_rate", value(decimal(rate))},
                            {"vat_code", value(vat)},  {"vatgst1", value("V")},
                            {"form", value(form)},     {"vat_cmcd", value("C1")}};
    };
    rows(*s, "vatsetup",
         {vs("0200", "Sale", "STX", 5, "0201"), vs("0210", "Sale", "STF", 0, ""),
          vs("0300", "Purc", "PST", 5, "0301"), vs("0400", "Sale", "SIS", 2, "0401", "C")});
    auto ac = [](const char* code, const char* name, const char* tin, const char* state = "") {
      return table::changes{{"am_code", value(code)},
                            {"am_name", value(name)},
                            {"am_tin", value(tin)},
                            {"am_state", value(state)}};
    };
    rows(*s, "actmst",
         {ac("0100", "RAM TRADERS", "03123456789"), ac("0101", "RETAIL SALE", ""),
          ac("0102", "DELHI CO", "07123456789", "Delhi"), ac("0200", "SALE 5%", ""),
          ac("0201", "VAT 5%", "")});
    rows(*s, "trade", {{{"comm_code", value("C1")}, {"comm_name", value("RICE")},
                        {"trad_name", value("GRAINS")}}});
    rows(*s, "setup", {{{"lub_revse", value("N")}}});
    rows(*s, "challan", {{{"district", value("LDH")}}});
    // The voucher dates use this year, while quarter2 takes its year from the context. The two
    // have to agree, or the requested quarter would contain none of the vouchers.
    const int y = split_era ? 2024 : 2010;
    // Quarter 2: a sale of 1000 + 50 to 0100, a retail sale of 200 + 10, a return of
    // 100 + 5 from 0100, a purchase of 600 + 30, a tax free sale of 300, an
    // inter-state sale of 1000 + 20 to Delhi, and a sale outside the quarter.
    rows(*s, "vou_trn",
         {leg(date(y, 7, 1), "SL", 1, "0100", "D", 1050), leg(date(y, 7, 1), "SL", 1, "0200", "C", 1000),
          leg(date(y, 7, 1), "SL", 1, "0201", "C", 50),
          leg(date(y, 7, 2), "SL", 2, "0101", "D", 210), leg(date(y, 7, 2), "SL", 2, "0200", "C", 200),
          leg(date(y, 7, 2), "SL", 2, "0201", "C", 10),
          leg(date(y, 8, 1), "SR", 3, "0100", "C", 105), leg(date(y, 8, 1), "SR", 3, "0200", "D", 100),
          leg(date(y, 8, 1), "SR", 3, "0201", "D", 5),
          leg(date(y, 8, 2), "PV", 4, "0100", "C", 630), leg(date(y, 8, 2), "PV", 4, "0300", "D", 600),
          leg(date(y, 8, 2), "PV", 4, "0301", "D", 30),
          leg(date(y, 9, 1), "SL", 5, "0100", "D", 300), leg(date(y, 9, 1), "SL", 5, "0210", "C", 300),
          leg(date(y, 9, 2), "SL", 6, "0102", "D", 1020), leg(date(y, 9, 2), "SL", 6, "0400", "C", 1000),
          leg(date(y, 9, 2), "SL", 6, "0401", "C", 20),
          leg(date(y, 10, 5), "SL", 7, "0100", "D", 525), leg(date(y, 10, 5), "SL", 7, "0200", "C", 500),
          leg(date(y, 10, 5), "SL", 7, "0201", "C", 25)});
    if (split_era) {
      auto split = [](date dt, const char* type, int no, const char* tag, const char* party,
                      const char* slcd, int amt, int vat) {
        return table::changes{{"com_vdt", value(dt)},        {"com_type", value(type)},
                              {"com_vno", value(no)},        {"com_sptag", value(tag)},
                              {"com_cmcd", value("C1")},     {"com_cmnm", value("RICE")},
                              {"com_ptycd", value(party)},   {"com_slcd", value(slcd)},
                              {"sale_amt", value(decimal(amt))}, {"vat_amt", value(decimal(vat))}};
      };
      // The amounts of a split are positive even for the sale return. Its SR tag makes it a
      // deduction, and it appears in VAT-23 as -100 and -5.
      rows(*s, "com_trn",
           {split(date(y, 7, 1), "SL", 1, "SL", "0100", "0200", 1000, 50),
            split(date(y, 7, 2), "SL", 2, "SL", "0101", "0200", 200, 10),
            split(date(y, 8, 1), "SR", 3, "SR", "0100", "0200", 100, 5),
            split(date(y, 8, 2), "PV", 4, "PV", "0100", "0300", 600, 30),
            split(date(y, 9, 1), "SL", 5, "SL", "0100", "0210", 300, 0),
            split(date(y, 9, 2), "SL", 6, "SL", "0102", "0400", 1000, 20),
            split(date(y, 10, 5), "SL", 7, "SL", "0100", "0200", 500, 25)});
    }
    // The quarter row brings 10 of credit forward, 4 already paid on VAT and 5 paid on CST. Each
    // is deducted once in the figures that expect_quarter works through.
    rows(*s, "vat15",
         {{{"quarter", value("2")}, {"itc_bf", value(decimal(10))}, {"amount1", value(decimal(4))},
           {"chqrs", value(decimal(5))}}});
  }
  request quarter2() const {
    const int y = ctx.year.org_fdt.year();
    request rq;
    rq.quarter = 2;
    rq.from = date(y, 7, 1);
    rq.to = date(y, 9, 30);
    return rq;
  }
};

TEST(commodity_check, a_split_is_compared_with_the_voucher_in_total) {
  quarter_book b("qtr_split");
  auto s = b.session();
  EXPECT_TRUE(commodity_check(*s, date(2024, 7, 1), date(2024, 9, 30)).empty());
  // Off by a paisa; typed as taxable what is tax (not listed); a split without legs.
  b.rows(*s, "com_trn",
         {{{"com_vdt", value(date(2024, 7, 1))}, {"com_type", value("SL")}, {"com_vno", value(1)},
           {"com_slcd", value("0200")}, {"vat_amt", value(d("0.01"))}},
          {{"com_vdt", value(date(2024, 7, 2))}, {"com_type", value("SL")}, {"com_vno", value(2)},
           {"com_slcd", value("0200")}, {"sale_amt", value(decimal(10))},
           {"vat_amt", value(decimal(-10))}},
          {{"com_vdt", value(date(2024, 7, 3))}, {"com_type", value("JV")}, {"com_vno", value(9)},
           {"sale_amt", value(decimal(7))}},
          {{"com_vdt", value(date(2024, 10, 3))}, {"com_type", value("JV")}, {"com_vno", value(9)},
           {"sale_amt", value(decimal(7))}}});
  // The two splits of JV 9 have the same type and number but different dates. Only the one of 3
  // July lies in the period; it has no legs, so its voucher side is zero and its description
  // empty.
  const auto e = commodity_check(*s, date(2024, 7, 1), date(2024, 9, 30));
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].vno, 1);
  EXPECT_EQ(e[0].vsaleamt, decimal(1000));
  EXPECT_EQ(e[0].vvatamt, decimal(50));
  EXPECT_EQ(e[0].cvatamt, d("50.01"));
  EXPECT_EQ(e[1].vtype, "JV");
  EXPECT_EQ(e[1].vdesc, "");
  EXPECT_EQ(e[1].vsaleamt, decimal());
  EXPECT_EQ(e[1].csaleamt, decimal(7));
}

// Both eras are held to this one set of figures. The party lines are checked first and the form
// lines after them, so a failure shows whether the rows or the calculation on them went wrong.
void expect_quarter(const return_record& r) {
  // VAT-23: 0100 sale 1000 and return -100 (two kinds), retail 200, tax free 300.
  ASSERT_EQ(r.vat23.size(), 4u);
  decimal sales, vat;
  for (const party_line& l : r.vat23) sales += l.taxable, vat += l.vatamt;
  EXPECT_EQ(sales, decimal(1400));
  // The tax is 50 - 5 + 10, with nothing from the tax free sale. That sale is in the 1400 of sales
  // but not in the rate worksheet, which holds 1000 - 100 + 200 = 1100 at the single rate.
  EXPECT_EQ(vat, decimal(55));
  EXPECT_EQ(r.run.sret23, decimal(100));
  EXPECT_EQ(r.run.free23, decimal(300));
  ASSERT_EQ(r.vat23ws.size(), 1u);
  EXPECT_EQ(r.vat23ws[0].taxable, decimal(1100));
  // VAT-24 and VAT-18.
  ASSERT_EQ(r.vat24.size(), 1u);
  EXPECT_EQ(r.vat24[0].vatamt, decimal(30));
  ASSERT_EQ(r.vat18.size(), 1u);
  // The inter-state value includes its tax, 1000 + 20, unlike the taxable values of VAT-23 and
  // VAT-24. This is why the form deducts 1020 from the gross sale.
  EXPECT_EQ(r.vat18[0].vog, decimal(1020));
  EXPECT_EQ(r.vat18[0].state, "Delhi");
  EXPECT_EQ(r.vat18[0].catg, "Sale against C form");
  ASSERT_EQ(r.cstws.size(), 1u);
  EXPECT_EQ(r.fig.ttcst, decimal(20));
  // VAT-15, recomputed from the rows: gross 1020 + 1400 + 100 returned.
  EXPECT_EQ(amount(r, "a) Gross Sale"), decimal(2520));
  EXPECT_EQ(amount(r, "c) Less : Sale return as per VAT-23"), decimal(100));
  EXPECT_EQ(amount(r, "h) Less : Sale out of state"), decimal(1020));
  EXPECT_EQ(amount(r, "a) VAT on net taxable sale"), decimal(55));
  EXPECT_EQ(amount(r, "b) Add:  ITC on purchase"), decimal(30));
  // 55 - (4 + 10 + 30) = 11; CST 20 - 5 paid.
  EXPECT_EQ(amount(r, "d) DIFFERENCE"), decimal(11));
  EXPECT_EQ(amount(r, "k)   i) NET tax payable under CST"), decimal(15));
  EXPECT_EQ(amount(r, "    ii) NET tax payable under VAT"), decimal(11));
}

TEST(get_data, a_quarter_from_the_split_rows_and_from_the_legs) {
  for (bool split_era : {true, false}) {
    SCOPED_TRACE(split_era ? "2024" : "2010");
    quarter_book b(split_era ? "qtr_get" : "qtr_get_old", split_era);
    auto s = b.session();
    std::vector<std::string> shown;
    hooks h;
    // The hook notes the number of errors each time it is called. The list stays empty because a
    // quarter without differences does not call it at all.
    h.split_errors = [&](const std::vector<split_error>& e) { shown.push_back(std::to_string(e.size())); };
    const return_record r = get_data(*s, b.ctx, b.quarter2(), h);
    EXPECT_TRUE(shown.empty());
    expect_quarter(r);
    EXPECT_EQ(b.ctx.vat.cqtr, 2);
    // The stores: the quarter's marks, the stamp, the challan's one row.
    table::area& vat15 = data::open(*s, "vat15");
    ASSERT_TRUE(find_quarter(vat15, 2));
    EXPECT_EQ(vat15.text("adj_ret"), "Y");
    EXPECT_EQ(vat15.text("pay_xls"), "Y");
    table::area& stamp = data::open(*s, "stamp");
    stamp.go_top();
    EXPECT_EQ(stamp.text("vatqtr"), "2");
    table::area& ch = data::open(*s, "challan");
    // The book starts with one challan row, so a count of 1 means that it was filled in place. The
    // district LDH comes from that old row, as the company itself has LUDHIANA.
    EXPECT_EQ(ch.reccount(), 1u);
    ch.go_top();
    EXPECT_EQ(ch.number("net_amt"), decimal(11));
    EXPECT_EQ(ch.number("cst"), decimal(15));
    EXPECT_EQ(ch.day("frm_dt"), b.quarter2().from);
    EXPECT_EQ(ch.text("district"), "LDH");
  }
}

// The legs the bill, purchase and return postings write, without a commodity
// split: a VAT bill of 100 + 5 to 0100, a purchase of 1,000 + 40 and its debit
// note of 200 + 8, a VAT deposit, and a journal with a VAT leg and no sale leg.
void unsplit_vouchers(quarter_book& b, table::session& s) {
  const int y = b.ctx.year.org_fdt.year();
  b.rows(
      s, "vou_trn",
      {leg(date(y, 7, 15), "SL", 8, "0100", "D", 105),
       leg(date(y, 7, 15), "SL", 8, "0200", "C", 100), leg(date(y, 7, 15), "SL", 8, "0201", "C", 5),
       leg(date(y, 8, 10), "PV", 9, "0100", "C", 1040),
       leg(date(y, 8, 10), "PV", 9, "0300", "D", 1000),
       leg(date(y, 8, 10), "PV", 9, "0301", "D", 40),
       leg(date(y, 8, 20), "PR", 10, "0100", "D", 208),
       leg(date(y, 8, 20), "PR", 10, "0300", "C", 200),
       leg(date(y, 8, 20), "PR", 10, "0301", "C", 8),
       leg(date(y, 9, 5), "JV", 11, "0201", "D", 20, "VAT DEP. AUG"),
       leg(date(y, 9, 5), "JV", 11, "0500", "C", 20, "VAT DEP. AUG"),
       leg(date(y, 9, 6), "JV", 12, "0100", "D", 3, "TAX ON OLD BILL"),
       leg(date(y, 9, 6), "JV", 12, "0201", "C", 3, "TAX ON OLD BILL")});
}

// In the 2024 book, split and unsplit vouchers stand side by side. A voucher with a split must be
// counted by it alone and one without by its legs; counting both ways would double the first kind.
TEST(get_data, vouchers_without_a_split_count_by_their_legs) {
  for (bool split_era : {true, false}) {
    SCOPED_TRACE(split_era ? "2024" : "2010");
    quarter_book b(split_era ? "qtr_unsplit" : "qtr_unsplit_old", split_era);
    auto s = b.session();
    unsplit_vouchers(b, *s);
    if (split_era) {
      // A GST sale on a GST row's accounts is not the return's.
      b.rows(*s, "vatsetup",
             {{{"ac_code", value("0220")}, {"type", value("Sale")}, {"group_code", value("STX")},
               {"vat_rate", value(decimal(12))}, {"vat_code", value("0221")},
               {"vatgst1", value("G")}}});
      b.rows(*s, "vou_trn",
             {leg(date(2024, 7, 20), "SL", 15, "0100", "D", 112),
              leg(date(2024, 7, 20), "SL", 15, "0220", "C", 100),
              leg(date(2024, 7, 20), "SL", 15, "0221", "C", 12)});
    }
    const return_record r = get_data(*s, b.ctx, b.quarter2());
    decimal sales, vat;
    for (const party_line& l : r.vat23) sales += l.taxable, vat += l.vatamt;
    // Sales are the 1400 of the book plus the new bill of 100. The tax is 55 + 5 + 3, the 3 coming
    // from the journal. The deposit of 20 on the same tax account must stay out, or 43 would
    // remain.
    EXPECT_EQ(sales, decimal(1500));
    EXPECT_EQ(vat, decimal(63));
    decimal bought, input;
    for (const party_line& l : r.vat24) bought += l.taxable, input += l.vatamt;
    // The debit note is deducted: 600 + 1000 - 200 = 1400 of purchases and 30 + 40 - 8 = 62 of
    // tax.
    EXPECT_EQ(bought, decimal(1400));
    EXPECT_EQ(input, decimal(62));
    EXPECT_EQ(amount(r, "a) VAT on net taxable sale"), decimal(63));
    EXPECT_EQ(amount(r, "b) Add:  ITC on purchase"), decimal(62));
    // The journal's VAT leg has no sale leg and no split: it counts by its account,
    // and the check lists it alone.
    ASSERT_EQ(r.split_errors.size(), 1u);
    const split_error& e = r.split_errors[0];
    EXPECT_EQ(e.vtype, "JV");
    EXPECT_EQ(e.vno, 12);
    EXPECT_EQ(e.vvatamt, decimal(3));
    EXPECT_EQ(e.cvatamt, decimal());
    EXPECT_EQ(e.vdesc, "TAX ON OLD BILL");
  }
}

// The order matters: the lock is taken first and the two sales are posted after it, inside the
// same quarter. The live return then has 63 + 25 + 10 = 98 of tax, while the one from the lock
// stays at 63.
TEST(get_data, the_return_from_the_lock_reads_the_locked_vouchers_only) {
  quarter_book b("qtr_locked");
  auto s = b.session();
  unsplit_vouchers(b, *s);
  runtime::scripted_messages msg;
  ASSERT_TRUE(lock_return(*s, msg, {date(2024, 7, 1), date(2024, 9, 30)}).locked);
  // Posted after the lock into the quarter: a sale with its split, one without.
  b.rows(*s, "vou_trn",
         {leg(date(2024, 9, 20), "SL", 13, "0100", "D", 525),
          leg(date(2024, 9, 20), "SL", 13, "0200", "C", 500),
          leg(date(2024, 9, 20), "SL", 13, "0201", "C", 25),
          leg(date(2024, 9, 21), "SL", 14, "0100", "D", 210),
          leg(date(2024, 9, 21), "SL", 14, "0200", "C", 200),
          leg(date(2024, 9, 21), "SL", 14, "0201", "C", 10)});
  b.rows(*s, "com_trn",
         {{{"com_vdt", value(date(2024, 9, 20))},
           {"com_type", value("SL")},
           {"com_vno", value(13)},
           {"com_sptag", value("SL")},
           {"com_ptycd", value("0100")},
           {"com_slcd", value("0200")},
           {"com_cmcd", value("C1")},
           {"sale_amt", value(decimal(500))},
           {"vat_amt", value(decimal(25))}}});
  auto output = [](const return_record& r) {
    decimal vat;
    for (const party_line& l : r.vat23) vat += l.vatamt;
    return vat;
  };
  request rq = b.quarter2();
  EXPECT_EQ(output(get_data(*s, b.ctx, rq)), decimal(98));
  rq.from_lock = true;
  const return_record locked = get_data(*s, b.ctx, rq);
  EXPECT_EQ(output(locked), decimal(63));
  EXPECT_EQ(amount(locked, "a) VAT on net taxable sale"), decimal(63));
}

// The challan is first filled with figures of another quarter, and two context variables get
// values to recognise. Anything the view wrote would then differ from what was there before.
TEST(get_data, a_view_writes_no_table_and_no_return_variable) {
  quarter_book b("qtr_view");
  auto s = b.session();
  table::area& ch = data::open(*s, "challan");
  ch.go_top();
  ch.replace({{"net_amt", value(decimal(507))},
              {"p90", value(decimal(500))},
              {"p10", value(decimal(7))},
              {"frm_dt", value(date(2024, 4, 1))}});
  // The tables are closed before both snapshots, so the comparison is between files that no open
  // area is still holding.
  s->close_all();
  const auto before = vemo::testing::files_below(b.year);
  b.ctx.vat.psf = 2;
  b.ctx.vat.retn = "N";
  request rq = b.quarter2();
  rq.quarter = 3;  // a quarter vat15 has no row for
  rq.view = true;
  const return_record r = get_data(*s, b.ctx, rq);
  EXPECT_EQ(r.quarter, 3);
  s->close_all();
  EXPECT_EQ(vemo::testing::files_below(b.year), before);
  EXPECT_EQ(b.ctx.vat.psf, 2);
  EXPECT_EQ(b.ctx.vat.retn, "N");
}

// Only party lines carry a code, so the code separates them from headings, rates and totals in the
// form's text. Leaving out returns must also change the totals: 1200 and 60 are 1000 + 200 and 50
// + 10, where the return would make them 1100 and 55.
TEST(get_data, the_forms_text_with_and_without_goods_returns) {
  quarter_book b("qtr_text");
  auto s = b.session();
  const return_record r = get_data(*s, b.ctx, b.quarter2());
  auto party_lines = [&](bool returns) {
    size_t n = 0;
    for (const text_line& l : form_text(r, 23, returns)) n += !l.code.empty();
    return n;
  };
  // VAT-23: 0100's sale, its return, the retail sale and the tax-free sale.
  EXPECT_EQ(party_lines(true), 4u);
  EXPECT_EQ(party_lines(false), 3u);
  const auto without = form_text(r, 23, false);
  EXPECT_TRUE(std::none_of(without.begin(), without.end(), [](const text_line& l) {
    return l.detail.find("-100.00") != std::string::npos;
  }));
  // The form adds up: the rate line totals the lines shown, numbered on from 1.
  auto at = [](const std::string& t, size_t from, size_t width) {
    const std::string a = base::alltrim(t.size() > from ? t.substr(from, width) : "");
    return a.empty() ? decimal() : d(a.c_str());
  };
  std::vector<std::string> serials, rates;
  for (const text_line& l : without) {
    if (!l.code.empty())
      serials.push_back(base::alltrim(l.detail.substr(0, 5)));
    else if (l.detail.find("RATE") != std::string::npos)
      rates.push_back(at(l.detail, 17, 14).str(2) + "/" + at(l.detail, 31, 14).str(2));
  }
  EXPECT_EQ(serials, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(rates, (std::vector<std::string>{"1200.00/60.00"}));
}

// The 1000 brought forward is more than the output tax, so no VAT is left to pay. The challan then
// shows a payment already made: 70 + 7 = 77 as both net and tax amount, and the 3 of chqrs2 as
// CST.
TEST(get_data, nothing_payable_puts_the_third_payment_on_the_challan) {
  quarter_book b("qtr_nil");
  auto s = b.session();
  b.rows(*s, "vat15", {});
  table::area& vat15 = data::open(*s, "vat15");
  ASSERT_TRUE(find_quarter(vat15, 2));
  vat15.replace({{"itc_bf", value(decimal(1000))}, {"amount5", value(decimal(70))},
                 {"amount6", value(decimal(7))}, {"chqrs2", value(decimal(3))},
                 {"chqrs", value(decimal(20))}});
  const return_record r = get_data(*s, b.ctx, b.quarter2());
  EXPECT_EQ(r.fig.vat_payable, decimal());
  EXPECT_EQ(r.fig.cst_payable, decimal());
  table::area& ch = data::open(*s, "challan");
  ch.go_top();
  EXPECT_EQ(ch.number("net_amt"), decimal(77));
  EXPECT_EQ(ch.number("tax_amt"), decimal(77));
  EXPECT_EQ(ch.number("cst"), decimal(3));
}

// An empty quarter and a quarter of 0 both count as blank. The book's own row for quarter 2 and
// the new one for quarter 3 remain, and a second call finds nothing more to drop.
TEST(get_data, rows_without_a_quarter_are_dropped) {
  quarter_book b("qtr_blank");
  auto s = b.session();
  b.rows(*s, "vat15", {{{"quarter", value("")}}, {{"quarter", value("0")}}, {{"quarter", value("3")}}});
  EXPECT_EQ(drop_blank_quarters(*s), 2u);
  EXPECT_EQ(data::open(*s, "vat15").count_visible(), 2u);
  EXPECT_EQ(drop_blank_quarters(*s), 0u);
}

// With the book's own row there are now three for account 0200, two marked V and one marked G.
// They still give one message, and the name in it comes from the account master.
TEST(get_data, duplicate_accounts_are_reported_once) {
  quarter_book b("qtr_dup");
  auto s = b.session();
  b.rows(*s, "vatsetup", {{{"ac_code", value("0200")}, {"vatgst1", value("G")}},
                          {{"ac_code", value("0200")}, {"vatgst1", value("V")}}});
  const auto m = duplicate_accounts(*s);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "You Have add in Vatsetup More Then one time A/c code 0200 SALE 5%");
}

}  // namespace
}  // namespace vemo::vat::quarterly
