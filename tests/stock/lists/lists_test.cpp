// The stock lists' computations: each list over a small year, its figures
// checked against the edge cases and against a plain recompute over every row
// of the tables in record order.
#include <gtest/gtest.h>

#include "lists_year.h"
#include "stock/lists/group_lists.h"
#include "stock/lists/item_amounts.h"
#include "stock/lists/level_lists.h"

namespace vemo::testing {
namespace {

using base::date;
namespace L = stock::lists;

// Dates by month within a year that runs from April 2024 to March 2025: D(6, 30) is 30 June 2024
// and D(3, 1) is 1 March 2025. A y other than 0 overrides the choice.
date D(int m, int d, int y = 0) { return date(y ? y : (m >= 4 ? 2024 : 2025), m, d); }
// Compares decimals by value and not by their number of places, so 100.40 and 100.4 give the same
// text.
std::string N(const decimal& d) { return d.normalized().str(); }

// --- stkgpit ---------------------------------------------------------------

// The stock as on `dt` and the last inward rate, over every row of mr_trn.
struct plain_stock {
  decimal qty, last_rate;
  // Tells "no rated inward row" apart from a rate, so that the caller can fall back to item_rate4.
  bool rated = false;
};
// Walks the rows in record order with no index, so it shares no shortcut with the list it checks.
// The opening quantity is where the stock starts.
plain_stock plain_stock_of(lists_year& y, const std::string& code, const decimal& oqty, date dt) {
  plain_stock p{oqty, {}, false};
  // Date as text and then row number, so pairs compare by date first and the number settles rows
  // of one day.
  std::pair<std::string, decimal> best{"", decimal(-1)};
  for (const auto& r : y.plain("mr_trn")) {
    if (txt(r, "mrt_icode") != code) continue;
    const bool in = txt(r, "mrt_io") == "I";
    // A row dated on dt itself counts. Anything other than "I" is taken as outward.
    if (!(dt < day(r, "mrt_date"))) p.qty += in ? num(r, "mrt_qty") : -num(r, "mrt_qty");
    // Stands outside the date test on purpose: the quantity stops at dt, but a purchase after it
    // still gives the rate. Rows with a zero rate are passed over.
    if (in && !num(r, "mrt_rate").is_zero()) {
      std::pair<std::string, decimal> at{day(r, "mrt_date").ymd(), num(r, "mrt_num")};
      // The first rated row is taken whatever its key; after that an equal key also wins, so the
      // later record decides a tie.
      if (!p.rated || !(at < best)) {
        best = at;
        p.last_rate = num(r, "mrt_rate");
        p.rated = true;
      }
    }
  }
  return p;
}

struct stkgpit_case {
  const char* what;
  // Picks the rate: 1 is item_rate, 2 is item_rate2, 3 is item_mrp, and 4 is the last inward rate,
  // or item_rate4 when no row has one.
  int choice2;
  // An empty code lists all groups.
  const char* grpcd;
  std::vector<std::string> rows;  // srn|icode|stkqty|rate|stkval|discrt|stkamt|grpnm
};

// GoogleTest finds this by name and prints the case's description instead of its raw bytes.
void PrintTo(const stkgpit_case& c, std::ostream* os) { *os << c.what; }
class stkgpit_test : public ::testing::TestWithParam<stkgpit_case> {};

TEST_P(stkgpit_test, lists_each_item_with_stock_by_group_and_code) {
  const stkgpit_case& c = GetParam();
  lists_year y("stkgpit");
  y.group("G2", "BISCUITS", "12.5");
  y.group("G1", "ALMONDS", "0");
  // 12.5 % of 100.40 is 12.55, which is rounded to 13 and leaves 87.40; a discount kept to two
  // places would show here.
  y.item("0030", "ZETA", "G2", "10.04", {{"item_rate", value(sd("10"))}});  // 100.40
  y.item("0020", "BETA", "G2", "5");
  y.item("0010", "ALPHA", "G1", "0");
  y.item("0040", "GAMMA", "G1", "0");  // no stock: no row, no serial
  // Its one outward row below brings it to exactly zero, so it drops out through its movements,
  // where GAMMA never had stock.
  y.item("0050", "DELTA", "G1", "1");
  y.row("0010", D(5, 1), "O", "4");                  // negative stock
  // BETA's stock on 30 June is 5 + 2 + 0 = 7, as the two later rows fall outside. Its rate passes
  // from 7.5 to 7.7 by row number and then to 9.25 by date.
  y.row("0020", D(5, 1), "I", "2", "7.5", 1);
  y.row("0020", D(5, 1), "I", "0", "7.7", 2);        // later number the same day
  y.row("0020", D(9, 1), "I", "1", "9.25", 3);       // after the as-on date: its rate wins
  y.row("0020", D(10, 1), "I", "1", "0", 4);         // no rate: passed over
  y.row("0050", D(6, 1), "O", "1");
  const date dt = D(6, 30);
  L::stkgpit(*y.s, {dt, c.grpcd, c.choice2});
  // The serial starts again at 1 in each group, which is why two rows of the full list carry it.
  EXPECT_EQ(y.rows_of("tmpstk", {"srn", "icode", "stkqty", "rate", "stkval", "discrt", "stkamt",
                                 "grpnm"}),
            c.rows)
      << c.what;
  // Each figure against the plain recompute.
  table::area& t = *y.s->find("tmpstk");
  std::map<std::string, std::map<std::string, value>> items;
  for (auto& r : y.plain("items")) items[txt(r, "item_code")] = r;
  std::map<std::string, decimal> disc;
  for (auto& g : y.plain("grp_mst")) disc[txt(g, "group_code")] = num(g, "disc_per");
  for (t.go_top(); !t.eof(); t.skip()) {
    const auto& it = items[base::alltrim(t.text("icode"))];
    const plain_stock p = plain_stock_of(y, txt(it, "item_code"), num(it, "item_oqty"), dt);
    EXPECT_EQ(N(t.number("stkqty")), N(p.qty));
    // Follows the same choice as the list, but reads the rate from the raw item row or from the
    // recompute above.
    decimal rate = c.choice2 == 1   ? num(it, "item_rate")
                   : c.choice2 == 2 ? num(it, "item_rate2")
                   : c.choice2 == 3 ? num(it, "item_mrp")
                                    : (p.rated ? p.last_rate : num(it, "item_rate4"));
    EXPECT_EQ(N(t.number("rate")), N(base::round(rate, 2)));
    // The value uses the rate before it is rounded for its column, and is itself rounded to two
    // places.
    const decimal val = base::round(p.qty * rate, 2);
    EXPECT_EQ(N(t.number("stkval")), N(val));
    // The discount is rounded to a whole number and a half goes up: 12.5 % of 84 is 10.5, so 11
    // comes off and 73 is left.
    const decimal d = base::round((val * disc[txt(it, "item_grpcd")]).div(decimal(100), 6), 0);
    EXPECT_EQ(N(t.number("stkamt")), N(val - d));
  }
}

// The four cases cover the four rate choices, and between them all groups, one group and a group
// that yields an empty list.
INSTANTIATE_TEST_SUITE_P(
    cases, stkgpit_test,
    ::testing::Values(
        stkgpit_case{"Rate1: 0 % keeps the value, 12.5 % of 100.40 takes 13",
                     1,
                     "",
                     {"1|0010|-4|10|-40|0|-40|ALMONDS", "1|0020|7|10|70|12.5|61|BISCUITS",
                      "2|0030|10.04|10|100.4|12.5|87.4|BISCUITS"}},
        stkgpit_case{"Last Pur.Rate: a purchase after the date; no rated row gives item_rate4",
                     4,
                     "",
                     {"1|0010|-4|8|-32|0|-32|ALMONDS", "1|0020|7|9.25|64.75|12.5|56.75|BISCUITS",
                      "2|0030|10.04|8|80.32|12.5|70.32|BISCUITS"}},
        stkgpit_case{"Selective by code, M.R.P",
                     3,
                     "G2",
                     {"1|0020|7|12|84|12.5|73|BISCUITS", "2|0030|10.04|12|120.48|12.5|105.48|BISCUITS"}},
        stkgpit_case{"Rate2, a group without items", 2, "G9", {}}));

// --- stkgpit1 --------------------------------------------------------------

TEST(stkgpit1, rows_per_item_and_mrp_net_of_notes_against_a_recompute) {
  // Sales add to an item's figures at one MRP, credit notes take away and debit notes add.
  lists_year y("stkgpit1");
  y.group("G1", "SOAPS");
  y.group("G0", "AAA");
  y.item("0020", "BAR", "G1", "0");
  y.item("0010", "CAKE", "G1", "0");
  // Has no line at all, so neither it nor its group appears, though AAA would come first by name.
  y.item("0090", "NONE", "G0", "0");
  const auto tx = [](const char* t) { return changes{{"id_taxable", value(sd(t))}}; };
  // Item 0010: two MRPs; a taxable value counts before the amount.
  y.line("billdata", "S", D(5, 2), "0010", "2", "236", {{"id_mrp", value(sd("120"))}, {"id_taxable", value(sd("200"))}});
  // With the debit note of 1 for 10 further down, MRP 95 comes to 2 pieces and 100, a rate of 50.
  // The cancelled bill of 5 must leave that unchanged.
  y.line("billdata", "S", D(5, 3), "0010", "1", "90", {{"id_mrp", value(sd("95"))}});
  y.line("billdata", "S", D(5, 4), "0010", "5", "500", {{"id_mrp", value(sd("95"))}, {"id_cancel", value("Y")}});
  // Item 0020: a credit note at an MRP not sold, and sales and notes cancelling out.
  y.line("srdata", "C", D(6, 1), "0020", "1", "40", {{"id_mrp", value(sd("50"))}});
  y.line("billdata", "S", D(6, 1), "0020", "3", "99", {{"id_mrp", value(sd("40"))}});
  // The taxable value of a note is ignored: 99 less 99 gives 0, where using the 80 would leave 19.
  // The row stays in the list with zero figures, and its rate is 0 as there is no quantity to
  // divide by.
  y.line("srdata", "C", D(6, 2), "0020", "3", "99", {{"id_mrp", value(sd("40"))}, {"id_taxable", value(sd("80"))}});
  y.line("srdata", "D", D(6, 3), "0010", "1", "10", {{"id_mrp", value(sd("95"))}});
  // D(3, 1) falls in March 2025, after the period's last day.
  y.line("billdata", "S", D(3, 1), "0010", "9", "900", {{"id_mrp", value(sd("120"))}});  // out of period
  (void)tx;
  L::stkgpit1(*y.s, {D(4, 1), D(12, 31), ""});
  // Groups in name order; items by code; MRPs by first appearance, sales before notes.
  EXPECT_EQ(y.rows_of("tmpstk", {"srn", "icode", "mrp", "stkqty", "stkamt", "rate", "stkval",
                                 "grpnm"}),
            (std::vector<std::string>{"1|0010|120|2|200|100|200|SOAPS",
                                      "2|0010|95|2|100|50|100|SOAPS",
                                      "3|0020|40|0|0|0|0|SOAPS",
                                      "4|0020|50|-1|-40|40|-40|SOAPS"}));
  // The recompute: each (item, mrp) over every line in record order.
  std::map<std::pair<std::string, std::string>, std::pair<decimal, decimal>> want;
  // Keyed by item and normalized MRP, so the two tables' lines meet in one entry whatever the
  // places of the stored price.
  for (const char* t : {"billdata", "srdata"})
    for (auto& l : y.plain(t)) {
      const date d = day(l, "id_date");
      // Both ends of the period count as inside it.
      if (d < D(4, 1) || D(12, 31) < d || txt(l, "id_cancel") == "Y") continue;
      auto& w = want[{txt(l, "id_icode"), N(num(l, "id_mrp"))}];
      const bool sale = std::string(t) == "billdata";
      // A credit note is the one kind that turns quantity and amount negative.
      const int sign = !sale && txt(l, "id_vr") == "C" ? -1 : 1;
      const decimal amt =
          sale && !num(l, "id_taxable").is_zero() ? num(l, "id_taxable") : num(l, "id_amt");
      w.first += num(l, "id_qty") * sign;
      w.second += amt * sign;
    }
  table::area& t = *y.s->find("tmpstk");
  size_t n = 0;
  for (t.go_top(); !t.eof(); t.skip(), ++n) {
    // at() throws if the list holds a pair that the recompute did not find.
    const auto& w = want.at({base::alltrim(t.text("icode")), N(t.number("mrp"))});
    EXPECT_EQ(N(t.number("stkqty")), N(w.first));
    EXPECT_EQ(N(t.number("stkamt")), N(w.second));
  }
  // Catches the opposite fault, a pair missing from the list, which the loop above cannot see.
  EXPECT_EQ(n, want.size());
}

// --- grpmlstk ---------------------------------------------------------------

TEST(grpmlstk, spreads_each_groups_stock_over_the_eight_columns) {
  lists_year y("grpmlstk");
  y.group("G1", "CONES");
  y.group("G2", "BRICKS");
  y.group("G3", "CUPS");
  y.group("G4", "NONE");
  // Two items share column 1: 5 + 3 and the 10 received on 2 June make 18. The 100 received in
  // July comes after the as-on date.
  y.item("0010", "A", "G1", "5", {{"exl_col", value("1")}});
  y.item("0020", "B", "G1", "3", {{"exl_col", value("1")}});
  y.item("0030", "C", "G1", "2", {{"exl_col", value("8")}});
  y.item("0040", "D", "G1", "7");                              // blank: not counted
  // A column outside 1 to 8 still earns the group its row, but with zeros, while a blank column
  // does not: NONE, whose item is blank, has no row.
  y.item("0050", "E", "G2", "4", {{"exl_col", value("9")}});   // row, nothing added
  y.item("0060", "F", "G3", "0", {{"exl_col", value("2")}});   // zero stock: a row of zeros
  y.item("0070", "G", "G1", "0", {{"exl_col", value("3")}});
  y.item("0080", "H", "G4", "9");
  y.row("0070", D(6, 1), "O", "6");                            // negative stock lowers col3
  y.row("0010", D(6, 2), "I", "10");
  y.row("0010", D(7, 2), "I", "100");                          // after the as-on date
  L::grpmlstk(*y.s, D(6, 30));
  EXPECT_EQ(y.rows_of("tmpml", {"srn", "grpnm", "col1", "col2", "col3", "col8", "col4"}),
            (std::vector<std::string>{"1|BRICKS|0|0|0|0|0", "2|CONES|18|0|-6|2|0",
                                      "3|CUPS|0|0|0|0|0"}));
  // The recompute of each column.
  std::map<std::string, std::map<std::string, decimal>> want;
  std::map<std::string, std::pair<std::string, decimal>> col;
  for (auto& it : y.plain("items")) col[txt(it, "item_code")] = {txt(it, "exl_col"), num(it, "item_oqty")};
  for (auto& it : y.plain("items")) {
    const std::string c = txt(it, "exl_col");
    // Lets through a single digit from 1 to 8, so blanks and "9" add nothing to the expected
    // columns.
    if (c.size() != 1 || c[0] < '1' || c[0] > '8') continue;
    want[txt(it, "item_grpcd")]["col" + c] +=
        plain_stock_of(y, txt(it, "item_code"), num(it, "item_oqty"), D(6, 30)).qty;
  }
  table::area& t = *y.s->find("tmpml");
  for (t.go_top(); !t.eof(); t.skip())
    for (int i = 1; i <= 8; ++i) {
      const std::string c = "col" + std::to_string(i);
      // Looking up a missing entry creates a zero, so columns without items are checked as 0 too.
      EXPECT_EQ(N(t.number(c)), N(want[base::alltrim(t.text("grpcd"))][c]));
    }
}

// --- stkmon and minstk ------------------------------------------------------

TEST(stkmon, running_stock_at_each_months_end_kept_unless_each_figure_is_zero) {
  lists_year y("stkmon");
  // The description gives the expected run: 10 in April, 15 after May's 5 in, 0 after June's 15
  // out. The zeros from June on do not remove the row.
  y.item("0010", "A 10 15 0", "G1", "10");
  y.item("0020", "B 5 -5 0", "G1", "0");
  y.item("0030", "C NOTHING", "G1", "0");
  // Left out by showstk although it has stock; minstk below does not apply that rule.
  y.item("0040", "D HIDDEN", "G1", "4", {{"showstk", value("N")}});
  y.item("0050", "E OTHER", "G2", "1");
  y.row("0010", D(5, 3), "I", "5");
  y.row("0010", D(6, 3), "O", "15");
  y.row("0020", D(4, 3), "I", "5");
  y.row("0020", D(5, 3), "O", "10");
  y.row("0020", D(6, 3), "i", "5");          // told in capitals
  y.row("0050", D(1, 9), "O", "1");          // January of the next calendar year
  // The month number alone places a row, so this one dated February 2024 lifts the February figure
  // from 0 to 3, after January's row took the 1 away.
  y.row("0050", D(2, 9, 2024), "I", "3");    // a February of any year counts
  L::stkmon(*y.s, "");
  EXPECT_EQ(y.rows_of("tmp", {"sr", "item", "apr", "may", "jun", "dec", "jan", "feb", "mar"}),
            (std::vector<std::string>{"1|A 10 15 0|10|15|0|0|0|0|0",
                                      "2|B 5 -5 0|5|-5|0|0|0|0|0",
                                      "3|E OTHER|1|1|1|1|0|3|3"}));
  // With a group given the serial counts the listed rows, so E OTHER moves from 3 to 1.
  L::stkmon(*y.s, "G2");
  EXPECT_EQ(y.rows_of("tmp", {"sr", "item"}), (std::vector<std::string>{"1|E OTHER"}));
  // The recompute of each month over every row.
  L::stkmon(*y.s, "");
  table::area& t = *y.s->find("tmp");
  std::map<std::string, std::map<std::string, value>> items;
  // Keyed by description, which is what the list's rows carry; this works because no two items
  // here share one.
  for (auto& r : y.plain("items")) items[txt(r, "item_desc")] = r;
  const auto rows = y.plain("mr_trn");
  for (t.go_top(); !t.eof(); t.skip()) {
    const auto& it = items[base::alltrim(t.text("item"))];
    // Carried from month to month, so each figure is the stock at the month's end and not the
    // month's movement.
    decimal run = num(it, "item_oqty");
    for (int i = 0; i < 12; ++i) {
      // Turns a column's position into a calendar month: 0 gives 4 for April, 8 gives 12 and 9
      // gives 1 for January.
      const int m = (i + 3) % 12 + 1;
      for (auto& r : rows) {
        if (txt(r, "mrt_icode") != txt(it, "item_code") || day(r, "mrt_date").month() != m) continue;
        const std::string io = base::upper(txt(r, "mrt_io"));
        run += io == "I" ? num(r, "mrt_qty") : io == "O" ? -num(r, "mrt_qty") : decimal();
      }
      EXPECT_EQ(N(t.number(L::month_columns[i])), N(run));
    }
  }
}

// Goes past four digits to show that the serial column holds a fifth.
TEST(stkmon, a_list_of_more_than_9999_items_numbers_every_row) {
  lists_year y("stkmon_many");
  {
    table::area& items = y.s->use("items", "many_items");
    char code[5], desc[16];
    // Item codes stay at four characters: 9999 is followed by A000 and A001, so every code is
    // still distinct.
    for (int i = 1; i <= 10001; ++i) {
      if (i <= 9999)
        snprintf(code, sizeof code, "%04d", i);
      else
        snprintf(code, sizeof code, "A%03d", i - 10000);
      // Padded to five digits so that order by name is also order by number, which puts ITEM 10001
      // in the last row.
      snprintf(desc, sizeof desc, "ITEM %05d", i);
      items.append({{"item_code", value(code)}, {"item_desc", value(desc)},
                    {"item_grpcd", value("G1")}, {"item_oqty", value(sd("1"))}});
    }
    y.s->close("many_items");
  }
  L::stkmon(*y.s, "");
  table::area& t = *y.s->find("tmp");
  EXPECT_EQ(t.reccount(), 10001u);
  t.go(10001);
  EXPECT_EQ(t.number("sr").to_ll(), 10001);
  EXPECT_EQ(base::alltrim(t.text("item")), "ITEM 10001");
}

TEST(minstk, items_below_their_minimum_with_the_quantity_short) {
  lists_year y("minstk");
  // Stock equal to the minimum is not short. The lower-case "o" row below must stay uncounted, or
  // the stock would be 6 and the item listed.
  y.item("0010", "AT MINIMUM", "G1", "10", {{"item_min", value(sd("10"))}});
  // 0 less 3 is -3, so the shortage is 10 + 3 = 13, more than the minimum itself.
  y.item("0020", "NEGATIVE", "G1", "0", {{"item_min", value(sd("10"))}});
  y.item("0030", "HIDDEN", "G1", "0", {{"item_min", value(sd("10"))}, {"item_hide", value("Y")}});
  y.item("0040", "NOT SHOWN", "G2", "1", {{"item_min", value(sd("2"))}, {"showstk", value("N")}});
  // Without a minimum even a stock of -5 is not reported.
  y.item("0050", "NO MINIMUM", "G1", "-5");
  // The one received in May brings it to 6, just its minimum, so it stays off the June list; the
  // row of August must not be what keeps it off.
  y.item("0060", "LATER ROW", "G1", "5", {{"item_min", value(sd("6"))}});
  y.row("0020", D(5, 1), "O", "3");
  y.row("0060", D(5, 1), "I", "1");
  y.row("0060", D(8, 1), "I", "5");    // after the date
  y.row("0010", D(5, 1), "o", "4");    // not "O" as stored: not counted
  L::minstk(*y.s, D(6, 30), "");
  EXPECT_EQ(y.rows_of("tmpcomm", {"srn", "icode", "minlvel", "instk", "shortqty"}),
            (std::vector<std::string>{"1|0020|10|-3|13", "2|0040|2|1|1"}));
  L::minstk(*y.s, D(6, 30), "G2");
  EXPECT_EQ(y.rows_of("tmpcomm", {"srn", "icode"}), (std::vector<std::string>{"1|0040"}));
  L::minstk(*y.s, D(9, 30), "");
  EXPECT_EQ(y.rows_of("tmpcomm", {"icode", "instk"}),
            (std::vector<std::string>{"0020|-3", "0040|1"}));
}

// --- itmpf1 and pcsstk ------------------------------------------------------

// The plain recompute of both: {sqty, samt, pqty, pamt, opening} of an item.
std::vector<decimal> plain_amounts(lists_year& y, const std::string& code, date from, date to,
                                   bool pieces, const decimal& oqty) {
  // The positions are fixed: 0 and 1 are sold quantity and amount, 2 and 3 bought quantity and
  // amount, 4 the opening.
  std::vector<decimal> f(5);
  f[4] = pieces ? oqty : decimal();
  for (const char* t : {"billdata", "srdata", "purdata", "prdata"}) {
    const std::string tab = t;
    for (auto& l : y.plain(t)) {
      if (txt(l, "id_icode") != code) continue;
      // The cancel mark is looked at on bills and sales notes, not on purchases or their notes.
      if ((tab == "billdata" || tab == "srdata") && txt(l, "id_cancel") == "Y") continue;
      const date d = day(l, "id_date");
      if (to < d) continue;
      const bool before = d < from;
      // By quantity, lines before From are dropped; by pieces they go on to move the opening.
      if (before && !pieces) continue;
      // A credit note reduces sales and a debit note reduces purchases; the other two kinds of
      // note add.
      const int sign = (tab == "srdata" && txt(l, "id_vr") == "C") ||
                               (tab == "prdata" && txt(l, "id_vr") == "D")
                           ? -1
                           : 1;
      // Pieces stand in id_pcs on bills but in id_bags in the other three tables.
      const decimal q = (pieces ? num(l, tab == "billdata" ? "id_pcs" : "id_bags")
                                : num(l, "id_qty")) * sign;
      const decimal a = (tab == "billdata" && !num(l, "id_taxable").is_zero()
                             ? num(l, "id_taxable")
                             : num(l, "id_amt")) * sign;
      const bool sale = tab == "billdata" || tab == "srdata";
      if (before) {
        // Earlier sales lower the opening and earlier purchases raise it. The sign is already in
        // q, so an earlier credit note raises it.
        f[4] += sale ? -q : q;
        continue;
      }
      f[sale ? 0 : 2] += q;
      f[sale ? 1 : 3] += a;
    }
  }
  return f;
}

// Shared by both lists' tests, so a changed row here alters the expected figures of itmpf1 and of
// both pcsstk cases.
void fill_amounts(lists_year& y) {
  y.group("G1", "ONE");
  y.item("0010", "SOLD AND BOUGHT", "G1", "4");
  y.item("0020", "NOTES OUTWEIGH", "G1", "0");
  // Has no opening and no lines, so neither list shows it.
  y.item("0030", "NOTHING", "G1", "0");
  y.item("0040", "NEG OPENING", "G2", "-6");
  const auto pcs = [](const char* p) { return changes{{"id_pcs", value(sd(p))}}; };
  const auto bags = [](const char* p) { return changes{{"id_bags", value(sd(p))}}; };
  // 0010: a taxable value, an amount, a cancelled bill, notes of both kinds.
  y.line("billdata", "S", D(5, 1), "0010", "2", "236",
         {{"id_taxable", value(sd("200"))}, {"id_pcs", value(sd("4"))}});
  y.line("billdata", "S", D(5, 2), "0010", "1", "50", pcs("2"));
  y.line("billdata", "S", D(5, 3), "0010", "7", "700",
         {{"id_cancel", value("Y")}, {"id_pcs", value(sd("7"))}});
  y.line("srdata", "C", D(5, 4), "0010", "1", "30", bags("1"));
  y.line("srdata", "D", D(5, 5), "0010", "1", "5", bags("1"));
  y.line("purdata", "P", D(4, 20), "0010", "10", "800", bags("10"));
  // Quantity 9 and pieces 3 differ, so a list reading the wrong field shows it: purchases come to
  // 10 - 9 + 1 = 2 by quantity and 10 - 3 + 1 = 8 by pieces.
  y.line("prdata", "D", D(5, 6), "0010", "9", "72", bags("3"));  // a return of 3 pieces
  y.line("prdata", "C", D(5, 7), "0010", "1", "8", bags("1"));
  // 0020: credit notes outweigh the sales by what it bought.
  y.line("billdata", "S", D(6, 1), "0020", "1", "100", pcs("1"));
  // Sales come to 1 - 3 = -2 and -200 against 2 and 200 bought. The sums cancel to zero, yet the
  // item must be listed.
  y.line("srdata", "C", D(6, 2), "0020", "3", "300", bags("3"));
  y.line("purdata", "P", D(6, 3), "0020", "2", "200", bags("2"));
  // 0040: a negative opening equal to the period's pieces.
  y.line("purdata", "P", D(7, 1), "0040", "6", "60", bags("6"));
  y.line("billdata", "S", D(3, 1), "0010", "1", "1", pcs("1"));  // after the period
}

TEST(itmpf1, amounts_sold_and_bought_against_a_recompute) {
  lists_year y("itmpf1");
  fill_amounts(y);
  L::itmpf1(*y.s, {D(4, 1), D(12, 31), ""});
  // Rows run by item name, not by code. For 0010 the sales are 200 + 50 - 30 + 5 = 225 and the
  // purchases 800 - 72 + 8 = 736.
  EXPECT_EQ(y.rows_of("tmpcomm", {"srn", "icode", "sqty", "samt", "pqty", "pamt", "pl"}),
            (std::vector<std::string>{"1|0040|0|0|6|60|0", "2|0020|-2|-200|2|200|0",
                                      "3|0010|3|225|2|736|0"}));
  table::area& t = *y.s->find("tmpcomm");
  for (t.go_top(); !t.eof(); t.skip()) {
    const auto f = plain_amounts(y, base::alltrim(t.text("icode")), D(4, 1), D(12, 31), false, {});
    EXPECT_EQ(N(t.number("sqty")), N(f[0]));
    EXPECT_EQ(N(t.number("samt")), N(f[1]));
    EXPECT_EQ(N(t.number("pqty")), N(f[2]));
    EXPECT_EQ(N(t.number("pamt")), N(f[3]));
  }
  L::itmpf1(*y.s, {D(4, 1), D(12, 31), "G2"});
  EXPECT_EQ(y.rows_of("tmpcomm", {"icode"}), (std::vector<std::string>{"0040"}));
}

struct pcs_case {
  const char* what;
  // Only From varies between the cases; the period's end is fixed at 31 December in the test.
  int from_month, from_day;
  std::vector<std::string> rows;  // icode|oqty|pqty|sqty|pl
};
void PrintTo(const pcs_case& c, std::ostream* os) { *os << c.what; }
class pcsstk_test : public ::testing::TestWithParam<pcs_case> {};

TEST_P(pcsstk_test, pieces_from_the_opening_against_a_recompute) {
  const pcs_case& c = GetParam();
  lists_year y("pcsstk");
  fill_amounts(y);
  const date from = D(c.from_month, c.from_day);
  L::pcsstk(*y.s, {from, D(12, 31), ""});
  EXPECT_EQ(y.rows_of("tmpcomm", {"icode", "oqty", "pqty", "sqty", "pl"}), c.rows) << c.what;
  std::map<std::string, decimal> oqty;
  for (auto& it : y.plain("items")) oqty[txt(it, "item_code")] = num(it, "item_oqty");
  table::area& t = *y.s->find("tmpcomm");
  for (t.go_top(); !t.eof(); t.skip()) {
    const std::string code = base::alltrim(t.text("icode"));
    const auto f = plain_amounts(y, code, from, D(12, 31), true, oqty[code]);
    EXPECT_EQ(N(t.number("oqty")), N(f[4]));
    EXPECT_EQ(N(t.number("sqty")), N(f[0]));
    EXPECT_EQ(N(t.number("samt")), N(f[1]));
    EXPECT_EQ(N(t.number("pqty")), N(f[2]));
    EXPECT_EQ(N(t.number("pamt")), N(f[3]));
    // The pl column is the closing stock, opening plus bought less sold: 0 + 2 + 2 = 4 for 0020,
    // whose sales are negative.
    EXPECT_EQ(N(t.number("pl")), N(f[4] + f[2] - f[0]));
  }
}

// For 0010 the opening of 4 becomes 4 + 10 - 6 = 8 when From moves to 3 May, bought falls to -3 +
// 1 = -2 and sold to 0. The closing is 6 both times, as moving From only shifts lines between
// opening and period.
INSTANTIATE_TEST_SUITE_P(
    cases, pcsstk_test,
    ::testing::Values(
        pcs_case{"From at the year's start: the opening is item_oqty; the return of 3 pieces",
                 4,
                 1,
                 {"0040|-6|6|0|0", "0020|0|2|-2|4", "0010|4|8|6|6"}},
        pcs_case{"A later From: the earlier lines move the opening and are not counted again",
                 5,
                 3,
                 {"0040|-6|6|0|0", "0020|0|2|-2|4", "0010|8|-2|0|6"}}));

}  // namespace
}  // namespace vemo::testing
