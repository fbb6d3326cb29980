// The item-wise party-wise sale and purchase list over fixture years, as a
// table of cases, each against a plain recompute over the fixture's headers
// and lines and against the figures worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "salesreports/sale/itmslpr.h"
#include "trade_years.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
using row_map = std::map<std::string, value>;
date D(int m, int d) { return two_years::D(Y::now, m, d); }
// Dates in the previous year, which also runs from April: L(3, 10) comes after L(6, 1).
date L(int m, int d) { return two_years::D(Y::last, m, d); }

// Report rows and recomputed rows both pass through here, so they compare as text with the same
// fixed decimals: 3 for the quantity, 2 for rate, amount and average.
std::string row_text(const std::string& icode, const std::string& pcode, const std::string& num,
                     const decimal& qty, const decimal& rate, const decimal& amt,
                     const decimal& avg) {
  return icode + "|" + pcode + "|" + base::alltrim(num) + "|" + qty.str(3) + "|" + rate.str(2) +
         "|" + amt.str(2) + "|" + avg.str(2);
}

// The list recomputed over every row of one year's tables, in record order.
struct plain_row {
  // The two names and the date are kept beside the finished text because ordered() sorts by them
  // and the text lacks them.
  std::string iname, pname, text;
  date d;
};
// Goes item by item, then header by header, then over the lines, folding the lines of one party
// and document into one row. The item's average needs all its lines, so its rows are held back
// until the headers are done.
std::vector<plain_row> plain(trade_years& y, Y w, const itmslpr_request& r) {
  auto items = y.rows(w, "items");
  std::stable_sort(items.begin(), items.end(), [](const row_map& a, const row_map& b) {
    return txt(a, "item_desc") < txt(b, "item_desc");
  });
  auto heads = y.rows(w, r.purchase ? "purmst" : "billmst");
  // This order decides which row is an item's last and so carries the average. For purchases O 8
  // comes before P 7, so the average lands on document 7 although 8 has the later date.
  std::stable_sort(heads.begin(), heads.end(), [](const row_map& a, const row_map& b) {
    return std::pair(txt(a, "im_vr"), num(a, "im_num")) <
           std::pair(txt(b, "im_vr"), num(b, "im_num"));
  });
  const auto lines = y.rows(w, r.purchase ? "purdata" : "billdata");
  const auto parties = y.rows(w, "actmst");
  std::vector<plain_row> out;
  for (const row_map& it : items) {
    if (!r.grpcd.empty() && txt(it, "item_grpcd") != r.grpcd) continue;
    struct acc {
      std::string key, pcode, pname, num;
      date d;
      decimal qty, rate, amt, avg;
    };
    std::vector<acc> rows;
    // Quantity and value over all documents of the item, for the average; last is the index of the
    // row touched latest.
    decimal q, a;
    int last = -1;
    for (const row_map& h : heads) {
      const date d = day(h, "im_date");
      if (d < r.dt || r.dt1 < d || txt(h, "im_cancel") == "Y") continue;
      for (const row_map& l : lines) {
        if (txt(l, "id_cancel") == "Y") continue;
        // The party must match too, not just type, number and item: the line of 0102 on bill 3,
        // which belongs to 0101, is left out.
        if (txt(l, "id_vr") != txt(h, "im_vr") || num(l, "id_num") != num(h, "im_num") ||
            txt(l, "id_icode") != txt(it, "item_code") || txt(l, "id_ccode") != txt(h, "im_ccode"))
          continue;
        // v is the value after discounts and feeds the average alone; the row's amount adds up the
        // undiscounted id_amt.
        decimal v = num(l, "id_amt");
        // Discounts apply to sales of items not marked N, one after the other on what remains,
        // each rounded to a whole amount: 600 less 60 is 540, less 27 is 513, and 513 / 10 gives
        // 51.30. The fourth counts only above 0, the first three whenever they are not 0.
        if (!r.purchase && txt(it, "item_disyn") != "N")
          for (const char* c : {"im_disc1", "im_disc2", "im_disc3", "im_disc4"})
            if (std::string(c) == "im_disc4" ? num(h, c) > decimal() : !num(h, c).is_zero())
              v = v - base::round((v * num(h, c)).div(decimal(100), 6), 0);
        std::string pname;
        for (const row_map& p : parties)
          if (txt(p, "am_code") == txt(h, "im_ccode")) pname = txt(p, "am_name");
        // A sale's number joins type, series and number, such as SA-3; a purchase shows its bare
        // number padded to 10.
        const std::string n =
            r.purchase ? base::padl(num(h, "im_num").str(0), 10)
                       : txt(h, "im_vr") + txt(h, "im_sr") + "-" + num(h, "im_num").str(0);
        const std::string key = txt(h, "im_ccode") + n;
        auto at =
            std::find_if(rows.begin(), rows.end(), [&](const acc& x) { return x.key == key; });
        if (at == rows.end()) {
          rows.push_back({key, r.purchase ? "" : txt(h, "im_ccode"), pname, n, d});
          // push_back may move the vector's storage, so the iterator is taken again.
          at = rows.end() - 1;
        }
        at->qty += num(l, "id_qty");
        // Overwrites, so the last line's rate stands: 10 then 12 leaves 12, while quantity and
        // amount add up to 5 and 56.
        at->rate = num(l, "id_rate");
        at->amt += num(l, "id_amt");
        // A currency rate converts the rate first and then works the amount out again from it:
        // 2.50 * 80 = 200.00, and 4 * 200.00 = 800.00. The average then uses this amount in place
        // of the discounted one.
        if (!r.purchase && !num(h, "im_currs").is_zero()) {
          at->rate = base::round(at->rate * num(h, "im_currs"), 2);
          at->amt = base::round(at->qty * at->rate, 2);
          v = at->amt;
        }
        q += num(l, "id_qty");
        a += v;
        last = static_cast<int>(at - rows.begin());
      }
    }
    // Only the item's last row gets the average; its other rows keep 0.00. For purchases of BAR it
    // is (85 + 14) / 12 = 8.25. A zero quantity gives 0 and avoids the division.
    if (last >= 0 && !(q + a).is_zero()) rows[last].avg = q.is_zero() ? decimal() : a.div(q, 2);
    for (const acc& x : rows)
      out.push_back({txt(it, "item_desc"), x.pname,
                     row_text(txt(it, "item_code"), x.pcode, x.num, x.qty, x.rate, x.amt, x.avg),
                     x.d});
  }
  return out;
}

// Sorts by item name, date and party name. The sort is stable, so rows equal in all three stay in
// the order they were gathered.
std::vector<std::string> ordered(std::vector<plain_row> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const plain_row& a, const plain_row& b) {
    return std::tuple(a.iname, a.d.ymd(), a.pname) < std::tuple(b.iname, b.d.ymd(), b.pname);
  });
  std::vector<std::string> out;
  for (const plain_row& r : rows) out.push_back(r.text);
  return out;
}

// tmpexp in its order.
std::vector<std::string> listed(table::area& a) {
  std::vector<std::string> out;
  for (a.go_top(); !a.eof(); a.skip())
    out.push_back(row_text(base::alltrim(a.text("icode")), base::alltrim(a.text("pcode")),
                           a.text("num"), a.number("qty"), a.number("rate"), a.number("amount"),
                           a.number("avgrate")));
  return out;
}

// The figures are chosen so that each rule shows in one row; the expected texts in the first test
// are worked from them.
void fixture(trade_years& y) {
  y.setting(Y::now, "N");
  y.grp(Y::now, "G1", "SOAPS");
  y.grp(Y::now, "G2", "OILS");
  y.ware(Y::now, "0010", "BAR", "G1", "");
  y.ware(Y::now, "0020", "CAKE", "G1", "");
  y.ware(Y::now, "0030", "LAMP OIL", "G2", "");
  // The closing N becomes the item's item_disyn, which keeps the discounts of bill 3 off WICK: 100
  // / 4 = 25.00.
  y.ware(Y::now, "0040", "WICK", "G2", "", "N");
  y.pty(Y::now, "0101", "RAM", "MATHURA");
  y.pty(Y::now, "0102", "SHYAM", "DELHI");
  // Two lines of one bill: one row, the later rate.
  y.bill(Y::now, 1, D(5, 2), "0101");
  y.line(Y::now, 1, D(5, 2), "0101", "0010", "2", "20", {{"id_rate", value(sd("10"))}});
  y.line(Y::now, 1, D(5, 2), "0101", "0010", "3", "36", {{"id_rate", value(sd("12"))}});
  // Currency 80.00: 4 at 2.50 gives 200.00 and 800.00.
  y.bill(Y::now, 2, D(5, 3), "0102", {{"im_currs", value(sd("80"))}});
  y.line(Y::now, 2, D(5, 3), "0102", "0020", "4", "10", {{"id_rate", value(sd("2.50"))}});
  // 600.00 at 10 and 5 percent: average 51.30; the item without discounts keeps 100.
  y.bill(Y::now, 3, D(6, 1), "0101",
         {{"im_disc1", value(sd("10"))}, {"im_disc2", value(sd("5"))}, {"im_sr", value("A")}});
  y.line(Y::now, 3, D(6, 1), "0101", "0030", "10", "600",
         {{"id_rate", value(sd("60"))}, {"id_sr", value("A")}});
  y.line(Y::now, 3, D(6, 1), "0101", "0040", "4", "100",
         {{"id_rate", value(sd("25"))}, {"id_sr", value("A")}});
  // A line of another party on the bill is passed over.
  y.line(Y::now, 3, D(6, 1), "0102", "0040", "9", "90", {{"id_sr", value("A")}});
  // A cancelled bill is no sale: not listed, not in the average rate.
  y.bill(Y::now, 4, D(7, 1), "0102", {{"im_cancel", value("Y")}});
  y.line(Y::now, 4, D(7, 1), "0102", "0010", "1", "12",
         {{"id_rate", value(sd("12"))}, {"id_cancel", value("Y")}});
  // Outside the period.
  y.bill(Y::now, 5, D(3, 20), "0101");
  // D(3, 20) is in the March that ends the year, after the period's end on 31 December.
  y.line(Y::now, 5, D(3, 20), "0101", "0010", "7", "70");
  // Purchases: a bill and an order, one row per item, supplier and document.
  y.purchase(Y::now, "P", 7, D(5, 5), "0102");
  // These two lines make one row: 5 + 5 = 10 pieces, 40 + 45 = 85, and the later rate 9.
  y.bought(Y::now, "P", 7, D(5, 5), "0102", "0010", "5", "8", "40");
  y.bought(Y::now, "P", 7, D(5, 5), "0102", "0010", "5", "9", "45");
  y.purchase(Y::now, "O", 8, D(5, 6), "0101");
  y.bought(Y::now, "O", 8, D(5, 6), "0101", "0010", "2", "7", "14");
}

struct one_case {
  const char* name;
  bool purchase;
  const char* grpcd;
  std::vector<std::string> want;
};

TEST(itmslpr, each_case_equals_the_plain_recompute_and_the_figures) {
  const std::vector<one_case> cases = {
      {"sales of every item",
       false,
       "",
       {"0010|0101|S-1|5.000|12.00|56.00|11.20", "0020|0102|S-2|4.000|200.00|800.00|200.00",
        "0030|0101|SA-3|10.000|60.00|600.00|51.30", "0040|0101|SA-3|4.000|25.00|100.00|25.00"}},
      {"a selective group",
       false,
       "G2",
       {"0030|0101|SA-3|10.000|60.00|600.00|51.30", "0040|0101|SA-3|4.000|25.00|100.00|25.00"}},
      {"purchases and orders",
       true,
       "",
       {"0010||7|10.000|9.00|85.00|8.25", "0010||8|2.000|7.00|14.00|0.00"}},
  };
  for (const one_case& c : cases) {
    // The name differs for each case (s, sG2, p), so no two cases share a fixture name.
    trade_years y(std::string("itmslpr_") + (c.purchase ? "p" : "s") + c.grpcd);
    fixture(y);
    itmslpr_request r{D(4, 1), D(12, 31), c.purchase, c.grpcd};
    std::vector<itmslpr_row> rows;
    itmslpr_pass(*y.s, r, rows);
    table::area& out = write_itmslpr(*y.s, rows);
    EXPECT_EQ(listed(out), c.want) << c.name;
    // The figures above pin the values by hand; this second check holds the report to the rules of
    // the recompute, so a change to the fixture has to satisfy both.
    EXPECT_EQ(listed(out), ordered(plain(y, Y::now, r))) << c.name;
  }
}

TEST(itmslpr, two_years_with_the_end_date_moved_keep_their_rows_apart) {
  trade_years y("itmslpr_two");
  for (Y w : {Y::last, Y::now}) {
    y.setting(w, "N");
    y.ware(w, "0010", "BAR", "G1", "");
    // The same code has another name in each year, so a row must take the party name from its own
    // year's table.
    y.pty(w, "0101", w == Y::now ? "RAM" : "RAM OLD", "MATHURA");
  }
  y.bill(Y::last, 1, L(6, 1), "0101");
  y.line(Y::last, 1, L(6, 1), "0101", "0010", "2", "20", {{"id_rate", value(sd("10"))}});
  y.bill(Y::last, 2, L(3, 10), "0101");
  y.line(Y::last, 2, L(3, 10), "0101", "0010", "1", "11", {{"id_rate", value(sd("11"))}});
  y.bill(Y::now, 1, D(5, 1), "0101");
  y.line(Y::now, 1, D(5, 1), "0101", "0010", "4", "48", {{"id_rate", value(sd("12"))}});
  y.bill(Y::now, 2, D(1, 10), "0101");  // after the moved end date
  y.line(Y::now, 2, D(1, 10), "0101", "0010", "9", "99");
  // One request serves both passes. Its end, 31 December, leaves out this year's January bill but
  // keeps last year's March bill.
  const itmslpr_request r{L(4, 1), D(12, 31), false, ""};
  std::vector<itmslpr_row> rows;
  std::vector<plain_row> want;
  for (Y w : {Y::last, Y::now}) {
    // The tables are closed before the path moves, so that the pass opens those of the year it is
    // meant to read.
    y.s->close_all();
    y.s->set_path(w == Y::last ? "ABC/2023" : "ABC/2024");
    itmslpr_pass(*y.s, r, rows);
    for (plain_row& p : plain(y, w, r)) want.push_back(p);
  }
  // Written once, after both passes have added to the same rows. Bill S-1 of party 0101 exists in
  // both years and stays two rows, and each year has its own average: (20 + 11) / 3 = 10.33 on
  // last year's S-2, and 48 / 4 = 12.00 this year.
  const std::vector<std::string> got = listed(write_itmslpr(*y.s, rows));
  EXPECT_EQ(got, (std::vector<std::string>{"0010|0101|S-1|2.000|10.00|20.00|0.00",
                                           "0010|0101|S-2|1.000|11.00|11.00|10.33",
                                           "0010|0101|S-1|4.000|12.00|48.00|12.00"}));
  EXPECT_EQ(got, ordered(want));
}

}  // namespace
}  // namespace vemo::salesreports::sale
