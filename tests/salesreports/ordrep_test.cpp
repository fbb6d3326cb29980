// The sale order report over a small year of orders against a plain recompute
// over its headers and order_lines, each grouping and choice a row of one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/text.h"
#include "data/open.h"
#include "sale_year.h"
#include "salesreports/analysis/ordrep.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

// Drops trailing zeros, so a stored 854.50 reads 854.5 and rows compare by value, whatever number
// of decimals a column holds.
std::string n(const decimal& d) { return d.normalized().str(); }

// vr and num form the key by which lines find their header. Numbers are kept as text and pass
// through sd, so one literal feeds both the stored table and the recompute.
struct order_head {
  const char* vr;
  long num;
  const char* party;
  const char* agent;
  const char* disc1;
  const char* disc2;
  const char* tax;
  const char* schg;
};
// A line carries its own date and party, so it can be filtered and summed even when its order has
// no header. gst and tax differ on the lines of orders 1, 2 and 3, so the taxed sums show which of
// the two rates a grouping used.
struct order_line {
  const char* vr;
  long num;
  date d;
  const char* party;
  const char* item;
  const char* qty;
  const char* free;
  const char* amt;
  const char* netdisc;
  const char* gst;  // sgst, cgst each half of it
  const char* tax;  // id_tax
};
// A pack of 0 means no cases are counted, and disyn N keeps the header's discounts off the item.
struct good {
  const char *code, *desc, *grp, *pack, *disyn;
};

const std::vector<good> goods = {
    {"I001", "AAA SOAP", "G1", "10", ""}, {"I002", "BBB FREE", "G1", "4", ""},
    {"I003", "CCC VALUE", "G2", "0", ""}, {"I004", "DDD ZERO", "G2", "2", ""},
    {"I005", "EEE NET", "G2", "3", "N"},  {"I006", "FFF MARK", "G1", "0", ""}};
// Order 9 has a line but no entry here, which exercises the branches for a missing header. Order 3
// has a header, but its one line falls after the period.
const std::vector<order_head> order_heads = {
    {"S", 1, "0101", "0007", "10", "5", "5", "10"},
    // somst's im_disc1 holds 99.99 at most: every amount of order 2 rounds to 0 off it.
    {"S", 2, "0102", "0008", "99.99", "0", "5", "0"},
    {"S", 3, "0104", "0007", "0", "0", "5", "0"},
};
const std::vector<order_line> order_lines = {
    // 999.50 less 10 % and 5 %, each in rupees: 854.50.
    {"S", 1, date(2024, 5, 1), "0101", "I001", "10", "0", "999.50", "0", "5", "12"},
    {"S", 1, date(2024, 5, 1), "0101", "I002", "0", "5", "0", "0", "5", "12"},     // free only
    {"S", 1, date(2024, 5, 1), "0101", "I003", "0", "0", "50", "0", "5", "12"},    // no quantity
    {"S", 2, date(2024, 5, 2), "0102", "I004", "3", "0", "100", "0", "18", "12"},  // all off
    {"S", 2, date(2024, 5, 2), "0102", "I005", "2", "0", "0", "7", "18", "12"},    // -netdisc
    {"S", 2, date(2024, 5, 2), "0102", "I001", "15", "0", "300", "0", "18", "12"},
    {"S", 9, date(2024, 5, 3), "0101", "I006", "7", "1", "70", "0", "0", "0"},    // no header
    {"S", 1, date(2024, 6, 9), "0101", "I001", "99", "0", "99", "0", "5", "12"},  // after
    {"S", 3, date(2024, 6, 9), "0104", "I001", "1", "0", "10", "0", "5", "12"},   // after
};

struct orders : sale_year {
  orders() : sale_year("ordrep") {
    s->close_all();
    for (const good& w : goods)
      stock_year::rows(*s, "items",
                       {{{"item_code", value(w.code)},
                         {"item_desc", value(w.desc)},
                         {"item_grpcd", value(w.grp)},
                         {"item_unit", value("PCS")},
                         {"item_pack", value(sd(w.pack))},
                         {"item_mrp", value(sd("20"))},
                         {"item_disyn", value(w.disyn)},
                         {"it_sel", value(w.code == std::string("I006") ? "Y" : "")}}});
    stock_year::rows(*s, "grp_mst",
                     {{{"group_code", value("G1")}, {"group_name", value("SOAPS")}},
                      {{"group_code", value("G2")}, {"group_name", value("OILS")}}});
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    party("0103", "NO ORDERS", "PUNE");
    party("0104", "LATE", "GOA");
    for (const order_head& h : order_heads)
      stock_year::rows(*s, "somst",
                       {{{"im_vr", value(h.vr)},
                         {"im_num", value(decimal(static_cast<long long>(h.num)))},
                         {"im_ccode", value(h.party)},
                         {"im_agcode", value(h.agent)},
                         {"im_disc1", value(sd(h.disc1))},
                         {"im_disc2", value(sd(h.disc2))},
                         {"im_tax", value(sd(h.tax))},
                         {"schg_per", value(sd(h.schg))}}});
    for (const order_line& l : order_lines) {
      // 5 gives 2.5 twice and 18 gives 9 twice. The halves must add up to gst again, because the
      // recompute taxes with the whole rate; 0.25 would break that, its half needing three
      // decimals.
      const decimal half = sd(l.gst).div(decimal(2), 2);
      stock_year::rows(*s, "sodata",
                       {{{"id_vr", value(l.vr)},
                         {"id_num", value(decimal(static_cast<long long>(l.num)))},
                         {"id_date", value(l.d)},
                         {"id_ccode", value(l.party)},
                         {"id_icode", value(l.item)},
                         {"id_qty", value(sd(l.qty))},
                         {"id_free", value(sd(l.free))},
                         {"id_amt", value(sd(l.amt))},
                         {"id_netdisc", value(sd(l.netdisc))},
                         {"id_sgstrt", value(half)},
                         {"id_cgstrt", value(half)},
                         {"id_tax", value(sd(l.tax))}}});
    }
  }
  // Call it before run: the setting decides whether tax comes from the header's rate or from the
  // line's.
  void mul_tax(const char* yn) {
    table::area& p = data::open(*s, "printset");
    p.go_top();
    p.replace("mul_tax", value(yn));
  }
  // Messages from the report's callback go to told, or are dropped when it is null. The order of
  // the fields in each string must match the one recompute builds, since the two lists are
  // compared as text.
  std::vector<std::string> run(const ordrep_request& r, std::vector<std::string>* told = nullptr) {
    table::area& a = order_report(*s, r, [told](const std::string& t) {
      if (told) told->push_back(t);
    });
    std::vector<std::string> out;
    for (a.go_top(); !a.eof(); a.skip())
      out.push_back(n(a.number("srn")) + "|" + a.text("itemnm") + "|" + n(a.number("itemqty")) +
                    "|" + n(a.number("itemamt")) + "|" + a.text("unit") + "|" +
                    n(a.number("free")) + "|" + n(a.number("pack")) + "|" + n(a.number("case")) +
                    "|" + n(a.number("mrp")));
    return out;
  }
};

// Rounds a percentage to a whole rupee: 854.50 at 5 % is 42.725 and gives 43, while -7 at 18 % is
// -1.26 and gives -1.
decimal rupees(const decimal& x, const decimal& rate) {
  return base::round((x * rate).div(decimal(100), 10), 0);
}

// The report by plain loops over the fixture's lists.
std::vector<std::string> recompute(const ordrep_request& r, bool mul_tax) {
  // cases is added up separately because packs differ between items, so it can't be worked out
  // from a group's total quantity.
  struct sum {
    decimal qty, free, amt;
    long long cases = 0;
  };
  // Gives null for a line without a header; such a line then gets no header discount, header tax
  // or surcharge.
  auto header = [](const order_line& l) -> const order_head* {
    for (const order_head& h : order_heads)
      if (std::string(h.vr) == l.vr && h.num == l.num) return &h;
    return nullptr;
  };
  // The sums of item w over the counted order_lines of `party` (all when empty).
  auto of_item = [&](const good& w, const std::string& party) {
    sum t;
    for (const order_line& l : order_lines) {
      // Both ends of the period are included: a line dated on dt or on dt1 counts.
      if (std::string(l.item) != w.code || l.d < r.dt || r.dt1 < l.d) continue;
      if (!party.empty() && party != l.party) continue;
      if (!r.ptycd.empty() && r.ptycd != l.party) continue;
      const order_head* h = header(l);
      // The agent is known from the header alone, so a line without one can't be ruled out and
      // stays in, as order 9 does under agent 0007.
      if (!r.agtcd.empty() && h && r.agtcd != h->agent) continue;
      decimal v = sd(l.amt);
      // The second discount is taken from what the first one leaves, so the order matters. 999.50
      // at 10 % is 99.95, rounded to 100, leaving 899.50; 5 % of that is 44.975, rounded to 45,
      // leaving 854.50.
      if (h && std::string(w.disyn) != "N")
        for (const char* p : {h->disc1, h->disc2})
          if (!sd(p).is_zero()) v -= rupees(v, sd(p));
      // This also catches a value that the discounts brought down to 0. It must come before the
      // tax, which is then worked out on the negative value: -7 at 18 % becomes -8.
      if (v.is_zero()) v = -sd(l.netdisc);
      if (r.add_tax) {
        decimal rate = h ? sd(h->tax) : decimal();
        // With mul_tax the line's rate replaces the header's, even where there is no header.
        // Item-wise takes gst and the other groupings take tax, so the same 854.50 is taxed at 5 %
        // in one list and at 12 % in another.
        if (mul_tax) rate = r.by == order_grouping::item ? sd(l.gst) : sd(l.tax);
        decimal tax = rupees(v, rate);
        // The surcharge is a percentage of the rounded tax, not of the value: 10 % of 43 gives 4,
        // so 854.50 ends at 901.50.
        if (h) tax += rupees(tax, sd(h->schg));
        v += tax;
      }
      // Decides whether the line's quantity counts as sold or as free. Group-wise looks at the
      // stored amount, the other groupings at the value worked out above. DDD ZERO, stored at 100
      // and discounted to 0, is thus 3 sold in its group but 3 free item-wise; EEE NET, stored at
      // 0, is the other way round.
      const bool nothing = r.by == order_grouping::group ? sd(l.amt).is_zero() : v.is_zero();
      t.free += sd(l.free);
      (nothing ? t.free : t.qty) += sd(l.qty);
      t.amt += v;
    }
    // Skips packs of 0, which can't be divided by. Free goods fill cases too: AAA SOAP has 10 sold
    // and 15 free, so 25 / 10 = 2.5 gives 3.
    if (!sd(w.pack).is_zero())
      t.cases = base::round((t.qty + t.free).div(sd(w.pack), 10), 0).to_ll();
    return t;
  };
  auto taken = [&](const good& w) {
    return (r.grpcd.empty() || r.grpcd == w.grp) &&
           (!r.item_marks || std::string(w.code) == "I006");
  };
  struct row {
    std::string name, unit;
    sum t;
    decimal pack, mrp;
  };
  std::vector<row> rows;
  auto sorted_wares = goods;
  std::stable_sort(sorted_wares.begin(), sorted_wares.end(),
                   [](auto& a, auto& b) { return std::string(a.desc) < b.desc; });
  // Each item's cases are rounded before they are added. Party 0102 gets 2 + 1 + 2 = 5 from packs
  // of 2, 3 and 10.
  auto add_up = [&](auto&& keep, const std::string& party) {
    sum g;
    for (const good& w : sorted_wares) {
      if (!taken(w) || !keep(w)) continue;
      const sum t = of_item(w, party);
      g.qty += t.qty;
      g.free += t.free;
      g.amt += t.amt;
      g.cases += t.cases;
    }
    return g;
  };
  if (r.by == order_grouping::item) {
    for (const good& w : sorted_wares) {
      if (!taken(w)) continue;
      const sum t = of_item(w, "");
      // The test is on quantity, not value: CCC VALUE has an amount but no pieces and gets no row
      // here, though its 43 still counts in the total of OILS.
      if (!(t.qty + t.free).is_zero()) rows.push_back({w.desc, "PCS", t, sd(w.pack), sd("20")});
    }
  } else if (r.by == order_grouping::group) {
    for (auto [code, name] : {std::pair{"G2", "OILS"}, std::pair{"G1", "SOAPS"}}) {
      if (!r.grpcd.empty() && r.grpcd != code) continue;
      const sum g = add_up([&](const good& w) { return std::string(w.grp) == code; }, "");
      if (!(g.qty + g.free).is_zero()) rows.push_back({name, "", g, {}, {}});
    }
  } else {
    // Written in order of name, which the stable sort below keeps between parties of equal
    // quantity.
    for (auto [code, name] : {std::pair{"0104", "LATE GOA"}, std::pair{"0103", "NO ORDERS PUNE"},
                              std::pair{"0101", "RAM AGRA"}, std::pair{"0102", "SHYAM DELHI"}}) {
      if (!r.ptycd.empty() && r.ptycd != code) continue;
      const sum g = add_up([](const good&) { return true; }, code);
      if (!(g.qty + g.free).is_zero()) rows.push_back({name, "", g, {}, {}});
    }
  }
  // Top first ranks by quantity sold without the free goods: RAM's 17 comes before SHYAM's 2,
  // although SHYAM has 18 free.
  if (r.top_first)
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.t.qty > b.t.qty; });
  else
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::vector<std::string> out;
  long srn = 0;
  for (row& w : rows) {
    if (!w.pack.is_zero() && w.t.cases == 0)
      w.t.cases = base::round((w.t.qty + w.t.free).div(w.pack, 10), 0).to_ll();
    // Serial numbers are given after the sort, so they follow the printed order.
    out.push_back(std::to_string(++srn) + "|" + w.name + "|" + n(w.t.qty) + "|" + n(w.t.amt) + "|" +
                  w.unit + "|" + n(w.t.free) + "|" + n(w.pack) + "|" + std::to_string(w.t.cases) +
                  "|" + n(w.mrp));
  }
  return out;
}

// Each case is checked twice. The recompute tests the rules over the whole fixture, and the
// literal rows catch a mistake that the recompute and the report might share.
TEST(ordrep, equals_the_recompute) {
  const date F(2024, 4, 1), T(2024, 5, 31);
  using G = order_grouping;
  // The requests are filled by position: period, grouping, item group, marked items, party, agent,
  // top first, add tax. A field added in the middle of ordrep_request would shift the values after
  // it.
  struct {
    const char* what;
    const char* mul_tax;
    ordrep_request r;
    std::vector<std::string> rows;
  } cases[] = {
      {"item-wise without tax: 854.50 after 10 % and 5 %; free goods only listed; a value without "
       "quantity not; 0 after 100 % counts free (15 of AAA SOAP too); a line of 0 counts minus its "
       "net discount; a "
       "line without header counts",
       "N",
       {F, T, G::item},
       {"1|AAA SOAP|10|854.5|PCS|15|10|3|20", "2|BBB FREE|0|0|PCS|5|4|1|20",
        "3|DDD ZERO|0|0|PCS|3|2|2|20", "4|EEE NET|2|-7|PCS|0|3|1|20",
        "5|FFF MARK|7|70|PCS|1|0|0|20"}},
      {"group-wise: the stored amount decides, so 100 % off is sold and the net discount "
       "order_line "
       "free; packs summed item by item",
       "N",
       {F, T, G::group},
       {"1|OILS|3|36||2|0|3|0", "2|SOAPS|32|924.5||6|0|4|0"}},
      {"item-wise with tax, mul_tax Y: the line's GST rates (854.50 at 5 % is 43, its 10 % "
       "surcharge 4)",
       "Y",
       {F, T, G::item, "", false, "", "", false, true},
       {"1|AAA SOAP|10|901.5|PCS|15|10|3|20", "2|BBB FREE|0|0|PCS|5|4|1|20",
        "3|DDD ZERO|0|0|PCS|3|2|2|20", "4|EEE NET|2|-8|PCS|0|3|1|20",
        "5|FFF MARK|7|70|PCS|1|0|0|20"}},
      {"group-wise with tax, mul_tax Y: the line's id_tax, so other values from the same lines",
       "Y",
       {F, T, G::group, "", false, "", "", false, true},
       {"1|OILS|3|41||2|0|3|0", "2|SOAPS|32|1037.5||6|0|4|0"}},
      {"party-wise with tax at the header's rate and surcharge, top first; no orders and late "
       "orders not listed",
       "N",
       {F, T, G::party, "", false, "", "", true, true},
       {"1|RAM AGRA|17|1016.5||6|0|2|0", "2|SHYAM DELHI|2|-7||18|0|5|0"}},
      {"selections: group G1, marked items, agent 0007 (a line without header passes)",
       "N",
       {F, T, G::item, "G1", true, "", "0007"},
       {"1|FFF MARK|7|70|PCS|1|0|0|20"}},
      {"party 0102 alone",
       "N",
       {F, T, G::item, "", false, "0102"},
       {"1|AAA SOAP|0|0|PCS|15|10|2|20", "2|DDD ZERO|0|0|PCS|3|2|2|20",
        "3|EEE NET|2|-7|PCS|0|3|1|20"}},
  };
  for (const auto& c : cases) {
    // A new year for every case, so the mul_tax setting and the result table of one case can't
    // reach the next.
    orders y;
    y.mul_tax(c.mul_tax);
    const auto got = y.run(c.r);
    EXPECT_EQ(got, recompute(c.r, std::string(c.mul_tax) == "Y")) << c.what;
    EXPECT_EQ(got, c.rows) << c.what;
  }
}

// LATE is told although its only line is after the period, because its header is enough; NO ORDERS
// has no header and is passed over. The parties come by name, and the closing message is last.
TEST(ordrep, party_wise_tells_each_party_with_an_order_header) {
  orders y;
  std::vector<std::string> told;
  y.run({date(2024, 4, 1), date(2024, 5, 31), order_grouping::party}, &told);
  EXPECT_EQ(told, (std::vector<std::string>{"LATE", "RAM", "SHYAM", "Completed....."}));
}

}  // namespace
}  // namespace vemo::salesreports::analysis
