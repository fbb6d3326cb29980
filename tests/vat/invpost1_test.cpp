// The single-tax VAT bill posting: the voucher's legs as a table of cases, the
// voucher numbers of a day, the rows of a bill (header, lines, stock rows,
// challans, the party) and each refusal, with the books unchanged after one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "vat_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::value;

// A column of each table a bill writes.
const std::vector<std::pair<std::string, std::string>> key_columns = {
    {"billmst", "im_num"}, {"billdata", "id_num"}, {"mr_trn", "mrt_ref"},
    {"vou_trn", "vou_no"}, {"vou_mst", "vm_no"}};

// vou_no|acode|dc|amt|desc|tct of every leg.
std::vector<std::string> legs(table::session& s) { return legs_of(s); }

// Adds up one side of a voucher from its text legs. In "3|0100|D|100|BILL NO. V-131|T" the third
// field is the side and the fourth the amount, so each leg needs at least four fields.
decimal sum_side(const std::vector<std::string>& ls, const char* dc) {
  decimal t;
  for (const auto& l : ls) {
    std::vector<std::string> f;
    size_t a = 0;
    for (size_t b; (b = l.find('|', a)) != std::string::npos; a = b + 1) f.push_back(l.substr(a, b - a));
    // The loop stops at the last separator, so the text after it is added here.
    f.push_back(l.substr(a));
    if (f[2] == dc) t += decimal::parse(f[3]);
  }
  return t;
}

struct invpost1_test : ::testing::Test {
  vat_books books{"vat_invpost1"};
  // Declared after the books it is opened from: members are built in this order and destroyed in
  // reverse, so the session goes before its books.
  std::unique_ptr<table::session> s = books.session();

  // The default line of 100.00 fits a bill with a taxable amount of 100. The bill goes in by
  // reference, since the posting may give it another number, which the caller then sees.
  void post(vat_bill& b, const std::vector<vat_line>& ls = {{"0010", "1", "0", "100.00"}},
            const gst::post_hooks& hooks = {}) {
    table::area& t = vat_lines(*s, ls);
    invpost1(*s, books.ctx, b, &t, hooks);
  }
};

TEST_F(invpost1_test, the_legs_of_a_voucher) {
  // One voucher to check: set changes a plain bill of 100, legs are the expected rows in their
  // order, and printset switches on what the case needs.
  struct leg_case {
    const char* name;
    std::function<void(vat_bill&)> set;
    std::vector<std::string> legs;  // acode|dc|amt|desc
    table::changes printset = {};
  };
  const std::vector<leg_case> cases = {
      {"VAT on 60% of 500.00: the untaxed share on the job-work account",
       [](vat_bill& b) {
         // 60 % of 500 is 300 on the sale account; the other 200 goes to account 0606, and the
         // party still owes the whole 500.
         b.calc.txbamt = d("500"), b.calc.vaton = d("60"), b.calc.netamt = d("500");
       },
       {"0600|C|300|BILL NO. V-1", "0606|C|200|BILL NO. V-1", "0100|D|500|BILL NO. V-1"}},
      {"excise and its cesses come out of the sale",
       [](vat_bill& b) {
         // The taxable amount already includes excise and cesses, so the sale is what remains: 560
         // - 50 - 1 - 0.5 = 508.5.
         b.calc.txbamt = d("560"), b.calc.examt = d("50"), b.calc.eduamt = d("1"),
         b.calc.shamt = d("0.5"), b.calc.netamt = d("560");
       },
       {"0600|C|508.5|BILL NO. V-1", "0603|C|50|BILL NO. V-1", "0604|C|1|BILL NO. V-1",
        "0605|C|0.5|BILL NO. V-1", "0100|D|560|BILL NO. V-1"}},
      {"an additional charge of 50.00 in a taxable 550.00",
       [](vat_bill& b) {
         // The additional charge travels in the excise amount and is booked to the same account,
         // 0603.
         b.calc.txbamt = d("550"), b.calc.examt = d("50"), b.calc.netamt = d("550");
       },
       {"0600|C|500|BILL NO. V-1", "0603|C|50|BILL NO. V-1", "0100|D|550|BILL NO. V-1"}},
      {"VAT, surcharge, postage, SB and Krishi cess, TCS in their order",
       [](vat_bill& b) {
         // The 1.5 and 0.5 are inside the taxable 102 and come out of the sale, leaving 100. Tax,
         // surcharge, postage and TCS are on top: 102 + 5.1 + 0.51 + 10 + 1.18 = 118.79.
         b.calc.txbamt = d("102"), b.calc.sbamt = d("1.5"), b.calc.kramt = d("0.5");
         b.calc.taxamt = d("5.1"), b.calc.schgamt = d("0.51"), b.calc.postamt = d("10");
         b.calc.tcsamt = d("1.18"), b.calc.netamt = d("118.79");
       },
       {"0600|C|100|BILL NO. V-1", "0601|C|5.1|BILL NO. V-1", "0602|C|0.51|BILL NO. V-1",
        "0607|C|10|BILL NO. V-1", "0610|C|1.5|BILL NO. V-1", "0611|C|0.5|BILL NO. V-1",
        "0609|C|1.18|BILL NO. V-1", "0100|D|118.79|BILL NO. V-1"}},
      {"freight of -50.00 is a debit",
       [](vat_bill& b) { b.calc.focamt = d("-50"), b.calc.netamt = d("50"); },
       {"0600|C|100|BILL NO. V-1", "0205|D|50|BILL NO. V-1", "0100|D|50|BILL NO. V-1"}},
      {"a cash memo books the cash account",
       [](vat_bill& b) { b.sale.header["IM_BC"] = value("C"); },
       {"0600|C|100|CM NO. V-1", "0001|D|100|CM NO. V-1"}},
      {"a net of -200.00 credits the party",
       [](vat_bill& b) { b.calc.txbamt = d("-200"), b.calc.netamt = d("-200"); },
       {"0600|D|200|BILL NO. V-1", "0100|C|200|BILL NO. V-1"}},
      {"an export at 74.25 in rupees, no round-off leg for the form's",
       [](vat_bill& b) {
         // 10.00 at 74.25 is 742.50 on both sides. The form's round-off of 0.4 gets no leg, since
         // the rupee amounts already balance.
         b.sale.kind = "E";
         b.sale.header["IM_VR"] = value("E");
         b.sale.header["IM_CURR"] = value("USD");
         b.sale.header["IM_CURRS"] = d("74.25");
         b.calc.txbamt = d("10"), b.calc.netamt = d("10"), b.calc.roff = d("0.4");
       },
       {"0600|C|742.5|BILL NO. E-1 USD 10.00 @ Rs. 74.25",
        "0100|D|742.5|BILL NO. E-1 USD 10.00 @ Rs. 74.25"}},
      {"an export's rupee difference is its round-off",
       [](vat_bill& b) {
         // Each amount is turned into rupees and rounded by itself: 743.2425 gives 743.24, 0.7425
         // gives 0.74 and 743.985 gives 743.99. The credits come to 743.98, so a leg of 0.01 makes
         // the voucher balance.
         b.sale.kind = "E";
         b.sale.header["IM_VR"] = value("E");
         b.sale.header["IM_CURR"] = value("USD");
         b.sale.header["IM_CURRS"] = d("74.25");
         b.calc.txbamt = d("10.01"), b.calc.focamt = d("0.01"), b.calc.netamt = d("10.02");
       },
       {"0600|C|743.24|BILL NO. E-1 USD 10.01 @ Rs. 74.25",
        "0205|C|0.74|BILL NO. E-1 USD 0.01 @ Rs. 74.25",
        "0100|D|743.99|BILL NO. E-1 USD 10.02 @ Rs. 74.25",
        "0206|C|0.01|BILL NO. E-1 USD 0.01 @ Rs. 74.25"}},
      {"wexa: the first line's group after the narration (a party's master has no order)",
       [](vat_bill& b) {
         // The order number PO-7 is set but must not show in the narration. It does for a party
         // whose am_ms is D, as the test of a bill's rows shows.
         b.sale.consignee.corder = "PO-7";
         b.calc.narr = "URGENT";
       },
       {"0600|C|100|BILL NO. V-1", "0100|D|100|BILL NO. V-1 URGENT [ SOAP ]"},
       {{"wexa", value("Y")}}},
      {"claim and rebate of the first discount after the party and round-off",
       [](vat_bill& b) {
         // The 0.4 is 65 - 64.6. Claim and rebate are a debit and a credit of the same 35, so they
         // leave the balance of the voucher and the party's amount alone.
         b.calc.txbamt = d("64.6"), b.calc.disc1amt = d("35"), b.calc.netamt = d("65"),
         b.calc.roff = d("0.4");
       },
       {"0600|C|64.6|BILL NO. V-1", "0100|D|65|BILL NO. V-1", "0206|C|0.4|BILL NO. V-1",
        "0500|D|35|BILL NO. V-1", "0608|C|35|BILL NO. V-1"},
       {{"dis_clm", value("Y")}}},
      {"taxable packing has no leg of its own",
       [](vat_bill& b) {
         // The packing of 20 is part of the taxable 120 and stays in the sale. Plain packing, in
         // the next case, is added on top of 100 and gets its own credit on 0205.
         b.sale.header["IM_SLTYPE"] = value("VP");
         b.calc.txbamt = d("120"), b.calc.packtax = d("20"), b.calc.netamt = d("120");
       },
       {"0600|C|120|BILL NO. V-1", "0100|D|120|BILL NO. V-1"}},
      {"plain packing has",
       [](vat_bill& b) { b.calc.packamt = d("20"), b.calc.netamt = d("120"); },
       {"0600|C|100|BILL NO. V-1", "0205|C|20|BILL NO. V-1", "0100|D|120|BILL NO. V-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case posts into new books, so its bill is the only one and the legs read back are all
    // its own.
    vat_books b{"vat_legs"};
    auto ss = b.session();
    // Both settings are switched off first, so a case gets the extra texts and legs only by asking
    // for them.
    b.set_printset(*ss, {{"wexa", value("N")}, {"dis_clm", value("N")}});
    if (!c.printset.empty()) b.set_printset(*ss, c.printset);
    vat_bill bill = vat_sale("V", 1, "100", "100");
    c.set(bill);
    // The same two lines serve every case, even one with a taxable amount of 500: the voucher's
    // amounts come from the calculation, not from the lines. The free piece of 0012 comes first
    // because one case reads the first line's group.
    table::area& t = vat_lines(*ss, {{"0012", "0", "1", "0"}, {"0020", "1", "0", "100.00"}});
    invpost1(*ss, b.ctx, bill, &t);
    std::vector<std::string> got;
    for (const auto& l : legs(*ss)) {
      const auto second = l.find('|');
      const auto last = l.rfind('|');
      // Cuts off the voucher number in front and the flag at the end: "1|0600|C|100|BILL NO.
      // V-1|T" becomes "0600|C|100|BILL NO. V-1". The variable second marks the first separator,
      // after which the second field begins.
      got.push_back(l.substr(second + 1, last - second - 1));
      // The flag cut off above is C for a cash memo and T for the other bills.
      EXPECT_EQ(l.substr(last + 1), bill.sale.header["IM_BC"].text() == "C" ? "C" : "T");
    }
    EXPECT_EQ(got, c.legs);
    // The listed legs could themselves be wrong, so debit and credit are also added up and
    // compared.
    EXPECT_EQ(sum_side(legs(*ss), "D"), sum_side(legs(*ss), "C"));
  }
}

TEST_F(invpost1_test, voucher_numbers_of_a_day_and_the_modifies_of_5_and_3) {
  for (int n = 1; n <= 5; ++n) {
    vat_bill b = vat_sale("V", n, "100", "100");
    post(b);
  }
  auto numbers = [&] { return rows_of(*s, "vou_mst", {"vm_date", "vm_no"}); };
  EXPECT_EQ(numbers().back(), "20240610|5");
  vat_bill six = vat_sale("V", 6, "100", "100");
  post(six);
  EXPECT_EQ(numbers().back(), "20240610|6");

  // Bill 6 goes: the modify of bill 5 (voucher 5) keeps 5, that of bill 3 takes 6.
  vat_bill del = six;
  del.sale.addmod = 3;
  invpost1(*s, books.ctx, del, nullptr);
  // The results fit a number of highest plus one, reckoned with the bill's own voucher out.
  // Without voucher 5 the highest is 4, so bill 5 gets 5 again; without voucher 3 the highest is
  // still 5, so bill 3 gets 6.
  for (int n : {5, 3}) {
    vat_bill m = vat_sale("V", n, "100", "100");
    m.sale.addmod = 2;
    s->select("billmst");
    post(m);
  }
  const auto legs5 = rows_of(*s, "vou_trn", {"vou_bno", "vou_no"});
  // The pairs are bill number and voucher number. They are searched for rather than taken by
  // position, since a modify may put rows elsewhere in the table.
  EXPECT_NE(std::find(legs5.begin(), legs5.end(), "5|5"), legs5.end());
  EXPECT_NE(std::find(legs5.begin(), legs5.end(), "3|6"), legs5.end());

  // A date-only modify: same bill, a voucher numbered within the new date.
  vat_bill moved = vat_sale("V", 3, "100", "100");
  moved.sale.addmod = 2;
  moved.sale.header["IM_DATE"] = value(date(2024, 6, 11));
  post(moved);
  const auto heads = rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  // The 11th has no voucher yet, so counting starts at 1 there, whatever the 10th has reached.
  EXPECT_EQ(heads.back(), "20240611|1");
  // Six bills were posted and one deleted; the modifies replaced rows and added none.
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num"}).size(), 5u);
  const auto bills = rows_of(*s, "billmst", {"im_num", "im_date"});
  EXPECT_NE(std::find(bills.begin(), bills.end(), "3|20240611"), bills.end());
}

TEST_F(invpost1_test, a_taken_number_becomes_the_highest_plus_one) {
  // The gap between 125 and 130 matters: the next free number after 125 would be 126, but the
  // expected one is 131.
  for (int n : {125, 130}) {
    vat_bill b = vat_sale("V", n, "100", "100");
    post(b);
  }
  vat_bill b = vat_sale("V", 125, "100", "100");
  post(b);
  // The new number is written back into the caller's bill, so whoever shows or prints it
  // afterwards has the stored one.
  EXPECT_EQ(b.sale.header["IM_NUM"].number(), decimal(131));
  EXPECT_EQ(s->find("billmst")->number("im_num"), decimal(131));
  const auto l = legs(*s);
  // This is the third voucher of the day, and its text carries 131, not the 125 that was asked
  // for.
  EXPECT_EQ(l.back(), "3|0100|D|100|BILL NO. V-131|T");
}

TEST_F(invpost1_test, series_keep_bills_of_one_number_apart) {
  // With mul_sr on, the series is part of what tells bills apart; the second number 7 keeps its
  // number instead of becoming 8.
  books.set_printset(*s, {{"mul_sr", value("Y")}});
  for (const char* sr : {"A", "B"}) {
    vat_bill b = vat_sale("V", 7, "100", "100");
    b.sale.series = sr;
    post(b);
  }
  EXPECT_EQ(rows_of(*s, "billmst", {"im_sr", "im_num"}),
            (std::vector<std::string>{"A|7", "B|7"}));
  // The delete has to match the series as well as the number. A match on 7 alone could take out
  // the bill of series B.
  vat_bill del = vat_sale("V", 7, "100", "100");
  del.sale.series = "A";
  del.sale.addmod = 3;
  invpost1(*s, books.ctx, del, nullptr);
  EXPECT_EQ(rows_of(*s, "billmst", {"im_sr", "im_num"}), (std::vector<std::string>{"B|7"}));
  // Two legs are left, both of series B, which stands between the kind and the number in the text.
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_sr", "vou_desc"}),
            (std::vector<std::string>{"B|BILL NO. VB-7", "B|BILL NO. VB-7"}));
}

TEST_F(invpost1_test, the_rows_of_a_bill) {
  books.set_printset(*s, {{"chl_pick", value("Y")}});
  books.rows(*s, "chlmst", {{{"im_num", value(14)}}, {{"im_num", value(15)}}});
  vat_bill b = vat_sale("V", 1, "150", "150");
  b.calc.tpt = "EXPRESS";
  b.calc.bookto = "JAIPUR";
  // Hundi number and bank are filled in although the answer is N. The stored bill must show 0 and
  // an empty bank, with D I R E C T in im_thru.
  b.calc.hndyn = "N";
  b.calc.hndnum = d("4");
  b.calc.bank1 = "SBI";
  // The third line has no quantity and no free pieces, so it must leave neither a bill line nor a
  // stock row.
  table::area& t = vat_lines(*s, {{"0010", "10", "0", "100.00"},
                                  {"0011", "0", "5", "0"},
                                  {"0011", "0", "0", "0"},
                                  {"0020", "5", "0", "50.00"}});
  t.go(1), t.replace("id_chlno", value(14));
  t.go(4), t.replace("id_chlno", value(15));
  int sms = 0;
  std::vector<gst::sale_mail> mails;
  books.set_printset(*s, {{"auto_mail", value("Y")}});
  books.ctx.company.org_ph3 = "office@example.com";
  // The hooks record what the posting would send: each mail is kept for comparison and each SMS is
  // counted.
  invpost1(*s, books.ctx, b, &t,
           {[&](const gst::sale_mail& m) { mails.push_back(m); }, [&] { ++sms; }});
  s->close_all();

  EXPECT_EQ(rows_of(*s, "billmst", {"im_num", "im_net_amt", "im_tpt", "im_dspatch", "im_desti",
                                     "im_hndyn", "im_hundi", "im_bank1", "im_thru", "c_name",
                                     "c_order", "im_ok"}),
            (std::vector<std::string>{"1|150|EXPRESS|JAIPUR|JAIPUR|N|0||D I R E C T|M/S ABC "
                                      "TRADERS||Y"}));
  // Three rows for four lines: the empty one is gone, and the line of free pieces stays with
  // quantity 0.
  EXPECT_EQ(rows_of(*s, "billdata", {"id_vr", "id_num", "id_icode", "id_qty", "id_free"}),
            (std::vector<std::string>{"V|1|0010|10|0", "V|1|0011|0|5", "V|1|0020|5|0"}));
  // Without gluto the free quantity gets a row of its own.
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_num", "mrt_ref", "mrt_icode", "mrt_qty", "mrt_amt",
                                   "mrt_nart"}),
            (std::vector<std::string>{"1|0000000001|0010|10|100|BILL NO. V-1 TO ABC TRADERS",
                                      "1|0000000001|0011|0|0|BILL NO. V-1 TO ABC TRADERS",
                                      "1|0000000001|0011|5|0|BILL NO. V-1 F.O.C. TO ABC TRADERS",
                                      "1|0000000001|0020|5|50|BILL NO. V-1 TO ABC TRADERS"}));
  // Each challan a line was picked from is marked as billed and carries the bill's number and
  // kind.
  EXPECT_EQ(rows_of(*s, "chlmst", {"im_num", "inv_ok", "inv_no", "inv_vr"}),
            (std::vector<std::string>{"14|Y|1|V", "15|Y|1|V"}));
  // The transporter typed on the bill becomes the party's usual one, and the net is added to its
  // balance.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_tran", "am_clbal"})[1], "0100|EXPRESS|150");
  // The 5 free pieces count as sold, although they brought in no money.
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale"})[1], "0011|5");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipient, "office@example.com");
  // The subject pads the bill number with blanks on the left, while the body has it bare; the
  // body's lines end in a carriage return.
  EXPECT_EQ(mails[0].subject, "V-         1 Dated 10/06/2024 Party ABC TRADERS");
  EXPECT_EQ(mails[0].body,
            "Bill no. V-1 Date 10/06/2024 Net Bill 150.00\r ITEM 0010 Qty 10.000 Amt 100.00\r"
            " ITEM 0011 Qty 0.000 Amt 0.00\r ITEM 0020 Qty 5.000 Amt 50.00\r");
  EXPECT_EQ(sms, 0);  // autosms is off

  // A modify drops the line of challan 14, takes gluto and a party of kind D.
  books.set_printset(*s, {{"gluto", value("Y")}});
  // The modify hands over the whole bill again, so whatever it doesn't name, such as the
  // transporter, is emptied rather than kept.
  vat_bill m = vat_sale("V", 1, "50", "50");
  m.sale.addmod = 2;
  m.sale.consignee.cname = "SHIP TO";
  m.sale.consignee.corder = "PO-9";
  auto& act = s->use("actmst", "edit_act");
  ASSERT_TRUE(act.locate([](const table::area& a) { return a.text("am_code") == "0100"; }));
  // With D in am_ms the typed consignee and order number are stored on the bill in place of the
  // party's master data.
  act.replace("am_ms", value("D"));
  s->close("edit_act");
  table::area& t2 = vat_lines(*s, {{"0011", "0", "5", "0"}, {"0020", "5", "0", "50.00"}});
  // Only the second line names a challan now, 15, so 14 has to be set free again.
  t2.go(2), t2.replace("id_chlno", value(15));
  invpost1(*s, books.ctx, m, &t2);
  s->close_all();
  EXPECT_EQ(rows_of(*s, "chlmst", {"im_num", "inv_ok", "inv_no"}),
            (std::vector<std::string>{"14||0", "15|Y|1"}));
  // With gluto on, the free pieces stand in mrt_free of the line's own stock row, and the extra
  // F.O.C. row is gone.
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_icode", "mrt_qty", "mrt_free"}),
            (std::vector<std::string>{"0011|0|5", "0020|5|0"}));
  EXPECT_EQ(rows_of(*s, "billmst", {"c_name", "c_order", "im_tpt"}),
            (std::vector<std::string>{"SHIP TO|PO-9|"}));
  // The balance is 50 and not 200: the old 150 is taken back before the new net is added. The
  // party's usual transporter follows the bill and is now empty.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_tran", "am_clbal"})[1], "0100||50");
  // The typed consignee's order number follows the party leg's reference.
  EXPECT_EQ(legs(*s).back(), "1|0100|D|50|BILL NO. V-1 ORDER NO PO-9|T");
  // Item 0010 is no longer on the bill, so its sale from the first posting is undone.
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale"})[0], "0010|0");

  // A delete takes everything out and brings the balances back.
  vat_bill del = m;
  del.sale.addmod = 3;
  // The delete gets no lines, so what it gives back to stock, party and challan must come from the
  // stored rows.
  invpost1(*s, books.ctx, del, nullptr);
  s->close_all();
  for (const auto& [t3, col] : key_columns) EXPECT_TRUE(rows_of(*s, t3, {col}).empty()) << t3;
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal"})[1], "0100|0");
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale"})[1], "0011|0");
  EXPECT_EQ(rows_of(*s, "chlmst", {"im_num", "inv_ok"}),
            (std::vector<std::string>{"14|", "15|"}));
}

// A company that keeps stock: a row for every line, an item shown without stock
// (0012, showstk "N") included, whose closing stock stays 0; one that keeps none:
// no rows.
TEST(invpost1_stock, stock_rows_only_for_a_company_that_keeps_stock) {
  for (const char* keeps : {"Y", "N"}) {
    SCOPED_TRACE(keeps);
    vat_books books(std::string("vat_invpost1_stk") + keeps);
    // Set before the posting, which gets this context; the flag goes into the folder name too, so
    // the two runs don't share books.
    books.ctx.company.org_stk = keeps;
    auto s = books.session();
    vat_bill b = vat_sale("V", 1, "150.00", "150.00");
    invpost1(*s, books.ctx, b,
             &vat_lines(*s, {{"0020", "2", "0", "100.00"}, {"0012", "1", "0", "50.00"}}));
    const auto stock = rows_of(*s, "mr_trn", {"mrt_icode", "mrt_io", "mrt_qty"});
    const std::vector<std::string> rows =
        keeps[0] == 'Y' ? std::vector<std::string>{"0020|O|2", "0012|O|1"} : std::vector<std::string>{};
    EXPECT_EQ(stock, rows);
    // The bill's own lines are stored in both runs; whether the company keeps stock affects the
    // stock rows alone.
    EXPECT_EQ(rows_of(*s, "billdata", {"id_icode", "id_qty"}),
              (std::vector<std::string>{"0020|2", "0012|1"}));
    if (keeps[0] == 'Y') {
      const auto items = rows_of(*s, "items", {"item_code", "item_cls"});
      // Item 0012 has a stock row for 1 piece, yet its closing stock stays 0. Item 0020 goes from
      // 40 to 38 in the same posting.
      EXPECT_NE(std::find(items.begin(), items.end(), "0012|0"), items.end());
      EXPECT_NE(std::find(items.begin(), items.end(), "0020|38"), items.end());
    }
  }
}

TEST_F(invpost1_test, hundi_hidden_goes_direct_through_the_first_bank_line) {
  vat_bill b = vat_sale("V", 1, "100", "100");
  // An empty answer is not the same as N: here the first bank line gets D I R E C T as well, and
  // the second keeps what was typed.
  b.calc.hndyn = "";
  b.calc.bank2 = "KEPT";
  post(b);
  EXPECT_EQ(rows_of(*s, "billmst", {"im_thru", "im_bank1", "im_bank2"}),
            (std::vector<std::string>{"D I R E C T|D I R E C T|KEPT"}));
}

TEST_F(invpost1_test, sms_for_a_new_bill_of_a_party_other_than_0001) {
  // The setup table has to exist with its autosms column before the next step can set it to Y.
  books.settings_table("setup", {{"autosms", 'C', 1}});
  books.set_row(*s, "setup", {{"autosms", value("Y")}});
  int sms = 0;
  gst::post_hooks hooks{{}, [&] { ++sms; }};
  vat_bill b = vat_sale("V", 1, "100", "100");
  post(b, {{"0010", "1", "0", "100.00"}}, hooks);
  EXPECT_EQ(sms, 1);
  vat_bill cash = vat_sale("V", 2, "100", "100", "C");
  // The count stays at 1: a bill of party 0001 sends nothing even though it is new.
  cash.sale.header["IM_CCODE"] = value("0001");
  post(cash, {{"0010", "1", "0", "100.00"}}, hooks);
  EXPECT_EQ(sms, 1);
  // The same bill again as a modify also sends nothing, so correcting a bill doesn't send the
  // party a second message.
  b.sale.addmod = 2;
  s->select("billmst");
  post(b, {{"0010", "1", "0", "100.00"}}, hooks);
  EXPECT_EQ(sms, 1);
}

TEST_F(invpost1_test, refusals_leave_the_books_as_they_were) {
  // One refused posting: set spoils a bill or the user's rights, and message is a part of the text
  // that the failure must contain.
  struct refusal {
    const char* name;
    std::function<void(vat_bill&, runtime::context&)> set;
    const char* message;
  };
  const std::vector<refusal> cases = {
      {"a missing VAT account",
       [](vat_bill& b, runtime::context&) {
         // The net is raised along with the tax, to 105, so the voucher would balance and the
         // missing account is the one reason left to refuse.
         b.sale.header["IM_SLTYPE"] = value("VN");
         b.calc.taxamt = d("5"), b.calc.netamt = d("105");
       },
       "no account is set for the VAT account of the sale type"},
      {"an export with VAT",
       [](vat_bill& b, runtime::context&) {
         b.sale.kind = "E";
         b.sale.header["IM_VR"] = value("E");
         b.sale.header["IM_CURRS"] = d("80");
         b.calc.taxamt = d("5"), b.calc.netamt = d("105");
       },
       "an export bill carries no VAT"},
      {"an export with an untaxed share",
       [](vat_bill& b, runtime::context&) {
         b.sale.kind = "E";
         b.sale.header["IM_VR"] = value("E");
         b.sale.header["IM_CURRS"] = d("80");
         // The tax stays 0 here, so the refusal comes from the untaxed share and not from the rule
         // of the case before.
         b.calc.vaton = d("50");
       },
       "untaxed share"},
      {"net 0", [](vat_bill& b, runtime::context&) { b.calc.netamt = decimal(); },
       zero_net_message},
      {"number 0", [](vat_bill& b, runtime::context&) { b.sale.header["IM_NUM"] = value(0); },
       number_zero_message},
      {"net 0 without the delete right",
       [](vat_bill& b, runtime::context& c) {
         // With the right, a net of 0 gets the message of the earlier case; without it, the
         // missing right is reported instead.
         b.calc.netamt = decimal();
         c.user.org_indel = "N";
       },
       "You Are Not Authorised to Elimiate This Bill"},
      {"a delete without the delete right",
       [](vat_bill& b, runtime::context& c) {
         b.sale.addmod = 3;
         c.user.org_indel = "N";
       },
       "You Are Not Authorised to Elimiate This Bill"},
      {"a hundi number stored meanwhile",
       [](vat_bill& b, runtime::context&) { b.calc.hndyn = "Y", b.calc.hndnum = d("7"); },
       hundi_taken_message},
      {"a voucher that does not balance",
       [](vat_bill& b, runtime::context&) { b.calc.netamt = d("101"); }, "does not balance"},
  };
  // Gives the books something to lose: bill 1 is what the delete case aims at, and its hundi
  // number 7 is the one the hundi case asks for again.
  vat_bill first = vat_sale("V", 1, "100", "100");
  first.calc.hndyn = "Y", first.calc.hndnum = d("7");
  post(first);
  s->close_all();
  // The compared state is one column of each table a bill writes plus all the balances, enough to
  // show a row added or removed or an amount posted.
  auto state = [&] {
    std::vector<std::string> out;
    for (const auto& [t, col] : key_columns)
      for (const auto& r : rows_of(*s, t, {col})) out.push_back(t + r);
    for (const auto& r : rows_of(*s, "actmst", {"am_code", "am_clbal"})) out.push_back(r);
    return out;
  };
  const auto before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vat_bill b = vat_sale("V", 2, "100", "100");
    // Each case changes a copy of the context, so a right taken away in one is there again in the
    // next.
    runtime::context ctx = books.ctx;
    c.set(b, ctx);
    // The delete must aim at stored bill 1; the message would otherwise have to be about a missing
    // bill 2.
    if (b.sale.addmod == 3) b.sale.header["IM_NUM"] = value(1);
    table::area& t = vat_lines(*s, {{"0010", "1", "0", "100.00"}});
    try {
      invpost1(*s, ctx, b, &t);
      // Reached only if the posting did not throw, that is, if a bill that should be refused was
      // saved.
      ADD_FAILURE() << "saved";
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Closes whatever the broken-off posting left open, so the state is read from freshly opened
    // tables and the next case starts clean.
    s->close_all();
    EXPECT_EQ(state(), before);
  }
}

}  // namespace
}  // namespace vemo::vat
