/*
 * Carries one year's closing figures into the next year's masters, either account balances or item
 * quantities. year_end closes every area, rejects a request that lacks its figures, then hands
 * over to party or items. Both total the current year's movement lines per code in memory, map the
 * next year's rows to record numbers, and scan the current master once, updating or copying rows.
 * Unmatched entries collect in res.lines, which year_end writes to the list file and loads into cb
 * only when the outcome is done.
 */
#include "data/upkeep/yearend.h"

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "base/text.h"
#include "data/account_code.h"
#include "data/schema/schema.h"
#include "data/upkeep/text_list.h"

namespace vemo::data {

namespace {

using base::decimal;
using table::area;
using table::value;

// Either slash style and any number of trailing slashes give the same prefix, to which a table
// name is appended directly: "ABC\2024\" becomes "ABC/2024/".
std::string folder_of(const std::string& windows_folder) {
  std::string f = base::alltrim(windows_folder);
  for (char& c : f)
    if (c == '\\') c = '/';
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f + "/";
}

std::string rt(const value& v) { return base::rtrim(v.text()); }

bool profit_and_loss(const std::string& nature) {
  static const std::set<std::string> pl = {"1201", "1202", "1301", "1302", "1500", "1600"};
  return pl.count(base::alltrim(nature)) > 0;
}

// The next code of a code column by the code rule (account_code.h).
std::string next_code(area& a, const char* col) {
  std::optional<std::string> code = propose_code(a, "", col);
  if (!code) throw table::table_error("No further code is free in " + a.alias());
  return *code;
}

// Appends to `to` a row holding every column of `from`'s current row.
void copy_row(area& from, area& to, const char* code_col, const std::string& code) {
  // The code is replaced after gather, which would otherwise overwrite it with the old year's
  // code. `to` is left on the new row, and both callers go on writing to that row.
  table::row r = from.scatter(true);
  to.append_blank();
  to.gather(r, true);
  to.replace(code_col, value(code));
}

void party(table::session& s, const year_end_options& o, const progress& show,
           table::filesystem& fs, year_end_result& res) {
  const std::string cur = folder_of(o.current_folder), next = folder_of(o.next_folder);
  if (!s.exists(next + "actmst")) {
    res.outcome = year_end_outcome::next_year_missing;
    return;
  }
  add_column(s, cur + "actmst", {"am_intamt", 'N', 12, 2});
  area& act = use_indexed(s, cur + "actmst", "actmst", true, fs);
  area& vou = use_indexed(s, cur + "vou_trn", "vou_trn", false, fs);

  // Per account code: all lines up to the year end, and the book-closing ones.
  struct sums {
    decimal all, closing_entry;
  };
  std::unordered_map<std::string, sums> by_code;
  vou.scan([&](area& r) {
    base::date d = r.get("vou_date").day();
    if (d > o.year_end) return;
    decimal amt = r.get("vou_amt").number();
    if (r.get("vou_dc").text() != "D") amt = -amt;
    sums& t = by_code[rt(r.get("vou_acode"))];
    t.all += amt;
    if (base::rtrim(r.get("vou_sptag").text()) == "AT") t.closing_entry += amt;
  });

  area& nxt = use_indexed(s, next + "actmst", "nactmst", false, fs);
  nxt.set_order("");
  // Every opening is cleared first, so a next-year account that no current account matches ends
  // with zero.
  nxt.scan([](area& r) { r.replace({{"am_obal", decimal(0)}, {"am_dc", value("")}}); });
  // Next-year rows by code, and the first by town and name.
  std::multimap<std::string, uint32_t> by_next_code;
  std::map<std::string, uint32_t> by_town_name;
  auto remember = [&](area& r) {
    by_next_code.emplace(rt(r.get("am_code")), r.recno());
    // emplace keeps the first row of a repeated key. Only the end of the joined key is trimmed, so
    // the lookup in the account scan must build it the same way.
    by_town_name.emplace(base::rtrim(r.get("am_town").text() + r.get("am_name").text()), r.recno());
  };
  nxt.scan(remember);

  if (act.find_order("act_name")) act.set_order("act_name");
  int serial = 0;
  act.scan([&](area& a) {
    const std::string name = a.get("am_name").text();
    if (show) show("Account Name : " + name);
    const std::string code = rt(a.get("am_code")), nature = a.get("am_type").text();
    decimal closing = a.get("am_obal").number();
    // A profit and loss account gets its balance from before the closing entry: with lines of
    // -5000 and a closing entry of 5000, all is 0, and 0 - 5000 gives -5000.
    if (auto it = by_code.find(code); it != by_code.end())
      closing +=
          profit_and_loss(nature) ? it->second.all - it->second.closing_entry : it->second.all;
    if (o.per_balance_sheet) {
      std::string n = base::alltrim(nature);
      if (n == "1400") closing = a.get("am_dummy").number();
      if (n == "0800") closing += a.get("am_intamt").number();
      if (n == "0200" || n == "0501")
        closing = closing - a.get("am_dummy").number() - a.get("am_intamt").number();
    }
    // Matching goes from strict to loose: same code and name, then same code and a non-blank
    // am_tin, then town and name under any code. A shared code alone is not enough.
    std::optional<uint32_t> match;
    auto range = by_next_code.equal_range(code);
    for (auto it = range.first; it != range.second && !match; ++it) {
      nxt.go(it->second);
      if (rt(nxt.get("am_name")) == base::rtrim(name)) match = it->second;
    }
    const std::string tin = rt(a.get("am_tin"));
    for (auto it = range.first; it != range.second && !match && !base::alltrim(tin).empty(); ++it) {
      nxt.go(it->second);
      if (rt(nxt.get("am_tin")) == tin) match = it->second;
    }
    if (!match) {
      if (auto it = by_town_name.find(base::rtrim(a.get("am_town").text() + name));
          it != by_town_name.end())
        match = it->second;
    }
    // Profit and loss accounts start the new year at zero, though a matched row still receives
    // their closing figure in am_lybal.
    auto opening = [&](area& r) {
      if (profit_and_loss(nature))
        r.replace({{"am_obal", decimal(0)}, {"am_dc", value("")}});
      else
        r.replace({{"am_obal", closing}, {"am_dc", value(closing.sign() > 0 ? "D" : "C")}});
    };
    if (match) {
      // The name and am_tin probes may have left nxt on another row, and a town match never moved
      // it.
      nxt.go(*match);
      nxt.replace({{"am_lybal", closing},
                   {"am_lydc", value(closing.sign() >= 0 ? "D" : "C")},
                   {"am_tdr", decimal(0)},
                   {"am_tcr", decimal(0)}});
      opening(nxt);
      return;
    }
    ++serial;
    res.lines.push_back(str_n(decimal(serial), 3) + " " + name + " " +
                        base::padr(a.get("am_town").text(), 20) + " " +
                        base::alltrim(a.get("am_tin").text()) + "  " + str_n(closing, 10, 2));
    if (o.create) {
      copy_row(a, nxt, "am_code", next_code(nxt, "am_code"));
      opening(nxt);
      // Registering the new row lets a later account with the same town and name find it instead
      // of creating another.
      remember(nxt);
    }
  });
  s.close("nactmst");
}

void items(table::session& s, const year_end_options& o, const progress& show,
           table::filesystem& fs, year_end_result& res) {
  const std::string cur = folder_of(o.current_folder), next = folder_of(o.next_folder);
  res.lines.push_back("FOLLOWIND UNMATCHED ITEMS HEADS CREATED IN " + base::alltrim(o.next_folder));
  res.lines.push_back(std::string(54, '-'));
  if (!s.exists(next + "items")) {
    // The heading lines were added before the check, so they are dropped here to return an empty
    // list.
    res.lines.clear();
    res.outcome = year_end_outcome::next_year_missing;
    return;
  }
  area& it = use_indexed(s, cur + "items", "items", false, fs);
  area& mr = use_indexed(s, cur + "mr_trn", "mr_trn", false, fs);
  std::unordered_map<std::string, decimal> moved;
  mr.scan([&](area& r) {
    decimal q = r.get("mrt_qty").number();
    moved[rt(r.get("mrt_icode"))] += r.get("mrt_io").text() == "I" ? q : -q;
  });
  area& nxt = use_indexed(s, next + "items", "nitems", false, fs);
  std::map<std::string, uint32_t> by_desc;
  nxt.set_order("");
  // Items are matched by description alone, and of equal descriptions the first record wins.
  nxt.scan([&](area& r) { by_desc.emplace(rt(r.get("item_desc")), r.recno()); });
  if (it.find_order("item_code")) it.set_order("item_code");
  int serial = 0;
  it.scan([&](area& i) {
    const std::string desc = i.get("item_desc").text();
    if (show) show("ITEM NAME : " + desc);
    decimal closing = i.get("item_oqty").number();
    if (auto m = moved.find(rt(i.get("item_code"))); m != moved.end()) closing += m->second;
    if (auto f = by_desc.find(base::rtrim(desc)); f != by_desc.end()) {
      nxt.go(f->second);
    } else {
      ++serial;
      res.lines.push_back(str_n(decimal(serial), 3) + " " + desc + " " + str_n(closing, 10, 2));
      copy_row(i, nxt, "item_code", next_code(nxt, "item_code"));
      by_desc.emplace(base::rtrim(desc), nxt.recno());
    }
    // Both branches leave nxt on the row to update: the matched one or the copy just appended.
    nxt.replace("item_oqty", closing);
  });
  s.close("nitems");
}

}  // namespace

base::date year_end_date(const std::string& org_fy) {
  // Padding to 9 keeps substr in range on a short text. "2024-2025" yields "2025" from position 5,
  // hence 31 March 2025.
  int second = static_cast<int>(decimal::val(base::padr(org_fy, 9).substr(5, 4)).to_ll());
  return base::date(second, 3, 31);
}

year_end_result year_end(table::session& s, const year_end_options& o, const progress& show,
                         table::filesystem& fs) {
  year_end_result res;
  s.close_all();
  // Checked before either transfer opens a table, so a refusal leaves the data unchanged.
  if (o.party && o.per_balance_sheet && !o.final_figures) {
    res.outcome = year_end_outcome::figures_missing;
    return res;
  }
  if (o.party)
    party(s, o, show, fs, res);
  else
    items(s, o, show, fs, res);
  if (res.outcome != year_end_outcome::done) {
    s.close_all();
    return res;
  }
  write_list(o.list_path, res.lines);
  s.close_all();
  area& cb = load_cb(s, o.list_path, 100);
  res.show_list = !res.lines.empty() && cb.reccount() > 0;
  return res;
}

}  // namespace vemo::data
