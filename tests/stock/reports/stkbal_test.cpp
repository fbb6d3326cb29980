// "STKBAL.PRN" line by line, as the stock list writes it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stock/reports/stkbal.h"
#include "stock/reports/stkrep1.h"
#include "stock/reports/stksum.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;

std::string file(const fsys::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file split at CR LF; the first (empty) piece dropped.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t next = bytes.find("\r\n", at);
    out.push_back(bytes.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + 2;
  }
  out.erase(out.begin());
  return out;
}

const std::string rule(80, '-');
const std::string heads =
    "| S.No. |  Item Description                         |   Balance  |  Value(Rs.) |";
const std::string blank_ruled =
    "|       |                                           |            |             |";

TEST(stkbal, a_selective_group_on_purchase_rate) {
  sr f("stkbal_small");
  f.group("G1", "ALPHA");
  f.group("G2", "BETA");
  f.item("0001", "APPLE", "G1", "0");
  f.item("0002", "BANANA", "G1", "5", {{"item_size", value("1KG")}});
  f.item("0003", "CARROT", "G2", "5");
  f.stk(false);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 2;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 1;
  f.ctx.report.grp = 2;
  f.ctx.report.grpcd = "G1";
  f.ctx.report.grpnm = "ALPHA";
  stock::reports::stkrep1(*f.s, f.ctx);
  const std::string bytes = file(f.program / "reports" / "STKBAL.PRN");
  const std::vector<std::string> want = {
      std::string(14, ' ') + "ABC TRADERS" + std::string(15 + 24, ' ') + "Page #    1",
      std::string(21, ' ') + "Stock Balance List As On : 31/03/2025" + std::string(22, ' '),
      std::string(33, ' ') + "Group : ALPHA" + std::string(34, ' '),
      std::string(26, ' ') + "Stock Value On Purchase Rate" + std::string(26, ' '),
      "",
      rule,
      heads,
      rule,
      "|       | " + std::string(12, ' ') + "[ Group : ALPHA ]" + std::string(12, ' ') +
          " |            |             |",
      "|     1 | APPLE 8.00" + std::string(31, ' ') + " |** N i L ** |             |0001",
      "|     2 | BANANA 1KG 8.00" + std::string(26, ' ') + " |       5.000|       40.00 |0002",
      rule,
      std::string(22, ' ') + "Total : " + std::string(22, ' ') + "|            |       40.00 |",
      std::string(62, '-') + "End of Report ----",
  };
  EXPECT_EQ(lines_of(bytes), want);
  EXPECT_EQ(bytes.find('\f'), std::string::npos);  // org_ptr "L"
}

TEST(stkbal, pages_carry_their_totals) {
  stock::reports::stkbal_heading h{"ABC TRADERS", date(2025, 3, 31), "", 1, true};
  stock::reports::stkbal prn(h);
  for (int i = 1; i <= 60; ++i)
    prn.item("G", "ITEM " + std::to_string(i), decimal(1), decimal(2), decimal(2), "0001");
  prn.group_done();
  const std::string bytes = prn.finish();
  const auto lines = lines_of(bytes);
  // Heading of 8 lines (no group, no method line), items, a blank ruled line
  // after the 5th item and then every 6th; the count passes 56 at the item after
  // which 57 lines are counted.
  std::vector<std::string> item_lines;
  size_t cf = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("Total C/F : ") != std::string::npos) cf = i;
  ASSERT_NE(cf, 0u);
  // The count is 9 after the heading; items 1 to 41 and the blank ruled lines
  // after 5, 11, ..., 41 make it 57.
  EXPECT_EQ(lines[cf - 3].substr(0, 9), "|    41 |");
  EXPECT_EQ(lines[cf - 2], blank_ruled);
  EXPECT_EQ(lines[cf - 1], rule);
  EXPECT_EQ(lines[cf], std::string(20, ' ') + "Total C/F : " + std::string(20, ' ') +
                           "|            |       82.00 |");
  // The frame writes the form feed right after the page's last line.
  EXPECT_EQ(lines[cf + 1], std::string(56, '-') + "Contd.Next Page    2----\f");
  EXPECT_EQ(lines[cf + 2].substr(64), "Page #    2");
  EXPECT_EQ(lines[cf + 8], std::string(20, ' ') + "Total B/F : " + std::string(20, ' ') +
                               "|            |       82.00 |");
  EXPECT_EQ(lines[cf + 9].substr(0, 9), "|    42 |");
  int blanks = 0;
  for (const auto& l : lines) blanks += l == blank_ruled;
  EXPECT_EQ(blanks, 10);  // after 5, 11, ..., 59
  EXPECT_EQ(lines.back(), std::string(62, '-') + "End of Report ----\f");
}

}  // namespace
}  // namespace vemo::testing
