/*
 * Adds up sales per party over a period, merging them into a set of rows owned by the caller.
 * Items and group marks are loaded first, then the parties in name order, then their bills of the
 * period, and last the lines of those bills. Bills and lines are fetched through sorted tags by
 * lists of key prefixes, where the position in the key list ties a result back to its party or
 * bill. Since the rows come from outside, a further pass adds to the parties already there.
 */
#include "salesreports/sale/ptytop.h"

#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/values.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_text;
using table::area;
using table::value;

namespace {

// Both ends are included; an empty date is never inside.
bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}

// The key of a bill's lines in idvrnum: the kind, the series when the tag
// holds it, the number at the tag's width.
class line_key {
 public:
  // Builds a sample key and reads the tag's shape from it. "XY    1" has Y in second place, so the
  // series is held and the number takes 7 - 2 = 5 places; "X    1" has no series and gives 6 - 1 =
  // 5. This relies on the kind taking one character.
  explicit line_key(area& bd) {
    const std::string probe = ledger::key_prefix(
        bd, "idvrnum",
        {{"id_vr", value("X")}, {"id_sr", value("Y")}, {"id_num", value(decimal(1))}});
    series_ = probe.size() > 1 && probe[1] == 'Y';
    width_ = probe.size() - (series_ ? 2 : 1);
  }
  // With a series and width 5, kind S, series A and number 42 give "SA   42". An empty kind or
  // series still takes its place as a blank, which keeps the number in position.
  std::string of(const std::string& vr, const std::string& sr, long num) const {
    std::string k = base::padr(vr, 1);
    if (series_) k += base::padr(sr, 1);
    return k + base::padl(std::to_string(num), width_);
  }

 private:
  bool series_ = false;
  size_t width_ = 5;
};

}  // namespace

void party_sale_pass(table::session& s, const party_sale_request& r, top_rows& rows) {
  struct item {
    std::string disyn, grpcd;
  };
  std::unordered_map<std::string, item> items;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.scan([&](area& a) {
      // The first record of an item code wins; later ones with the same code are ignored.
      items.try_emplace(column_text(a, "item_code"),
                        item{column_text(a, "item_disyn"), column_text(a, "item_grpcd")});
    });
  }
  std::unordered_map<std::string, bool> chosen;  // group code: marked
  {
    area& g = data::open(s, "grp_mst");
    table::place_kept kept(g);
    g.clear_filter();
    g.scan([&](area& a) {
      chosen.try_emplace(column_text(a, "group_code"), column_text(a, "grp_yn") == "Y");
    });
  }
  area& bd = data::open(s, "billdata");
  const line_key line_keys(bd);
  // The reads below use positions in this list (0 is id_vr, 6 is id_amt), so a column may be added
  // at the end but not moved. The same holds for the bill columns.
  const std::vector<std::string> line_cols = {"id_vr",  "id_sr",   "id_icode", "id_num",
                                              "id_qty", "id_free", "id_amt"};
  const stock::lists::line_columns lc(bd, line_cols);

  area& bm = data::open(s, "billmst");
  const std::vector<std::string> bill_cols = {
      "im_vr",    "im_sr",    "im_num",     "im_date",    "im_cancel",  "im_disc1",   "im_disc2",
      "im_disc3", "im_disc4", "im_net_amt", "im_txb_amt", "im_dis1amt", "im_dis2amt", "im_dis3amt"};
  const stock::lists::line_columns bc(bm, bill_cols);
  const int ccode = bm.column("im_ccode");
  const size_t code_width =
      ccode < 0 ? 4 : static_cast<size_t>(bm.layout()[static_cast<size_t>(ccode)].len);
  table::order& by_party = ledger::tag_of(bm, "imcdedt");
  table::order& by_bill = ledger::tag_of(bd, "idvrnum");

  // The parties in name order, read once.
  struct party {
    std::string code, name;
  };
  std::vector<party> parties;
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act, true);
    act.clear_filter();
    data::set_order(act, "act_name");
    act.scan([&](area& a) {
      if (r.marked && column_text(a, "select") != "Y") return;
      // Blanks are trimmed on the right alone, because leading ones are part of the key looked up
      // in imcdedt.
      const std::string code = a.text("am_code", table::trimmed::right);
      if (!code.empty())
        parties.push_back({code, column_text(a, "am_name") + " " + column_text(a, "am_town")});
    });
  }
  // Each party's bills of the period along imcdedt (a party without bills
  // costs one seek), then every such bill's lines along idvrnum, each tag
  // read in one pass over the keys asked for.
  struct bill {
    // The index of the party in the parties vector.
    size_t party;
    std::string vr, sr;
    long num;
    frame::doc_header h;
    decimal net, txb, disc;
  };
  std::vector<bill> taken;
  {
    std::vector<std::string> keys;
    // One key per party, in the same order, so index i means the same in both. Padding to the full
    // width keeps code "AB" from also matching the bills of "ABC".
    for (const party& p : parties) keys.push_back(base::padr(p.code, code_width));
    table::prefix_run run(bm, by_party, keys);
    for (size_t i = 0; i < parties.size(); ++i)
      run.each_of(i, [&](uint32_t, std::string_view b) {
        if (!within(bc.day(b, 3), r.dt, r.dt1) || bc.text(b, 4) == "Y") return;
        bill x{
            i, bc.text(b, 0), bc.text(b, 1), static_cast<long>(bc.number(b, 2).to_ll()), {}, {}, {},
            {}};
        // Just the four discounts of the header are filled, for the discount calculation on the
        // lines.
        x.h.disc1 = bc.number(b, 5);
        x.h.disc2 = bc.number(b, 6);
        x.h.disc3 = bc.number(b, 7);
        x.h.disc4 = bc.number(b, 8);
        // Without this option the three bill figures stay zero and add nothing to the row.
        if (r.bill_figures) {
          x.net = bc.number(b, 9);
          x.txb = bc.number(b, 10);
          x.disc = bc.number(b, 11) + bc.number(b, 12) + bc.number(b, 13);
        }
        taken.push_back(std::move(x));
      });
  }
  // The keys follow the order of the taken bills, so neither list may be changed or sorted on its
  // own from here on.
  std::vector<std::string> keys;
  keys.reserve(taken.size());
  for (const bill& b : taken) keys.push_back(line_keys.of(b.vr, b.sr, b.num));
  table::prefix_run run(bd, by_bill, keys);
  for (size_t i = 0; i < taken.size(); ++i) {
    const bill& b = taken[i];
    decimal amount, sold, free;
    run.each_of(i, [&](uint32_t, std::string_view rec) {
      // The prefix alone can match too much: if the tag holds no series, bills A 12 and B 12 share
      // a key. Comparing the fields themselves keeps each line with its own bill.
      if (lc.text(rec, 0) != b.vr || lc.text(rec, 1) != b.sr || lc.number(rec, 3).to_ll() != b.num)
        return;
      auto it = items.find(lc.text(rec, 2));
      // A line of an unknown item is kept; that of a known item needs a marked group, and a group
      // missing from grp_mst counts as unmarked.
      if (it != items.end()) {
        auto g = chosen.find(it->second.grpcd);
        if (g == chosen.end() || !g->second) return;
      }
      frame::sale_line l;
      l.qty = lc.number(rec, 4);
      l.free = lc.number(rec, 5);
      l.amt = lc.number(rec, 6);
      // Bill discounts apply unless the item says "N", so an unknown item takes them.
      const bool takes = it == items.end() || it->second.disyn != "N";
      const decimal v = r.discounts ? frame::v1_bill_discounts(l, &b.h, takes) : l.amt;
      const frame::quantities q = frame::v5_quantities(l, v.is_zero());
      amount += v;
      sold += q.sold;
      free += q.free;
    });
    // A bill whose accepted lines come to zero adds nothing, not even its free quantity or header
    // figures, and creates no row for its party.
    if (amount.is_zero()) continue;
    const party& p = parties[b.party];
    top_row& w = rows.at(p.code, [&] { return top_row{p.code, p.name}; });
    w.it_qty += sold;
    w.it_amount += amount;
    w.free += free;
    // Added here, outside the line loop, so a bill's own figures count once however many lines it
    // has. They cover the whole bill, including lines left out by their group.
    w.bamt += b.net;
    w.txbamt += b.txb;
    w.discamt += b.disc;
  }
}

}  // namespace vemo::salesreports::sale
