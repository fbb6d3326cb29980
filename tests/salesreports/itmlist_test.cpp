// The item-wise sale list over a fixture year: each grouping against a plain
// recompute over every line in record order, the edge cases as a table, the
// cancelled note left out, the order and the two-year merge.
#include <gtest/gtest.h>

#include "sale_year.h"
#include "salesreports/frame/last_year.h"
#include "salesreports/sale/itmlist.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
// Drops trailing zeros, so figures held with different numbers of decimals compare equal as text.
std::string N(const decimal& x) { return x.normalized().str(); }
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// Each doc call gives the line's table, document type, number, date, party, item, quantity and
// amount, then extra line fields (id_) and extra header fields (im_). The expected rows below
// depend on these figures, so a changed line changes several cases at once.
void fixture(sale_year& y) {
  y.group("G1", "SOAPS");
  y.group("G2", "OILS");
  y.party("0101", "RAM", "AGRA");
  y.party("0102", "SHYAM", "DELHI");
  y.party("0103", "NOBILL", "PUNE");
  y.ware("0010", "BAR", "G1", "SOAPS", "6");
  y.ware("0020", "CAKE", "G1", "SOAPS");
  y.ware("0030", "LAMP OIL", "G2", "OILS");
  y.ware("0040", "RETURNED", "G2", "OILS");
  // 0010: 10 percent off the bill, a free line, a zero-valued line.
  y.doc("billdata", "S", 1, D(5, 1), "0101", "0010", "10", "100", {{"id_free", value(sd("2"))}},
        {{"im_disc1", value(sd("10"))}});
  // With no amount, the 3 count as free. Together with id_free 2 of bill 1 they make BAR's 5 free
  // beside 10 sold.
  y.doc("billdata", "S", 2, D(5, 2), "0102", "0010", "3", "0");
  y.doc("billdata", "S", 3, D(5, 3), "0102", "0010", "4", "40", {{"id_cancel", value("Y")}});
  // 0020: sold and returned in equal measure; 0030 sold at a taxable value.
  y.doc("billdata", "S", 4, D(6, 1), "0101", "0020", "5", "50");
  // Cancels bill 4 exactly: 5 - 5 pieces and 50 - 50 in value, so CAKE has nothing left to list.
  y.doc("srdata", "C", 1, D(6, 2), "0101", "0020", "5", "50");
  // The taxable value 70 takes the place of the amount 99 in the list.
  y.doc("billdata", "S", 5, D(6, 3), "0102", "0030", "7", "99", {{"id_taxable", value(sd("70"))}});
  // 0040: only returns, one of them a cancelled note (left out).
  y.doc("srdata", "C", 2, D(7, 1), "0102", "0040", "2", "30");
  // Here the cancel mark sits on the header alone and the line itself is unmarked; the next note
  // is the other way round, with the mark on its line.
  y.doc("srdata", "C", 3, D(7, 2), "0102", "0040", "9", "90", {}, {{"im_cancel", value("Y")}});
  y.doc("srdata", "D", 4, D(7, 3), "0101", "0040", "1", "10", {{"id_cancel", value("Y")}});
  y.doc("billdata", "S", 6, D(3, 20), "0101", "0030", "1", "1");  // after the period
}

// The plain recompute: per item, sold, free and value over every line.
struct plain {
  decimal sold, free, value;
};
// Works line by line from the stored tables, apart from the report's own code. Headers are indexed
// first by table, type and number, because the discount and a note's cancellation stand there and
// not on the line.
std::map<std::string, plain> recompute(sale_year& y, date from, date to) {
  std::map<std::string, plain> out;
  std::map<std::pair<std::string, long long>, std::map<std::string, value>> heads;
  for (const char* t : {"billmst", "srmst"})
    for (auto& h : y.plain(t))
      heads[{std::string(t) + txt(h, "im_vr"), num(h, "im_num").to_ll()}] = h;
  for (const char* t : {"billdata", "srdata"}) {
    const bool sale = std::string(t) == "billdata";
    for (auto& l : y.plain(t)) {
      const date d = day(l, "id_date");
      if (d < from || to < d || txt(l, "id_cancel") == "Y") continue;
      auto h = heads.find({std::string(sale ? "billmst" : "srmst") + txt(l, "id_vr"),
                           num(l, "id_num").to_ll()});
      // A header's cancel mark drops return lines only; for a sale the mark on the line, tested
      // above, decides. A line whose header is not found stays in, without a discount.
      if (h != heads.end() && txt(h->second, "im_cancel") == "Y" && !sale) continue;
      decimal v = num(l, "id_amt");
      const decimal disc = h == heads.end() ? decimal() : num(h->second, "im_disc1");
      // The discount is rounded to a whole amount before it is taken off: 10 percent of 100 leaves
      // 90 for bill 1.
      if (!disc.is_zero()) v = v - base::round((v * disc).div(decimal(100), 6), 0);
      // Must follow the discount, since a taxable value replaces the result and is not reduced
      // again.
      if (sale && !num(l, "id_taxable").is_zero()) v = num(l, "id_taxable");
      // Of the srdata lines, type C counts negative; other types add like a sale.
      const int sign = !sale && txt(l, "id_vr") == "C" ? -1 : 1;
      plain& p = out[txt(l, "id_icode")];
      // id_free always goes to free. The line's own quantity then joins it when the final value is
      // 0, and goes to sold otherwise, so the value must be settled before this point.
      p.free += num(l, "id_free") * sign;
      (v.is_zero() ? p.free : p.sold) += num(l, "id_qty") * sign;
      p.value += v * sign;
    }
  }
  return out;
}

struct grouping_case {
  const char* what;
  grouping by;
  bool top_first;
  std::vector<std::string> rows;  // srn|icode|itemnm|itemqty|free|itemamt|case
};
// GoogleTest calls this to print the parameter, so a failing case shows its description instead of
// raw bytes.
void PrintTo(const grouping_case& c, std::ostream* os) { *os << c.what; }
class itmlist_test : public ::testing::TestWithParam<grouping_case> {};

TEST_P(itmlist_test, each_grouping_of_a_fixture_year) {
  const grouping_case& c = GetParam();
  sale_year y("itmlist");
  fixture(y);
  itmlist_request r;
  r.dt = D(4, 1);
  r.dt1 = D(12, 31);
  r.by = c.by;
  r.top_first = c.top_first;
  itmlist_rows rows;
  itmlist_pass(*y.s, r, rows);
  write_itemlst(*y.s, r, rows);
  EXPECT_EQ(y.rows_of("itemlst", {"srn", "icode", "itemnm", "itemqty", "free", "itemamt", "case"}),
            c.rows);
  // The recompute is keyed by item code, so the group and party cases rest on their expected rows
  // alone.
  if (c.by != grouping::item) return;
  const auto want = recompute(y, r.dt, r.dt1);
  table::area& t = *y.s->find("itemlst");
  for (t.go_top(); !t.eof(); t.skip()) {
    // The walk goes over the report's rows, not the recompute's, because the recompute also holds
    // CAKE with zero sums, which has no row. A row for an item without lines makes at() throw.
    const plain& p = want.at(base::alltrim(t.text("icode")));
    EXPECT_EQ(N(t.number("itemqty")), N(p.sold));
    EXPECT_EQ(N(t.number("free")), N(p.free));
    EXPECT_EQ(N(t.number("itemamt")), N(p.value));
  }
}

// The grouped figures net the returns off: OILS is 7 - 2 = 5 pieces and 70 - 30 = 40. Party-wise
// the same 5 and 40 fall to SHYAM with his 3 free, while RAM's sale and return of CAKE cancel out
// and leave 10 and 90.
INSTANTIATE_TEST_SUITE_P(
    cases, itmlist_test,
    ::testing::Values(
        grouping_case{"item-wise, alphabetically: sold and returned alike gives no row; only "
                      "returns a negative row; the cancelled note left out",
                      grouping::item,
                      false,
                      {"1|0010|BAR|10|5|90|3", "2|0030|LAMP OIL|7|0|70|0",
                       "3|0040|RETURNED|-2|0|-30|0"}},
        grouping_case{"item-wise, top sale first: by quantity only",
                      grouping::item,
                      true,
                      {"1|0010|BAR|10|5|90|3", "2|0030|LAMP OIL|7|0|70|0",
                       "3|0040|RETURNED|-2|0|-30|0"}},
        grouping_case{"group-wise: a zero stored amount is free",
                      grouping::group,
                      false,
                      {"1|G2|OILS|5|0|40|0", "2|G1|SOAPS|10|5|90|0"}},
        grouping_case{"group-wise, top sale first: the larger quantity before the name",
                      grouping::group,
                      true,
                      {"1|G1|SOAPS|10|5|90|0", "2|G2|OILS|5|0|40|0"}},
        grouping_case{"party-wise: packs from the sale lines, item by item",
                      grouping::party,
                      false,
                      {"1||RAM AGRA|10|2|90|2", "2||SHYAM DELHI|5|3|40|1"}}));

TEST(itmlist, two_passes_merge_into_one_row_set) {
  sale_year y("itmlist2");
  fixture(y);
  // Two passes over parts of the period merge into the rows of one pass over
  // the whole: each part's sums added into the row of its item.
  itmlist_request r;
  itmlist_rows rows;
  // The later part runs first, so BAR is gathered last and must still be listed first: the order
  // comes from the writing, not from the passes.
  for (auto [from, to] : {std::pair{D(6, 1), D(12, 31)}, std::pair{D(4, 1), D(5, 31)}}) {
    r.dt = from;
    r.dt1 = to;
    itmlist_pass(*y.s, r, rows);
  }
  write_itemlst(*y.s, r, rows);
  EXPECT_EQ(y.rows_of("itemlst", {"icode", "itemqty", "free", "itemamt"}),
            (std::vector<std::string>{"0010|10|5|90", "0030|7|0|70", "0040|-2|0|-30"}));
}

TEST(itmlist, a_selective_with_no_mark_gives_an_empty_list) {
  sale_year y("itmlist3");
  fixture(y);
  itmlist_request r;
  r.dt = D(4, 1);
  r.dt1 = D(12, 31);
  for (grouping g : {grouping::item, grouping::group, grouping::party}) {
    r.by = g;
    // Asks for marked groups while the fixture marks none, so nothing qualifies in any of the
    // three groupings.
    r.group_marks = true;
    itmlist_rows rows;
    itmlist_pass(*y.s, r, rows);
    EXPECT_TRUE(rows.rows().empty()) << static_cast<int>(g);
  }
}

TEST(itmlist, the_previous_year_is_the_folder_of_the_first_year_less_one) {
  sale_year y("lastyear");
  y.ctx.company.org_code = "ABC";
  EXPECT_EQ(frame::last_year(y.ctx, *y.s), "");  // "Last Year Not Found..."
  // Creates the folder of the year before 2024, after which the same call that gave an empty
  // string finds it. The result is a relative path with a closing backslash.
  copy_template_year(y.program / "ABC" / "2023");
  EXPECT_EQ(frame::last_year(y.ctx, *y.s), "ABC\\2023\\");
  EXPECT_EQ(frame::this_year(y.ctx), "ABC\\2024\\");
}

}  // namespace
}  // namespace vemo::salesreports::sale
