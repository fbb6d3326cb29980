// The sale posting row by row: header, lines, stock rows, legs, further vouchers,
// item totals, challan marks and audit rows, in each save mode.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "post_books.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
using strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each TEST_F, so tests don't share a session or changes to
// ctx. Member order matters: s and ctx are initialised from books, so books must be declared
// before them, and s is destroyed before the books it came from.
struct post_test : ::testing::Test {
  sale_books books{"gst_post"};
  std::unique_ptr<table::session> s = books.session();
  runtime::context& ctx = books.ctx;

  // b is taken by reference because the posting writes back into it: a taken bill number is
  // replaced in its header, and later modifies and renumbers start from copies of that bill. The
  // lines reach gstpost1 through the tmpbill table, not as an argument, so they must be filled in
  // first.
  void post(sale_bill& b, const std::vector<bill_line>& lines) {
    fill_tmpbill(*s, lines);
    gstpost1(*s, ctx, b, s->find("tmpbill"));
  }
  // The strings read voucher number, account, D or C, amount, narration and a last mark, which is
  // C on the cash memo and advance legs below and T on the others.
  strings legs() { return legs_of(*s); }
  strings heads() { return rows_of(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}); }
  strings stock() {
    return rows_of(
        *s, "mr_trn",
        {"mrt_num", "mrt_ref", "mrt_icode", "mrt_qty", "mrt_free", "mrt_amt", "mrt_nart"});
  }
  // The closing figure is the opening stock less what was sold. The tests below expect 100 as the
  // closing figure of 0010 with nothing sold, so ten sold reads 0010|10|90.
  strings items() { return rows_of(*s, "items", {"item_code", "item_sale", "item_cls"}); }
  strings bills() {
    return rows_of(*s, "billmst", {"im_num", "im_date", "im_net_amt", "im_ok", "im_cancel"});
  }
  strings lines() { return rows_of(*s, "billdata", {"id_num", "id_icode", "id_qty", "id_cancel"}); }
  // Finds the account by matching the start of the joined row, which works because am_code is the
  // first column asked for. Debit balances are positive and credit ones negative, and a zero
  // balance has a blank side. An unknown code gives an empty string, so the comparison fails
  // instead of crashing.
  std::string balance(const char* code) {
    for (const auto& r : rows_of(*s, "actmst", {"am_code", "am_clbal", "am_cldc"}))
      if (r.rfind(code, 0) == 0) return r;
    return {};
  }
  // A G12 of 10 RICE at 100.00 with 9 % SGST and CGST.
  sale_bill g12(const char* sltype = "GTX", const char* bc = "B") {
    // The net is the taxable amount plus the tax twice, once for SGST and once for CGST: 100.00 +
    // 9.00 + 9.00 = 118.00. A test that changes one of these must change the net too, or the
    // voucher is refused as unbalanced.
    return sale(sltype, 12, bc, "100.00", "9.00", "118.00");
  }
  const std::vector<bill_line> rice = {{"0010", "10", "0", "100.00", "9", "9.00"}};
};

// Follows one bill through the tables it touches, then posts the same goods as a cash memo to show
// what differs: the debit goes to cash account 0001 instead of party 0100, and the narration
// starts with CM NO.
TEST_F(post_test, a_bill_level_credit_bill_and_its_cash_memo) {
  sale_bill b = g12();
  post(b, rice);
  EXPECT_EQ(legs(), (strings{"1|0200|C|100|BILL NO. G12|T", "1|0201|C|9|BILL NO. G12|T",
                             "1|0202|C|9|BILL NO. G12|T", "1|0100|D|118|BILL NO. G12|T"}));
  EXPECT_EQ(heads(), strings{"20240610|SL|1"});
  EXPECT_EQ(bills(), strings{"12|20240610|118|Y|"});
  EXPECT_EQ(lines(), strings{"12|0010|10|"});
  EXPECT_EQ(stock(), strings{"1|0000000012|0010|10|0|100|BILL NO. G12 TO ABC TRADERS"});
  EXPECT_EQ(items()[0], "0010|10|90");
  EXPECT_EQ(balance("0100"), "0100|118|DR");
  EXPECT_EQ(balance("0200"), "0200|-100|CR");
  EXPECT_EQ(rows_of(*s, "billmst", {"c_name", "im_sr", "im_user"}),
            strings{"M/S ABC TRADERS||TESTER"});
  // Posting also remembers the sale type on the party's account, here GTX. Index 1 is party 0100,
  // the second row of actmst.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_sltype"})[1], "0100|GTX");

  sale_bill c = sale("GTX", 13, "C", "100.00", "9.00", "118.00");
  post(c, rice);
  const strings all = legs();
  // The first four legs belong to bill 12, so the slice starts at the cash memo's own.
  EXPECT_EQ(strings(all.begin() + 4, all.end()),
            (strings{"2|0200|C|100|CM NO. G13|C", "2|0201|C|9|CM NO. G13|C",
                     "2|0202|C|9|CM NO. G13|C", "2|0001|D|118|CM NO. G13|C"}));
  // The cash leg is booked on 0001 but still names the party in vou_scode, so the memo can be
  // traced to its customer.
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_scode"}).back(), "0100");
  EXPECT_EQ(stock().back(), "2|0000000013|0010|10|0|100|CM NO. G13 TO ABC TRADERS");
}

TEST_F(post_test, per_rate_groups_with_and_without_group_sale_accounts) {
  // The first and third lines share a rate but aren't adjacent, and must still become one group:
  // 100 + 100 taxable and 2.50 + 2.50 SGST give the legs 200 and 5. The 9 % line gives 200 and 18,
  // so the net is 400 + 23 + 23 = 446.
  const std::vector<bill_line> two = {{"0010", "1", "0", "100.00", "2.5", "2.50"},
                                      {"0011", "1", "0", "200.00", "9", "18.00"},
                                      {"0010", "1", "0", "100.00", "2.5", "2.50"}};
  sale_bill b = sale("GTR", 1, "B", "400.00", "23.00", "446.00");
  post(b, two);
  EXPECT_EQ(legs(), (strings{"1|0300|C|200|BILL NO. G1|T", "1|0301|C|5|BILL NO. G1|T",
                             "1|0302|C|5|BILL NO. G1|T", "1|0310|C|200|BILL NO. G1|T",
                             "1|0311|C|18|BILL NO. G1|T", "1|0312|C|18|BILL NO. G1|T",
                             "1|0100|D|446|BILL NO. G1|T"}));

  // Two items of different groups at 5 %: each group's sale account, one rate row's taxes.
  books.set_printset(*s, {{"group_post", value("P")}});
  s->close_all();
  sale_bill g = sale("GTR", 2, "B", "200.00", "5.00", "210.00");
  // Both lines have the same rate, so by rate alone they would merge into one 200 leg. With
  // group_post set to P they split by item group into 0400 and 0401, and the taxes are posted per
  // group too, as two pairs of 2.5 on the same accounts 0301 and 0302. The seven legs of the first
  // bill are skipped.
  post(g,
       {{"0010", "1", "0", "100.00", "2.5", "2.50"}, {"0011", "1", "0", "100.00", "2.5", "2.50"}});
  const strings all = legs();
  EXPECT_EQ(strings(all.begin() + 7, all.end()),
            (strings{"2|0400|C|100|BILL NO. G2|T", "2|0301|C|2.5|BILL NO. G2|T",
                     "2|0302|C|2.5|BILL NO. G2|T", "2|0401|C|100|BILL NO. G2|T",
                     "2|0301|C|2.5|BILL NO. G2|T", "2|0302|C|2.5|BILL NO. G2|T",
                     "2|0100|D|210|BILL NO. G2|T"}));
}

TEST_F(post_test, reverse_charge_export_freight_and_printed_number) {
  // Reverse charge: no GST legs, the untaxed category's sale account.
  sale_bill r = sale("RCM", 1, "B", "100.00", "0", "100.00");
  // The line still carries its 2.5 % rate and 2.50 tax, while the bill total has no tax. The two
  // legs of 100 show that the line's tax isn't posted.
  post(r, {{"0010", "1", "0", "100.00", "2.5", "2.50"}});
  EXPECT_EQ(legs(), (strings{"1|0320|C|100|BILL NO. G1|T", "1|0100|D|100|BILL NO. G1|T"}));

  // Export on IGST: the party owes net less IGST, the refund account the IGST.
  sale_bill e = sale("EXP", 2, "B", "100.00", "0", "118.00");
  // The net of 118.00 is 100.00 of goods plus 18.00 IGST. The credits are 100 and 18, the debits
  // 100 to the party and 18 to account 0332, so the voucher balances although the party isn't
  // charged the tax.
  e.totals.igst = d("18.00");
  // This amount appears in the narration of the party's leg, as USD 1.20, while the sale and
  // refund legs show the bill's 100.00 in the same place.
  e.totals.text4 = e.totals.text6 = d("1.20");
  e.header["IM_CURR"] = value("USD");
  e.header["IM_CURRS"] = d("83.33");
  post(e, {{"0010", "1", "0", "100.00", "0", "0", "18", "18.00"}});
  strings all = legs();
  EXPECT_EQ(strings(all.begin() + 2, all.end()),
            (strings{"2|0330|C|100|BILL NO. G2 USD 100.00 @ Rs. 83.33|T",
                     "2|0331|C|18|BILL NO. G2|T", "2|0100|D|100|BILL NO. G2 USD 1.20 @ Rs. 83.33|T",
                     "2|0332|D|18|BILL NO. G2 USD 100.00 @ Rs. 83.33|T"}));
  // Stock is valued in rupees, so the line amount is multiplied by the currency rate: 100.00 x
  // 83.33 = 8333.
  EXPECT_EQ(stock().back(), "2|0000000002|0010|1|0|8333|BILL NO. G2 TO ABC TRADERS");

  // Freight 100 and packing 10 at 18 % with a printed number; the cess, NCCD and
  // packing CGST legs keep the key text, and the NCCD stays out of the sale leg.
  sale_bill f = sale("PFX", 3, "B", "100.00", "9.00", "249.80");
  // The net is built from these parts: 118.00 for the goods and their tax, 100.00 + 18.00 freight,
  // 10.00 + 1.80 packing and 2.00 cess make 249.80. The NCCD of 1.00 isn't added, since it is
  // taken out of the goods amount, leaving 99 on the sale leg.
  f.totals.focamt = d("100.00");
  f.totals.frtrt = d("18");
  f.totals.frtgst = d("18.00");
  f.totals.packamt = d("10.00");
  f.totals.pkrt = d("18");
  f.totals.pkgst = d("1.80");
  f.totals.agst = d("2.00");
  f.totals.nccdamt = d("1.00");
  post(f, rice);
  all = legs();
  // The slice skips two reverse charge legs and four export legs. Freight and packing taxes are
  // halved between SGST and CGST, 18.00 into 9 and 9 and 1.80 into 0.9 and 0.9, and go to the 18 %
  // rate accounts 0311 and 0312, not to those of the goods.
  EXPECT_EQ(strings(all.begin() + 6, all.end()),
            (strings{"3|0200|C|99|BILL NO. INV/3/24|T", "3|0201|C|9|BILL NO. INV/3/24|T",
                     "3|0202|C|9|BILL NO. INV/3/24|T", "3|0204|C|2|BILL NO. G3|T",
                     "3|0207|C|1|BILL NO. G3|T", "3|0205|C|100|BILL NO. INV/3/24|T",
                     "3|0311|C|9|BILL NO. INV/3/24|T", "3|0312|C|9|BILL NO. INV/3/24|T",
                     "3|0205|C|10|BILL NO. INV/3/24|T", "3|0311|C|0.9|BILL NO. INV/3/24|T",
                     "3|0312|C|0.9|BILL NO. G3|T", "3|0100|D|249.8|BILL NO. INV/3/24|T"}));
  EXPECT_EQ(rows_of(*s, "vou_trn", {"bil_prefix"}).back(), "INV/3/24");
  EXPECT_EQ(rows_of(*s, "billmst", {"im_prefix"}).back(), "INV/3/24");
  EXPECT_EQ(stock().back(), "3|0000000003|0010|10|0|100|BILL NO. INV/3/24 TO ABC TRADERS");
}

TEST_F(post_test, free_goods_stock_switch_and_group_tag) {
  // Outside gluto: a free-goods row of its own; the item without stock gets none.
  sale_bill b = g12();
  post(b, {{"0010", "10", "5", "100.00", "9", "9.00"}, {"0012", "1", "0", "0", "0", "0"}});
  EXPECT_EQ(stock(), (strings{"1|0000000012|0010|10|0|100|BILL NO. G12 TO ABC TRADERS",
                              "1|0000000012|0010|5|0|0|BILL NO. G12 F.O.C. TO ABC TRADERS"}));
  // Free goods count as sold: 10 + 5 = 15, leaving 100 - 15 = 85. Item 0012 has no stock row, yet
  // its sale quantity still goes up by 1 while its closing figure stays 0.
  EXPECT_EQ(items(), (strings{"0010|15|85", "0011|0|0", "0012|1|0"}));
  // Tax rides on the main row only; mrt_atype is voucher entry's alone.
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_sgamt", "mrt_atype"}), (strings{"9|", "0|"}));

  // In gluto the free quantity rides on the main row; wexa tags the party's leg.
  books.set_printset(*s, {{"gluto", value("Y")}, {"wexa", value("Y")}});
  s->close_all();
  sale_bill g = sale("GTX", 13, "B", "100.00", "9.00", "118.00");
  post(g, {{"0010", "10", "5", "100.00", "9", "9.00"}});
  EXPECT_EQ(stock().back(), "2|0000000013|0010|10|5|100|BILL NO. G13 TO ABC TRADERS");
  EXPECT_EQ(legs().back(), "2|0100|D|118|BILL NO. G13 [ GRAINS ]|T");
}

TEST_F(post_test, numbers_of_a_taken_bill_and_of_a_modify_to_another_day) {
  sale_bill b10 = sale("GTX", 10, "B", "100.00", "9.00", "118.00");
  post(b10, rice);
  sale_bill b11 = sale("GTX", 11, "B", "100.00", "9.00", "118.00");
  post(b11, rice);
  sale_bill again = sale("GTX", 10, "B", "100.00", "9.00", "118.00");
  post(again, rice);
  // Bill 10 is taken and so is 11, so the posting moves on to 12 and writes that into the caller's
  // header. The unchanged modify further down depends on this, because it copies the bill to find
  // number 12.
  EXPECT_EQ(again.header["IM_NUM"], value(12));
  EXPECT_EQ(heads(), (strings{"20240610|SL|1", "20240610|SL|2", "20240610|SL|3"}));

  // Bill 11 moves to the 11th: its voucher of the 10th goes, the new day's highest + 1.
  sale_bill m = b11;
  m.addmod = 2;
  m.header["IM_DATE"] = value(base::date(2024, 6, 11));
  post(m, rice);
  EXPECT_EQ(heads(), (strings{"20240610|SL|1", "20240610|SL|3", "20240611|SL|1"}));
  // The changed bill comes last, so this expectation follows the order of the rows in the table,
  // not the bill number.
  EXPECT_EQ(bills(), (strings{"10|20240610|118|Y|", "12|20240610|118|Y|", "11|20240611|118|Y|"}));
  EXPECT_EQ(items()[0], "0010|30|70");

  // Unchanged modify of bill 12 on its day: same totals, the number of the day.
  sale_bill u = again;
  u.addmod = 2;
  post(u, rice);
  // A modify takes the old quantities back before adding the new ones. Three bills of 10 give 30
  // sold; posting on top of the old rows would give 40.
  EXPECT_EQ(items()[0], "0010|30|70");
  // Bill 12 gives up voucher 3 first, so the highest number left on the 10th is 1 and the bill
  // gets 2. A voucher number can therefore change even when nothing on the bill does.
  EXPECT_EQ(heads(), (strings{"20240610|SL|1", "20240611|SL|1", "20240610|SL|2"}));
  EXPECT_EQ(legs().size(), 12u);
}

TEST_F(post_test, cancel_delete_and_renumber) {
  books.set_printset(*s, {{"adv_post", value("Y")}, {"chl_pick", value("Y")}});
  books.rows(*s, "chlmst", {{{"im_num", value(7)}}});
  s->close_all();
  sale_bill b = g12();
  b.totals.advrecd = d("50.00");
  // The table is filled here by hand instead of through post(), because the challan number must be
  // put on the line after filling and before posting.
  fill_tmpbill(*s, rice);
  s->find("tmpbill")->replace("id_chlno", value(7));
  gstpost1(*s, ctx, b, s->find("tmpbill"));
  EXPECT_EQ(heads(), (strings{"20240610|SL|1", "20240610|SL|2"}));
  // Posting marks the challan with the bill's number and kind. The mark must follow the bill when
  // it is renumbered and be cleared when it is cancelled, as checked below.
  EXPECT_EQ(rows_of(*s, "chlmst", {"inv_ok", "inv_no", "inv_vr"}), strings{"Y|12|G"});
  const strings adv = {"2|0100|C|50|CASH RECED. AGT. BILL NO. G12|C",
                       "2|0001|D|50|CASH RECED. AGT. BILL NO. G12|C"};
  const strings all = legs();
  EXPECT_EQ(strings(all.begin() + 4, all.end()), adv);

  // Renumber 12 to 15: every row follows.
  sale_bill r = b;
  // The save mode selects the path through the posting: 2 modifies, 3 deletes, 6 gives the bill
  // the number in newnum and 7 cancels.
  r.addmod = 6;
  r.newnum = 15;
  r.header["IM_NET_AMT"] = d("118.00");
  r.header["ADVANCE"] = d("50.00");
  fill_tmpbill(*s, rice);
  s->find("tmpbill")->replace("id_chlno", value(7));
  gstpost1(*s, ctx, r, s->find("tmpbill"));
  EXPECT_EQ(rows_of(*s, "chlmst", {"inv_ok", "inv_no", "inv_vr"}), strings{"Y|15|G"});
  EXPECT_EQ(bills(), strings{"15|20240610|118|Y|"});
  EXPECT_EQ(lines(), strings{"15|0010|10|"});
  EXPECT_EQ(stock(), strings{"1|0000000015|0010|10|0|100|BILL NO. G15 TO ABC TRADERS"});
  EXPECT_EQ(legs()[0], "1|0200|C|100|BILL NO. G15|T");
  // The sale stays at 10 after the renumbering, so the rows were moved and not counted twice.
  EXPECT_EQ(items()[0], "0010|10|90");

  // Cancel keeps the header and its lines, marked; the rest goes.
  sale_bill c;
  c.kind = "G";
  c.addmod = 7;
  c.header = {{"IM_NUM", value(15)},
              {"IM_NET_AMT", d("118.00")},
              {"IM_REASON", value("WRONG PARTY")},
              {"IM_SLTYPE", value("GTX")}};
  gstpost1(*s, ctx, c, s->find("tmpbill"));
  EXPECT_EQ(bills(), strings{"15|20240610|118|Y|Y"});
  EXPECT_EQ(rows_of(*s, "billmst", {"im_reason"}), strings{"WRONG PARTY"});
  EXPECT_EQ(lines(), strings{"15|0010|10|Y"});
  EXPECT_TRUE(stock().empty());
  EXPECT_TRUE(legs().empty());
  EXPECT_TRUE(heads().empty());
  EXPECT_EQ(items()[0], "0010|0|100");
  EXPECT_EQ(balance("0100"), "0100|0|");
  // Clearing the challan leaves a blank mark and number 0, so it no longer points to the cancelled
  // bill.
  EXPECT_EQ(rows_of(*s, "chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
}

TEST_F(post_test, delete_takes_the_advance_voucher_too) {
  books.set_printset(*s, {{"adv_post", value("Y")}});
  s->close_all();
  sale_bill b = g12();
  b.totals.advrecd = d("50.00");
  post(b, rice);
  // Confirms that the sale and the advance each made a voucher; without this, the empty checks
  // after the delete would prove nothing about the second one.
  ASSERT_EQ(heads().size(), 2u);
  sale_bill del;
  del.kind = "G";
  del.addmod = 3;
  del.header = {{"IM_NUM", value(12)}, {"IM_NET_AMT", d("118.00")}};
  gstpost1(*s, ctx, del, s->find("tmpbill"));
  EXPECT_TRUE(bills().empty());
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(legs().empty());
  EXPECT_TRUE(heads().empty());
  EXPECT_EQ(items()[0], "0010|0|100");
  // This is a credit bill, so cash account 0001 was moved by the 50.00 advance and not by the
  // sale. A zero balance here shows that the advance was undone.
  EXPECT_EQ(balance("0001"), "0001|0|");
}

TEST_F(post_test, further_vouchers_take_the_next_numbers) {
  books.set_printset(*s, {{"adv_post", value("Y")},
                          {"dis_clm", value("Y")},
                          {"dutyac", value("0503")},
                          {"dutyrccd", value("0504")}});
  // Four vouchers of the day before: the sale takes 5.
  for (int n = 1; n <= 4; ++n)
    books.rows(*s, "vou_trn",
               {{{"vou_date", value(base::date(2024, 6, 10))},
                 {"vou_type", value("JV")},
                 {"vou_no", value(n)},
                 {"vou_acode", value("0500")},
                 {"vou_dc", value("D")}}});
  s->close_all();
  sale_bill b = sale("PFX", 12, "B", "100.00", "9.00", "118.00");
  b.totals.schac = "0501";
  b.totals.schamt = d("10.00");
  b.totals.advrecd = d("20.00");
  b.totals.upiamt = d("30.00");
  b.totals.upiac = "0502";
  b.totals.upinarr = "GPAY";
  b.totals.dutydraw = d("5.00");
  post(b, rice);
  // The order of the further vouchers is fixed: the schamt amount takes 6, the advance 7, the UPI
  // payment 8 and the duty draw back 9. The JV rows have no heads, so they don't appear here.
  EXPECT_EQ(heads(), (strings{"20240610|SL|5", "20240610|SL|6", "20240610|SL|7", "20240610|SL|8",
                              "20240610|SL|9"}));
  const strings all = legs();
  // Skips the four JV rows and the four sale legs. Of these narrations, the advance uses the
  // printed number INV/12/24 and the others use the key text G12.
  EXPECT_EQ(strings(all.begin() + 8, all.end()),
            (strings{"6|0500|D|10|BILL NO. G12|T", "6|0501|C|10|BILL NO. G12|T",
                     "7|0100|C|20|BILL NO. INV/12/24|C", "7|0001|D|20|BILL NO. INV/12/24|C",
                     "8|0100|C|30|PAYMENT RECED. AGT. BILL NO. G12 GPAY|T",
                     "8|0502|D|30|PAYMENT RECED. AGT. BILL NO. G12 GPAY|T",
                     "9|0503|C|5|DUTY DRAW BACK AGT. BILL NO. G12|T",
                     "9|0504|D|5|DUTY DRAW BACK AGT. BILL NO. G12|T"}));
}

TEST_F(post_test, a_ticket_purchase_is_its_own_voucher_and_goes_with_the_bill) {
  books.set_printset(*s, {{"ticket", value("Y")},
                          {"tkt_pstcd", value("0500")},
                          {"tkt_pctcd", value("0503")},
                          {"pur_comcd", value("0504")}});
  s->close_all();
  sale_bill b = sale("GTX", 12, "B", "100.00", "0", "100.00");
  b.header["PUR_PCODE"] = value("0501");
  // The leading space is deliberate: the number must come out trimmed, as T-77, in the narration
  // and in vou_bno.
  b.header["PUR_BNO"] = value(" T-77");
  b.header["PUR_AMT"] = d("90.00");
  b.header["PUR_NETAMT"] = d("90.00");
  post(b, {{"0010", "1", "0", "100.00", "0", "0"}});
  // The supplier without GSTIN counts as one of another state.
  EXPECT_EQ(legs(), (strings{"1|0200|C|100|BILL NO. G12|T", "1|0100|D|100|BILL NO. G12|T",
                             "2|0503|D|90|BILL NO. T-77|T", "2|0501|C|90|BILL NO. T-77|T"}));
  // The purchase legs carry the sale bill's number in vou_drcrno and the supplier's own in
  // vou_bno, which links the two vouchers.
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_sptag", "vou_drcrno", "vou_scode", "vou_bno"}).back(),
            "PV|G12|0501|T-77");
  EXPECT_EQ(heads(), (strings{"20240610|SL|1", "20240610|SL|2"}));

  // A commission the sale leg takes off leaves the sale voucher short: refused.
  sale_bill c = sale("GTX", 13, "B", "100.00", "0", "100.00");
  // Copying the header brings the purchase fields along, but also number 12, so the number has to
  // be set again afterwards.
  c.header = b.header;
  c.header["IM_NUM"] = value(13);
  c.header["PUR_COMM"] = d("10.00");
  EXPECT_THROW(post(c, {{"0010", "1", "0", "100.00", "0", "0"}}), base::failure);

  sale_bill del;
  del.kind = "G";
  del.addmod = 3;
  del.header = {{"IM_NUM", value(12)}, {"IM_NET_AMT", d("100.00")}};
  gstpost1(*s, ctx, del, s->find("tmpbill"));
  // Bill 12 alone is deleted, so empty tables also show that the refused bill 13 left no rows
  // behind.
  EXPECT_TRUE(legs().empty());
  EXPECT_TRUE(heads().empty());
}

// The times must come back as the same text, day first and with minutes, so they can't pass
// through a date column that would drop the time.
TEST_F(post_test, hotel_mode_stores_the_check_in_and_the_check_out) {
  books.set_printset(*s, {{"hotel", value("Y")}});
  sale_bill b = g12();
  b.header["PREP_TIME"] = value("01/12/2026 10:00");
  b.header["REM_TIME"] = value("03/12/2026 11:30");
  post(b, rice);
  EXPECT_EQ(rows_of(*s, "billmst", {"prep_time", "rem_time"}),
            strings{"01/12/2026 10:00|03/12/2026 11:30"});
}

TEST_F(post_test, typed_consignee_and_party_memory) {
  books.rows(*s, "actmst",
             {{{"am_code", value("0600")}, {"am_name", value("WALK IN")}, {"am_ms", value("D")}}});
  s->close_all();
  sale_bill b = g12();
  b.header["IM_CCODE"] = value("0600");
  b.header["IM_AGCODE"] = value("AG1");
  b.totals.tpt = "ROADWAYS";
  b.consignee.cname = "RAM LAL";
  b.consignee.ctown = "AGRA";
  b.consignee.corder = "PO-9";
  post(b, rice);
  const std::vector<std::string> cols = {"c_name", "c_town", "c_order", "im_tpt"};
  EXPECT_EQ(rows_of(*s, "billmst", cols), strings{"RAM LAL|AGRA|PO-9|ROADWAYS"});
  EXPECT_EQ(legs().back(), "1|0600|D|118|BILL NO. G12 ORDER NO PO-9|T");
  // The account remembers the transporter and the agent, but its sale type stays blank, unlike
  // party 0100 in the first test, which got GTX.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_tran", "am_agcode", "am_sltype"}).back(),
            "0600|ROADWAYS|AG1|");

  // A change of number keeps the stored consignee.
  sale_bill r = b;
  r.addmod = 6;
  r.newnum = 15;
  // Emptying the consignee makes the check meaningful: the name, town and order number can then
  // come from the stored row alone. The transporter is still in the copied totals, so that column
  // doesn't prove the same.
  r.consignee = {};
  post(r, rice);
  EXPECT_EQ(rows_of(*s, "billmst", cols), strings{"RAM LAL|AGRA|PO-9|ROADWAYS"});
}

TEST_F(post_test, audit_rows_of_an_add_and_of_a_changed_party) {
  ctx.company.org_pvt = "Y";
  sale_bill b = g12();
  post(b, rice);
  sale_bill same = b;
  same.addmod = 2;
  post(same, rice);
  sale_bill other = b;
  other.addmod = 2;
  other.header["IM_PTY"] = value("XYZ STORES");
  post(other, rice);
  // Three posts leave two rows, because the modify that changed nothing writes none. An add puts
  // its amount in old_amt and leaves new_amt at 0.
  EXPECT_EQ(rows_of(*s, "audit",
                    {"ent_doc", "ent_typ", "ent_mod", "ent_rem", "old_amt", "new_amt", "user_nm"}),
            (strings{"G12|Sale|ADD|ABC TRADERS|118|0|TESTER",
                     "G12|Sale|EDIT|New Party XYZ STORES|118|118|TESTER"}));
}

TEST_F(post_test, refusals_write_nothing) {
  // One way to spoil a good bill. make changes a fresh G12 and its lines in place, and message is
  // a part of the expected failure text.
  struct refusal {
    const char* what;
    std::function<void(sale_bill&, std::vector<bill_line>&)> make;
    const char* message;  // empty: dropped without a word
  };
  const refusal cases[] = {
      {"free quantity too wide for the line table",
       [](sale_bill&, std::vector<bill_line>& l) { l[0].free = "100.00"; }, "ID_FREE N(5,2)"},
      {"no rate row for 12 %",
       [](sale_bill& b, std::vector<bill_line>& l) {
         // 6 % SGST and 6 % CGST make the 12 % for which the GTR sale type has no rate row.
         b.header["IM_SLTYPE"] = value("GTR");
         l[0].rate = "6";
       },
       "GTR at SGST 6% CGST 6%"},
      {"no freight tax row at 28 %",
       [](sale_bill& b, std::vector<bill_line>&) {
         b.totals.focamt = d("100");
         b.totals.frtrt = d("28");
         b.totals.frtgst = d("28");
         // Kept in step with the freight, 118 + 100 + 28 = 246, so the bill is refused for the
         // missing rate and not for being out of balance.
         b.totals.netamt = d("246.00");
       },
       "rate row at 28% for freight"},
      {"an export line without its rate row",
       [](sale_bill& b, std::vector<bill_line>&) {
         b.header["IM_SLTYPE"] = value("EXP");
         b.totals.sgst = b.totals.cgst = decimal();
         // The round-off and the net agree, 100.00 + 0.40 = 100.40, so the missing rate row is the
         // reason for the refusal.
         b.totals.roff = d("0.40");
         b.totals.netamt = d("100.40");
       },
       "GXP at IGST 0%"},
      {"a printed-number formula the evaluator refuses",
       [](sale_bill& b, std::vector<bill_line>&) { b.header["IM_SLTYPE"] = value("BAD"); },
       "Sale Type BAD"},
      {"a voucher that does not balance",
       [](sale_bill& b, std::vector<bill_line>&) { b.totals.netamt = d("119.00"); },
       "does not balance"},
      {"net 0", [](sale_bill& b, std::vector<bill_line>&) { b.totals.netamt = decimal(); }, ""},
  };
  for (const auto& c : cases) {
    sale_bill b = g12();
    std::vector<bill_line> l = rice;
    c.make(b, l);
    try {
      post(b, l);
      // Reached when the post returns without throwing, which is right just for the case with an
      // empty message.
      EXPECT_STREQ(c.message, "") << c.what;
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
    EXPECT_TRUE(bills().empty() && lines().empty() && legs().empty() && stock().empty()) << c.what;
    // The closing figure is 0 and not 100, because no posting has yet worked out the totals of
    // this item. A refused bill that had got as far as the totals would show here.
    EXPECT_EQ(items()[0], "0010|0|0") << c.what;
  }
  // Set after the loop, because the net 0 case there expects a silent drop. With N the same bill
  // is refused with a message.
  ctx.user.org_indel = "N";
  sale_bill z = g12();
  z.totals.netamt = decimal();
  EXPECT_THROW(
      {
        try {
          post(z, rice);
        } catch (const base::failure& e) {
          EXPECT_STREQ(e.what(), "You Are Not Authorised to Elimiate This Bill");
          // Thrown again so that EXPECT_THROW sees the failure after its text has been checked.
          throw;
        }
      },
      base::failure);
}

}  // namespace
}  // namespace vemo::gst

namespace vemo::gst {
namespace {

using namespace vemo::testing;

TEST(post_closing, mail_sms_and_the_stock_update_of_a_network) {
  // Runs the same two posts in new books with the network flag off and then on, so the last check
  // can show the difference it makes.
  for (const bool lan : {false, true}) {
    sale_books books("gst_post_closing");
    auto s = books.session();
    // The installation's stamp, its one row set.
    fsys::copy_file(top_template() / "stamp.dbf", books.program / "stamp.dbf",
                    fsys::copy_options::overwrite_existing);
    auto& st = s->use("stamp", "fill_stamp");
    st.go_top();
    st.replace({{"lan", value(lan)},
                {"ymail", value("bills@example.com")},
                {"ypswd", value("PROTECTED")}});
    s->close("fill_stamp");
    books.own_table("setup", {{"autosms", 'C', 1}});
    books.rows(*s, "setup", {{{"autosms", value("Y")}}});
    books.set_printset(*s, {{"auto_mail", value("Y")}});
    s->close_all();
    books.ctx.company.org_ph3 = "office@example.com";

    std::vector<sale_mail> mails;
    int sms = 0;
    // The hooks record what the posting would send, so the test can count and read messages
    // without sending them.
    post_hooks hooks{[&](const sale_mail& m) { mails.push_back(m); }, [&] { ++sms; }};
    sale_bill b = sale("GTX", 45, "B", "100.00", "9.00", "118.00");
    fill_tmpbill(*s,
                 {{"0010", "10", "0", "100.00", "9", "9.00"}, {"0012", "1", "0", "0", "0", "0"}});
    gstpost1(*s, books.ctx, b, s->find("tmpbill"), hooks);
    // The modify reuses the tmpbill rows of the add, which are not filled again, and the number
    // already in b.
    b.addmod = 2;
    gstpost1(*s, books.ctx, b, s->find("tmpbill"), hooks);

    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].sender, "bills@example.com");
    EXPECT_EQ(mails[0].stored_password, "PROTECTED");
    EXPECT_EQ(mails[0].recipient, "office@example.com");
    EXPECT_EQ(mails[0].subject, "G-        45 Dated 10/06/2024 Party ABC TRADERS");
    // Parts are separated by a carriage return, with quantities to three decimals and amounts to
    // two.
    EXPECT_EQ(mails[0].body,
              "Bill no. G-45 Date 10/06/2024 Net Bill 118.00\r ITEM 0010 Qty 10.000 Amt 100.00\r"
              " ITEM 0012 Qty 1.000 Amt 0.00\r");
    // Two mails but one SMS: the mail goes out for the add and the modify, the SMS for one of
    // them.
    EXPECT_EQ(sms, 1);
    // Without updtstk the item that keeps no stock shows what the posting computed.
    EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale", "item_cls"})[2],
              lan ? "0012|1|-1" : "0012|1|0");
  }
}

}  // namespace
}  // namespace vemo::gst
