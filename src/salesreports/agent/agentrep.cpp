/*
 * Builds the agents' reports as cursors: tmpagt, the pick list of agents, and tmpcomm, the result
 * of each of the four reports, so running one report replaces the rows of the one before. The
 * commission and hypothecation reports walk tmpagt with its "sel" marks, and fill it first when it
 * is not open; the other two walk agtmst directly. Bills are gathered per agent, put in reading
 * order and numbered. Where item lines are needed, a bill_lines object is told the wanted bills,
 * reads them in one pass and then hands back the lines of each bill. The commission and
 * hypothecation rows are sorted once more, by agent name and date, after the serials are given.
 */
#include "salesreports/agent/agentrep.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "salesreports/agent/bill_lines.h"
#include "salesreports/frame/columns.h"
#include "stock/lists/lines.h"
#include "table/codec.h"
#include "table/key_scan.h"

namespace vemo::salesreports::agent {

using base::decimal;
using table::area;
using table::value;

namespace {

// Both ends of the period count as inside. An empty date is outside whatever the period, so a bill
// without a date does not reach a report.
bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}
std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }
value num(long long n) { return value(decimal(n)); }

// The live rows of `a` whose key in `tag` begins with `prefix`, in key order.
std::vector<uint32_t> rows_of(area& a, const char* tag, const std::string& prefix) {
  return ledger::rows_with_prefix(a, tag, prefix);
}

// The members stand in the order that bill_columns::read and bills_of fill them by position, so a
// member added or moved here must be added or moved in both.
struct bill {
  uint32_t recno = 0;
  std::string vr, sr, ccode, pty, ad1, ad2;
  long num = 0;
  base::date date;
  decimal txb, net, agtcom, wgt;
};

// The bill columns, found once for a run of bills; a missing one reads blank.
struct bill_columns {
  int vr, sr, ccode, pty, ad1, ad2, num, date, txb, net, agtcom, wgt, agcode, cancel;
  // The column places belong to the area they were looked up in; use the object with that same
  // area.
  explicit bill_columns(const area& bm)
      : vr(bm.column("im_vr")),
        sr(bm.column("im_sr")),
        ccode(bm.column("im_ccode")),
        pty(bm.column("im_pty")),
        ad1(bm.column("im_ptyad1")),
        ad2(bm.column("im_ptyad2")),
        num(bm.column("im_num")),
        date(bm.column("im_date")),
        txb(bm.column("im_txb_amt")),
        net(bm.column("im_net_amt")),
        agtcom(bm.column("im_agtcom")),
        wgt(bm.column("im_wgt")),
        agcode(bm.column("im_agcode")),
        cancel(bm.column("im_cancel")) {}
  static std::string text(const area& a, int c) { return frame::column_text(a, c); }
  static decimal number(const area& a, int c) { return frame::column_number(a, c); }
  static base::date day(const area& a, int c) { return frame::column_day(a, c); }
  // The current row's bill.
  bill read(const area& bm) const {
    return {bm.recno(),
            text(bm, vr),
            text(bm, sr),
            text(bm, ccode),
            text(bm, pty),
            text(bm, ad1),
            text(bm, ad2),
            static_cast<long>(number(bm, num).to_ll()),
            day(bm, date),
            number(bm, txb),
            number(bm, net),
            number(bm, agtcom),
            number(bm, wgt)};
  }
};

// Moves the area to row r and leaves it there. The columns are looked up again at every call,
// which suits single bills; bills_of finds them once for a whole run.
bill read_bill(area& bm, uint32_t r) {
  bm.go(r);
  return bill_columns(bm).read(bm);
}

// The bill columns read from a row's bytes, by their place in this list.
const std::vector<std::string>& bill_names() {
  // bills_of refers to these names by number: 0 is im_vr, 7 im_date, 12 im_agcode, 13 im_cancel. A
  // new name goes at the end, or the numbers there must change too.
  static const std::vector<std::string> names = {
      "im_vr",   "im_sr",      "im_ccode",   "im_pty",    "im_ptyad1", "im_ptyad2", "im_num",
      "im_date", "im_txb_amt", "im_net_amt", "im_agtcom", "im_wgt",    "im_agcode", "im_cancel"};
  return names;
}

// The bills of an agent dated within the period and not cancelled, in the
// order read along imagt.
std::vector<bill> bills_of(area& bm, const std::string& code, const agentrep_request& r) {
  std::vector<bill> out;
  // A blank code would pad to four spaces and pick up the bills that name no agent.
  if (code.empty()) return out;
  const stock::lists::line_columns c(bm, bill_names());
  ledger::prefix_run(bm, "imagt", base::padr(code, 4)).each([&](uint32_t rec, std::string_view b) {
    // The index run narrows the rows by the padded code; the agent field of the row itself
    // decides.
    if (c.text(b, 12) != code) return;
    const base::date day = c.day(b, 7);
    if (!within(day, r.from, r.to) || c.text(b, 13) == "Y") return;
    out.push_back({rec, c.text(b, 0), c.text(b, 1), c.text(b, 2), c.text(b, 3), c.text(b, 4),
                   c.text(b, 5), static_cast<long>(c.number(b, 6).to_ll()), day, c.number(b, 8),
                   c.number(b, 9), c.number(b, 10), c.number(b, 11)});
  });
  return out;
}

// Kind, number and date order, ties as read. The places are sorted, and each
// bill moved once.
void reading_order(std::vector<bill>& bills) {
  // Sorts by kind, then number, then date. The series is not compared, so bills of two series with
  // the same kind, number and date stay in the order they were read. The serials of the reports
  // are counted in this order.
  std::vector<uint32_t> at(bills.size());
  for (uint32_t i = 0; i < at.size(); ++i) at[i] = i;
  std::stable_sort(at.begin(), at.end(), [&bills](uint32_t a, uint32_t b) {
    const bill& p = bills[a];
    const bill& q = bills[b];
    if (p.vr != q.vr) return base::padr(p.vr, 1) < base::padr(q.vr, 1);
    if (p.num != q.num) return p.num < q.num;
    return p.date < q.date;
  });
  std::vector<bill> sorted;
  sorted.reserve(bills.size());
  for (uint32_t i : at) sorted.push_back(std::move(bills[i]));
  bills = std::move(sorted);
}

// Item names by code, the first row of a code kept. A code of up to seven bytes
// is looked up by those bytes as one number (the lines ask once each).
class item_name_map {
 public:
  void add(const std::string& code, const std::string& name) {
    // Adding and finding both choose the map by the length of the code, so a code is looked up in
    // the same map it was stored in. try_emplace leaves an existing name alone, which keeps the
    // first row of a code.
    if (auto k = packed(code))
      short_.try_emplace(*k, name);
    else
      long_.try_emplace(code, name);
  }
  const std::string* find(const std::string& code) const {
    if (auto k = packed(code)) {
      auto at = short_.find(*k);
      // The pointer leads into the map and stays good while the map lives and the entry is not
      // removed; null means an unknown code, which the reports print as a blank name.
      return at == short_.end() ? nullptr : &at->second;
    }
    auto at = long_.find(code);
    return at == long_.end() ? nullptr : &at->second;
  }

 private:
  static std::optional<uint64_t> packed(const std::string& code) {
    if (code.size() > 7) return std::nullopt;
    // The length goes in the top byte and the characters in the seven below, so two different
    // short codes cannot give the same number. "A1" becomes 2 in the top byte, 0x41 in the lowest
    // and 0x31 in the next.
    uint64_t k = uint64_t{code.size()} << 56;
    for (size_t i = 0; i < code.size(); ++i)
      k |= uint64_t{static_cast<unsigned char>(code[i])} << (8 * i);
    return k;
  }
  std::unordered_map<uint64_t, std::string> short_;
  std::unordered_map<std::string, std::string> long_;
};

// The filter is cleared before the scan because an item hidden by one would lose its name in the
// report.
item_name_map item_names_of(table::session& s) {
  item_name_map out;
  area& it = data::open(s, "items");
  table::place_kept kept(it);
  it.clear_filter();
  it.scan([&](area& a) { out.add(a.text("item_code"), a.text("item_desc")); });
  return out;
}

struct name_town {
  std::string name, town, state;
  std::string party;  // name and town, as a bill names the party
};

// The accounts by code, the first row of a repeated code kept. The party text is joined here once
// per account, so party_text can return it for any number of bills.
std::unordered_map<std::string, name_town> accounts_of(table::session& s) {
  std::unordered_map<std::string, name_town> out;
  area& act = data::open(s, "actmst");
  table::place_kept kept(act);
  act.clear_filter();
  act.scan([&](area& a) {
    name_town n{a.text("am_name"), a.text("am_town"), frame::column_text(a, "am_state"), {}};
    n.party = n.name + " " + n.town;
    out.try_emplace(a.text("am_code"), std::move(n));
  });
  return out;
}

// The party text of a bill: the buyer written on a cash bill, else the
// account's name and town; blank for a missing account.
std::string party_text(const bill& b, const std::unordered_map<std::string, name_town>& accounts) {
  // A cash bill takes its text from its own three columns even when actmst holds an account with
  // the cash code. The spaces between the parts stay when a part is blank.
  if (b.ccode == cash_party) return b.pty + " " + b.ad1 + " " + b.ad2;
  if (auto a = accounts.find(b.ccode); a != accounts.end()) return a->second.party;
  return {};
}

// The commission report's cursor, and the hypothecation report's with `yn`.
area& commission_cursor(table::session& s, bool with_yn) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  std::vector<data::column> cols = {
      {"code", 'C', 4},      {"agtnm", 'C', 35},      {"pname", 'C', 70}, {"srn", 'N', 4},
      {"bdt", 'D'},          {"vr", 'C', 2},          {"num", 'N', 5},    {"bamt", 'N', 12, 2},
      {"commrt", 'N', 6, 3}, {"commamt", 'N', 12, 2}, {"desc", 'C', 70}};
  if (with_yn) cols.push_back({"yn", 'C', 1});
  return s.create_cursor("tmpcomm", data::layout(cols));
}

// Where a bill's row and the rows that follow it go: by name, date, then kind
// and series, ties in the order made.
struct group_key {
  // The key points at a name held elsewhere, so many bills share one string. The container of
  // names must not move its strings while keys are in use.
  const std::string* name;  // the agent's name cut and padded to 35
  base::date bdt;
  std::string vr;  // kind and series padded to 2
};
std::string name_key(const std::string& agtnm) { return base::padr(cut(agtnm, 35), 35); }
// Returns the places of the keys in sorted order and leaves the keys as they are, so the caller
// can walk its own rows through the result.
std::vector<size_t> group_order(const std::vector<group_key>& keys) {
  std::vector<size_t> at(keys.size());
  for (size_t i = 0; i < at.size(); ++i) at[i] = i;
  std::stable_sort(at.begin(), at.end(), [&keys](size_t a, size_t b) {
    const group_key& x = keys[a];
    const group_key& y = keys[b];
    // Bills of one agent share the same pointer, which saves comparing the text. Two agents whose
    // names match in the first 35 characters count as one name here, and their bills mix by date.
    if (x.name != y.name && *x.name != *y.name) return *x.name < *y.name;
    if (x.bdt != y.bdt) return x.bdt < y.bdt;
    return x.vr < y.vr;
  });
  return at;
}

// The groups' rows written in their order.
struct group {
  group_key key;
  std::vector<table::changes> rows;
};
// The groups are sorted, not their rows, so the rows of a group stay together in the order they
// were added.
void write_groups(area& out, std::vector<group>& groups) {
  std::vector<group_key> keys;
  keys.reserve(groups.size());
  for (const group& g : groups) keys.push_back(g.key);
  for (size_t i : group_order(keys))
    for (const table::changes& c : groups[i].rows) out.append(c);
  out.go_top();
}

}  // namespace

area& agent_list(table::session& s) {
  // Filling the list again drops the marks made in the old one.
  if (s.find("tmpagt")) s.close("tmpagt");
  area& out = s.create_cursor(
      "tmpagt", data::layout({{"sel", 'C', 1}, {"agt_code", 'C', 4}, {"agt_name", 'C', 35}}));
  area& agt = data::open(s, "agtmst");
  table::place_kept kept(agt, true);
  agt.clear_filter();
  data::set_order(agt, "agt_name");
  agt.scan([&](area& a) {
    const std::string code = a.text("agt_code");
    // A code such as "0000" has the value zero and is left out. The "sel" column is not filled, so
    // a fresh list has no agent marked.
    if (decimal::val(code).is_zero()) return;
    out.append({{"agt_code", value(code)}, {"agt_name", value(a.text("agt_name"))}});
  });
  out.go_top();
  return out;
}

area& agent_commission(table::session& s, const agentrep_request& r) {
  area& out = commission_cursor(s, false);
  area* tmpagt = s.find("tmpagt");
  // A list made here has no marks, so a request for the selected agents then gives an empty
  // report.
  if (!tmpagt) tmpagt = &agent_list(s);
  // The agent's standard commission by code.
  std::unordered_map<std::string, decimal> intt;
  {
    area& agt = data::open(s, "agtmst");
    table::place_kept kept(agt);
    agt.clear_filter();
    agt.scan([&](area& a) { intt.try_emplace(a.text("agt_code"), a.number("agt_intt")); });
  }
  const auto accounts = accounts_of(s);
  // The lines are needed for the detail rows, and also for the quantity basis, which adds up their
  // quantities even when no detail is printed.
  const bool with_lines = r.item_detail || r.on == basis::bill_qty;
  const item_name_map item_names = r.item_detail ? item_names_of(s) : item_name_map();
  area& bm = data::open(s, "billmst");
  table::place_kept kept_bills(bm, true);
  bm.clear_filter();

  // Each agent's bills in the reading order (kind, number, date), then their
  // lines in one pass.
  struct agent_bills {
    std::string code, name;
    decimal standard;
    std::vector<bill> bills;
  };
  std::vector<agent_bills> agents;
  bill_lines lines(s);
  {
    table::place_kept kept_agents(*tmpagt, true);
    tmpagt->clear_filter();
    for (tmpagt->go_top(); !tmpagt->eof(); tmpagt->skip()) {
      if (r.selected && tmpagt->text("sel") != "Y") continue;
      agent_bills x{
          tmpagt->text("agt_code"), tmpagt->text("agt_name", table::trimmed::right), {}, {}};
      if (const auto found = intt.find(x.code); found != intt.end()) x.standard = found->second;
      // Gathered while tmpagt is walked, with the wanted lines noted for every bill of the agent.
      // The lines themselves are read after the walk, when the full list of bills is known.
      x.bills = bills_of(bm, x.code, r);
      reading_order(x.bills);
      if (with_lines)
        for (const bill& b : x.bills) lines.want(b.vr, b.sr, b.num);
      agents.push_back(std::move(x));
    }
  }
  if (with_lines) lines.read();

  // Each bill's place first, then its rows written in that order.
  struct placed {
    // Points into the agents vector, as the bill pointer below points into its bills, so neither
    // may grow or be reordered from here until the rows are written.
    const agent_bills* agent;
    const bill* b;
    std::span<const bill_line> lines;
    long long srn;
  };
  size_t rows = 0;
  std::vector<placed> bills;
  std::vector<group_key> keys;
  std::vector<std::string> names;
  // The keys hold pointers to these strings. Without room for all agents reserved first, a
  // push_back could move the strings and leave the earlier keys pointing at nothing.
  names.reserve(agents.size());
  for (const agent_bills& a : agents) {
    names.push_back(name_key(a.name));
    long long srn = 0;
    for (const bill& b : a.bills) {
      const std::span<const bill_line> ls = lines.of(b.vr, b.sr, b.num);
      // The serial is given before the sort by date, so it can run out of step in the report. If
      // bill 5 is dated 10 April and bill 6 is dated 8 April, they get serials 1 and 2, but bill 6
      // is printed first.
      bills.push_back({&a, &b, ls, ++srn});
      rows += 1 + (r.item_detail ? ls.size() : 0);
      keys.push_back({&names.back(), b.date, base::padr(b.vr + b.sr, 2)});
    }
  }
  // The rows' records made in place, their columns found once.
  const table::structure& l = out.layout();
  // The names asked for must be columns of the cursor made by commission_cursor, since the place
  // found is used as it is.
  auto field = [&l](const char* name) -> const table::field& {
    return l[static_cast<size_t>(l.find(name))];
  };
  const table::field &f_code = field("code"), &f_agtnm = field("agtnm"), &f_pname = field("pname"),
                     &f_srn = field("srn"), &f_bdt = field("bdt"), &f_vr = field("vr"),
                     &f_num = field("num"), &f_bamt = field("bamt"), &f_commrt = field("commrt"),
                     &f_commamt = field("commamt"), &f_desc = field("desc");
  const std::string blank = table::blank_record(l);
  std::string rec, line_rec, desc;
  // Counts one row per bill plus one per line when detail is asked for, held to the largest 32-bit
  // number because that is the type passed on.
  out.reserve(static_cast<uint32_t>(std::min<size_t>(out.reccount() + rows, UINT32_MAX)));
  auto put = [&](std::string& into, const table::field& f, const value& v) {
    table::encode(f, into, v, l);
  };
  for (size_t i : group_order(keys)) {
    const agent_bills& a = *bills[i].agent;
    const bill& b = *bills[i].b;
    const std::string party = party_text(b, accounts);
    const std::span<const bill_line> ls = bills[i].lines;
    // A bill's own rate wins over the agent's standard one; zero on the bill means it has none.
    // The quantity basis below puts the standard rate back, whatever the bill says.
    decimal bamt, rate = b.agtcom.is_zero() ? a.standard : b.agtcom, comm;
    if (r.on == basis::bill_qty) {
      for (const bill_line& x : ls) bamt += x.qty;
      bamt = base::round(bamt, 2);
      rate = a.standard;
      // On quantity the rate is money per unit: 40 units at 1.5 give 60.00.
      comm = base::round(bamt * rate, 2);
    } else {
      bamt = r.on == basis::bill_amount ? b.net : b.txb;
      // On an amount the rate is a percentage: 1250.00 at 2.5 gives 31.25.
      comm = base::round((bamt * rate).div(decimal(100), 10), 2);
    }
    const value vr(b.vr + b.sr), bdt(b.date), vcode(a.code), vname(a.name);
    rec.assign(blank);
    put(rec, f_code, vcode);
    put(rec, f_agtnm, vname);
    put(rec, f_pname, value(cut(party, 70)));
    put(rec, f_srn, num(bills[i].srn));
    put(rec, f_bdt, bdt);
    put(rec, f_vr, vr);
    put(rec, f_num, num(b.num));
    put(rec, f_bamt, value(bamt));
    // Rounded for the column only; the commission above was worked out with the full rate.
    put(rec, f_commrt, value(base::round(rate, 3)));
    put(rec, f_commamt, value(comm));
    out.append_record(rec);
    if (!r.item_detail) continue;
    // The bill's columns of its line rows, once.
    line_rec.assign(blank);
    put(line_rec, f_code, vcode);
    put(line_rec, f_agtnm, vname);
    put(line_rec, f_bdt, bdt);
    put(line_rec, f_vr, vr);
    for (const bill_line& x : ls) {
      const std::string* iname = item_names.find(x.icode);
      desc.clear();
      if (iname) desc.append(*iname, 0, 25);
      // At most 25 characters of the name were copied above, so the difference cannot go below
      // zero. An unknown item gives 25 spaces and the columns after it still line up.
      desc.append(25 - desc.size(), ' ');
      desc += " | ";
      desc += gst::str(x.qty, 6, 2);
      desc += " | ";
      desc += gst::str(x.rate, 7, 2);
      desc += " |";
      desc += gst::str(x.amt, 10, 2);
      rec.assign(line_rec);
      put(rec, f_desc, value(desc));
      out.append_record(rec);
    }
  }
  out.go_top();
  return out;
}

area& agent_sale(table::session& s, const agtsale_request& r) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  area& out = s.create_cursor("tmpcomm", data::layout({{"code", 'C', 4},
                                                       {"agtnm", 'C', 35},
                                                       {"pname", 'C', 60},
                                                       {"srn", 'N', 4},
                                                       {"bdt", 'D'},
                                                       {"vr", 'C', 1},
                                                       {"num", 'N', 5},
                                                       {"bamt", 'N', 12, 2},
                                                       {"commrt", 'N', 5, 2},
                                                       {"commamt", 'N', 12, 2},
                                                       {"desc", 'C', 70}}));
  struct party {
    std::string code, text;
  };
  // The position in this list sets the order of the parties under every agent; the totals are kept
  // by code and looked up from here.
  std::vector<party> parties;  // in name order
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act, true);
    act.clear_filter();
    data::set_order(act, "act_name");
    act.scan([&](area& a) {
      std::string text = a.text("am_name");
      const std::string town = a.text("am_town"), state = frame::column_text(a, "am_state");
      // Blank parts are skipped together with their comma, so an account without a town reads
      // "name ,state".
      if (!town.empty()) text += " ," + town;
      if (!state.empty()) text += " ," + state;
      parties.push_back({a.text("am_code"), cut(text, 60)});
    });
  }
  area& bm = data::open(s, "billmst");
  table::place_kept kept_bills(bm, true);
  bm.clear_filter();
  area& agt = data::open(s, "agtmst");
  table::place_kept kept(agt, true);
  agt.clear_filter();
  data::set_order(agt, "agt_name");
  for (agt.go_top(); !agt.eof(); agt.skip()) {
    const std::string code = agt.text("agt_code");
    if (r.selected && code != base::alltrim(r.agtcode)) continue;
    const std::string agtnm = agt.text("agt_name", table::trimmed::right);
    std::map<std::string, decimal> totals;  // by party code
    if (!code.empty())
      for (uint32_t rec : rows_of(bm, "imagt", base::padr(code, 4))) {
        bm.go(rec);
        if (bm.text("im_agcode") != code) continue;
        if (!within(bm.day("im_date"), r.from, r.to) ||
            stock::lists::cancel_marked(bm.text("im_cancel")))
          continue;
        totals[bm.text("im_ccode")] +=
            frame::column_number(bm, r.bill_amount ? "im_net_amt" : "im_txb_amt");
      }
    long long srn = 0;
    for (const party& p : parties) {
      auto t = totals.find(p.code);
      // A party whose bills cancel out, such as 500 and -500, is left out along with those without
      // bills. The serial goes up at the append, so the numbers have no gaps.
      if (t == totals.end() || t->second.is_zero()) continue;
      out.append({{"code", value(code)},
                  {"agtnm", value(agtnm)},
                  {"pname", value(p.text)},
                  {"srn", num(++srn)},
                  {"bamt", value(t->second)}});
    }
  }
  out.go_top();
  return out;
}

area& hypothecation(table::session& s, const hyporep_request& r) {
  area& out = commission_cursor(s, true);
  area* tmpagt = s.find("tmpagt");
  if (!tmpagt) tmpagt = &agent_list(s);
  // tmpdata: one pass over the lines that name a financier, the distinct
  // bills and financiers.
  using key = std::tuple<std::string, std::string, long, long>;  // kind, series, number, day
  // The bills named by at least one financed line. The header pass below uses it to skip the other
  // bills.
  std::set<key> financed;
  std::map<std::string, std::vector<key>> by_financier;
  {
    area& bd = data::open(s, "billdata");
    table::place_kept kept(bd, true);
    bd.clear_filter();
    // Without the column no line can name a financier, and the report comes out empty.
    if (bd.column("v_hypocd") >= 0) {
      std::set<std::pair<std::string, key>> seen;
      bd.set_order("");
      bd.scan([&](area& a) {
        const std::string code = a.text("v_hypocd");
        if (code.empty()) return;
        const key k{a.text("id_vr"), a.text("id_sr"), static_cast<long>(a.number("id_num").to_ll()),
                    a.day("id_date").jdn()};
        financed.insert(k);
        // A set, so three lines of a bill naming the same financier count once, while a bill
        // naming two financiers is kept under both. Its sorted order also sets the serials: kind,
        // series, number, then day.
        seen.insert({code, k});
      });
      for (const auto& [code, k] : seen) by_financier[code].push_back(k);
    }
  }
  std::map<key, bill> bills;
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm, true);
    bm.clear_filter();
    bm.set_order("");
    bm.scan([&](area& b) {
      const key k{b.text("im_vr"), b.text("im_sr"), static_cast<long>(b.number("im_num").to_ll()),
                  b.day("im_date").jdn()};
      // The first header that passes the checks is kept for a key. A cancelled one is not stored,
      // so a later one with the same key can still be taken.
      if (!financed.count(k) || bills.count(k)) return;
      if (!within(b.day("im_date"), r.from, r.to) ||
          stock::lists::cancel_marked(b.text("im_cancel")))
        return;
      bills.emplace(k, read_bill(b, b.recno()));
    });
  }
  const auto accounts = accounts_of(s);
  std::vector<group> groups;
  // A deque, because adding at its end leaves the earlier strings where they are; the group keys
  // point at them.
  std::deque<std::string> names;  // the groups' name keys, each in place
  table::place_kept kept_agents(*tmpagt, true);
  tmpagt->clear_filter();
  for (tmpagt->go_top(); !tmpagt->eof(); tmpagt->skip()) {
    if (r.selected && tmpagt->text("sel") != "Y") continue;
    const std::string code = tmpagt->text("agt_code");
    const std::string agtnm = tmpagt->text("agt_name", table::trimmed::right);
    const auto ks = by_financier.find(code);
    if (ks == by_financier.end()) continue;
    names.push_back(name_key(agtnm));
    long long srn = 0;
    for (const key& k : ks->second) {
      const auto b = bills.find(k);
      // The lines may name bills that are cancelled, out of the period or without a header. They
      // are passed over before the serial is counted.
      if (b == bills.end()) continue;
      const bill& x = b->second;
      group g{{&names.back(), x.date, base::padr(x.vr + x.sr, 2)}, {}};
      g.rows.push_back({{"code", value(code)},
                        {"agtnm", value(agtnm)},
                        {"pname", value(cut(party_text(x, accounts), 70))},
                        {"srn", num(++srn)},
                        {"bdt", value(x.date)},
                        {"vr", value(x.vr + x.sr)},
                        {"num", num(x.num)},
                        {"bamt", value(x.txb)}});
      groups.push_back(std::move(g));
    }
  }
  write_groups(out, groups);
  return out;
}

// Takes off one decimal at a time until the text has no asterisk, the sign that a number did not
// fit. 12345 in width 6 with 2 decimals needs eight characters, with 1 seven, and with none five,
// so it prints without decimals.
std::string fitted(const decimal& x, int width, int dec) {
  for (int d = dec; d >= 0; --d) {
    const std::string t = gst::str(x, width, d);
    if (t.find('*') == std::string::npos) return t;
  }
  return std::string(static_cast<size_t>(width), '*');
}

area& weight_commission(table::session& s, const weight_commission_request& r) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  area& out = s.create_cursor("tmpcomm", data::layout({{"code", 'C', 4},
                                                       {"agtnm", 'C', 35},
                                                       {"pname", 'C', 70},
                                                       {"srn", 'N', 4},
                                                       {"bdt", 'D'},
                                                       {"vr", 'C', 1},
                                                       {"num", 'N', 5},
                                                       {"bamt", 'N', 12, 2},
                                                       {"commrt", 'N', 5, 2},
                                                       {"commamt", 'N', 12, 2},
                                                       {"desc", 'C', 70},
                                                       {"camt", 'N', 10, 2}}));
  const auto accounts = accounts_of(s);
  const item_name_map item_names = item_names_of(s);
  struct agent_bills {
    std::string code, name;
    decimal standard;
    std::vector<bill> bills;
  };
  std::vector<agent_bills> agents;
  bill_lines lines(s);
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept_bills(bm, true);
    bm.clear_filter();
    area& agt = data::open(s, "agtmst");
    table::place_kept kept(agt, true);
    agt.clear_filter();
    if (r.by_name)
      data::set_order(agt, "agt_name");
    else
      agt.set_order("");
    // bills_of reads the two dates of the request and nothing else, so the other settings can keep
    // their defaults.
    const agentrep_request period{r.from, r.to};
    for (agt.go_top(); !agt.eof(); agt.skip()) {
      const std::string code = agt.text("agt_code");
      if (r.selected && code != base::alltrim(r.agtcode)) continue;
      agent_bills x{code, agt.text("agt_name", table::trimmed::right), agt.number("agt_intt"),
                    bills_of(bm, code, period)};
      reading_order(x.bills);
      for (const bill& b : x.bills) lines.want(b.vr, b.sr, b.num);
      agents.push_back(std::move(x));
    }
  }
  lines.read();
  for (const agent_bills& a : agents) {
    long long srn = 0;
    for (const bill& b : a.bills) {
      // Rounded before it is used, so the commission agrees with the rate printed. In
      // agent_commission the full rate is used instead.
      const decimal rate = base::round(b.agtcom.is_zero() ? a.standard : b.agtcom, 2);
      // A weight of 1234.5 at 2.5 gives 3086.25 / 100 = 30.8625, which becomes 31.
      const decimal comm = base::round((b.wgt * rate).div(decimal(100), 10), 0);
      out.append({{"code", value(a.code)},
                  {"agtnm", value(cut(a.name, 35))},
                  {"pname", value(cut(party_text(b, accounts), 70))},
                  {"srn", num(++srn)},
                  {"bdt", value(b.date)},
                  {"vr", value(cut(b.vr, 1))},
                  {"num", num(b.num)},
                  {"bamt", value(b.net)},
                  {"commrt", value(rate)},
                  {"commamt", value(b.wgt)},
                  {"camt", value(comm)}});
      for (const bill_line& l : lines.of(b.vr, b.sr, b.num)) {
        const std::string* found = item_names.find(l.icode);
        const std::string iname = found ? *found : std::string();
        // The row carries just the agent code and the text; its place after the bill row is what
        // ties it to the bill, so these rows must not be sorted on their own.
        out.append({{"code", value(a.code)},
                    {"desc", value(base::padr(cut(iname, 25), 25) + " | " + fitted(l.qty, 6, 2) +
                                   " | " + fitted(l.rate, 10, 2))}});
      }
    }
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::agent
