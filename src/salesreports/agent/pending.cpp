/*
 * Builds the row lists behind two agent reports from the bill, receipt and master tables. Both
 * functions gather what they need into memory first, then append finished rows in their final
 * order to a cursor named tmpcomm and return it on its first row. The session owns that cursor and
 * the two share its name, so a call to either one ends the life of the list returned before.
 * Source tables are read with their filters cleared, and place_kept guards hold their positions
 * meanwhile.
 */
#include "salesreports/agent/pending.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/bill_key.h"
#include "ledger/rows.h"
#include "salesreports/frame/columns.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::agent {

using base::decimal;
using table::area;
using table::value;

namespace {

// Both ends count as inside; an empty date never does.
bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}
std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }
value num(long long n) { return value(decimal(n)); }
// Empty parts leave no double space: "A", "" and "B" give "A B".
std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += " ";
    out += p;
  }
  return out;
}

}  // namespace

area& pending_bills(table::session& s, const agtbill_request& r) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  area& out = s.create_cursor("tmpcomm", data::layout({{"sn", 'N', 5},
                                                       {"bdate", 'D'},
                                                       {"abc", 'C', 1},
                                                       {"pname", 'C', 50},
                                                       {"ptown", 'C', 50},
                                                       {"bno", 'N', 5},
                                                       {"bamt", 'N', 12, 2},
                                                       {"ramt", 'N', 12, 2},
                                                       {"bal", 'N', 12, 2}}));
  struct party {
    std::string name, town;
  };
  std::unordered_map<std::string, party> parties;
  if (area* act = data::open_if_exists(s, "actmst")) {
    table::place_kept kept(*act);
    act->clear_filter();
    act->scan([&](area& a) {
      // If a code occurs twice, the first row scanned supplies the name and town.
      parties.try_emplace(
          a.text("am_code"),
          party{a.text("am_name"), joined({frame::column_text(a, "am_add1"),
                                           frame::column_text(a, "am_add2"), a.text("am_town")})});
    });
  }
  area& bm = data::open(s, "billmst");
  table::place_kept kept(bm, true);
  bm.clear_filter();
  struct row {
    std::string vr;
    long long num;
    base::date date;
    std::string ccode;
    decimal amt, got;
  };
  std::vector<row> rows;
  // The bills by party, each settlement row meeting its bill by the one bill key.
  std::unordered_map<std::string, ledger::bill_lookup> bills;
  // Maps a bill's position among its party's bills to its index in `rows`. If rows 0 and 2 belong
  // to party A and row 1 to B, A holds {0, 2}, so a match at position 1 for A leads to rows[2].
  // This holds only while every bill is entered in `bills`, `places` and `rows` together.
  std::unordered_map<std::string, std::vector<size_t>> places;
  const std::string agent = base::alltrim(r.agtcode), day = base::alltrim(r.colday);
  if (!agent.empty())
    for (uint32_t rec : ledger::rows_with_prefix(bm, "imagt", base::padr(agent, 4))) {
      bm.go(rec);
      if (bm.text("im_agcode") != agent || !within(bm.day("im_date"), r.from, r.to)) continue;
      if (stock::lists::cancel_marked(bm.text("im_cancel")) || bm.text("im_bc") == "C") continue;
      if (frame::column_text(bm, "im_payday") != day) continue;
      row x{bm.text("im_vr"), bm.number("im_num").to_ll(), bm.day("im_date"), bm.text("im_ccode"),
            bm.number("im_net_amt"), {}};
      bills[x.ccode].add(
          {x.vr, r.series ? bm.text("im_sr") : std::string(), std::to_string(x.num), x.date});
      // rows.size() is the index the bill is about to get, so this must precede the push_back; x
      // must not be read after it is moved.
      places[x.ccode].push_back(rows.size());
      rows.push_back(std::move(x));
    }
  if (area* rd = data::open_if_exists(s, "rec_det")) {
    table::place_kept kept_rows(*rd);
    rd->clear_filter();
    // Without an r_pbdt column the receipt is looked up with an empty bill date.
    const bool dated = rd->column("r_pbdt") >= 0;
    rd->scan([&](area& a) {
      if (a.text("r_rp") != "R") return;
      const auto b = bills.find(frame::column_text(a, "r_pcode"));
      if (b == bills.end()) return;
      const int at = b->second.find({a.text("r_abc"), r.series ? frame::column_text(a, "r_sr") : "",
                                     a.text("r_bno"), dated ? a.day("r_pbdt") : base::date()});
      // A negative position means no bill matched and the receipt is ignored. Several receipts for
      // one bill add up.
      if (at >= 0) rows[places.at(b->first)[static_cast<size_t>(at)]].got += a.number("r_amt");
    });
  }
  // Must wait until all receipts are applied, since erasing shifts the indexes kept in `places`.
  // Only an exact zero is dropped: a bill of 500 with 500 received goes, while one with 600
  // received stays with a balance of -100.
  std::erase_if(rows, [](const row& x) { return (x.amt - x.got).is_zero(); });
  // Kind, number and date order.
  std::stable_sort(rows.begin(), rows.end(), [](const row& x, const row& y) {
    // Padding makes an empty kind compare as a blank.
    if (x.vr != y.vr) return base::padr(x.vr, 1) < base::padr(y.vr, 1);
    if (x.num != y.num) return x.num < y.num;
    return x.date < y.date;
  });
  long long sn = 0;
  for (const row& x : rows) {
    const auto pt = parties.find(x.ccode);
    // Numbered after settled bills are dropped and the rest sorted, so the serials run 1, 2, 3
    // without gaps.
    out.append({{"sn", num(++sn)},
                {"bdate", value(x.date)},
                {"abc", value(x.vr)},
                {"pname", value(pt == parties.end() ? std::string() : cut(pt->second.name, 50))},
                {"ptown", value(pt == parties.end() ? std::string() : cut(pt->second.town, 50))},
                {"bno", num(x.num)},
                {"bamt", value(x.amt)},
                {"ramt", value(x.got)},
                {"bal", value(x.amt - x.got)}});
  }
  out.go_top();
  return out;
}

area& party_agents(table::session& s, const ptyagt_request& r) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  area& out = s.create_cursor("tmpcomm", data::layout({{"sn", 'N', 5},
                                                       {"code", 'C', 4},
                                                       {"detail", 'C', 60},
                                                       {"subamt", 'N', 12, 2},
                                                       {"amt", 'N', 12, 2}}));
  // The live bills of the period by party, and by party and agent.
  std::unordered_map<std::string, decimal> total;
  // An ordered map, because the standard library has no hash for a pair.
  std::map<std::pair<std::string, std::string>, decimal> by_agent;
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm);
    bm.clear_filter();
    bm.scan([&](area& b) {
      if (!within(b.day("im_date"), r.from, r.to) ||
          stock::lists::cancel_marked(b.text("im_cancel")))
        return;
      const std::string p = b.text("im_ccode");
      total[p] += b.number("im_net_amt");
      by_agent[{p, b.text("im_agcode")}] += b.number("im_net_amt");
    });
  }
  struct agent_row {
    std::string code, name;
  };
  std::vector<agent_row> agents;
  if (area* agt = data::open_if_exists(s, "agtmst")) {
    table::place_kept kept(*agt, true);
    agt->clear_filter();
    agt->scan([&](area& a) {
      const std::string code = a.text("agt_code");
      // Narrows only the agent rows. If a party has 100 through A1 and 200 through A2, choosing A1
      // still shows 300 in amt, with one agent row of 100.
      if (!r.agtcd.empty() && code != base::alltrim(r.agtcd)) return;
      agents.push_back({code, base::padr(a.text("agt_name"), 35)});
    });
  }
  area& act = data::open(s, "actmst");
  table::place_kept kept(act, true);
  act.clear_filter();
  // The scan follows this order, so parties are listed by name.
  data::set_order(act, "act_name");
  long long sn = 0;
  act.scan([&](area& a) {
    const std::string code = a.text("am_code");
    if (!r.actcd.empty() && code != base::alltrim(r.actcd)) return;
    const auto t = total.find(code);
    // Bills that net to zero, such as 100 and -100, leave out the party together with its agent
    // rows.
    if (t == total.end() || t->second.is_zero()) return;
    out.append({{"sn", num(++sn)},
                {"code", value(code)},
                {"detail", value(cut(joined({a.text("am_name"), frame::column_text(a, "am_add1"),
                                             a.text("am_town")}),
                                     60))},
                {"amt", value(t->second)}});
    for (const agent_row& g : agents) {
      // Bills without an agent count in the party's total but get no row: 300 with 50 of it
      // unassigned shows agent rows adding up to 250 when all agents are listed.
      if (g.code.empty()) continue;
      const auto x = by_agent.find({code, g.code});
      if (x == by_agent.end() || x->second.is_zero()) continue;
      // Has no sn, so the serial counts parties only.
      out.append({{"code", value(code)}, {"detail", value(g.name)}, {"subamt", value(x->second)}});
    }
  });
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::agent
