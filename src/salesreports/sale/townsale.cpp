/*
 * Keeps two pick lists as work cursors and joins them with actmst and billmst into the report
 * `tmpexp`. town_names fills tmpact, the choose functions edit tmpcode, and town_sale walks tmpact
 * in its row order, taking the names that are also in tmpcode. So town_names has to run first, for
 * the same kind of report; without tmpact the report is empty. The two lists are matched on the
 * exact name, the accounts on key_of, which ignores case and outer blanks.
 */
#include "salesreports/sale/townsale.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/sale/party_bills.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using table::area;
using table::value;

namespace {

const char* group_column(town_report k) { return k == town_report::citysale ? "am_town" : "am_state"; }
std::string key_of(std::string_view name) { return base::upper(base::alltrim(name)); }

// One bill's figures copied out of billmst, so that they can be sorted by kind and number after a
// walk in date order.
struct bill {
  std::string vr;
  long num = 0;
  base::date date;
  decimal txb, net;
};

}  // namespace

area& town_names(table::session& s, town_report k) {
  if (s.find("tmpact")) s.close("tmpact");
  area& out = s.create_cursor("tmpact", data::layout({{"name", 'C', 50}, {"code", 'C', 4}}));
  std::vector<std::string> names;
  area* found = data::open_if_exists(s, "actmst");
  // Without an actmst the caller still gets a valid, empty list.
  if (!found) return out;
  area& act = *found;
  {
    table::place_kept kept(act);
    act.clear_filter();
    act.scan([&](area& a) {
      std::string t = a.text(group_column(k));
      if (!t.empty()) names.push_back(std::move(t));
    });
  }
  // The sort decides which form survives the merge: "DELHI" comes before "Delhi" by byte value, so
  // the later assignment leaves "Delhi".
  std::sort(names.begin(), names.end());
  // One entry per name regardless of case and blanks: the last form in order.
  std::map<std::string, std::string> merged;
  for (const std::string& n : names) merged[key_of(n)] = n;
  std::vector<std::string> shown;
  for (auto& [key, n] : merged) shown.push_back(n);
  // The map is in upper-case key order, the list goes by the kept forms: "agra" leads by key but
  // comes after "Delhi" here. town_sale reports the towns in this order.
  std::stable_sort(shown.begin(), shown.end());
  for (const std::string& n : shown) out.append({{"name", value(n)}, {"code", value("")}});
  out.go_top();
  return out;
}

area& chosen_towns(table::session& s) {
  // An existing list is handed back with its picks, so choices last from call to call until they
  // are cleared.
  if (area* a = s.find("tmpcode")) return *a;
  area& out = s.create_cursor("tmpcode", data::layout({{"vnm", 'C', 50}, {"code", 'C', 4}}));
  out.add_order({"vnm", "vnm"});
  out.set_order("vnm");
  return out;
}

bool choose_town(table::session& s, const std::string& name) {
  area& c = chosen_towns(s);
  const std::string n = base::alltrim(name);
  // A blank name is never added and gives false, the same answer as for a name already chosen.
  if (n.empty()) return false;
  bool there = false;
  c.scan([&](area& a) { there = there || a.text("vnm") == n; });
  if (!there) c.append({{"vnm", value(n)}, {"code", value("")}});
  c.go_top();
  return !there;
}

void unchoose_town(table::session& s, const std::string& name) {
  area& c = chosen_towns(s);
  const std::string n = base::alltrim(name);
  c.scan([&](area& a) {
    if (a.text("vnm") == n) a.delete_row();
  });
  c.go_top();
}

void clear_chosen_towns(table::session& s) {
  area& c = chosen_towns(s);
  c.zap();
  c.go_top();
}

void choose_all_towns(table::session& s) {
  // The list is emptied before tmpact is looked for, so without tmpact nothing stays chosen.
  clear_chosen_towns(s);
  area* full = s.find("tmpact");
  if (!full) return;
  std::vector<std::string> names;
  {
    table::place_kept kept(*full);
    full->scan([&](area& a) { names.push_back(a.text("name")); });
  }
  for (const std::string& n : names) choose_town(s, n);
}

// Running number 1, bill 42 and taxable 1500 give "    1    Bill    42 Dt. ", the date, then "
// Amt      1500.00". With a ten-character date that is 53 characters, within the 60 of the party
// column, as long as the numbers fit their widths.
std::string town_bill_text(long running, long num, base::date d, const decimal& taxable) {
  return base::padl(std::to_string(running), 5) + "    Bill " + base::padl(std::to_string(num), 5) +
         " Dt. " + d.dmy() + "   Amt " + base::padl(taxable.str(2), 12);
}

area& town_sale(table::session& s, const town_request& r) {
  const bool city = r.kind == town_report::citysale;
  if (s.find("tmpexp")) s.close("tmpexp");
  std::vector<data::column> cols = {{"city", 'C', city ? 40 : 50},
                                    {"sno", 'N', 5},
                                    {"party", 'C', 60},
                                    {"amount", 'N', 12, 2}};
  if (city) cols.push_back({"netamt", 'N', 12, 2});
  area& out = s.create_cursor("tmpexp", data::layout(cols));

  std::unordered_set<std::string> chosen;
  {
    area& c = chosen_towns(s);
    table::place_kept kept(c);
    c.scan([&](area& a) { chosen.insert(a.text("vnm")); });
  }
  std::vector<std::string> full;
  if (area* f = s.find("tmpact")) {
    table::place_kept kept(*f);
    f->scan([&](area& a) { full.push_back(a.text("name")); });
  }

  // The accounts of each town (state) in name order, from one pass.
  struct account {
    std::string code, name, group, town;
  };
  std::unordered_map<std::string, std::vector<account>> of_town;
  area& act = data::open(s, "actmst");
  {
    table::place_kept kept(act, true);
    act.clear_filter();
    data::set_order(act, "act_name");
    act.scan([&](area& a) {
      const std::string t = a.text(group_column(r.kind));
      if (t.empty()) return;
      // The account's own spelling is kept beside the merged key, so rows of one town may show
      // different forms in the city column.
      of_town[key_of(t)].push_back(
          {a.text("am_code", table::trimmed::right), a.text("am_name"), t, a.text("am_town")});
    });
  }

  area& bm = data::open(s, "billmst");
  table::place_kept kept_bills(bm, true);
  bm.clear_filter();
  data::set_order(bm, "imcdedt");
  // Gives one account's counted bills, both ends of the period included and undated bills left
  // out. They arrive by date and leave by kind, then number: A 12 of 3 April comes before B 1 of 1
  // April.
  auto bills_of = [&](const std::string& code) {
    std::vector<bill> out_bills;
    each_bill_of(bm, code, [&](area& a) {
      const base::date d = a.day("im_date");
      if (d.empty() || d < r.dt || r.dt1 < d || stock::lists::cancel_marked(a.text("im_cancel")))
        return;
      out_bills.push_back({a.text("im_vr"), static_cast<long>(a.number("im_num").to_ll()), d,
                           a.number("im_txb_amt"), a.number("im_net_amt")});
    });
    std::stable_sort(out_bills.begin(), out_bills.end(), [](const bill& x, const bill& y) {
      return x.vr != y.vr ? x.vr < y.vr : x.num < y.num;
    });
    return out_bills;
  };

  for (const std::string& name : full) {
    if (!chosen.count(name)) continue;
    auto at = of_town.find(key_of(name));
    if (at == of_town.end()) continue;
    long serial = 0;
    for (const account& acc : at->second) {
      const std::vector<bill> bills = bills_of(acc.code);
      decimal txb, net;
      for (const bill& b : bills) {
        txb += b.txb;
        net += b.net;
      }
      // The test is on the sum: bills of 100 and -100 give no party row and use up no serial
      // number. The serial starts again at 1 for each town.
      if (!txb.is_zero()) {
        const std::string party = city ? acc.name : acc.name + " ," + acc.town;
        table::changes row = {{"sno", value(decimal(static_cast<long long>(++serial)))},
                              {"city", value(acc.group)},
                              {"party", value(party)},
                              {"amount", value(txb)}};
        if (city) row.push_back({"netamt", value(net)});
        out.append(row);
      }
      if (!r.bill_detail) continue;
      long running = 0;
      for (const bill& b : bills) {
        // Bill rows hold 0 in amount, their taxable figure standing only in the text, so a sum
        // over amount takes each party once. netamt, in contrast, is filled on party and bill rows
        // alike.
        table::changes row = {{"sno", value(decimal(0))},
                              {"city", value(acc.group)},
                              {"party", value(town_bill_text(++running, b.num, b.date, b.txb))},
                              {"amount", value(decimal(0))}};
        if (city) row.push_back({"netamt", value(b.net)});
        out.append(row);
      }
    }
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
