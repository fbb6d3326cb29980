// The export invoice workbook of fixture export bills, read back cell by cell.
#include "gst/reports/export_sheet.h"

#include <gtest/gtest.h>

#include "../print_year.h"
#include "gst/menu/cursors.h"
#include "platform/workbook_fill.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
namespace fs = std::filesystem;

// Stores an export bill in a throwaway year, has fill_export_sheet write it to a workbook from the
// template, and compares the saved cells as text, padding included. The constructor supplies the
// company, the settings and the party P001 that the expected cells are built from. A test adds its
// bill first and then calls fill(), which names the file, writes it and opens it again from disk.
// The message log is shared by the whole test, so boxes() returns what has been shown since the
// last clear.
struct export_sheet_test : ::testing::Test {
  print_year y{"gst_export_sheet"};
  const std::string tpl = VEMO_SOURCE_DIR "/layouts/export.xlsx";
  std::string out;

  export_sheet_test() {
    base::set_drive_root(y.program);
    create_tmpbill(*y.s, sale_layout::export_invoice);
    // With prn_dec at 3 a quantity of 12.5 prints as 12.500, while a whole 12 prints without
    // decimals.
    y.settings({{"iec_no", value("0512345678")}, {"prn_dec", value(3)}});
    auto& c = y.ctx.company;
    c.org_name = "ABC EXPORTS";
    c.org_add1 = "PLOT 4";
    c.org_ph1 = "0141-222";
    c.org_ph2 = "98290";
    c.org_gstin = "08AAAAA0000A1Z5";
    auto& a = y.s->select("actmst");
    a.go_top();
    a.locate([](const table::area& r) { return base::alltrim(r.get("am_code").text()) == "P001"; });
    // Changes the record that locate has just stopped on, so the search has to come first. The
    // title is printed before the party's name, as M/S RAM TRADERS.
    a.replace({{"am_sub", value("M/S")}, {"country", value("NEPAL")}});
  }
  ~export_sheet_test() { base::set_drive_root({}); }

  void bill(int n, base::date d, table::changes more, int lines) {
    table::changes h = {{"im_vr", value("P")},
                        {"im_date", value(d)},
                        {"im_sltype", value("EXP")},
                        {"im_curr", value("USD")},
                        {"im_port", value("MUNDRA")},
                        {"im_frt_exp", value(dec("12.50"))},
                        {"im_net_exp", value(dec("1234.56"))}};
    // The extras follow the defaults. Callers here pass only columns missing from the list above,
    // so no column is set twice.
    h.insert(h.end(), more.begin(), more.end());
    y.bill(n, h);
    for (int i = 1; i <= lines; ++i)
      y.line(n, {{"id_vr", value("P")},
                 {"id_date", value(d)},
                 {"id_qty", value(dec(i == 2 ? "12.5" : "12"))},
                 {"id_rate", value(dec("10"))},
                 {"id_idesc", value(std::to_string(i))},
                 {"id_hsn", value("1001")},
                 {"id_unit", value("KGS")},
                 {"id_currate", value(dec("1.2345"))},
                 {"id_cur_amt", value(dec(i == 1 ? "0" : "14.81"))},
                 {"id_taxable", value(dec("1020"))},
                 {"id_igstrt", value(dec("5"))},
                 {"id_igstamt", value(dec("51"))}});
  }
  // Returns the workbook as read back from the saved file. The expectation does not stop the test,
  // so after a failed fill the open below is still tried.
  platform::workbook_template fill(int n) {
    out = export_sheet_file("P", " ", n);
    EXPECT_TRUE(fill_export_sheet(*y.s, y.ctx, y.msg, "P", " ", n, tpl, out));
    return platform::workbook_template(out);
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> b;
    for (const auto& m : y.msg.log())
      if (m.what == runtime::shown::kind::box) b.push_back(m.text);
    return b;
  }
};

TEST_F(export_sheet_test, heading_buyer_party_and_lines) {
  // The first day on which the number carries the year. The 2024-2025 in F3 does not follow from
  // this 2019 date.
  bill(7, {2019, 4, 1}, {}, 2);
  platform::workbook_template t = fill(7);
  EXPECT_EQ(out, (y.program / "xlsfile" / "exportP7.xlsx").string());
  auto v = [&](const char* c) { return t.value(std::string("invoice!") + c); };
  EXPECT_EQ(v("F3"), "P7/2024-2025 DT. 01/04/2019");
  EXPECT_EQ(v("I2"), "IEC NO. 0512345678");
  EXPECT_EQ(v("A3"), "ABC EXPORTS");
  EXPECT_EQ(v("A8"), "0141-222 98290");
  EXPECT_EQ(v("A9"), "");
  EXPECT_EQ(v("A10"), "GSTIN : 08AAAAA0000A1Z5");
  // No buyer typed on the bill: the party is the buyer, and the party cells are written.
  for (const auto& [cell, want] : {std::pair{"A12", "M/S RAM TRADERS"},
                                   {"A13", "MAIN ROAD"},
                                   {"A16", "JAIPUR"},
                                   {"A17", "NEPAL"},
                                   {"F10", "M/S RAM TRADERS"},
                                   {"F14", "JAIPUR"},
                                   {"F15", "NEPAL"},
                                   {"C22", "MUNDRA"},
                                   {"G26", "USD"},
                                   {"H26", "USD"}})
    EXPECT_EQ(v(cell), want) << cell;
  // A whole quantity in 8, another in 10 with the quantity decimals; no currency amount, H blank.
  EXPECT_EQ(v("E27"), "      12");
  EXPECT_EQ(v("E28"), "    12.500");
  EXPECT_EQ(v("G27"), "   1.2345");
  EXPECT_EQ(v("H27"), "");
  EXPECT_EQ(v("H28"), "     14.81");
  EXPECT_EQ(v("I27"), "   1020.00");
  EXPECT_EQ(v("J27"), " 5.00");
  EXPECT_EQ(v("K27"), "    51.00");
  EXPECT_EQ(v("D27"), "1001");
  // Two lines take rows 27 and 28, so row 29 must be blank.
  EXPECT_EQ(v("A29"), "");
  EXPECT_EQ(v("H128"), "     12.50");
  EXPECT_EQ(v("H129"), "    1234.56");
  EXPECT_EQ(v("A133"), "\tall particulars are true and correct.");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(export_sheet_test, buyer_typed_on_the_bill_and_a_bill_before_april_2019) {
  // One day before the change, so the number prints as a bare P8.
  bill(8, {2019, 3, 31},
       {{"c_name", value("M/S RAM TRADERS")},
        {"c_town", value("KATHMANDU")},
        {"c_state", value("BAGMATI")}},
       1);
  platform::workbook_template t = fill(8);
  auto v = [&](const char* c) { return t.value(std::string("invoice!") + c); };
  EXPECT_EQ(v("F3"), "P8 DT. 31/03/2019");
  EXPECT_EQ(v("A12"), "M/S RAM TRADERS");
  EXPECT_EQ(v("A15"), "KATHMANDU");
  EXPECT_EQ(v("A16"), "BAGMATI");
  // The country NEPAL stored for the party is not borrowed once a buyer is typed on the bill.
  EXPECT_EQ(v("A17"), "");
  // Equal to the party's title and name: the party cells keep the template's.
  EXPECT_EQ(v("F10"), "");
  EXPECT_EQ(v("F9"), "Buyer (if other than consignee)");
}

TEST_F(export_sheet_test, equal_lines_club_whatever_their_discounts) {
  y.settings({{"club_qty", value("Y")}});
  // No lines from the helper, because its numbered descriptions would keep them apart. The two
  // added below differ only in discount.
  bill(3, {2024, 5, 1}, {}, 0);
  for (const char* disc : {"0", "5"})
    y.line(3, {{"id_vr", value("P")},
               {"id_qty", value(dec("12"))},
               {"id_rate", value(dec("10"))},
               {"id_idesc", value("SAME")},
               {"id_disc", value(dec(disc))},
               {"id_taxable", value(dec("100"))}});
  platform::workbook_template t = fill(3);
  // The quantities add up as 12 + 12 = 24 and the taxable values as 100 + 100 = 200, leaving row
  // 28 blank.
  EXPECT_EQ(t.value("invoice!E27"), "      24");
  EXPECT_EQ(t.value("invoice!I27"), "    200.00");
  EXPECT_EQ(t.value("invoice!E28"), "");
}

TEST_F(export_sheet_test, at_most_a_hundred_lines_and_the_closing_rows_stay) {
  // Both sides of the limit: exactly 100 lines already bring the notice, and 101 bring the same
  // one.
  for (int lines : {100, 101}) {
    y.msg.clear();
    // The reply has to be queued before the fill raises its box.
    y.msg.answer(runtime::choice::ok);
    bill(lines, {2024, 5, 1}, {}, lines);
    platform::workbook_template t = fill(lines);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Only 100 Items Inserted"}) << lines;
    // The first line is in row 27, so the hundredth is in 27 + 99 = 126 and row 127 stays blank.
    EXPECT_NE(t.value("invoice!A126"), "") << lines;
    EXPECT_EQ(t.value("invoice!A127"), "") << lines;
    EXPECT_EQ(t.value("invoice!H129"), "    1234.56");
    EXPECT_EQ(t.value("invoice!A130"), "1. Export Under Reund Claim of IGST");
    EXPECT_EQ(t.value("invoice!G134"), "Auth.Signatory");
  }
  y.msg.clear();
  y.msg.answer(runtime::choice::ok);
  // Bill 55 was never added. The path is assigned within the call so that the check below can show
  // no file was left there.
  EXPECT_FALSE(fill_export_sheet(*y.s, y.ctx, y.msg, "P", " ", 55, tpl,
                                 out = export_sheet_file("P", " ", 55)));
  EXPECT_EQ(boxes(), std::vector<std::string>{"Invoice Not Found"});
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace vemo::gst
