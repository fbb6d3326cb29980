// The EPR and rebate workbooks filled from the sales list, read back cell by
// cell, with every package member the fill leaves alone copied byte for byte.
#include "gst/list/exports.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "../print_year.h"
#include "../reports/workbook_read.h"
#include "base/paths.h"
#include "gst/list/sales_list.h"
#include "platform/workbook_fill.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

struct exports_test : ::testing::Test {
  print_year y{"gst_list_exports"};
  const std::string layouts = VEMO_SOURCE_DIR "/layouts";

  exports_test() {
    base::set_drive_root(y.program);
    y.s->select("agtmst").append({{"agt_code", value("A001")},
                                  {"agt_name", value("COL. R. SINGH")},
                                  {"qmc_regno", value("QMC-0001234567")},
                                  {"qmc_rank", value("COLONEL")},
                                  {"qmc_org", value("ARMY")},
                                  {"qmc_sr", value("R")}});
    // 40 bills of 100.00 with SGST and CGST 9.00; bill 1 of 12.5 KG; bill 41 cancelled.
    for (int n = 1; n <= 41; ++n) {
      y.bill(n, {{"im_txb_amt", value(dec("100"))},
                 {"im_grs_amt", value(dec("100"))},
                 {"im_sgstamt", value(dec("9"))},
                 {"im_cgstamt", value(dec("9"))},
                 {"im_net_amt", value(dec("118"))},
                 {"im_agcode", value(n == 1 ? "A001" : "")},
                 {"im_cancel", value(n == 41 ? "Y" : "")}});
      y.gst_line(n, n == 1 ? "12.5" : "2", "100", "9");
    }
    list_request r;
    r.kind = "G";
    r.series = " ";
    r.option = list_option::all;
    r.lowest_first = true;
    r.detail = true;  // item rows are no bills in the workbooks
    build_sales_list(*y.s, y.ctx, r);
  }
  ~exports_test() override { base::set_drive_root({}); }
  std::string out(const char* name) { return (y.program / "xlsfile" / name).string(); }
};

TEST_F(exports_test, the_epr_workbook_holds_one_row_per_bill) {
  y.ctx.year.org_fy = "2024-2025";
  const std::string tpl = workbook_template_file("epr.xlsx", layouts);
  export_epr(*y.s, y.ctx, tpl, out("EPR.xlsx"));
  platform::workbook_template w(out("EPR.xlsx"));
  const std::string sh = "'Purchase Entry'!";
  EXPECT_EQ(w.value(sh + "B1"), "2024-2025");
  EXPECT_EQ(w.value(sh + "A2"), "S.No.");  // the template's heading stays
  EXPECT_EQ(w.value(sh + "A3"), "1");
  EXPECT_EQ(w.value(sh + "B3"), "Brand Owner");
  EXPECT_EQ(w.value(sh + "C3"), "RAM TRADERS");
  EXPECT_EQ(w.value(sh + "D3"), "MAIN ROAD JAIPUR");
  EXPECT_EQ(w.value(sh + "J3"), "05/04/2024");
  EXPECT_EQ(w.value(sh + "K3"), "13");  // 12.5 KG
  EXPECT_EQ(w.value(sh + "K4"), "2");
  EXPECT_EQ(w.value(sh + "M3"), "08AAAAA0000A1Z5");
  EXPECT_EQ(w.value(sh + "N3"), "18.00");
  EXPECT_EQ(w.value(sh + "O3"), "118.00");
  EXPECT_EQ(w.value(sh + "P3"), "G1");
  EXPECT_EQ(w.value(sh + "A42"), "40");
  EXPECT_EQ(w.value(sh + "P42"), "G40");
  EXPECT_EQ(w.value(sh + "A43"), "");  // the cancelled bill 41 is left out
  // The list stands in kind, series and number order; qty holds the quantities.
  table::area& l = y.s->select("salelst");
  l.go_top();
  while (!l.eof() && !bill_row(l)) l.skip();
  EXPECT_EQ(l.get("num").number(), 1);
  EXPECT_EQ(l.get("qty").number(), dec("12.5"));
  // Only the sheet changed (and the workbook part, set to recalculate).
  const std::vector<std::string> names = zip_members(tpl);
  ASSERT_EQ(zip_members(out("EPR.xlsx")), names);
  for (const auto& n : names)
    if (n != "xl/worksheets/sheet1.xml" && n != "xl/workbook.xml") {
      EXPECT_EQ(zip_member(out("EPR.xlsx"), n), zip_member(tpl, n)) << n;
    }
}

TEST_F(exports_test, the_rebate_workbook_totals_on_the_second_row_after_the_bills) {
  y.ctx.company.org_name = "CANTEEN STORES  ";
  const std::string tpl = workbook_template_file("QMCREB.XLSX", layouts);
  export_rebate(*y.s, y.ctx, base::date(2024, 4, 1), base::date(2025, 3, 31), tpl,
                out("QMCREB.xlsx"));
  platform::workbook_template w(out("QMCREB.xlsx"));
  EXPECT_EQ(w.value("rebate!A1"),
            "CANTEEN STORES   GST REBATE REPORT FROM : 01/04/2024 TO 31/03/2025");
  EXPECT_EQ(w.value("rebate!A3"), "1");
  EXPECT_EQ(w.value("rebate!B3"), "QMC-0001234");
  EXPECT_EQ(w.value("rebate!C3"), "COLONEL");
  EXPECT_EQ(w.value("rebate!D3"), "COL. R. SINGH");
  EXPECT_EQ(w.value("rebate!F3"), "Retired");
  EXPECT_EQ(w.value("rebate!G3"), "G1");
  EXPECT_EQ(w.value("rebate!I3"), "100.00");
  EXPECT_EQ(w.value("rebate!J3"), "36.00");
  EXPECT_EQ(w.value("rebate!K3"), "18.00");
  EXPECT_EQ(w.value("rebate!L3"), "118.00");
  EXPECT_EQ(w.value("rebate!D4"), "");  // no member
  EXPECT_EQ(w.value("rebate!A42"), "40");
  for (char c : std::string("ABCDEFGHIJKL"))
    EXPECT_EQ(w.value(std::string("rebate!") + c + "43"), "");
  EXPECT_EQ(w.value("rebate!G44"), "TOTAL: ");
  EXPECT_EQ(w.value("rebate!I44"), "4000.00");
  EXPECT_EQ(w.value("rebate!J44"), "1440.00");
  EXPECT_EQ(w.value("rebate!K44"), "720.00");
  EXPECT_EQ(w.value("rebate!L44"), "4720.00");
  // Shading on A to L, bold on G and I to L, by the template's own cells.
  const std::string fill = w.style("total_fill"), bold = w.style("total_bold");
  ASSERT_FALSE(fill.empty());
  ASSERT_NE(fill, bold);
  for (char c : std::string("ABCDEFHL")) {
    const bool b = c == 'G' || c >= 'I';
    EXPECT_EQ(w.style(std::string("rebate!") + c + "44"), b ? bold : fill) << c;
  }
  EXPECT_EQ(w.style("rebate!A45"), "");
  for (const auto& n : zip_members(tpl))
    if (n != "xl/worksheets/sheet1.xml" && n != "xl/workbook.xml") {
      EXPECT_EQ(zip_member(out("QMCREB.xlsx"), n), zip_member(tpl, n)) << n;
    }
  // The list is back in its plain order.
  EXPECT_EQ(y.s->select("salelst").current_order(), nullptr);
}

}  // namespace
}  // namespace vemo::gst
