// The workbooks of the stock list and the stock summary read back cell by cell.
#include <gtest/gtest.h>

#include "platform/workbook_fill.h"
#include "stock/reports/export.h"
#include "stock/reports/grid.h"
#include "stock/reports/stkrep1.h"
#include "stock/reports/stksum.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;

// VEMO_SOURCE_DIR has to expand to a string literal, since the path is built by joining adjacent
// literals.
const std::string tpl = VEMO_SOURCE_DIR "/layouts/myxls.xlsx";

// Both tests share these rows, so a changed quantity or rate here moves the expected cells of
// both. The address parts come back joined: the first two in A2, the third with the state in A3.
void world(sr& f) {
  f.ctx.company.org_add1 = "12 MALL ROAD";
  f.ctx.company.org_add2 = "NEAR CLOCK";
  f.ctx.company.org_add3 = "LUDHIANA";
  f.ctx.company.org_state = "PUNJAB";
  // Both registration numbers are set because the two workbooks differ in A3: the list is expected
  // to show the TIN, the summary the GSTIN.
  f.ctx.company.org_tin = "03561234567";
  f.ctx.company.org_gstin = "03AAPFU0939F1ZV";
  f.group("G1", "ALPHA");
  f.item("0001", "SOAP", "G1", "5",
         {{"item_short", value("SP")},
          {"hsn", value("3401")},
          {"igst", value(sd("18"))},
          {"item_rem", value("BLUE")}});
  // This item opens at zero, so the 2.000 expected for it come wholly from the inward row below.
  f.item("0002", "WAX", "G1", "0");
  f.row("0002", date(2024, 5, 1), "I", "2", "4", "8");
}

TEST(stock_workbooks, the_list) {
  sr f("stock_xls_list");
  world(f);
  f.stk(false);
  // The report takes only the session and the context, so these fields must be set before it runs;
  // this date comes back in the title in A4.
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 2;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 1;
  stock::reports::stkrep1(*f.s, f.ctx);
  table::area& stk = *f.s->find("stk");
  const auto view = stock::reports::number_rows(stk, "iname");
  const std::string out = (f.program / "Stocklist.xlsx").string();
  stock::reports::stock_list_workbook(stk, view.rows, f.ctx, tpl, out);
  // The saved workbook is opened again from disk, so the checks cover what was written to the
  // file.
  platform::workbook_template w(out);
  // Values are compared as text, so the leading spaces count. 5 at 8.00 gives 40.00 and 2 at 4.00
  // gives 8.00, hence the totals 7.000 and 48.00 in row 9.
  const std::vector<std::pair<const char*, const char*>> cells = {
      {"A1", "ABC TRADERS"},
      {"A2", "12 MALL ROAD NEAR CLOCK"},
      {"A3", "LUDHIANA PUNJAB TIN 03561234567"},
      {"A4", "Stock List As On 31/03/2025"},
      {"J6", "HSN"},
      {"K6", "GST%"},
      {"A7", "   1"},
      {"B7", "SP"},
      {"C7", "0001"},
      {"D7", "SOAP"},
      {"E7", "      8.00"},
      {"F7", "       5.000"},
      {"G7", "       40.00"},
      {"H7", "PCS"},
      {"I7", "BLUE"},
      {"J7", "3401"},
      {"K7", "18.00"},
      {"A8", "   2"},
      {"C8", "0002"},
      {"E8", "      4.00"},
      {"F8", "       2.000"},
      {"G8", "        8.00"},
      {"K8", ""},
      {"C9", "TOTAL: "},
      {"F9", "       7.000"},
      {"G9", "       48.00"},
  };
  for (const auto& [c, v] : cells) EXPECT_EQ(w.value(std::string("Stocklist!") + c), v) << c;
  EXPECT_EQ(w.style("Stocklist!G9"), w.style("Stocklist!A6"));
  EXPECT_EQ(w.style("Stocklist!J6"), w.style("Stocklist!A6"));
  // An ordinary item cell must differ from the heading style; without this, the two equalities
  // above would also hold in a sheet with one style throughout.
  EXPECT_NE(w.style("Stocklist!G8"), w.style("Stocklist!A6"));
}

TEST(stock_workbooks, a_group_wise_summary) {
  sr f("stock_xls_sum");
  world(f);
  f.stk(true);
  f.ctx.doc.fdt = date(2024, 4, 1);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 4;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 2;
  f.ctx.report.grpnm = "ALPHA";
  stock::reports::stksum(*f.s, f.ctx);
  table::area& stk = *f.s->find("stk");
  const auto view = stock::reports::number_rows(stk, "iname");
  const std::string out = (f.program / "Stocksummary.xlsx").string();
  stock::reports::stock_summary_workbook(stk, view.rows, f.ctx, tpl, out);
  platform::workbook_template w(out);
  // Both items fold into one row for G1: 5 opening plus 2 inward leaves 7, and 7 at the MRP of 12
  // is 84.00. The total therefore falls in row 8.
  const std::vector<std::pair<const char*, const char*>> cells = {
      {"A3", "LUDHIANA PUNJAB GSTIN 03AAPFU0939F1ZV"},
      {"A5", "ALPHA     STOCK VALUE METHOD: MRP RATE"},
      {"E6", "HSN    GST%"},
      {"A7", "   1"},
      {"B7", ""},
      {"C7", "G1"},
      {"D7", "ALPHA"},
      {"E7", " ( 0.00% )"},
      {"F7", "       5.000"},
      {"G7", "       2.000"},
      {"H7", ""},
      {"I7", "       7.000"},
      {"J7", ""},
      {"K7", "84.00"},
      {"B8", "TOTAL: "},
      {"H8", "       0.000"},
      {"I8", "       7.000"},
      {"K8", "84.00"},
  };
  for (const auto& [c, v] : cells) EXPECT_EQ(w.value(std::string("Stocksum!") + c), v) << c;
  EXPECT_EQ(w.style("Stocksum!K8"), w.style("Stocksum!A6"));
}

}  // namespace
}  // namespace vemo::testing
