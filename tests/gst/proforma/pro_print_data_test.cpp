// The print data of stored proformas, quotations and sale orders: where it
// differs from the sale bill's, and the steps it shares, over saleret/saletrn.
#include "../print_year.h"
#include "common/amount_words.h"

namespace vemo::testing {
namespace {

// Puts documents and their lines into saleret and saletrn, runs the print data over them and looks
// at the variables, the text rows and the work tables tmpbill and billsum. Nothing is calculated
// on entry: a test stores the amounts it wants to start from.
class pro_print_data_test : public ::testing::Test {
 protected:
  print_year y{"vemo_pro_print_data"};

  pro_print_data_test() {
    data::open_all(*y.s, {"saleret", "saletrn"});
    y.s->select("actmst").append({{"am_code", value("P002")},
                                  {"am_name", value("SHYAM BROS")},
                                  {"am_add1", value("PORT ROAD")},
                                  {"am_town", value("DUBAI")},
                                  {"country", value("UAE")},
                                  {"am_mobile", value("971500")}});
    y.s->select("actmst").append({{"am_code", value("0001")}, {"am_name", value("CASH IN HAND")}});
    // This item brings an HSN but only a dot for a description, for the line that has to fall back
    // on the item.
    y.s->select("items").append(
        {{"item_code", value("I002")}, {"item_desc", value(".")}, {"hsn", value("2002")}});
    y.sale_type("EXE", {{"igst_yn", value("E")}});
  }

  // Document F `n` dated 05/04/2024 to P001; `c` adds to or replaces the header.
  void doc(int n, table::changes c = {}) {
    table::changes h = {{"im_vr", value("F")},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, 5))},
                        {"im_ccode", value("P001")},
                        {"im_sltype", value("GST")},
                        {"im_bc", value("B")}};
    // Added after the defaults, so a test's value for the same column is the one that stays.
    h.insert(h.end(), c.begin(), c.end());
    y.s->select("saleret").append(h);
  }
  void line(int n, table::changes c) {
    table::changes l = {{"id_vr", value("F")},
                        {"id_num", value(n)},
                        {"id_icode", value("I001")},
                        {"id_qty", value(1)},
                        {"id_rate", value(dec("10"))}};
    l.insert(l.end(), c.begin(), c.end());
    y.s->select("saletrn").append(l);
  }
  // A within-state line of `amt` at `half` % SGST and CGST.
  void gst_line(int n, const char* amt, const char* half, table::changes more = {}) {
    // The rate becomes a fraction with six decimals and the tax is rounded to two: 50.00 at 2.5
    // gives 0.025 and 1.25. Both halves store the same figure.
    const auto t = round(dec(amt) * dec(half).div(100, 6), 2);
    table::changes c = {{"id_amt", value(dec(amt))},     {"id_taxable", value(dec(amt))},
                        {"id_sgstrt", value(dec(half))}, {"id_cgstrt", value(dec(half))},
                        {"id_sgstamt", value(t)},        {"id_cgstamt", value(t)}};
    c.insert(c.end(), more.begin(), more.end());
    line(n, c);
  }
  gst::invoice_print print(int n, gst::print_action a = gst::print_action::screen) {
    // go_bill makes the document the current one and print_data works from there, so the document
    // and its lines have to be stored before this call.
    EXPECT_TRUE(gst::go_bill(*y.s, "F", " ", n, gst::pro_docs));
    gst::print_options opt;
    opt.action = a;
    opt.rules = gst::pro_rules();
    opt.layout_folder = VEMO_SOURCE_DIR "/layouts";
    return gst::print_data(*y.s, y.ctx, "F", " ", opt);
  }
  std::string t(const gst::invoice_print& p, const std::string& name) { return y.text(p, name); }
  // Shows the lines as the latest print left them. Normalized numbers lose their trailing zeros,
  // so a tax of 4.50 reads 4.5.
  std::vector<std::string> tmpbill(const std::vector<const char*>& cols) {
    std::vector<std::string> out;
    y.s->select("tmpbill").scan([&](table::area& a) {
      std::string r;
      for (const char* c : cols) {
        const value v = a.get(c);
        r += (r.empty() ? "" : "|") + (v.type() == value::kind::number
                                           ? v.number().normalized().str()
                                           : base::rtrim(v.text()));
      }
      out.push_back(r);
    });
    return out;
  }
};

TEST_F(pro_print_data_test,
       equal_lines_club_on_item_rate_description_and_note_adding_qty_and_amount) {
  y.settings({{"club_qty", value("Y")}});
  // Equal but for the discount: clubbed, the taxable value of the first kept.
  gst_line(1, "100.00", "9", {{"id_notpad", value("RED")}, {"id_disc", value(dec("5"))}});
  // The trailing blanks in the note don't keep the two lines apart. Quantities 1 + 2 and amounts
  // 100 + 150 are added, while the tax stays at the first line's 9.
  gst_line(1, "150.00", "9", {{"id_notpad", value("RED  ")}, {"id_qty", value(2)}});
  gst_line(1, "50.00", "9", {{"id_notpad", value("BLUE")}});  // another note
  gst_line(1, "70.00", "9", {{"id_sr", value("A")}});         // another series
  doc(1);
  print(1);
  EXPECT_EQ(tmpbill({"id_qty", "id_amt", "id_taxable", "id_sgstamt", "id_notpad", "id_iname"}),
            (std::vector<std::string>{"3|250|100|9|RED|WHEAT", "1|50|50|4.5|BLUE|WHEAT"}));
  y.settings({{"club_qty", value("N")}});
  print(1);
  // The two RED lines now stand apart, with BLUE the third; the line of series A is left out in
  // both prints.
  EXPECT_EQ(y.s->select("tmpbill").count_visible(), 3u);
}

TEST_F(pro_print_data_test, the_party_the_cash_sale_and_the_ship_to) {
  // Neither the master's name of the cash account nor the same name typed in im_pty is printed;
  // both become CASH SALE. Another typed name, as in document 3, is printed with its town.
  doc(1, {{"im_ccode", value("0001")}});
  doc(2, {{"im_ccode", value("0001")}, {"im_pty", value("CASH IN HAND")}});
  doc(3, {{"im_ccode", value("0001")}, {"im_pty", value("MOHAN")}, {"im_ptytown", value("AJMER")}});
  // im_supcd picks the ship-to party. The buyer stays RAM TRADERS in documents 4 to 6 and only the
  // ship-to fields change; a code the master lacks leaves them blank.
  doc(4, {{"im_supcd", value("P001")}});
  doc(5, {{"im_supcd", value("P002")}});
  doc(6, {{"im_supcd", value("P009")}});
  doc(7, {{"c_name", value("CASH IN HAND")}});
  struct {
    int n;
    const char *name, *town, *names, *towns, *country1;
  } cases[] = {
      {1, "CASH SALE", "", "CASH SALE", "", ""},
      {2, "CASH SALE", "", "CASH SALE", "", ""},
      {3, "MOHAN", "AJMER", "MOHAN", "AJMER", ""},
      {4, "RAM TRADERS", "JAIPUR", "RAM TRADERS", "JAIPUR", ""},  // the party itself
      {5, "RAM TRADERS", "JAIPUR", "SHYAM BROS", "DUBAI", "UAE"},
      {6, "RAM TRADERS", "JAIPUR", "", "", ""},  // a consignee not in the master
  };
  for (const auto& c : cases) {
    const auto p = print(c.n);
    EXPECT_EQ(t(p, "AM_NAME"), c.name) << c.n;
    EXPECT_EQ(t(p, "AM_TOWN"), c.town) << c.n;
    EXPECT_EQ(t(p, "AM_NAMES"), c.names) << c.n;
    EXPECT_EQ(t(p, "AM_TOWNS"), c.towns) << c.n;
    EXPECT_EQ(t(p, "COUNTRY1"), c.country1) << c.n;
  }
  // Nothing stored changes.
  print(7);
  EXPECT_EQ(base::rtrim(y.s->select("saleret").get("c_name").text()), "CASH IN HAND");
}

TEST_F(pro_print_data_test, the_number_carries_the_year_from_april_2019_and_no_irn) {
  y.settings({{"in_prefix", value("\"X\"")}});
  // The in_prefix setting and the stored IRN must both leave no trace in the print.
  doc(12, {{"im_date", value(base::date(2019, 3, 31))}, {"im_irn", value("ABC")}});
  doc(13, {{"im_date", value(base::date(2019, 4, 1))}});
  auto p = print(12);
  EXPECT_EQ(t(p, "PREFIXINV"), "F12");
  EXPECT_EQ(p.vars.count("IRN"), 0u);
  EXPECT_EQ(t(p, "QRFILE"), "");
  // The document's date decides whether a year is added, but not which one: a date in 2019 gets
  // 2024-2025.
  EXPECT_EQ(t(print(13), "PREFIXINV"), "F13/2024-2025");
  // p is still the print of document 12; printing 13 does not touch it.
  EXPECT_EQ(t(p, "PERFORMA"), "N");
}

TEST_F(pro_print_data_test, the_ledger_balance_of_a_credit_document_up_to_its_date) {
  y.settings({{"lgrbal", value("Y")}});
  auto& v = y.s->select("vou_trn");
  // The documents are dated the 5th, so the 900.00 of the 6th must stay out of the balance.
  for (auto [day, dc, amt] : {std::tuple{1, "D", "500.00"}, {5, "C", "50.00"}, {6, "D", "900.00"}})
    v.append({{"vou_acode", value("P001")},
              {"vou_date", value(base::date(2024, 4, day))},
              {"vou_dc", value(dc)},
              {"vou_amt", value(dec(amt))}});
  doc(1);
  doc(2, {{"im_bc", value("C")}});
  doc(3, {{"im_bc", value("")}});  // neither: the bill's Print would count it
  doc(4, {{"im_ccode", value("0001")}});
  // Screen and printer are both tried for documents 1 and 2, because the balance must depend on
  // the document and not on where it goes. A cash document, a blank im_bc and the cash account
  // give 0.
  struct {
    int n;
    gst::print_action a;
    const char* bal;
  } cases[] = {{1, gst::print_action::screen, "550.00"}, {1, gst::print_action::print, "550.00"},
               {2, gst::print_action::screen, "0"},      {2, gst::print_action::print, "0"},
               {3, gst::print_action::print, "0"},       {4, gst::print_action::print, "0"}};
  for (const auto& c : cases) EXPECT_EQ(t(print(c.n, c.a), "LGRBAL"), c.bal) << c.n;
  y.settings({{"lgrbal", value("N")}});
  EXPECT_EQ(t(print(1), "LGRBAL"), "0");
}

TEST_F(pro_print_data_test, hsn_rows_by_code_and_rates_within_the_state) {
  // Code and rate together make a row: the two lines of 1001 at 9 % add up to 300.00 and 27.00,
  // and the one at 6 % gets its own.
  gst_line(1, "100.00", "9", {{"id_hsn", value("1001")}});
  gst_line(1, "200.00", "9", {{"id_hsn", value("1001")}});
  gst_line(1, "100.00", "6", {{"id_hsn", value("1001")}});
  gst_line(1, "50.00", "2.5", {{"id_icode", value("I002")}});  // no HSN: the item's
  doc(1);
  auto p = print(1);
  EXPECT_EQ(p.ad2[0], "HSN           TAXABLE   SGST%      AMOUNT    CGST%     AMOUNT ");
  EXPECT_EQ(p.ad2[1],
            "1001      "
            " "
            "      300.00"
            " "
            " 9.00% "
            "     27.00"
            "    "
            " 9.00% "
            "     27.00");
  EXPECT_EQ(p.ad2[2],
            "1001      "
            " "
            "      100.00"
            " "
            " 6.00% "
            "      6.00"
            "    "
            " 6.00% "
            "      6.00");
  // Only the code and the taxable value are compared here: 10 characters for the code, a blank and
  // 12 for the amount make 23.
  EXPECT_EQ(p.ad2[3].substr(0, 23),
            "2002      "
            " "
            "       50.00");
  EXPECT_EQ(p.ad2[4], std::string(62, '='));
  // The tax is 27.00 + 6.00 + 1.25 = 34.25, the same for SGST and CGST.
  EXPECT_EQ(p.ad2[5],
            "TOTAL---> "
            " "
            "      450.00"
            "   "
            "       "
            "     34.25"
            "  "
            "       "
            "     34.25");
  EXPECT_EQ(y.s->select("billsum").count_visible(), 3u);
  // An item named "." leaves the line's own name.
  EXPECT_EQ(tmpbill({"id_iname"}).back(), "");
}

TEST_F(pro_print_data_test, an_exempted_type_shows_tax_on_lines_that_carry_none) {
  // Rates are stored but no tax amounts, so the 5.00 can only come from the summary itself: 200.00
  // at 2.5 %.
  line(1, {{"id_amt", value(dec("200"))},
           {"id_taxable", value(dec("200"))},
           {"id_sgstrt", value(dec("2.5"))},
           {"id_cgstrt", value(dec("2.5"))}});
  doc(1, {{"im_sltype", value("EXE")}});
  auto p = print(1);
  auto& sum = y.s->select("billsum");
  sum.go_top();
  EXPECT_EQ(sum.get("sgamt").number(), dec("5"));
  EXPECT_EQ(sum.get("cgamt").number(), dec("5"));
  EXPECT_EQ(p.ad2[1],
            "1001      "
            " "
            "      200.00"
            " "
            " 2.50% "
            "      5.00"
            "    "
            " 2.50% "
            "      5.00");
}

TEST_F(pro_print_data_test, export_words_and_the_hsn_table_between_places) {
  line(1, {{"id_amt", value(dec("500.40"))},
           {"id_taxable", value(dec("500.40"))},
           {"id_igstrt", value(dec("18"))}});
  doc(1, {{"im_sltype", value("EXP")},
          {"im_net_amt", value(dec("590.40"))},
          {"im_sgstamt", value(dec("0.40"))},
          {"im_igstamt", value(dec("90"))},
          {"im_net_exp", value(dec("7.25"))}});
  auto p = print(1);
  EXPECT_EQ(p.ad2[0], "HSN           TAXABLE     IGST %     IGST AMOUNT  ");
  EXPECT_EQ(p.ad2[1], "1001             500.40     18.00          90.00");  // 90.07 to whole rupees
  EXPECT_EQ(p.ad2[3], "TOTAL--->        500.40" + std::string(13, ' ') + "       90.00");
  EXPECT_EQ(t(p, "RUPEES"), base::rtrim(common::conv(dec("590.00"))));  // net less SGST
  // The header's two taxes together, 0.40 + 90.00.
  EXPECT_EQ(t(p, "RUPEES1"), base::rtrim(common::conv(dec("90.40"))));
  EXPECT_EQ(t(p, "RUPEES3"), base::rtrim(common::conv1(dec("7.25"))));
  EXPECT_EQ(p.layouts, std::vector<std::string>{"gstexp"});
}

TEST_F(pro_print_data_test, the_summary_cap_the_totals_lines_and_the_note) {
  // 92 codes give 92 summary rows, more than the printed table takes. The small amounts are per
  // line and come back 92 times over: 0.01 becomes 0.92, and 0.90 becomes 82.80.
  for (int i = 0; i < 92; ++i)
    line(1, {{"id_hsn", value(std::to_string(5000 + i))},
             {"id_amt", value(dec("10"))},
             {"id_taxable", value(dec("10"))},
             {"id_td", value(dec("1"))},
             {"id_cd", value(dec("0.5"))},
             {"id_sgstrt", value(dec("9"))},
             {"id_cgstrt", value(dec("9"))},
             {"id_sgstamt", value(dec("0.90"))},
             {"id_cgstamt", value(dec("0.90"))},
             {"id_igstamt", value(dec("0.01"))},
             {"id_agstamt", value(dec("0.02"))}});
  // The captions of the charges belong to the sale type, so its record is made current before
  // replace writes them.
  y.s->select("invsetup").locate([](const table::area& a) { return a.text("sl_code") == "GST"; });
  y.s->select("invsetup")
      .replace({{"pck_prn", value("Packing")},
                {"foc_prn", value("Freight")},
                {"post_prn", value("Postage")},
                {"ro_prn", value("Round Off")}});
  std::string note;
  // Twelve lines, of which the first ten are looked for in cad1; the variable NOTEPAD keeps the
  // whole text.
  for (int i = 1; i <= 12; ++i) note += "NOTE " + std::to_string(i) + "\r\n";
  doc(1, {{"im_packing", value(dec("20"))},
          {"pk_gstrt", value(dec("18"))},
          {"pk_gsttax", value(dec("3.60"))},
          {"im_frtamt", value(dec("30"))},
          {"frt_gstrt", value(dec("5"))},
          {"frt_gsttax", value(dec("1.50"))},
          {"im_postage", value(dec("4"))},
          {"im_ro", value(dec("0.45"))},
          {"ext_cess", value(dec("7"))},
          {"im_nccd", value(dec("8"))},
          {"im_notpad", value(note)}});
  auto p = print(1);
  // Row 0 is the heading, so codes 5000 to 5088 fill rows 1 to 89, and the rule and the total
  // follow at 90 and 91. Three codes aren't printed, yet the total of 920.00 and billsum include
  // them.
  EXPECT_EQ(p.ad2[89].substr(0, 4), "5088");
  EXPECT_EQ(p.ad2[90], std::string(62, '='));
  EXPECT_EQ(p.ad2[91].substr(0, 23), "TOTAL--->        920.00");
  EXPECT_EQ(y.s->select("billsum").count_visible(), 92u);
  auto row = [](const char* caption, const char* amount) {
    return base::padr(caption, 18) + " " + base::padl(amount, 12);
  };
  // The order matters: discounts, taxable value, taxes, then the charges, with the GST of packing
  // and freight straight after the charge it belongs to. Postage has no tax row.
  const std::vector<std::string> ad3 = {
      row("T.D.Amt. ", "92.00"), row("C.D.Amt. ", "46.00"),  row("Taxable Amt. ", "920.00"),
      row("IGST ", "0.92"),      row("SGST ", "82.80"),      row("CGST ", "82.80"),
      row("ADDL CESS ", "1.84"), row("Packing", "20.00"),    row("GST @ 18.00%", "3.60"),
      row("Freight", "30.00"),   row("GST @ 5.00%", "1.50"), row("Postage", "4.00"),
      row("Round Off", "0.45")};  // no extra cess or NCCD lines
  for (size_t i = 0; i < ad3.size(); ++i) EXPECT_EQ(p.ad3[i], ad3[i]) << i;
  EXPECT_EQ(p.ad3[ad3.size()], std::string(40, ' '));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p.cad1[size_t(i)], "NOTE " + std::to_string(i + 1));
  EXPECT_EQ(p.vars.at("NOTEPAD").text(), note);
}

TEST_F(pro_print_data_test, the_charges_tax_reads_as_igst_on_a_bill_taxed_by_igst) {
  // The line has IGST and neither SGST nor CGST, which turns the caption of the charges' tax into
  // IGST @. In the test before, with all three taxes on the lines, it reads GST @.
  line(1, {{"id_amt", value(dec("2500"))},
           {"id_taxable", value(dec("2500"))},
           {"id_igstrt", value(dec("18"))},
           {"id_igstamt", value(dec("450"))}});
  y.s->select("invsetup").locate([](const table::area& a) { return a.text("sl_code") == "GST"; });
  y.s->select("invsetup").replace({{"pck_prn", value("Packing")}, {"foc_prn", value("Freight")}});
  doc(1, {{"im_packing", value(dec("20"))},
          {"pk_gstrt", value(dec("18"))},
          {"pk_gsttax", value(dec("3.60"))},
          {"im_frtamt", value(dec("100"))},
          {"frt_gstrt", value(dec("18"))},
          {"frt_gsttax", value(dec("18"))}});
  auto p = print(1);
  auto row = [](const char* caption, const char* amount) {
    return base::padr(caption, 18) + " " + base::padl(amount, 12);
  };
  // The line has no discounts, and the table starts at the IGST row, without one for the taxable
  // value; taxes of zero get no row either.
  const std::vector<std::string> ad3 = {row("IGST ", "450.00"), row("Packing", "20.00"),
                                        row("IGST @ 18.00%", "3.60"), row("Freight", "100.00"),
                                        row("IGST @ 18.00%", "18.00")};
  for (size_t i = 0; i < ad3.size(); ++i) EXPECT_EQ(p.ad3[i], ad3[i]) << i;
}

}  // namespace
}  // namespace vemo::testing
