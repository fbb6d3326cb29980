// The party-wise item-wise sale list over a small year, byte by byte: the
// header, party and group lines, items by V1 and V5 with their references,
// both total blocks with all groups, and where the pages break.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/sale/pitlist.h"
#include "support/folder.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using std::string;

date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

struct pit_year : sale_year {
  std::filesystem::path dir;
  pit_year() : sale_year("pitlist"), dir(fresh_folder("pitlist_out")) {
    s->close_all();
    base::set_report_folder(dir);
    ctx.company.org_name = "ABC TRADERS";
    ctx.company.org_prn = "TXT";
    ctx.year.org_ptr = "D";
    group("G1", "SOAPS");
    group("G2", "OILS");
  }
  ~pit_year() { base::set_report_folder({}); }
  string run(pitlist_request r) {
    if (r.dt.empty()) r = {D(4, 1), D(3, 31), r.screen, r.party_marks, r.item_marks, r.grpcd};
    const auto file = pitlist_report(*s, ctx, r);
    EXPECT_EQ(file.filename(), "STKREP.TXT");
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void line(const char* vr, long long num, date d, const char* party, const char* code,
            const char* qty, const char* amt, changes more = {}) {
    changes l = {{"id_vr", value(vr)},       {"id_num", value(num)},    {"id_date", value(d)},
                 {"id_ccode", value(party)}, {"id_icode", value(code)}, {"id_qty", value(sd(qty))},
                 {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    stock_year::rows(*s, "billdata", {l});
  }
  void mark(const char* table, const char* key, const char* code, const char* col) {
    table::area& a = data::open(*s, table);
    for (a.go_top(); !a.eof(); a.skip())
      if (base::alltrim(a.text(key)) == code) a.replace(col, value("Y"));
  }
};

const string rule(95, '-');
string heading(int page) {
  return string(page > 1 ? "\f" : "") + "\r\n" + string(14, ' ') + "ABC TRADERS" + string(15, ' ') +
         "\r\n" + string(64, ' ') + "Page #" + string(4, ' ') + std::to_string(page) + "\r\n" +
         string(18, ' ') + "Sale Report From : 01/04/2024 To 31/03/2025" + string(19, ' ') +
         "\r\n\r\n" + rule +
         "\r\n| S.No. | Item Description                     |   Qty    | Amount(Rs.)|       Free  "
         "       |\r\n" +
         rule;
}
string item(int srl, const string& desc, const char* qty, const char* amt, const char* free) {
  return "\r\n|     " + std::to_string(srl) + " | " + base::padr(desc, 37) + "| " +
         base::padl(qty, 8) + " |" + base::padl(amt, 12) + "|" + base::padl(free, 19) + " |";
}
string ref(const string& r) {
  return "\r\n|       | " + base::padr(r, 37) + "|          |            |                    |";
}
string total(const char* label, const char* qty, const char* amt, const char* free) {
  const string l(label);
  const size_t left = (37 - l.size()) / 2;
  return "\r\n" + rule + "\r\n|       | " + string(left, ' ') + l +
         string(37 - left - l.size(), ' ') + "| " + base::padl(qty, 8) + " |" +
         base::padl(amt, 12) + "|" + base::padl(free, 19) + " |\r\n" + rule;
}

TEST(pitlist, a_small_year_byte_by_byte) {
  pit_year y;
  y.party("0101", "RAM", "AGRA");
  y.party("0102", "SHYAM", "DELHI");
  y.ware("0010", "BAR", "G1", "SOAPS");
  y.ware("0020", "CAKE", "G1", "SOAPS");
  y.ware("0040", "FREEBIE", "G1", "SOAPS");
  y.ware("0030", "LAMP OIL", "G2", "OILS");
  // Bill 1: two lines of BAR; bill 2 free goods only; bill 3 a discount of
  // 50 % rounds CAKE's 1.00 to nothing; bill 5 cancelled; bill 4 10 % off.
  for (auto [n, m, pty, disc] : {std::tuple{1, 5, "0101", "0"},
                                 {2, 5, "0101", "0"},
                                 {3, 5, "0101", "50"},
                                 {4, 6, "0102", "10"},
                                 {5, 7, "0101", "0"}})
    stock_year::rows(*y.s, "billmst",
                     {{{"im_vr", value("B")},
                       {"im_num", value(static_cast<long long>(n))},
                       {"im_date", value(D(m, 1))},
                       {"im_ccode", value(pty)},
                       {"im_disc1", value(sd(disc))}}});
  y.line("B", 1, D(5, 1), "0101", "0010", "2", "100");
  y.line("B", 1, D(5, 1), "0101", "0010", "1", "50");
  y.line("B", 2, D(5, 1), "0101", "0040", "3", "0", {{"id_free", value(sd("2"))}});
  y.line("B", 3, D(5, 1), "0101", "0020", "4", "1");
  y.line("B", 4, D(6, 1), "0102", "0030", "2.5", "200", {{"id_free", value(sd("1"))}});
  y.line("B", 5, D(7, 1), "0101", "0010", "9", "900", {{"id_cancel", value("Y")}});

  const string ram = heading(1) + "\r\nParty : RAM AGRA\r\nGroup : SOAPS" +
                     item(1, "BAR", "3", "150.00", "") + ref("B.No.B    1 Date 01/05/2024") +
                     ref("B.No.B    1 Date 01/05/2024") + total("TOTAL: ", "3", "150.00", "") +
                     total("GROUP TOTAL: ", "3", "150.00", "");
  const string shyam =
      heading(2) + "\r\nParty : SHYAM DELHI\r\nGroup : OILS" +
      item(1, "LAMP OIL", "3", "180.00", "1.000") + ref("B.No.B    4 Date 01/06/2024") +
      total("TOTAL: ", "3", "180.00", "1.000") + total("GROUP TOTAL: ", "3", "180.00", "1.000");
  EXPECT_EQ(y.run({}), ram + shyam + "\f");

  // One group: only the TOTAL block, and no new page between parties.
  const string one = heading(1) + "\r\nParty : SHYAM DELHI\r\nGroup : OILS" +
                     item(1, "LAMP OIL", "3", "180.00", "1.000") +
                     ref("B.No.B    4 Date 01/06/2024") + total("TOTAL: ", "3", "180.00", "1.000");
  EXPECT_EQ(y.run({.grpcd = "G2"}), one + "\f");

  // Marked parties and items; then "All" items again lists every item.
  y.mark("actmst", "am_code", "0102", "select");
  y.mark("items", "item_code", "0010", "it_sel");
  EXPECT_EQ(y.run({.party_marks = true, .item_marks = true}), "\f");
  EXPECT_EQ(y.run({.party_marks = true}), heading(1) + shyam.substr(heading(2).size()) + "\f");
  // A period without lines: the form feed alone.
  EXPECT_EQ(y.run({D(8, 1), D(8, 31)}), "\f");
  // The printer's codes: bold and double width around the company name.
  const string printed = y.run({.screen = false, .grpcd = "G2"});
  EXPECT_NE(printed.find("\x1bG\x0e"), string::npos);
  EXPECT_NE(printed.find("\x1bGParty : \x1bHSHYAM DELHI"), string::npos);
}

// Where pages break: a party line once across pages, a page after a total
// block that ends past line 52 with one group.
TEST(pitlist, the_pages_break_above_60_and_after_52) {
  pit_year y;
  // Party 0100 buys 20 items (three lines each after the party and group
  // lines): the 19th finds the count above 60.
  y.party("0100", "ALPHA", "X");
  for (int i = 1; i <= 20; ++i) {
    char code[5];
    std::snprintf(code, sizeof code, "%04d", 100 + i);  // past the template's item 0001
    y.ware(code, ("ITEM " + string(code)).c_str(), "G1", "SOAPS");
    y.line("B", i, D(5, 1), "0100", code, "1", "10");
  }
  const string all = y.run({.grpcd = "G1"});
  auto pages = [](const string& b) {
    std::vector<string> out(1);
    for (char ch : b) {
      if (ch == '\f')
        out.emplace_back();
      else
        out.back() += ch;
    }
    return out;
  };
  auto p = pages(all);
  ASSERT_EQ(p.size(), 3u);  // two pages and what follows the last feed
  EXPECT_NE(p[0].find("ITEM 0118"), string::npos);
  EXPECT_EQ(p[0].find("ITEM 0119"), string::npos);
  EXPECT_EQ(p[0].substr(p[0].size() - 97), "\r\n" + rule);  // carried forward: a rule
  EXPECT_NE(p[1].find("ITEM 0119"), string::npos);
  EXPECT_EQ(p[1].find("Party : "), string::npos);  // once per party
  EXPECT_NE(p[1].find("TOTAL: "), string::npos);
  EXPECT_EQ(p[2], "");

  // Seven parties of one item each in one group: the sixth's total block ends
  // at line 55, so the seventh starts page 2.
  pit_year z;
  z.ware("0010", "BAR", "G1", "SOAPS");
  for (int i = 1; i <= 7; ++i) {
    const string code = "010" + std::to_string(i);
    z.party(code.c_str(), ("P" + std::to_string(i)).c_str(), "T");
    z.line("B", i, D(5, 1), code.c_str(), "0010", "1", "10");
  }
  p = pages(z.run({.grpcd = "G1"}));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NE(p[0].find("Party : P6 T"), string::npos);
  EXPECT_EQ(p[0].find("Party : P7"), string::npos);
  EXPECT_NE(p[1].find("Party : P7 T"), string::npos);
}

}  // namespace
}  // namespace vemo::salesreports::sale
