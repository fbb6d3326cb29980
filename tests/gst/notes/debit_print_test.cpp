// The print data of a purchase-side note: the per-rate cursor, the HSN summary
// lines, the totals lines and the ship-to block, from the lines as the form holds
// them.
#include "gst/notes/debit_print.h"

#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/notes/debit_books.h"

namespace vemo::gst::notes {
namespace {

using base::decimal;
using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

decimal d(const char* s) { return decimal::parse(s); }
// Strips spaces at the right end only. Leading blanks survive, so a rule such as "
// ===========" is still compared with the column it starts in.
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// Drops the blank filler lines and keeps the order of the rest, so an index into the result counts
// printed lines and not places in `ad` or `ad2`.
strings used(const std::vector<std::string>& ad) {
  strings out;
  for (const auto& l : ad)
    if (!rtrim(l).empty()) out.push_back(rtrim(l));
  return out;
}
std::string var(const debit_print& p, const char* n) {
  auto it = p.vars.find(n);
  return it == p.vars.end() ? "<none>" : it->second.text();
}

// A line: quantity, amount, whole rate, HSN, SGST and CGST rates and amounts, IGST
// rate and amount, cess amount.
struct line {
  const char* qty;
  const char* amt;
  const char* ptax;
  const char* hsn = "1006";
  // One rate and one amount serve both halves: `make` writes sg to id_psgrt and id_pcgrt, and
  // sgamt to both amounts. Cases are filled by position, so an IGST line has to spell out "0", "0"
  // here before it can reach ig and igamt.
  const char* sg = "0";
  const char* sgamt = "0";
  const char* ig = "0";
  const char* igamt = "0";
  const char* cess = "0";
};

struct debit_print_test : ::testing::Test {
  debit_books b{"vemo_debit_print"};
  debit_print_test() {
    b.account("0200", "SHIP TO PARTY",
              {{"am_sub", "M/S"},
               {"am_add1", "PLOT 4"},
               {"am_add2", "SECTOR 9"},
               {"am_add3", "ROHINI"},
               {"am_town", "DELHI"},
               {"am_dist", "NORTH"},
               {"am_state", "Delhi"},
               {"am_gstin", "07AAACS0000A1Z5"}});
    // `locate` leaves the area on the row of 0100, and `replace` writes to that row. Account 0101
    // gets no e-mail, which the IGST test relies on.
    b.area("actmst").locate([](const table::area& a) { return a.text("am_code") == "0100"; });
    b.area("actmst").replace({{"am_email", "supplier@example.com"}});
  }
  // Note D-12 with the header values `more`, prmst left on it, and its lines in purtmp.
  debit_print make(const std::vector<line>& lines, const table::changes& more = {}) {
    // These are defaults. `more` is put behind them, and the IGST test names im_sltype and
    // im_ccode a second time, so the later value of a field has to win.
    table::changes c = {{"im_vr", "D"},
                        {"im_num", value(number++)},
                        {"im_date", base::date(2025, 7, 5)},
                        {"im_ccode", "0100"},
                        {"im_sltype", "PSR"}};
    c.insert(c.end(), more.begin(), more.end());
    table::area& pr = b.area("prmst");
    pr.append(c);
    table::area& tmp = gst::create_purtmp(*b.s, gst::purchase_layout::debit_note);
    for (const line& l : lines) {
      const decimal sg = d(l.sg), sgamt = d(l.sgamt);
      tmp.append({{"id_icode", "0010"},
                  {"id_qty", d(l.qty)},
                  {"id_amt", d(l.amt)},
                  {"id_ptax", d(l.ptax)},
                  {"id_hsn", l.hsn},
                  {"id_psgrt", sg},
                  {"id_pcgrt", sg},
                  {"id_psgamt", sgamt},
                  {"id_pcgamt", sgamt},
                  {"id_pigrt", d(l.ig)},
                  {"id_pigamt", d(l.igamt)},
                  {"id_pagamt", d(l.cess)}});
    }
    // debit_print_data is given no note number. It works on the row where prmst stands, so prmst
    // must be selected and still on the row just appended.
    b.s->select("prmst");
    return debit_print_data(*b.s, b.ctx);
  }
  // Rows read as sale|tax|taxamt. Normalizing drops trailing zeros, so 5.00 and 5 give the same
  // text and the stored number of decimals doesn't matter.
  strings taxcalc() {
    strings out;
    b.s->select("taxcalc").scan([&](table::area& a) {
      out.push_back(a.number("sale").normalized().str() + "|" + a.number("tax").normalized().str() +
                    "|" + a.number("taxamt").normalized().str());
    });
    return out;
  }
  long long number = 12;
};

// The header adds up as printed: 1000 goods + 50 IGST + 100 freight + 18 GST on the freight =
// 1168. With this type the freight tax is labelled iGST@, and the HSN table has one rate and one
// amount column in place of the SGST and CGST pairs.
TEST_F(debit_print_test, an_igst_note_takes_the_igst_forms) {
  const debit_print p =
      make({{"10", "1000", "5", "1006", "0", "0", "5", "50"}}, {{"im_sltype", "PCR"},
                                                                {"im_ccode", "0101"},
                                                                {"im_grs_amt", d("1000")},
                                                                {"im_frtamt", d("100")},
                                                                {"im_gstrt", d("18")},
                                                                {"im_gstamt", d("18")},
                                                                {"im_net_amt", d("1168")}});
  ASSERT_TRUE(p.found);
  EXPECT_EQ(used(p.ad),
            (strings{"TOTAL                    1000.00", "IGST AMOUNT                50.00",
                     "FREIGHT                   100.00", "iGST@ 18.00                18.00",
                     "                     ===========", "NET AMOUNT               1168.00",
                     "                     ==========="}));
  // The block has a fixed 16 lines however few are used; the rest are 35 spaces each. The HSN
  // block is filled up to 100 lines in the same way.
  EXPECT_EQ(p.ad.size(), 16u);
  EXPECT_EQ(p.ad.back(), std::string(35, ' '));
  EXPECT_EQ(used(p.ad2),
            (strings{"HSN             TAXABLE     IGST %     IGST AMOUNT",
                     "1006              1000.00      5.00          50.00", std::string(71, '='),
                     "TOTAL--->         1000.00                    50.00"}));
  EXPECT_EQ(p.ad2.size(), 100u);
  EXPECT_EQ(taxcalc(), (strings{"1000|5|50"}));
  EXPECT_EQ(var(p, "RUPEES"), "ONE THOUSAND ONE HUNDRED SIXTY EIGHT ONLY");
  EXPECT_EQ(var(p, "AM_EMAIL").substr(0, 4), "    ");  // the Mumbai supplier has none
  // tmpbill has to exist with a single column and no rows.
  EXPECT_EQ(b.s->find("tmpbill")->layout().size(), 1u);
  EXPECT_EQ(b.s->find("tmpbill")->reccount(), 0u);
}

// At 5 % the line without quantity joins the one with quantity: 1000 + 100 = 1100, tax 50 + 5 =
// 55. The 12 % line stands alone with quantity 0, so taxcalc has no row for it. The HSN summary
// and the totals still count it: 27.50 + 12.00 = 39.50 for each half, and a taxable value of 1300.
TEST_F(debit_print_test, a_zero_quantity_line_counts_per_rate_only_beside_a_line_with_quantity) {
  const debit_print p = make({{"10", "1000", "5", "1006", "2.5", "25"},
                              {"0", "100", "5", "1006", "2.5", "2.50"},
                              {"0", "200", "12", "1509", "6", "12"}},
                             {{"im_grs_amt", d("1300")}, {"im_net_amt", d("1379")}});
  EXPECT_EQ(taxcalc(), (strings{"1100|5|55"}));
  EXPECT_EQ(used(p.ad2),
            (strings{"HSN             TAXABLE     SGST%      AMOUNT       CGST%       AMOUNT",
                     "1006            1100.00       2.50%      27.50       2.50%      27.50",
                     "1509             200.00       6.00%      12.00       6.00%      12.00",
                     std::string(71, '='),
                     "TOTAL--->       1300.00                  39.50                  39.50"}));
  EXPECT_EQ(used(p.ad)[1], "SGST AMOUNT                39.50");
  EXPECT_EQ(used(p.ad)[2], "CGST AMOUNT                39.50");
  EXPECT_EQ(p.vars.at("TTXB1").number(), d("1300"));
}

// 105 less 10 % is 94.50, but the rate row holds 94, and its tax is 5 % of that, 4.70. The totals
// line is not rounded: it prints the header's own 10.50.
TEST_F(debit_print_test, the_first_discount_comes_off_each_rate_in_whole_rupees) {
  const debit_print p = make({{"1", "105", "5"}}, {{"im_disc1", d("10")},
                                                   {"im_grs_amt", d("105")},
                                                   {"im_dis1amt", d("10.50")},
                                                   {"im_net_amt", d("94.50")}});
  EXPECT_EQ(taxcalc(), (strings{"94|5|4.7"}));
  EXPECT_EQ(used(p.ad)[1], "LESS DISC 10.00%           10.50");
}

// A charge of zero gets no line. The first case has a GST rate and amount but no freight, so no
// GST line appears. In the second, all charges add up: 100 + 1 + 2 + 3 - 4 + 50 + 2.50 - 0.50 =
// 154.
TEST_F(debit_print_test, totals_lines_in_their_order_and_freight_gst_only_with_freight) {
  struct tcase {
    table::changes header;
    strings lines;
  };
  const std::vector<tcase> cases = {
      {{{"im_grs_amt", d("100")},
        {"im_gstamt", d("9")},
        {"im_gstrt", d("18")},
        {"im_net_amt", d("100")}},
       {"TOTAL                     100.00", "                     ===========",
        "NET AMOUNT                100.00", "                     ==========="}},
      {{{"im_grs_amt", d("100")},
        {"im_extcess", d("1")},
        {"im_tcsamt", d("2")},
        {"im_postage", d("3")},
        {"im_dis2amt", d("4")},
        {"im_frtamt", d("50")},
        {"im_gstrt", d("5")},
        {"im_gstamt", d("2.50")},
        {"im_ro", d("-0.50")},
        {"im_net_amt", d("154")}},
       {"TOTAL                     100.00", "EXTRA CESS                  1.00",
        "TCS AMT                     2.00", "POSTAGE                     3.00",
        "LESS DISCOUNT               4.00", "FREIGHT                    50.00",
        "GST@ 5.00                   2.50", "R/OFF                      -0.50",
        "                     ===========", "NET AMOUNT                154.00",
        "                     ==========="}},
  };
  for (const tcase& c : cases) {
    const debit_print p = make({{"1", "100", "0"}}, c.header);
    EXPECT_EQ(used(p.ad), c.lines);
  }
}

TEST_F(debit_print_test, nineteen_summary_rows_then_the_total_of_all) {
  std::vector<line> lines;
  std::vector<std::string> hsn;
  // All the strings are stored before the next loop takes their c_str(). `line` keeps bare
  // pointers, and a push_back that moved the vector's strings could leave earlier pointers
  // dangling.
  for (int i = 0; i < 25; ++i) hsn.push_back(std::to_string(1000 + i));
  for (const auto& h : hsn) lines.push_back({"1", "10", "5", h.c_str(), "2.5", "0.25"});
  const debit_print p = make(lines);
  const strings u = used(p.ad2);
  // 22 printed lines are the heading, 19 HSN rows, the rule and the total. Row 19 is therefore
  // 1018, the nineteenth code from 1000. The total still covers all 25 codes: 25 x 10 = 250 and 25
  // x 0.25 = 6.25.
  ASSERT_EQ(u.size(), 22u);
  EXPECT_EQ(u[19].substr(0, 4), "1018");
  EXPECT_EQ(u[20], std::string(71, '='));
  EXPECT_EQ(u[21], "TOTAL--->        250.00                   6.25                   6.25");
  EXPECT_EQ(b.s->find("billsum")->reccount(), 25u);
}

// The cases build on each other, because each `replace` stays in actmst. The third sets only
// am_ph_no, yet still expects the pin and mobile of the second. An empty phone number leaves its
// separating blank, hence the two spaces in "Ph:  9811111111".
TEST_F(debit_print_test, the_ship_to_block) {
  struct tcase {
    table::changes account;
    strings block;
  };
  const std::vector<tcase> cases = {
      {{},
       {"M/S SHIP TO PARTY", "PLOT 4", "SECTOR 9 ROHINI", "DELHI Distt. NORTH", "State: Delhi",
        "GSTIN: 07AAACS0000A1Z5", "", ""}},
      {{{"am_pin", "110085"}, {"am_mobile", "9811111111"}},
       {"M/S SHIP TO PARTY", "PLOT 4", "SECTOR 9 ROHINI", "DELHI Distt. NORTH", "State: Delhi",
        "GSTIN: 07AAACS0000A1Z5", "Pin: 110085", "Ph:  9811111111"}},
      {{{"am_ph_no", "011-2222"}},
       {"M/S SHIP TO PARTY", "PLOT 4", "SECTOR 9 ROHINI", "DELHI Distt. NORTH", "State: Delhi",
        "GSTIN: 07AAACS0000A1Z5", "Pin: 110085", "Ph: 011-2222 9811111111"}},
  };
  for (const tcase& c : cases) {
    table::area& act = b.area("actmst");
    act.locate([](const table::area& a) { return a.text("am_code") == "0200"; });
    if (!c.account.empty()) act.replace(c.account);
    const debit_print p = make({{"1", "100", "5"}}, {{"im_supcd", "0200"}});
    strings got;
    for (const char* v :
         {"SNAME", "SADD1", "SADD2", "STOWN", "SSTATE", "SGSTIN", "SPINCODE", "SPHONE"})
      got.push_back(var(p, v));
    EXPECT_EQ(got, c.block);
    // The ship-to party must not take the place of the billed one: AM_NAME still comes from
    // im_ccode, account 0100.
    EXPECT_EQ(rtrim(var(p, "AM_NAME")), "DELHI SUPPLIER");
  }
  const debit_print none = make({{"1", "100", "5"}}, {{"im_supcd", "0999"}});
  EXPECT_EQ(var(none, "SNAME"), "");
  EXPECT_EQ(var(none, "SPHONE"), "");
}

TEST_F(debit_print_test, names_and_layout) {
  EXPECT_EQ(debit_pdf_name("C", 12), "PDN NO C-12.pdf");
  EXPECT_EQ(debit_mail_subject("D", 12, base::date(2025, 7, 5)), "DN NO D-12 Dated 05/07/2025");
  // A note without lines is still found. `found` turns false only below, where prmst is moved past
  // its last row and there is no note to print.
  const debit_print p = make({});
  EXPECT_TRUE(p.found);
  b.s->select("prmst").go_bottom();
  b.s->select("prmst").skip();
  EXPECT_FALSE(debit_print_data(*b.s, b.ctx).found);
}

}  // namespace
}  // namespace vemo::gst::notes
