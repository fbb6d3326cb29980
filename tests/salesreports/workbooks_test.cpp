// The item-wise party-wise sale workbook and the sale tracking workbooks,
// filled from small fixture years and read back cell by cell, the entries they
// leave alone byte for byte, as tables of cases.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/package_entries.h"
#include "platform/workbook_fill.h"
#include "salesreports/sale/itmpty.h"
#include "salesreports/sale/tracking.h"
#include "trade_years.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
// Short form for the open year: D(5, 2) is 2 May 2024.
date D(int m, int d) { return two_years::D(Y::now, m, d); }

// The source folder macro must expand to a string literal, because the path is joined to it at
// compile time.
const std::string myxls = VEMO_SOURCE_DIR "/layouts/myxls.xlsx";
const std::string tracking_xlsx = VEMO_SOURCE_DIR "/layouts/tracking.xlsx";
const std::string monreport_xlsx = VEMO_SOURCE_DIR "/layouts/monreport.xlsx";

using cells = std::vector<std::pair<std::string, std::string>>;
// Compares cells as text, padding included; what tells the failing case apart in the message.
void expect_cells(const platform::workbook_template& w, const char* sheet, const cells& want,
                  const std::string& what) {
  for (const auto& [c, v] : want)
    EXPECT_EQ(w.value(std::string(sheet) + "!" + c), v) << what << " " << c;
}
// Spreadsheets store a date as a count of days, here from 30 December 1899: 1 May 2024 is 45413.
std::string serial(date d) { return std::to_string(d - date(1899, 12, 30)); }

// --- itmpty ----------------------------------------------------------------

TEST(itmpty, the_matrix_by_its_edge_cases) {
  trade_years y("itmpty_cases");
  y.ctx.company.org_add1 = "12 MALL ROAD";
  y.ctx.company.org_add2 = "AGRA";
  y.ware(Y::now, "0007", "BAR", "G1", "");
  // SOAP has the lower code but is expected below BAR: item rows go by name. The party columns do
  // too, with ALL CANCELLED ahead of RAM.
  y.ware(Y::now, "0002", "SOAP", "G1", "");
  y.pty(Y::now, "0101", "RAM", "MATHURA");
  y.pty(Y::now, "0102", "ALL CANCELLED", "DELHI");
  // One item twice to a party, on one bill and on another: one cell.
  y.line(Y::now, 1, D(5, 2), "0101", "0007", "2", "20");
  // With the lines around it this makes 2 + 1 + 2 = 5 for RAM and BAR, the single figure expected
  // in C6.
  y.line(Y::now, 1, D(5, 2), "0101", "0007", "1", "10");
  y.line(Y::now, 2, D(5, 9), "0101", "0007", "2", "20");
  // A party whose lines are all cancelled: an empty column.
  y.line(Y::now, 3, D(5, 3), "0102", "0002", "4", "40", {{"id_cancel", value("Y")}});
  // An unknown party, an unknown item, a line outside the period.
  y.line(Y::now, 4, D(5, 4), "0999", "0007", "7", "70");
  // The 5 of the unknown item must not reach RAM's total, which stays at 5.000 from BAR alone.
  y.line(Y::now, 5, D(5, 4), "0101", "0099", "5", "50");
  // Lies in June, so SOAP's cell under RAM stays empty.
  y.line(Y::now, 6, D(6, 4), "0101", "0002", "8", "80");
  const std::string out = (y.program / "Stocklist.xlsx").string();
  itmpty_workbook(itmpty_report(*y.s, D(5, 1), D(5, 31)), y.ctx, D(5, 1), D(5, 31), myxls, out);
  platform::workbook_template w(out);
  // Items start in row 6 and the total stands after one blank row: two items fill rows 6 and 7, so
  // the total is in row 9. Sums of nothing are left empty, not written as zero.
  expect_cells(w, "Stockpty",
               {{"A1", "ABC TRADERS"},
                {"A2", "12 MALL ROAD AGRA"},
                {"A3", "Sale List From 01/05/2024 To 31/05/2024"},
                {"A5", "Item Name \\ Party"},
                {"A6", "BAR"},
                {"A7", "SOAP"},
                {"A8", ""},
                {"A9", "TOTAL  QTY"},
                {"B5", "ALL CANCELLED"},
                {"B6", ""},
                {"B7", ""},
                {"B9", ""},
                {"C5", "RAM"},
                {"C6", "       5.000"},
                {"C7", ""},
                {"C9", "       5.000"},
                {"D5", ""}},
               "cases");
  // The total row borrows its style from this cell. The check that it isn't empty keeps the
  // comparisons below from passing on two missing styles.
  const std::string blue = w.style("actstyle!A6");
  ASSERT_FALSE(blue.empty());
  for (const char* c : {"A9", "C9", "BZ9"})
    EXPECT_EQ(w.style(std::string("Stockpty!") + c), blue) << c;
  // With few parties the colour runs as far as BZ and stops there, and it doesn't spread to the
  // item rows.
  EXPECT_NE(w.style("Stockpty!CA9"), blue);
  EXPECT_NE(w.style("Stockpty!C6"), blue);
  // Filling may change this one sheet; the other entries of the package must keep their bytes.
  expect_untouched(myxls, out, {"xl/worksheets/sheet6.xml"});
}

// Parties start in column B, so party 77 lands in BZ and party 80 in CC. This checks that the
// names, the totals and the colour go on past BZ.
TEST(itmpty, eighty_parties_and_an_empty_period) {
  trade_years y("itmpty_wide");
  y.ware(Y::now, "0007", "BAR", "G1", "");
  for (int p = 1; p <= 80; ++p) {
    // Room for four digits and the closing zero: codes run from 1001 to 1080. The two-digit name
    // makes name order the same as number order.
    char code[5], name[16];
    std::snprintf(code, sizeof code, "%04d", 1000 + p);
    std::snprintf(name, sizeof name, "PARTY %02d", p);
    y.pty(Y::now, code, name, "TOWN");
    y.line(Y::now, p, D(5, 1), code, "0007", "1", "10");
  }
  struct one {
    date from, to;
    int total_row;
    const char* last;  // the last coloured column
    const char* past;  // the first one left alone
    cells want;
  };
  // The total row follows from the item count: one item puts it in row 8, none in row 7. The
  // colour ends at CC for eighty parties but still reaches BZ when there are none.
  const std::vector<one> cases = {
      {D(5, 1),
       D(5, 1),
       8,
       "CC",
       "CD",
       {{"B5", "PARTY 01"},
        {"BZ5", "PARTY 77"},
        {"CC5", "PARTY 80"},
        {"CC6", "       1.000"},
        {"CC8", "       1.000"},
        {"CD5", ""},
        {"A8", "TOTAL  QTY"}}},
      {D(6, 1), D(6, 30), 7, "BZ", "CA", {{"A6", ""}, {"A7", "TOTAL  QTY"}, {"B5", ""}}},
  };
  for (const one& c : cases) {
    // Both cases write to the same file, so the second one must start afresh from the template and
    // show nothing of the first.
    const std::string out = (y.program / "wide.xlsx").string();
    itmpty_workbook(itmpty_report(*y.s, c.from, c.to), y.ctx, c.from, c.to, myxls, out);
    platform::workbook_template w(out);
    expect_cells(w, "Stockpty", c.want, c.last);
    const std::string row = std::to_string(c.total_row);
    const std::string blue = w.style("actstyle!A6");
    EXPECT_EQ(w.style("Stockpty!A" + row), blue) << c.last;
    EXPECT_EQ(w.style(std::string("Stockpty!") + c.last + row), blue) << c.last;
    EXPECT_NE(w.style(std::string("Stockpty!") + c.past + row), blue) << c.last;
  }
}

TEST(itmpty, a_missing_template_is_named) {
  trade_years y("itmpty_missing");
  const std::string tpl = (y.program / "none.xlsx").string();
  // Any exception other than base::failure passes the handler and fails the test.
  try {
    itmpty_workbook({}, y.ctx, D(5, 1), D(5, 1), tpl, (y.program / "out.xlsx").string());
    FAIL() << "no failure";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("none.xlsx"), std::string::npos) << e.what();
  }
}

// --- tracking ----------------------------------------------------------------

void tracked(trade_years& y, bool numbers) {
  // The bill workbook is tested with column letters, the party workbook with numbers. BAR and CAKE
  // share a setting so that their quantities must be added in one cell; WICK has none, and the
  // last two are settings that name no cell.
  y.ware(Y::now, "0007", "BAR", "G1", numbers ? "4" : "F");
  y.ware(Y::now, "0002", "CAKE", "G1", numbers ? "4" : "F");
  y.ware(Y::now, "0003", "OIL", "G1", numbers ? "5" : "G");
  y.ware(Y::now, "0004", "WICK", "G1", "");
  y.ware(Y::now, "0005", "BANG", "G1", "!!");
  y.ware(Y::now, "0006", "ZERO", "G1", "0");
  y.pty(Y::now, "0101", "RAM", "MATHURA");
}

TEST(tracking, the_bill_workbook_by_its_edge_cases) {
  trade_years y("tracking_bills");
  tracked(y, false);
  // Two items "F" on one bill: one cell; an untracked item left out.
  y.bill(Y::now, 1, D(5, 2), "0101");
  y.line(Y::now, 1, D(5, 2), "0101", "0007", "2", "20");
  // Adds to BAR's 2 in the same column, giving the 5.00 expected in F9.
  y.line(Y::now, 1, D(5, 2), "0101", "0002", "3", "30");
  y.line(Y::now, 1, D(5, 2), "0101", "0004", "4", "40");
  // A cash bill shows the typed name and town; it is the earlier.
  y.bill(Y::now, 2, D(5, 1), "0001", {{"im_pty", value("WALK IN")}, {"im_ptytown", value("AGRA")}});
  // OIL is set to G, so the 1.5 appears in G8 and F8 stays empty. Being a day earlier, this bill
  // takes row 8 ahead of bill 1.
  y.line(Y::now, 2, D(5, 1), "0001", "0003", "1.5", "15");
  // All lines untracked: no row, no number; a cancelled bill: missing.
  y.bill(Y::now, 3, D(5, 3), "0101");
  y.line(Y::now, 3, D(5, 3), "0101", "0004", "1", "10");
  y.bill(Y::now, 4, D(5, 4), "0101", {{"im_cancel", value("Y")}});
  y.line(Y::now, 4, D(5, 4), "0101", "0007", "9", "90", {{"id_cancel", value("Y")}});
  // Settings that name no cell.
  y.bill(Y::now, 5, D(5, 5), "0101");
  // Neither item of this bill can be placed, so it gets no row and A10 stays empty, but both are
  // named in the message.
  y.line(Y::now, 5, D(5, 5), "0101", "0005", "1", "10");
  y.line(Y::now, 5, D(5, 5), "0101", "0006", "1", "10");
  // With false the book is made for the bill workbook and its parties stay empty; the party
  // workbook below passes true.
  const tracking_book b = tracking_report(*y.s, D(5, 1), D(5, 31), false);
  const std::string out = (y.program / "Saletrack.xlsx").string();
  tracking_bill_workbook(b, y.ctx, D(5, 1), tracking_xlsx, out);
  platform::workbook_template w(out);
  // Rows begin at 8. The bill is shown as kind and number joined, "S2", and the date as a day
  // count.
  expect_cells(w, "tracking",
               {{"C3", "ABC TRADERS"},
                {"A4", "Opening Stock As on 01/05/2024"},
                {"A8", "    1"},
                {"B8", "WALK IN"},
                {"C8", "AGRA"},
                {"D8", "S2"},
                {"E8", serial(D(5, 1))},
                {"F8", ""},
                {"G8", "    1.50"},
                {"A9", "    2"},
                {"B9", "RAM"},
                {"C9", "MATHURA"},
                {"D9", "S1"},
                {"E9", serial(D(5, 2))},
                {"F9", "    5.00"},
                {"A10", ""},
                {"B10", ""}},
               "bills");
  EXPECT_TRUE(b.parties.empty());
  EXPECT_EQ(unplaced_message(b), "Column setting names no cell, left out: BANG (!!), ZERO (0)");
  expect_untouched(tracking_xlsx, out, {"xl/worksheets/sheet1.xml"});
}

// Sixty bills starting at row 8 end at row 67, and row 68 must be left without text or style.
TEST(tracking, sixty_bills_fill_rows_8_to_67_in_row_8s_styles) {
  trade_years y("tracking_sixty");
  tracked(y, false);
  for (int n = 1; n <= 60; ++n) {
    y.bill(Y::now, n, D(5, 1), "0101");
    y.line(Y::now, n, D(5, 1), "0101", "0007", "1", "10");
  }
  const std::string out = (y.program / "Saletrack.xlsx").string();
  tracking_bill_workbook(tracking_report(*y.s, D(5, 1), D(5, 31), false), y.ctx, D(5, 1),
                         tracking_xlsx, out);
  platform::workbook_template w(out);
  expect_cells(w, "tracking", {{"A67", "   60"}, {"D67", "S60"}, {"F67", "    1.00"}, {"A68", ""}},
               "sixty");
  // Z lies beyond the filled columns: the style is carried across the row, not just to cells with
  // a value.
  for (const char* c : {"A", "B", "E", "F", "Z"})
    for (int row : {62, 63, 67}) {
      const std::string at = std::string("tracking!") + c;
      EXPECT_EQ(w.style(at + std::to_string(row)), w.style(at + "8")) << c << row;
    }
  // Makes sure the styles compared above are real ones, as two empty strings would also be equal.
  EXPECT_FALSE(w.style("tracking!E67").empty());
  EXPECT_TRUE(w.style("tracking!E68").empty());
}

TEST(tracking, the_party_workbook_by_its_edge_cases) {
  trade_years y("tracking_parties");
  tracked(y, true);
  // 500.00 at 10 % discount, 4 % tax and 10 % surcharge: 450 + 18 + 2 = 470.00.
  y.bill(
      Y::now, 1, D(5, 2), "0101",
      {{"im_disc1", value(sd("10"))}, {"im_tax", value(sd("4"))}, {"schg_per", value(sd("10"))}});
  // The party sheet shows this line as the bill's share after discount and taxes, 470, not the 500
  // entered. The surcharge is 10 % of the tax of 18, and the expected sum is in whole units.
  y.line(Y::now, 1, D(5, 2), "0101", "0007", "1", "500");
  y.line(Y::now, 1, D(5, 2), "0101", "0003", "2", "0");  // a zero amount still counts
  // A cash bill: "CASH SALE", no town.
  y.bill(Y::now, 2, D(5, 1), "0001", {{"im_pty", value("WALK IN")}, {"im_ptytown", value("AGRA")}});
  // CAKE has setting 4, so its quantity 3 goes to D5, the fourth column, and its 30 to U5.
  y.line(Y::now, 2, D(5, 1), "0001", "0002", "3", "30");
  // A cancelled bill's lines are left out.
  y.bill(Y::now, 3, D(5, 4), "0101", {{"im_cancel", value("Y")}});
  y.line(Y::now, 3, D(5, 4), "0101", "0007", "9", "90", {{"id_cancel", value("Y")}});
  y.bill(Y::now, 4, D(5, 5), "0101");
  // BANG's setting names no cell, and its 10 must not enter RAM's total, which stays at 470.
  y.line(Y::now, 4, D(5, 5), "0101", "0005", "1", "10");
  const tracking_book b = tracking_report(*y.s, D(5, 1), D(5, 31), true);
  const std::string out = (y.program / "monreport.xlsx").string();
  tracking_party_workbook(b, monreport_xlsx, out);
  platform::workbook_template w(out);
  // Reads the cell as a number, so the checks below don't depend on padding or trailing zeros.
  auto n = [&](const char* c) { return decimal::parse(w.value(std::string("format-2!") + c)); };
  expect_cells(w, "format-2",
               {{"A5", "    1"},
                {"B5", "CASH SALE"},
                {"C5", ""},
                {"A6", "    2"},
                {"B6", "RAM"},
                {"C6", "MATHURA"},
                {"A7", ""},
                {"D7", ""}},
               "parties");
  // An item's amount stands 17 columns to the right of its quantity: D pairs with U and E with V.
  // AM holds the party's total amount.
  EXPECT_EQ(n("D5"), sd("3"));
  EXPECT_EQ(n("U5"), sd("30"));
  EXPECT_EQ(n("AM5"), sd("30"));
  EXPECT_EQ(n("D6"), sd("1"));
  EXPECT_EQ(n("U6"), sd("470"));
  EXPECT_EQ(n("E6"), sd("2"));
  // OIL was sold at no charge: its quantity 2 is in E6 and its amount cell reads as zero.
  EXPECT_EQ(n("V6"), sd("0"));
  EXPECT_EQ(n("AM6"), sd("470"));
  EXPECT_EQ(unplaced_message(b),
            "Column setting names no cell, left out: BANG (!!), BAR (4), CAKE (4), OIL (5)");
  expect_untouched(monreport_xlsx, out, {"xl/worksheets/sheet1.xml"});
}

}  // namespace
}  // namespace vemo::salesreports::sale
