// The month sale comparisons over two fixture years: the month and up-to sets,
// the headings, the group report against a plain recompute per group and
// year, the rows of the previous year matched by name (after this year's
// rows), quantities without amounts, cancelled documents, the party report's
// empty quantities and a renamed party, a month outside the year and a
// company without a previous year.
#include <gtest/gtest.h>

#include "salesreports/analysis/grpcomp.h"
#include "salesreports/frame/last_year.h"
#include "two_years.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
std::string N(const decimal& x) { return x.normalized().str(); }
date D(int m, int d) { return two_years::D(Y::now, m, d); }
date L(int m, int d) { return two_years::D(Y::last, m, d); }
const char* const long_name = "A GROUP WHOSE NAME RUNS WELL PAST FORTY CHARACTERS";

void fixture(two_years& y) {
  y.grp(Y::now, "G1", "SOAPS");
  y.grp(Y::now, "G2", "OILS");
  y.grp(Y::now, "G5", long_name);
  y.grp(Y::now, "G6", "QTYONLY");
  y.itm(Y::now, "0010", "BAR", "G1");
  y.itm(Y::now, "0030", "LAMP", "G2");
  y.itm(Y::now, "0080", "LONG", "G5");
  y.itm(Y::now, "0090", "SAMPLE", "G6");
  y.line(Y::now, 1, D(5, 1), "0101", "0010", "2", "20");
  y.line(Y::now, 2, D(1, 5), "0101", "0010", "1", "10");
  y.line(Y::now, 3, D(3, 5), "0101", "0010", "1", "5");
  y.line(Y::now, 4, D(1, 6), "0102", "0030", "3", "30", {{"id_cancel", value("Y")}});
  y.line(Y::now, 5, D(2, 6), "0102", "0030", "1", "8");
  y.line(Y::now, 6, D(6, 6), "0102", "0080", "1", "9");
  y.line(Y::now, 7, D(7, 6), "0102", "0090", "5", "0");
  y.line(Y::now, 8, D(7, 7), "0102", "7777", "5", "50");  // item missing: no group
  y.grp(Y::last, "G1", "SOAPS");
  y.grp(Y::last, "G7", "ONLY LAST");
  y.grp(Y::last, "G5", long_name);
  y.grp(Y::last, "G6", "QTYONLY");
  y.itm(Y::last, "0010", "BAR", "G1");
  y.itm(Y::last, "0100", "GONE", "G7");
  y.itm(Y::last, "0080", "LONG", "G5");
  y.itm(Y::last, "0090", "SAMPLE", "G6");
  y.line(Y::last, 1, L(1, 9), "0101", "0010", "4", "40");
  y.line(Y::last, 2, L(4, 9), "0101", "0100", "1", "12");
  y.line(Y::last, 3, L(6, 9), "0101", "0080", "1", "6");
  y.line(Y::last, 4, L(8, 9), "0101", "0090", "2", "0");
  y.line(Y::last, 5, L(1, 10), "0101", "0010", "7", "70", {{"id_cancel", value("Y")}});

  y.pty(Y::now, "0101", "RAM", "AGRA");
  y.pty(Y::now, "0102", "SHYAM", "DELHI");
  y.pty(Y::now, "0103", "RENAMED NEW", "PUNE");
  y.pty(Y::last, "0101", "RAM", "AGRA");
  y.pty(Y::last, "0103", "RENAMED OLD", "PUNE");
  y.bill(Y::now, 1, D(5, 1), "0101", {{"im_net_amt", value(sd("100"))}});
  y.bill(Y::now, 2, D(1, 5), "0101", {{"im_net_amt", value(sd("50"))}});
  y.bill(Y::now, 3, D(1, 6), "0102", {{"im_net_amt", value(sd("70"))}, {"im_cancel", value("Y")}});
  y.bill(Y::now, 4, D(2, 6), "0103", {{"im_net_amt", value(sd("30"))}});
  y.bill(Y::last, 1, L(1, 9), "0101", {{"im_net_amt", value(sd("40"))}});
  y.bill(Y::last, 2, L(6, 9), "0103", {{"im_net_amt", value(sd("20"))}});
}

TEST(month_comparison, the_month_sets_and_headings) {
  // Up-to sets in the year's order: April to m; April to January for 1; the
  // whole year for 3.
  struct c {
    int m;
    std::vector<int> upto;
  } cases[] = {{4, {4}},
               {12, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
               {1, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1}},
               {2, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
               {3, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}},
               {0, {}},
               {13, {}}};
  for (const c& x : cases) {
    std::vector<int> got;
    for (int of : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3})
      if (in_upto(of, x.m)) got.push_back(of);
    EXPECT_EQ(got, x.upto) << x.m;
    for (int of = 1; of <= 12; ++of) EXPECT_EQ(in_month(of, x.m), of == x.m) << x.m << " " << of;
  }
  struct h {
    int m;
    const char *monnm, *lmonnm;
  } heads[] = {{1, "JAN-2025", "JAN-2024"},
               {3, "MARCH-2025", "MARCH-2024"},
               {4, "APRIL-2024", "APRIL-2023"},
               {12, "DEC-2024", "DEC-2023"}};
  for (const h& x : heads) {
    const auto got = heading_of(x.m, "2024-2025");
    ASSERT_TRUE(got) << x.m;
    EXPECT_EQ(got->monnm, x.monnm);
    EXPECT_EQ(got->lmonnm, x.lmonnm);
  }
  EXPECT_FALSE(heading_of(0, "2024-2025"));
  EXPECT_FALSE(heading_of(13, "2024-2025"));
}

// Per group code: month and up-to sums of the live lines of the year.
struct fig {
  decimal mq, ma, uq, ua;
};
std::map<std::string, fig> plain_groups(two_years& y, Y w, int m) {
  std::map<std::string, std::string> group_of;
  for (auto& i : y.rows(w, "items")) group_of[txt(i, "item_code")] = txt(i, "item_grpcd");
  std::map<std::string, fig> out;
  const std::vector<int> order = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
  auto place = [&](int x) { return std::find(order.begin(), order.end(), x) - order.begin(); };
  for (auto& l : y.rows(w, "billdata")) {
    if (txt(l, "id_cancel") == "Y" || !group_of.count(txt(l, "id_icode"))) continue;
    fig& f = out[group_of[txt(l, "id_icode")]];
    const int of = day(l, "id_date").month();
    if (of == m) {
      f.mq += num(l, "id_qty");
      f.ma += num(l, "id_amt");
    }
    if (m >= 1 && m <= 12 && place(of) <= place(m)) {
      f.uq += num(l, "id_qty");
      f.ua += num(l, "id_amt");
    }
  }
  return out;
}

struct group_case {
  const char* what;
  int month;
  bool last_year;
  std::vector<std::string>
      rows;  // sn|grpcd|grpnm|cmonqty|cmonamt|cupqty|cupamt|lmonqty|lmonamt|lupqty|lupamt
};
void PrintTo(const group_case& c, std::ostream* os) { *os << c.what; }
class group_comparison : public ::testing::TestWithParam<group_case> {};

TEST_P(group_comparison, equals_the_plain_recompute) {
  const group_case& c = GetParam();
  two_years y("grpcomp");
  fixture(y);
  if (!c.last_year) fsys::remove_all(y.last_year);
  const std::string folder = frame::last_year(y.ctx, *y.s);
  EXPECT_EQ(folder.empty(), !c.last_year);
  month_comparison(*y.s, {comparison::group, c.month, folder});
  const std::vector<std::string> cols = {"sn",      "grpcd",  "grpnm",  "cmonqty",
                                         "cmonamt", "cupqty", "cupamt", "lmonqty",
                                         "lmonamt", "lupqty", "lupamt"};
  EXPECT_EQ(y.rows_of("grpcomp", cols), c.rows);
  // This year's columns by code against the recompute.
  const auto now = plain_groups(y, Y::now, c.month);
  table::area& t = *y.s->find("grpcomp");
  for (t.go_top(); !t.eof(); t.skip()) {
    const std::string code = base::alltrim(t.text("grpcd"));
    const fig f = now.count(code) ? now.at(code) : fig{};
    if (t.number("cupamt").is_zero() && t.number("cupqty").is_zero() &&
        t.number("cmonamt").is_zero())
      continue;  // a row of the previous year alone
    EXPECT_EQ(N(t.number("cmonqty")), N(f.mq)) << code;
    EXPECT_EQ(N(t.number("cmonamt")), N(f.ma)) << code;
    EXPECT_EQ(N(t.number("cupqty")), N(f.uq)) << code;
    EXPECT_EQ(N(t.number("cupamt")), N(f.ua)) << code;
  }
}

// The year's group_name holds 30 characters: the long name is stored cut, and both
// years' rows of it meet under that name.
const std::string cut = base::rtrim(std::string(long_name).substr(0, 30));
INSTANTIATE_TEST_SUITE_P(
    cases, group_comparison,
    ::testing::Values(
        group_case{"January: April to January; OILS's cancelled January line and February line "
                   "give no row; QTYONLY's quantities without amounts get a row this year, none "
                   "last year; the long name's row takes last year's figures; ONLY LAST comes "
                   "after this year's rows",
                   1,
                   true,
                   {"1|G5|" + cut + "|0|0|1|9|0|0|1|6", "2|G6|QTYONLY|0|0|5|0|0|0|0|0",
                    "3|G1|SOAPS|1|10|3|30|4|40|4|40", "4|G7|ONLY LAST|0|0|0|0|0|0|1|12"}},
        group_case{"March: the up-to figures are the whole year's",
                   3,
                   true,
                   {"1|G5|" + cut + "|0|0|1|9|0|0|1|6", "2|G2|OILS|0|0|1|8|0|0|0|0",
                    "3|G6|QTYONLY|0|0|5|0|0|0|0|0", "4|G1|SOAPS|1|5|4|35|0|0|4|40",
                    "5|G7|ONLY LAST|0|0|0|0|0|0|1|12"}},
        group_case{"no previous year folder: the previous year's columns stay 0",
                   1,
                   false,
                   {"1|G5|" + cut + "|0|0|1|9|0|0|0|0", "2|G6|QTYONLY|0|0|5|0|0|0|0|0",
                    "3|G1|SOAPS|1|10|3|30|0|0|0|0"}},
        group_case{"a month outside 1 to 12 gives an empty report", 13, true, {}}));

TEST(month_comparison, the_party_report_sums_net_amounts_with_no_quantities) {
  two_years y("ptycomp");
  fixture(y);
  month_comparison(*y.s, {comparison::party, 1, frame::last_year(y.ctx, *y.s)});
  // RAM this year and last; SHYAM's only bill is cancelled; RENAMED NEW sold
  // in February only (after January); RENAMED OLD is a row of its own.
  EXPECT_EQ(
      y.rows_of("grpcomp", {"sn", "grpcd", "grpnm", "cmonamt", "cupamt", "lmonamt", "lupamt"}),
      (std::vector<std::string>{"1|0101|RAM|50|150|40|40", "2|0103|RENAMED OLD|0|0|0|20"}));
  table::area& t = *y.s->find("grpcomp");
  for (t.go_top(); !t.eof(); t.skip())
    for (const char* q : {"cmonqty", "cupqty", "lmonqty", "lupqty"})
      EXPECT_TRUE(t.number(q).is_zero());
  // March: RENAMED NEW's February bill now counts: two rows for the one party.
  month_comparison(*y.s, {comparison::party, 3, frame::last_year(y.ctx, *y.s)});
  EXPECT_EQ(y.rows_of("grpcomp", {"grpcd", "grpnm", "cupamt", "lupamt"}),
            (std::vector<std::string>{"0101|RAM|150|40", "0103|RENAMED NEW|30|0",
                                      "0103|RENAMED OLD|0|20"}));
}

}  // namespace
}  // namespace vemo::salesreports::analysis
