// The ranked sale summaries over two fixture years: the group-wise sale, the
// party-wise top sale list and the group-wise party-wise summary, each against
// a plain recompute over the years' lines and bills, with the edge cases as
// tables (free goods, an item without bill discounts, cascading discounts
// line by line, group "0000", a missing item, a mixed bill, cancelled bills,
// the two-year periods and the marks).
#include <gtest/gtest.h>

#include "data/open.h"
#include "salesreports/analysis/grpptsum.h"
#include "salesreports/sale/grpsale.h"
#include "salesreports/sale/ptytop.h"
#include "two_years.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using row_map = std::map<std::string, value>;
using Y = two_years::year_of;
// Drops differences of scale, so that 40 and 40.00 give the same text in comparisons and in bill
// keys.
std::string N(const decimal& x) { return x.normalized().str(); }
date D(int m, int d) { return two_years::D(Y::now, m, d); }
// March closes the book year here as well: L(4, 1) to L(3, 31) spans the whole previous year.
date L(int m, int d) { return two_years::D(Y::last, m, d); }

// The expected rows of the three summaries are worked out from these lines, so a change here has
// to be traced through each table of cases. The two years differ on purpose in their groups, items
// and in RAM's town.
void fixture(two_years& y) {
  y.grp(Y::now, "G1", "SOAPS");
  y.grp(Y::now, "G2", "OILS");
  y.grp(Y::now, "G3", "FREEBIES");
  y.grp(Y::now, "0000", "GENERAL");
  y.itm(Y::now, "0010", "BAR", "G1");
  // The "N" keeps the bill's discounts off this item, so its 20 on bill 1 stays 20 although the
  // bill has rates of 10 and 5.
  y.itm(Y::now, "0020", "NODISC", "G1", "N");
  y.itm(Y::now, "0030", "LAMP", "G2");
  y.itm(Y::now, "0040", "GIFT", "G3");
  y.itm(Y::now, "0050", "MISC", "0000");
  y.itm(Y::now, "0060", "STRAY", "G9");  // no group row
  y.pty(Y::now, "0101", "RAM", "MATHURA");
  y.pty(Y::now, "0102", "SHYAM", "DELHI");
  y.pty(Y::now, "0103", "NOBILL", "PUNE");
  y.pty(Y::now, "0104", "FREEONLY", "GOA");
  // 10 and 5 percent off: 15 and 5 give 12 and 4 line by line (17 on the total).
  y.bill(Y::now, 1, D(5, 1), "0101",
         {{"im_disc1", value(sd("10"))},
          {"im_disc2", value(sd("5"))},
          {"im_net_amt", value(sd("50"))},
          {"im_txb_amt", value(sd("40"))},
          {"im_dis1amt", value(sd("3"))},
          {"im_dis2amt", value(sd("1"))}});
  // 10 percent of 15 is 1.5, rounded to 2, leaving 13; 5 percent of that is 0.65, rounded to 1,
  // leaving 12. The 5 on the next line loses 1 and then 0, leaving 4.
  y.line(Y::now, 1, D(5, 1), "0101", "0010", "1", "15");
  y.line(Y::now, 1, D(5, 1), "0101", "0010", "1", "5");
  y.line(Y::now, 1, D(5, 1), "0101", "0020", "2", "20");
  y.bill(Y::now, 2, D(6, 1), "0102",
         {{"im_net_amt", value(sd("60"))}, {"im_txb_amt", value(sd("48"))}});
  y.line(Y::now, 2, D(6, 1), "0102", "0030", "3", "30");
  // The amount is zero, so the quantity of 5 counts as free and joins the 1 in id_free, making 6.
  y.line(Y::now, 2, D(6, 1), "0102", "0040", "5", "0", {{"id_free", value(sd("1"))}});
  y.line(Y::now, 2, D(6, 1), "0102", "0050", "1", "7");
  y.line(Y::now, 2, D(6, 1), "0102", "9999", "2", "11");  // item missing
  // Cancelled on the header and on the line, because the recompute by group looks at the line's
  // flag and the one by party at the header's.
  y.bill(Y::now, 3, D(6, 2), "0102", {{"im_cancel", value("Y")}, {"im_net_amt", value(sd("90"))}});
  y.line(Y::now, 3, D(6, 2), "0102", "0030", "9", "90", {{"id_cancel", value("Y")}});
  y.bill(Y::now, 4, D(7, 1), "0104", {{"im_net_amt", value(sd("0"))}});
  y.line(Y::now, 4, D(7, 1), "0104", "0040", "4", "0");
  y.bill(Y::now, 5, D(7, 2), "0102", {{"im_net_amt", value(sd("13"))}});
  y.line(Y::now, 5, D(7, 2), "0102", "0060", "1", "13");

  y.grp(Y::last, "G1", "SOAPS");
  y.grp(Y::last, "G2", "OILS");
  y.grp(Y::last, "G4", "OLDIES");
  y.itm(Y::last, "0010", "BAR", "G1");
  y.itm(Y::last, "0030", "LAMP", "G2");
  y.itm(Y::last, "0070", "OLD", "G4");
  // RAM's town is MATHURA in the open year. A run over both years shows AGRA, the name met in the
  // first pass.
  y.pty(Y::last, "0101", "RAM", "AGRA");
  y.pty(Y::last, "0105", "GONE", "SURAT");
  y.bill(Y::last, 1, L(6, 1), "0101", {{"im_net_amt", value(sd("40"))}});
  y.line(Y::last, 1, L(6, 1), "0101", "0010", "2", "40");
  y.bill(Y::last, 2, L(7, 1), "0105", {{"im_net_amt", value(sd("25"))}});
  y.line(Y::last, 2, L(7, 1), "0105", "0070", "1", "25");
  y.bill(Y::last, 3, L(3, 10), "0101", {{"im_net_amt", value(sd("10"))}});
  y.line(Y::last, 3, L(3, 10), "0101", "0030", "1", "10");
}

// --- the plain recompute -------------------------------------------------

struct sums {
  // The last three come from the bill's header and are added once a bill; the others are built up
  // from its lines.
  decimal qty, amt, free, bamt, txb, disc;
};
// Takes the discounts off one after another, rounding each to a whole amount before the next is
// worked out on what is left. Without a header, or for an item that takes no discounts, the amount
// comes back unchanged.
decimal v1(decimal v, const row_map* h, bool takes) {
  if (!h || !takes) return v;
  for (const char* c : {"im_disc1", "im_disc2", "im_disc3"})
    if (const decimal d = num(*h, c); !d.is_zero())
      v = v - base::round((v * d).div(decimal(100), 8), 0);
  // The fourth rate counts only when positive, whereas the first three are applied whenever they
  // are not zero.
  if (const decimal d = num(*h, "im_disc4"); d.sign() > 0)
    v = v - base::round((v * d).div(decimal(100), 8), 0);
  return v;
}
// The prefix picks the header's fields ("im") or the line's ("id"), so that both sides of a bill
// give the same key.
std::string bill_key(const row_map& r, const char* p) {
  return txt(r, std::string(p) + "_vr") + "|" + txt(r, std::string(p) + "_sr") + "|" +
         N(num(r, std::string(p) + "_num"));
}
// Both ends are included, and an empty date is never inside a period.
bool in(date d, date from, date to) { return !d.empty() && !(d < from) && !(to < d); }

// Per group code: the lines of the period whose item's group row exists.
std::map<std::string, sums> plain_groups(two_years& y, Y w, date from, date to, bool marked) {
  std::map<std::string, std::string> yn;
  for (auto& g : y.rows(w, "grp_mst")) yn[txt(g, "group_code")] = txt(g, "grp_yn");
  std::map<std::string, row_map> items, heads;
  for (auto& i : y.rows(w, "items")) items[txt(i, "item_code")] = i;
  for (auto& h : y.rows(w, "billmst")) heads[bill_key(h, "im")] = h;
  std::map<std::string, sums> out;
  for (auto& l : y.rows(w, "billdata")) {
    if (!in(day(l, "id_date"), from, to) || txt(l, "id_cancel") == "Y") continue;
    auto it = items.find(txt(l, "id_icode"));
    if (it == items.end()) continue;
    const std::string g = txt(it->second, "item_grpcd");
    // The count test comes first because yn[g] would add a missing group to the map. It drops
    // STRAY, whose group G9 has no row, even when no marks are asked for.
    if (!yn.count(g) || (marked && yn[g] != "Y")) continue;
    auto h = heads.find(bill_key(l, "id"));
    const decimal v = v1(num(l, "id_amt"), h == heads.end() ? nullptr : &h->second,
                         txt(it->second, "item_disyn") != "N");
    sums& s = out[g];
    // The discounted value decides where the quantity goes: a line worth zero adds it to free, any
    // other to qty.
    s.amt += v;
    s.free += num(l, "id_free");
    (v.is_zero() ? s.free : s.qty) += num(l, "id_qty");
  }
  // A group with free goods alone, such as G3, has collected quantities by now but must not get a
  // row.
  std::erase_if(out, [](auto& x) { return x.second.amt.is_zero(); });
  return out;
}

// Per party code: the counted lines of each live bill of the period.
std::map<std::string, sums> plain_parties(two_years& y, Y w, date from, date to, bool discounts,
                                          bool marked_parties = false) {
  std::map<std::string, std::string> yn, sel;
  for (auto& g : y.rows(w, "grp_mst")) yn[txt(g, "group_code")] = txt(g, "grp_yn");
  for (auto& a : y.rows(w, "actmst")) sel[txt(a, "am_code")] = txt(a, "select");
  std::map<std::string, row_map> items;
  for (auto& i : y.rows(w, "items")) items[txt(i, "item_code")] = i;
  const auto lines = y.rows(w, "billdata");
  std::map<std::string, sums> out;
  for (auto& h : y.rows(w, "billmst")) {
    const std::string party = txt(h, "im_ccode");
    // A party that has no master row is left out, in the same way as a bill outside the period or
    // a cancelled one.
    if (!in(day(h, "im_date"), from, to) || txt(h, "im_cancel") == "Y" || !sel.count(party))
      continue;
    if (marked_parties && sel[party] != "Y") continue;
    sums b;
    for (auto& l : lines) {
      if (bill_key(l, "id") != bill_key(h, "im")) continue;
      auto it = items.find(txt(l, "id_icode"));
      // An item missing from the master passes, so 9999 counts for SHYAM. A group without a row
      // reads as an empty mark and is refused, which is why STRAY's 13 never counts.
      if (it != items.end() && yn[txt(it->second, "item_grpcd")] != "Y") continue;
      const bool takes = it == items.end() || txt(it->second, "item_disyn") != "N";
      // The party-wise top list works on discounted amounts, the group-wise party-wise summary on
      // the amounts as stored.
      const decimal v = discounts ? v1(num(l, "id_amt"), &h, takes) : num(l, "id_amt");
      b.amt += v;
      b.free += num(l, "id_free");
      (v.is_zero() ? b.free : b.qty) += num(l, "id_qty");
    }
    // Must come before out[party], which would create a row for a party with nothing to show. It
    // also keeps the header amounts of such a bill out: SHYAM's bamt is 60, without the 13 of bill
    // 5.
    if (b.amt.is_zero()) continue;
    sums& s = out[party];
    s.amt += b.amt;
    s.qty += b.qty;
    s.free += b.free;
    // The header's amounts are taken whole even if just some of the bill's lines were counted.
    // With OILS alone SHYAM shows 60 beside lines of 30 + 11 = 41.
    s.bamt += num(h, "im_net_amt");
    s.txb += num(h, "im_txb_amt");
    s.disc += num(h, "im_dis1amt") + num(h, "im_dis2amt") + num(h, "im_dis3amt");
  }
  return out;
}

// A code not yet in the target starts from zeros, so codes found in one year alone are merged in
// as well.
void add_into(std::map<std::string, sums>& to, const std::map<std::string, sums>& from) {
  for (auto& [k, s] : from) {
    sums& t = to[k];
    t.qty += s.qty;
    t.amt += s.amt;
    t.free += s.free;
    t.bamt += s.bamt;
    t.txb += s.txb;
    t.disc += s.disc;
  }
}

// topitem against the recompute: one row per key, the same figures, ranked.
void expect_same(two_years& y, const std::map<std::string, sums>& want, bool bill_columns) {
  table::area& t = *y.s->find("topitem");
  size_t n = 0;
  decimal before;
  for (t.go_top(); !t.eof(); t.skip(), ++n) {
    const std::string code = base::alltrim(t.text("pcode"));
    ASSERT_TRUE(want.count(code)) << code;
    const sums& s = want.at(code);
    EXPECT_EQ(N(t.number("it_amount")), N(s.amt)) << code;
    EXPECT_EQ(N(t.number("it_qty")), N(s.qty)) << code;
    EXPECT_EQ(N(t.number("free")), N(s.free)) << code;
    EXPECT_EQ(N(t.number("srn")), std::to_string(n + 1));
    // Equal neighbours pass; what fails is an amount larger than the one before it.
    if (n) {
      EXPECT_FALSE(before < t.number("it_amount"));
    }
    before = t.number("it_amount");
    if (!bill_columns) continue;
    EXPECT_EQ(N(t.number("bamt")), N(s.bamt)) << code;
    EXPECT_EQ(N(t.number("txbamt")), N(s.txb)) << code;
    EXPECT_EQ(N(t.number("discamt")), N(s.disc)) << code;
  }
  // The loop checks the rows that exist; the count catches a wanted code that has no row.
  EXPECT_EQ(n, want.size());
}

// A pass over the previous year (the session's path on its folder), then one
// over the open year, as a two-year run makes them.
template <class Pass>
void two_passes(two_years& y, Pass&& pass) {
  // Tables still open belong to the folder used before, so they are closed before each change of
  // path.
  y.s->close_all();
  y.s->set_path("ABC/2023");
  pass();
  y.s->close_all();
  y.s->set_path("ABC/2024");
  pass();
}

// --- grpsale --------------------------------------------------------------

struct grpsale_case {
  const char* what;
  date from, to;
  bool two_years, marked;
  const char* marks;              // group codes marked before the run
  std::vector<std::string> rows;  // srn|pcode|it_name|it_qty|free|it_amount
};
// GoogleTest finds this by the type's namespace and prints the description in place of the raw
// bytes of the case.
void PrintTo(const grpsale_case& c, std::ostream* os) { *os << c.what; }
class grpsale_test : public ::testing::TestWithParam<grpsale_case> {};

// Looks for each code as a substring of the list, so "G2 G3" marks both and "" marks none. That
// holds as long as no code is part of another. The table is opened by its year's folder under an
// alias and closed again, whatever path the session has.
void mark(two_years& y, Y w, const std::string& codes) {
  table::area& g = y.s->use(two_years::folder(w) + "grp_mst", "mark_grp");
  for (uint32_t r = 1; r <= g.reccount(); ++r) {
    g.go(r);
    if (codes.find(base::alltrim(g.text("group_code"))) != std::string::npos)
      g.replace("grp_yn", value("Y"));
  }
  y.s->close("mark_grp");
}

TEST_P(grpsale_test, equals_the_plain_recompute) {
  const grpsale_case& c = GetParam();
  two_years y("grpsale");
  fixture(y);
  mark(y, Y::now, c.marks);
  mark(y, Y::last, c.marks);
  // The recompute has to read the marks before the pass runs, since the pass blanks them.
  std::map<std::string, sums> want;
  if (c.two_years) add_into(want, plain_groups(y, Y::last, c.from, c.to, c.marked));
  add_into(want, plain_groups(y, Y::now, c.from, c.to, c.marked));
  // Both passes add to the same rows, and topitem is written once afterwards. Ranking each year by
  // itself would not give the merged order.
  top_rows rows;
  const grpsale_request r{c.from, c.to, c.marked};
  if (c.two_years)
    two_passes(y, [&] { grpsale_pass(*y.s, r, rows); });
  else
    grpsale_pass(*y.s, r, rows);
  write_topitem(*y.s, rows);
  EXPECT_EQ(y.rows_of("topitem", {"srn", "pcode", "it_name", "it_qty", "free", "it_amount"}),
            c.rows);
  expect_same(y, want, false);
  // Every group read has its mark blanked.
  for (auto& g : y.rows(Y::now, "grp_mst")) EXPECT_EQ(txt(g, "grp_yn"), "") << txt(g, "group_code");
}

// In the merged case G1 is 40 from last year plus 36 from this one, 16 for BAR and 20 for NODISC,
// which makes 76. G3 is marked in the selective case but has no amount and so no row.
INSTANTIATE_TEST_SUITE_P(
    cases, grpsale_test,
    ::testing::Values(
        grpsale_case{"the open year: free goods give no row; NODISC at its full 20; 15 and 5 at 10 "
                     "and 5 percent give 16, not 17; the cancelled bill and the item without a "
                     "group row left out",
                     D(4, 1),
                     D(3, 31),
                     false,
                     false,
                     "",
                     {"1|G1|SOAPS|4|0|36", "2|G2|OILS|3|0|30", "3|0000|GENERAL|1|0|7"}},
        grpsale_case{"selective: the marked group alone",
                     D(4, 1),
                     D(3, 31),
                     false,
                     true,
                     "G2 G3",
                     {"1|G2|OILS|3|0|30"}},
        grpsale_case{"two years with the default dates (the whole previous year): the previous "
                     "year alone",
                     L(4, 1),
                     L(3, 31),
                     true,
                     false,
                     "",
                     {"1|G1|SOAPS|2|0|40", "2|G4|OLDIES|1|0|25", "3|G2|OILS|1|0|10"}},
        grpsale_case{"two years with the end moved into the open year: merged by group",
                     L(4, 1),
                     D(3, 31),
                     true,
                     false,
                     "",
                     {"1|G1|SOAPS|6|0|76", "2|G2|OILS|4|0|40", "3|G4|OLDIES|1|0|25",
                      "4|0000|GENERAL|1|0|7"}}));

TEST(grpsale, a_second_selective_run_without_new_marks_is_empty) {
  two_years y("grpsale2");
  fixture(y);
  mark(y, Y::now, "G1 G2");
  top_rows first, second;
  grpsale_pass(*y.s, {D(4, 1), D(3, 31), true}, first);
  EXPECT_EQ(first.rows().size(), 2u);
  // The same request again: the first run has used up the marks, and a selective run without marks
  // must list nothing rather than all groups.
  grpsale_pass(*y.s, {D(4, 1), D(3, 31), true}, second);
  EXPECT_TRUE(second.rows().empty());
}

// --- ptytop -----------------------------------------------------------------

struct ptytop_case {
  const char* what;
  date from, to;
  bool two_years, marked_parties;
  const char* group_marks;        // marked before "All" marks the rest ("0000" keeps its mark)
  const char* party_marks;        // parties marked in both years
  std::vector<std::string> rows;  // srn|pcode|it_name|it_qty|free|it_amount
};
void PrintTo(const ptytop_case& c, std::ostream* os) { *os << c.what; }
class ptytop_test : public ::testing::TestWithParam<ptytop_case> {};

// Works as mark() does, on the select field of the party master of one year.
void mark_parties(two_years& y, Y w, const std::string& codes) {
  table::area& a = y.s->use(two_years::folder(w) + "actmst", "mark_act");
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (codes.find(base::alltrim(a.text("am_code"))) != std::string::npos)
      a.replace("select", value("Y"));
  }
  y.s->close("mark_act");
}

TEST_P(ptytop_test, equals_the_plain_recompute) {
  const ptytop_case& c = GetParam();
  two_years y("ptytop");
  fixture(y);
  for (Y w : {Y::now, Y::last}) {
    // Comes before mark_all_groups, which leaves the mark of 0000 as it finds it. That is how a
    // case decides whether MISC counts.
    mark(y, w, c.group_marks);
    mark_parties(y, w, c.party_marks);
    table::area& g = y.s->use(two_years::folder(w) + "grp_mst", "all_grp");
    mark_all_groups(g);  // "All" groups
    y.s->close("all_grp");
  }
  std::map<std::string, sums> want;
  if (c.two_years) add_into(want, plain_parties(y, Y::last, c.from, c.to, true, c.marked_parties));
  add_into(want, plain_parties(y, Y::now, c.from, c.to, true, c.marked_parties));
  top_rows rows;
  const party_sale_request r{c.from, c.to, c.marked_parties};
  if (c.two_years)
    two_passes(y, [&] { party_sale_pass(*y.s, r, rows); });
  else
    party_sale_pass(*y.s, r, rows);
  write_topitem(*y.s, rows);
  EXPECT_EQ(y.rows_of("topitem", {"srn", "pcode", "it_name", "it_qty", "free", "it_amount"}),
            c.rows);
  expect_same(y, want, false);
}

// RAM has 40 + 10 last year and 36 this year, 86 in all. SHYAM has 30 for LAMP and 11 for the
// missing item, 41, and reaches 48 when a marked 0000 lets in the 7 of MISC.
INSTANTIATE_TEST_SUITE_P(
    cases, ptytop_test,
    ::testing::Values(
        ptytop_case{
            "two years, the end moved into the open year: RAM sums both years under the "
            "first pass's name; GONE bought last year only; a bill of free goods and a "
            "bill of an item without a group row add nothing; 0000 unmarked",
            L(4, 1),
            D(3, 31),
            true,
            false,
            "",
            "",
            {"1|0101|RAM AGRA|7|0|86", "2|0102|SHYAM DELHI|5|6|41", "3|0105|GONE SURAT|1|0|25"}},
        ptytop_case{"two years with the default dates: the previous year alone",
                    L(4, 1),
                    L(3, 31),
                    true,
                    false,
                    "",
                    "",
                    {"1|0101|RAM AGRA|3|0|50", "2|0105|GONE SURAT|1|0|25"}},
        ptytop_case{"group 0000 under All counts when already marked",
                    D(4, 1),
                    D(3, 31),
                    false,
                    false,
                    "0000",
                    "",
                    {"1|0102|SHYAM DELHI|6|6|48", "2|0101|RAM MATHURA|4|0|36"}},
        ptytop_case{"marked parties: one without bills gets no row",
                    D(4, 1),
                    D(3, 31),
                    false,
                    true,
                    "",
                    "0101 0103",
                    {"1|0101|RAM MATHURA|4|0|36"}}));

TEST(ptytop, the_group_names_join_the_marked_groups_in_the_masters_order) {
  two_years y("ptytop2");
  fixture(y);
  mark(y, Y::now, "G3 G1");
  table::area& g = data::open(*y.s, "grp_mst");
  // The names come out in the order set on the table, so FREEBIES stands before SOAPS whatever the
  // order of the codes passed to mark().
  data::set_order(g, "group_name");
  EXPECT_EQ(marked_group_names(g), "FREEBIES,SOAPS");
  mark_all_groups(g);
  EXPECT_EQ(marked_group_names(g), "FREEBIES,OILS,SOAPS");  // 0000 keeps its blank mark
}

// --- grpptsum -------------------------------------------------------------

struct grpptsum_case {
  const char* what;
  bool all_groups;
  const char* marks;
  std::vector<std::string> rows;  // pcode|it_qty|free|it_amount|bamt|txbamt|discamt
};
void PrintTo(const grpptsum_case& c, std::ostream* os) { *os << c.what; }
class grpptsum_test : public ::testing::TestWithParam<grpptsum_case> {};

TEST_P(grpptsum_test, equals_the_plain_recompute) {
  const grpptsum_case& c = GetParam();
  two_years y("grpptsum");
  fixture(y);
  mark(y, Y::now, c.marks);
  if (c.all_groups) mark_all_groups(data::open(*y.s, "grp_mst"));
  // Computed before the report runs, from the marks as they stand, and without discounts: RAM's
  // lines stay at 15 + 5 + 20 = 40.
  const auto want = plain_parties(y, Y::now, D(4, 1), D(3, 31), false);
  const auto r = analysis::grpptsum(*y.s, {D(4, 1), D(3, 31), false});
  ASSERT_TRUE(r.topitem);
  EXPECT_EQ(
      y.rows_of("topitem", {"pcode", "it_qty", "free", "it_amount", "bamt", "txbamt", "discamt"}),
      c.rows);
  expect_same(y, want, true);
}

// SHYAM's 41 ranks above RAM's 40 here, while the discounted list puts RAM's 36 against the same
// 41. RAM's discamt of 4 is the 3 and 1 stored on bill 1.
INSTANTIATE_TEST_SUITE_P(
    cases, grpptsum_test,
    ::testing::Values(
        grpptsum_case{"All: the stored amounts; FREEONLY gets no row; the missing item counts; "
                      "0000 unmarked; the cancelled bill left out",
                      true,
                      "",
                      {"0102|5|6|41|60|48|0", "0101|4|0|40|50|40|4"}},
        grpptsum_case{"All with 0000 already marked",
                      true,
                      "0000",
                      {"0102|6|6|48|60|48|0", "0101|4|0|40|50|40|4"}},
        grpptsum_case{"OILS alone: SHYAM's whole bill beside its OILS line and the missing item; "
                      "RAM's bill has no OILS line",
                      false,
                      "G2",
                      {"0102|5|0|41|60|48|0"}}));

}  // namespace
}  // namespace vemo::salesreports::sale
