// The print data of stored GST bills: lines, the HSN summary, totals lines,
// words, the party, the ledger balance and the layouts.
#include "print_year.h"

namespace vemo::testing {
namespace {

// Each test runs on its own fixture object, so bill numbers such as 4 and 5 can be used again from
// one test to the next. A test stores bills through y, prints them, and compares either the
// finished texts or the work areas tmpbill and billsum that the print leaves filled.
class print_data_test : public ::testing::Test {
 protected:
  print_year y{"vemo_print_data"};

  // Figures are held as text with a set number of decimals, so a mismatch is reported just as the
  // value would read in print.
  struct row {
    std::string name;
    std::string qty, amt, taxable, sgst;
  };
  // Reads back what the last print left in tmpbill, so it has to be called after y.print. Names
  // are right-trimmed because the character field pads them with blanks.
  std::vector<row> tmpbill() {
    std::vector<row> out;
    y.s->select("tmpbill").scan([&](table::area& a) {
      out.push_back({base::rtrim(a.get("id_iname").text()), a.get("id_qty").number().str(3),
                     a.get("id_amt").number().str(2), a.get("id_taxable").number().str(2),
                     a.get("id_sgstamt").number().str(2)});
    });
    return out;
  }
};

// The tax follows from gst_line: 9 % of 150.00 is 13.50. Clubbed, the first two lines become 2 + 3
// = 5.000 of quantity, 250.00 of amount and 9.00 + 13.50 = 22.50 of tax. The LOOSE line shares
// item and rate with them but has its own description, so it keeps its own row in both cases.
TEST_F(print_data_test, lines_are_reloaded_and_clubbed_when_the_settings_say_so) {
  y.bill(7, {});
  y.gst_line(7, "2", "100.00", "9");
  y.gst_line(7, "3", "150.00", "9");
  y.gst_line(7, "1", "50.00", "9", {{"id_idesc", value("LOOSE")}});
  y.gst_line(8, "5", "999.00", "9");                                // another bill
  y.line(7, {{"id_sr", value("A")}, {"id_amt", value(dec("1"))}});  // another series

  struct {
    const char* club;
    std::vector<row> rows;
  } cases[] = {
      {"N",
       {{"WHEAT", "2.000", "100.00", "100.00", "9.00"},
        {"WHEAT", "3.000", "150.00", "150.00", "13.50"},
        {"WHEAT", "1.000", "50.00", "50.00", "4.50"}}},
      {"Y",
       {{"WHEAT", "5.000", "250.00", "250.00", "22.50"},
        {"WHEAT", "1.000", "50.00", "50.00", "4.50"}}},
  };
  for (const auto& c : cases) {
    // The setting has to be stored before the print that reads it. Each print fills tmpbill again
    // from the stored lines, so the second case does not depend on the rows of the first.
    y.settings({{"club_qty", value(c.club)}});
    y.print(7);
    auto got = tmpbill();
    // The loop below indexes c.rows by the size of got, so a different count must end the test
    // here.
    ASSERT_EQ(got.size(), c.rows.size()) << c.club;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, c.rows[i].name);
      EXPECT_EQ(got[i].qty, c.rows[i].qty) << c.club << i;
      EXPECT_EQ(got[i].amt, c.rows[i].amt) << c.club << i;
      EXPECT_EQ(got[i].taxable, c.rows[i].taxable) << c.club << i;
      EXPECT_EQ(got[i].sgst, c.rows[i].sgst) << c.club << i;
    }
  }
  // tmpbill still holds the clubbed print. The group name is reached through the item's group code
  // G001.
  auto& t = y.s->select("tmpbill");
  t.go_top();
  EXPECT_EQ(base::rtrim(t.get("id_grpnm").text()), "GRAINS");
}

// Index 0 of ad2 is the heading and the tax rows follow it. Then come a rule, the total and blank
// texts, so the index of the total moves with the number of rows: 3 for one row, 4 for two and 5
// for three.
TEST_F(print_data_test, hsn_lines_within_the_state_and_between_states) {
  y.bill(1, {});
  y.gst_line(1, "1", "1000.00", "9");
  y.bill(2, {{"im_sltype", value("IGS")}});
  // Stored through line, because gst_line would fill the SGST and CGST fields and this bill
  // carries IGST alone.
  y.line(2, {{"id_qty", value(1)},
             {"id_amt", value(dec("1000"))},
             {"id_taxable", value(dec("1000"))},
             {"id_igstrt", value(dec("18"))},
             {"id_igstamt", value(dec("180"))}});

  auto p = y.print(1);
  EXPECT_EQ(p.ad2[0], "HSN            TAXABLE   SGST%     AMOUNT     CGST%     AMOUNT ");
  EXPECT_EQ(p.ad2[1], "1001            1000.00  9.00%      90.00     9.00%      90.00");
  EXPECT_EQ(p.ad2[2], std::string(62, '='));
  EXPECT_EQ(p.ad2[3], "TOTAL--->       1000.00             90.00                90.00");
  EXPECT_EQ(p.ad2[4], std::string(100, ' '));
  EXPECT_EQ(p.ad3[0], "SGST                      90.00");
  p = y.print(2);
  EXPECT_EQ(p.ad2[0], "HSN             TAXABLE    IGST %    IGST AMOUNT  ");
  EXPECT_EQ(p.ad2[1], "1001            1000.00     18.00         180.00");
  EXPECT_EQ(p.ad2[3], "TOTAL--->       1000.00                   180.00");
  // The names in vars count from 1 while ad2 counts from 0, so AD2_2 is ad2[1].
  EXPECT_EQ(p.vars.at("AD2_2").text(), p.ad2[1]);

  // Freight and packing with GST: rows of their own, in the totals.
  y.bill(4, {{"im_frtamt", value(dec("500"))},
             {"frt_gstrt", value(dec("18"))},
             {"frt_gsttax", value(dec("90"))},
             {"im_packing", value(dec("100"))},
             {"pk_gstrt", value(dec("12"))},
             {"pk_gsttax", value(dec("12"))}});
  y.gst_line(4, "1", "1000.00", "9");
  // Within the state each charge's tax is split in two: freight 90 at 18 % prints as 45.00 at 9 %
  // twice, packing 12 at 12 % as 6.00 at 6 % twice. The total is 1000 + 500 + 100 = 1600 taxable
  // and 90 + 45 + 6 = 141 in each tax column.
  p = y.print(4);
  EXPECT_EQ(p.ad2[2], "996791           500.00  9.00%      45.00     9.00%      45.00");
  EXPECT_EQ(p.ad2[3], "481910           100.00  6.00%       6.00     6.00%       6.00");
  EXPECT_EQ(p.ad2[5], "TOTAL--->       1600.00            141.00               141.00");
  y.bill(5, {{"im_sltype", value("IGS")},
             {"im_frtamt", value(dec("500"))},
             {"frt_gstrt", value(dec("18"))},
             {"frt_gsttax", value(dec("90"))}});
  y.line(5, {{"id_qty", value(1)},
             {"id_amt", value(dec("1000"))},
             {"id_taxable", value(dec("1000"))},
             {"id_igstrt", value(dec("18"))},
             {"id_igstamt", value(dec("180"))}});
  // Between states the freight keeps its full 18 % and 90.00 in one column, which brings the total
  // to 1000 + 500 = 1500 and 180 + 90 = 270.
  p = y.print(5);
  EXPECT_EQ(p.ad2[2], "996791           500.00     18.00          90.00");
  EXPECT_EQ(p.ad2[4], "TOTAL--->       1500.00                   270.00");
}

// All 95 rows stay in billsum and the printed text stops after 89 of them. The total still counts
// the rows left out: 95 x 10.00 = 950.00 and 95 x 0.50 = 47.50.
TEST_F(print_data_test, ninety_five_rate_sets_show_89_rows_and_the_total_of_all) {
  y.bill(3, {{"im_sltype", value("IGS")}});
  // The rate is the same throughout, so the differing HSN codes 5000 to 5094 are what keep the
  // rows apart. Row 89 therefore carries 5000 + 88 = 5088.
  for (int i = 0; i < 95; ++i)
    y.line(3, {{"id_hsn", value(std::to_string(5000 + i))},
               {"id_taxable", value(dec("10.00"))},
               {"id_igstrt", value(dec("5"))},
               {"id_igstamt", value(dec("0.50"))}});
  auto p = y.print(3);
  EXPECT_EQ(y.s->select("billsum").count_visible(), 95u);
  EXPECT_EQ(p.ad2[89].substr(0, 4), "5088");  // the 89th row
  EXPECT_EQ(p.ad2[90], std::string(62, '='));
  EXPECT_EQ(p.ad2[91], "TOTAL--->        950.00                    47.50");
}

// With qmc the rate drops from 2.5 to 1.25 in billsum and in print, while the tax amount stays at
// the stored 2.50.
TEST_F(print_data_test, qmc_halves_the_summary_rates_and_tax_wise_drops_the_hsn) {
  y.bill(4, {});
  y.gst_line(4, "1", "100.00", "2.5", {{"id_hsn", value("0401")}});
  y.gst_line(4, "1", "100.00", "2.5", {{"id_hsn", value("0402")}});
  y.settings({{"qmc", value("Y")}});
  auto p = y.print(4);
  auto& sum = y.s->select("billsum");
  sum.go_top();
  EXPECT_EQ(sum.get("sgrt").number(), dec("1.25"));
  EXPECT_EQ(sum.count_visible(), 2u);
  EXPECT_EQ(p.ad2[1], "0401             100.00  1.25%       2.50     1.25%       2.50");

  // The settings live in one record that is changed in place, so qmc has to be turned off
  // explicitly. Without the HSN the two lines share one rate and merge: 200.00 taxable and 2.50 +
  // 2.50 = 5.00 of tax.
  y.settings({{"qmc", value("N")}, {"tax_wise", value("Y")}});
  p = y.print(4);
  EXPECT_EQ(y.s->select("billsum").count_visible(), 1u);
  EXPECT_EQ(p.ad2[1], "                 200.00  2.50%       5.00     2.50%       5.00");
}

// The line stores a rate but no IGST amount, so the print works it out: 18 % of 500.40 is 90.072,
// shown as 90.00. The amount in words, 500.40, equals the net 590.40 less the header's IGST of 90.
TEST_F(print_data_test, an_export_line_without_igst_adds_whole_rupees) {
  y.bill(5, {{"im_sltype", value("EXP")},
             {"im_net_amt", value(dec("590.40"))},
             {"im_igstamt", value(dec("90"))}});
  y.line(5, {{"id_taxable", value(dec("500.40"))}, {"id_igstrt", value(dec("18"))}});
  auto p = y.print(5);
  EXPECT_EQ(p.ad2[1], "1001             500.40     18.00          90.00");
  EXPECT_TRUE(p.export_bill);
  EXPECT_EQ(p.layouts, std::vector<std::string>{"gstexp"});
  EXPECT_EQ(y.text(p, "RUPEES"), "FIVE HUNDRED & PAISE FORTY ONLY");

  // Each of the two export options adds a layout of its own, in this order, in place of the gstexp
  // printed without them.
  gst::print_options both;
  both.export_inr = both.export_customs = true;
  EXPECT_EQ(y.print(5, both).layouts, (std::vector<std::string>{"gstcomm", "gstcomm2"}));
}

// The sale type RCM is stored with rev_chg set to Y. The header's two taxes print as zero, RUPEES1
// still spells their sum 9 + 9 = 18, and the tax lines of ad3 keep 9.00 each.
TEST_F(print_data_test, reverse_charge_prints_no_header_taxes_but_the_words_keep_them) {
  y.bill(6, {{"im_sltype", value("RCM")},
             {"im_sgstamt", value(dec("9"))},
             {"im_cgstamt", value(dec("9"))},
             {"im_net_amt", value(dec("100"))}});
  y.gst_line(6, "1", "100.00", "9");
  auto p = y.print(6);
  EXPECT_EQ(y.text(p, "IM_SGSTAMT"), "0");
  EXPECT_EQ(y.text(p, "IM_CGSTAMT"), "0");
  EXPECT_EQ(y.text(p, "RUPEES1"), "EIGHTEEN ONLY");
  EXPECT_EQ(p.ad3[0], "SGST                       9.00");
  EXPECT_EQ(p.ad3[1], "CGST                       9.00");
}

TEST_F(print_data_test, the_bulk_pdfs_differences) {
  gst::print_options bulk;
  bulk.bulk = true;
  // Clubbing without the discounts, and no NCCD off the taxable value.
  y.settings({{"club_qty", value("Y")}, {"qmc", value("Y")}, {"tax_wise", value("Y")}});
  y.bill(9, {{"c_name", value("CASH IN HAND")},
             {"im_notpad", value(std::string("FIRST NOTE  \r\n  SECOND\r\n") +
                                 std::string(300, 'X'))}});
  // The discount and NCCD on this line do not keep it apart from the next: the two club into
  // quantity 2 + 3 = 5 and taxable 100 + 150 = 250, with the NCCD of 1 not taken off.
  y.gst_line(9, "2", "100.00", "9", {{"id_disc", value(dec("5"))}, {"id_nccd", value(dec("1"))}});
  y.gst_line(9, "3", "150.00", "9");
  auto p = y.print(9, bulk);
  auto& t = y.s->select("tmpbill");
  EXPECT_EQ(t.count_visible(), 1u);
  t.go_top();
  EXPECT_EQ(t.get("id_qty").number(), dec("5"));
  EXPECT_EQ(t.get("id_taxable").number(), dec("250"));
  // The notes' lines as the blank texts; the stored buyer name is left alone.
  EXPECT_EQ(p.cad1[0], "FIRST NOTE");
  EXPECT_EQ(p.cad1[1], "SECOND");
  // The note of 300 characters is cut at 255, and the remaining 45 go into the next text.
  EXPECT_EQ(p.cad1[2], std::string(255, 'X'));
  EXPECT_EQ(p.cad1[3], std::string(45, 'X'));
  EXPECT_EQ(p.cad1[4], std::string(50, ' '));
  EXPECT_EQ(base::rtrim(y.s->select("billmst").get("c_name").text()), "CASH IN HAND");
  EXPECT_EQ(y.text(p, "RUPEES3"), "");
  // The summary keeps its HSN and rates (qmc and tax_wise are not read) in its own texts.
  EXPECT_EQ(p.ad2[0], "HSN             TAXABLE     SGST%      AMOUNT       CGST%       AMOUNT ");
  // Adjacent literals join into one string; the pieces mark the columns and the gaps between them.
  // The amounts are those of both lines together: 250.00 taxable and 9 % of it, 22.50.
  EXPECT_EQ(p.ad2[1], "1001      " " " "      250.00" "      " " 9.00% " "     22.50" "      "
                      " 9.00% " "     22.50");
  EXPECT_EQ(p.ad2[2], std::string(71, '='));
  EXPECT_EQ(p.ad2[3], "TOTAL---> " " " "      250.00" "      " "       " "     22.50" "      "
                      "       " "     22.50");

  y.bill(10, {{"im_sltype", value("IGS")}});
  y.line(10, {{"id_qty", value(1)},
              {"id_amt", value(dec("1000"))},
              {"id_taxable", value(dec("1000"))},
              {"id_igstrt", value(dec("18"))},
              {"id_igstamt", value(dec("180"))}});
  p = y.print(10, bulk);
  EXPECT_EQ(p.ad2[0], "HSN             TAXABLE     IGST %     IGST AMOUNT  ");
  EXPECT_EQ(p.ad2[1], "1001      " "   " "     1000.00" "     " "18.00" "   " "      180.00");
  // The 13 blanks cover what the row above spends on the rate: a gap of 5, the 5 characters of
  // 18.00 and a gap of 3.
  EXPECT_EQ(p.ad2[3], "TOTAL---> " "   " "     1000.00" + std::string(13, ' ') + "      180.00");

  // No reverse charge.
  y.bill(11, {{"im_sltype", value("RCM")}, {"im_sgstamt", value(dec("9"))}});
  // The same kind of bill prints "0" here in an ordinary print. In bulk the header's 9.00 comes
  // through.
  y.gst_line(11, "1", "100.00", "9");
  EXPECT_EQ(y.text(y.print(11, bulk), "IM_SGSTAMT"), "9.00");
}

TEST_F(print_data_test, the_ledger_balance_stops_at_the_bill_date) {
  auto& v = y.s->select("vou_trn");
  // The bill is dated 5 April, and both vouchers of that day count while the one of the 6th does
  // not. P002's voucher, added below, belongs to another party and must not change the sum.
  struct {
    int day;
    const char* dc;
    const char* amt;
  } vouchers[] = {{1, "D", "500.00"}, {5, "D", "118.00"}, {5, "C", "18.00"}, {6, "D", "1000.00"}};
  for (const auto& x : vouchers)
    v.append({{"vou_acode", value("P001")},
              {"vou_date", value(base::date(2024, 4, x.day))},
              {"vou_dc", value(x.dc)},
              {"vou_amt", value(dec(x.amt))},
              {"vou_type", value("GS")}});
  v.append({{"vou_acode", value("P002")},
            {"vou_date", value(base::date(2024, 4, 2))},
            {"vou_dc", value("D")},
            {"vou_amt", value(dec("7"))}});
  y.bill(9, {{"rtime", value(dec("5.30"))}});
  y.settings({{"lgrbal", value("Y")}});
  auto p = y.print(9);
  EXPECT_EQ(y.text(p, "LGRBAL"), "700.00");  // 100 opening + 500 + 118 - 18
  EXPECT_EQ(y.text(p, "TIMER"), "");         // Screen without excise
  // The time 5.30 is read as 5 hours and 30 minutes and spelled out when the action is print.
  // TIMEP has no time stored on this bill, so just its unit words remain.
  p = y.print(9, {gst::print_action::print});
  EXPECT_EQ(p.vars.at("TIMER").text(), "FIVE  Hours   THIRTY  Minutes ");
  EXPECT_EQ(p.vars.at("TIMEP").text(), " Hours   Minutes ");

  // replace changes the record the area stands on, which is bill 9, the one just printed.
  y.s->select("billmst").replace("im_bc", value("C"));
  EXPECT_EQ(y.text(y.print(9), "LGRBAL"), "0");  // a cash bill shows none
}

// 0001 is the company's cash account, set as org_cc in print_year. Bill 10 names no buyer, so CASH
// SALE takes the place of the account's name, in the stored record too. Bill 11 has a buyer's name
// and address of its own, and these are printed.
TEST_F(print_data_test, a_cash_bill_prints_cash_sale) {
  y.bill(10, {{"im_ccode", value("0001")}, {"c_name", value("CASH IN HAND")}});
  y.bill(11, {{"im_ccode", value("0001")},
              {"im_pty", value("MOHAN LAL")},
              {"im_ptyad1", value("STATION ROAD")}});
  auto p = y.print(10);
  EXPECT_EQ(y.text(p, "AM_NAME"), "CASH SALE");
  EXPECT_EQ(y.text(p, "AM_NAMES"), "CASH SALE");  // ship-to from the party
  EXPECT_EQ(base::rtrim(y.s->select("billmst").get("c_name").text()), "CASH SALE");
  p = y.print(11);
  EXPECT_EQ(y.text(p, "AM_NAME"), "MOHAN LAL");
  EXPECT_EQ(y.text(p, "AM_ADD1"), "STATION ROAD");
}

// im_supcd repeats the bill's own party code, so the ship-to name stays blank instead of repeating
// the buyer. The recipient is the e-mail address of the party's account.
TEST_F(print_data_test, ship_to_the_party_itself_is_left_empty) {
  y.bill(12, {{"im_supcd", value("P001")}});
  auto p = y.print(12);
  EXPECT_EQ(y.text(p, "AM_NAME"), "RAM TRADERS");
  EXPECT_EQ(y.text(p, "AM_NAMES"), "");
  EXPECT_EQ(p.recipient, "ram@example.in");
  EXPECT_EQ(p.layouts, std::vector<std::string>{"gstprn1"});
}

}  // namespace
}  // namespace vemo::testing
