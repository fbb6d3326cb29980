#include "salesreports/agent/pending.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "salesreports/frame/columns.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::agent {

using base::decimal;
using table::area;
using table::value;

namespace {

bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}
std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }
value num(long long n) { return value(decimal(n)); }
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
  // What the receipts settled, by kind, series, number and party.
  std::map<std::tuple<std::string, std::string, long long, std::string>, decimal> paid;
  if (area* rd = data::open_if_exists(s, "rec_det")) {
    table::place_kept kept(*rd);
    rd->clear_filter();
    rd->scan([&](area& a) {
      if (a.text("r_rp") != "R") return;
      const long long bno = decimal::val(a.text("r_bno")).to_ll();
      const std::string sr = r.series ? frame::column_text(a, "r_sr") : std::string();
      paid[{a.text("r_abc"), sr, bno, frame::column_text(a, "r_pcode")}] += a.number("r_amt");
    });
  }
  struct party {
    std::string name, town;
  };
  std::unordered_map<std::string, party> parties;
  if (area* act = data::open_if_exists(s, "actmst")) {
    table::place_kept kept(*act);
    act->clear_filter();
    act->scan([&](area& a) {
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
    table::changes values;
  };
  std::vector<row> rows;
  const std::string agent = base::alltrim(r.agtcode), day = base::alltrim(r.colday);
  if (!agent.empty())
    for (uint32_t rec : ledger::rows_with_prefix(bm, "imagt", base::padr(agent, 4))) {
      bm.go(rec);
      if (bm.text("im_agcode") != agent || !within(bm.day("im_date"), r.from, r.to)) continue;
      if (stock::lists::cancel_marked(bm.text("im_cancel")) || bm.text("im_bc") == "C") continue;
      if (frame::column_text(bm, "im_payday") != day) continue;
      const std::string vr = bm.text("im_vr"), ccode = bm.text("im_ccode");
      const long long n = bm.number("im_num").to_ll();
      const decimal amt = bm.number("im_net_amt");
      decimal got;
      if (auto p = paid.find({vr, r.series ? bm.text("im_sr") : std::string(), n, ccode});
          p != paid.end())
        got = p->second;
      const decimal bal = amt - got;
      if (bal.is_zero()) continue;
      const auto pt = parties.find(ccode);
      rows.push_back(
          {vr,
           n,
           bm.day("im_date"),
           {{"bdate", value(bm.day("im_date"))},
            {"abc", value(vr)},
            {"pname", value(pt == parties.end() ? std::string() : cut(pt->second.name, 50))},
            {"ptown", value(pt == parties.end() ? std::string() : cut(pt->second.town, 50))},
            {"bno", num(n)},
            {"bamt", value(amt)},
            {"ramt", value(got)},
            {"bal", value(bal)}}});
    }
  // Kind, number and date order.
  std::stable_sort(rows.begin(), rows.end(), [](const row& x, const row& y) {
    if (x.vr != y.vr) return base::padr(x.vr, 1) < base::padr(y.vr, 1);
    if (x.num != y.num) return x.num < y.num;
    return x.date < y.date;
  });
  long long sn = 0;
  for (row& x : rows) {
    x.values.push_back({"sn", num(++sn)});
    out.append(x.values);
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
      if (!r.agtcd.empty() && code != base::alltrim(r.agtcd)) return;
      agents.push_back({code, base::padr(a.text("agt_name"), 35)});
    });
  }
  area& act = data::open(s, "actmst");
  table::place_kept kept(act, true);
  act.clear_filter();
  data::set_order(act, "act_name");
  long long sn = 0;
  act.scan([&](area& a) {
    const std::string code = a.text("am_code");
    if (!r.actcd.empty() && code != base::alltrim(r.actcd)) return;
    const auto t = total.find(code);
    if (t == total.end() || t->second.is_zero()) return;
    out.append({{"sn", num(++sn)},
                {"code", value(code)},
                {"detail", value(cut(joined({a.text("am_name"), frame::column_text(a, "am_add1"),
                                             a.text("am_town")}),
                                     60))},
                {"amt", value(t->second)}});
    for (const agent_row& g : agents) {
      if (g.code.empty()) continue;
      const auto x = by_agent.find({code, g.code});
      if (x == by_agent.end() || x->second.is_zero()) continue;
      out.append({{"code", value(code)}, {"detail", value(g.name)}, {"subamt", value(x->second)}});
    }
  });
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::agent
