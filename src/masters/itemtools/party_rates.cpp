/*
 * Moves the terms of one party between `pt_it_rt` and the work cursor `tmppty`. Loading and saving
 * collect the party's rows through the same helper, so the save compares the lines with the same
 * selection that the load showed. Between the two, `find_typed_item` positions `items` and
 * `take_item` copies that row into a line, so they must run in this order with `items` not moved
 * between them, except by a pick list.
 */
#include "masters/itemtools/party_rates.h"

#include <array>
#include <map>

#include "data/open.h"
#include "data/schema/schema.h"
#include "masters/item.h"
#include "masters/itemtools/common.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::area;
using table::value;

namespace {

// These columns have the same names in `pt_it_rt` and `tmppty`, so one list serves the load, the
// save and the test for an empty line.
constexpr std::array<const char*, 5> values_of_terms = {"it_rate", "it_disc", "comm", "it_gpdisc",
                                                        "it_discrs"};

bool all_zero(const area& a) {
  for (const char* c : values_of_terms)
    if (!a.number(c).is_zero()) return false;
  return true;
}

// The item of `code` in `items` (without moving the caller's position), or
// nullopt when it is gone.
struct item_head {
  std::string name, unit, grpcd, group;
};

std::optional<item_head> item_of(area& items, const std::string& code) {
  // The position is noted before the search and restored after the fields are copied out, since
  // the reads depend on the current row.
  const uint32_t at = items.recno();
  const bool was_eof = items.eof();
  std::optional<item_head> out;
  if (items.locate([&](const area& a) { return a.text("item_code") == code; }))
    out = item_head{items.text("item_desc"), items.text("item_unit"), items.text("item_grpcd"),
                    items.text("item_grpnm")};
  if (!was_eof && at > 0) items.go(at);
  return out;
}

std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }

// The rows of `key` in `pt_it_rt`: by seek on tag `ptcode`, or in record order
// when the table's index lacks it.
std::vector<uint32_t> rows_of(area& rates, const std::string& key) {
  // Record numbers are gathered before anything is changed, because the save replaces and deletes
  // rows, which could disturb a walk in index order. A filter left on would hide rows, and the
  // save would then append an item that is already stored.
  std::vector<uint32_t> out;
  rates.clear_filter();
  if (key.empty()) return out;
  if (rates.find_order("ptcode")) {
    rates.set_order("ptcode");
    // In `ptcode` order the rows of a code stand together, so the walk stops at the first row of
    // another code.
    if (rates.seek(value(base::padr(key, 4))))
      for (; !rates.eof() && rates.text("code") == key; rates.skip()) out.push_back(rates.recno());
    return out;
  }
  rates.set_order("");
  for (rates.go_top(); !rates.eof(); rates.skip())
    if (rates.text("code") == key) out.push_back(rates.recno());
  return out;
}

}  // namespace

table::area& make_tmppty(table::session& s) {
  // The widths 35 of `it_name` and 30 of `it_group` are repeated as the lengths given to `cut` in
  // this code; change them together.
  return s.create_cursor("tmppty", data::layout({{"it_code", 'C', 4},
                                                 {"it_name", 'C', 35},
                                                 {"it_unit", 'C', 4},
                                                 {"it_grpcd", 'C', 4},
                                                 {"it_group", 'C', 30},
                                                 {"comm", 'N', 8, 2},
                                                 {"it_rate", 'N', 10, 2},
                                                 {"it_disc", 'N', 5, 2},
                                                 {"it_gpdisc", 'N', 5, 2},
                                                 {"it_discrs", 'N', 8, 2}}));
}

void load_party_rates(table::session& s, const std::string& code) {
  area& items = data::open(s, "items");
  area& rates = data::open(s, "pt_it_rt");
  // An open cursor is emptied, not made anew, because the form's row model is built on that area.
  area& lines = s.find("tmppty") ? s.select("tmppty") : make_tmppty(s);
  lines.zap();
  const std::string key = base::alltrim(code);
  {
    for (uint32_t r : rows_of(rates, key)) {
      rates.go(r);
      const std::string icode = rates.text("it_code");
      const std::optional<item_head> it = item_of(items, icode);
      std::string unit = rates.text("it_unit");
      if (unit.empty() && it) unit = it->unit;
      table::changes c = {{"it_code", value(icode)},
                          {"it_name", value(it ? cut(it->name, 35) : "")},
                          {"it_unit", value(unit)},
                          {"it_grpcd", value(it ? it->grpcd : "")},
                          {"it_group", value(it ? cut(it->group, 30) : "")}};
      for (const char* v : values_of_terms) c.emplace_back(v, value(rates.number(v)));
      lines.append(c);
    }
  }
  // Gives the grid a line to type in; left untouched, it has no item code and the save passes over
  // it.
  if (lines.reccount() == 0) lines.append_blank();
  lines.go_top();
}

bool find_typed_item(table::area& items, const std::string& typed) {
  // Only trailing blanks go here, while `t` loses them on both sides: a typed blank and "12" is
  // first sought with its leading blank.
  const std::string four = base::rtrim(cut(typed, 4));
  const std::string t = base::alltrim(typed);
  items.clear_filter();
  auto short_is = [&](const std::string& want) {
    // An empty text would match the first item that has no short name, so it never counts as
    // found.
    return !want.empty() &&
           items.locate([&](const area& a) { return base::rtrim(a.text("item_short")) == want; });
  };
  // The order settles ties: "12" is tried as short name "12", then as code "0012", then as a short
  // name with two blanks in front. Four characters need no padding, so the last test is left out
  // for them.
  if (short_is(four)) return true;
  if (!t.empty() &&
      items.locate([&](const area& a) { return a.text("item_code") == base::padl(t, 4, '0'); }))
    return true;
  if (!t.empty() && t.size() < 4 && short_is(base::padl(t, 4))) return true;
  data::set_order(items, "item_desc");
  if (t.empty() || !items.seek(value(t), true)) {
    if (t.empty() || items.eof()) items.go_top();
  }
  return false;
}

std::optional<decimal> take_item(table::session& s, uint32_t recno) {
  area& items = data::open(s, "items");
  area& lines = s.select("tmppty");
  const std::string code = items.text("item_code");
  std::optional<decimal> other;
  // The line being filled is left out by its record number, and an empty code matches nothing, so
  // blank lines are no duplicates.
  for (lines.go_top(); !lines.eof(); lines.skip())
    if (lines.recno() != recno && !code.empty() && lines.text("it_code") == code) {
      other = lines.number("it_rate");
      break;
    }
  // The search moved the cursor; without this step the replace would hit another line or none.
  lines.go(recno);
  if (other) {
    // The save skips a line without a code, so the line found first keeps the item.
    lines.replace("it_code", value(""));
    return other;
  }
  lines.replace({{"it_code", value(code)},
                 {"it_unit", value(items.text("item_unit"))},
                 {"it_name", value(cut(items.text("item_desc"), 35))},
                 {"it_grpcd", value(items.text("item_grpcd"))},
                 {"it_group", value(cut(items.text("item_grpnm"), 30))}});
  return std::nullopt;
}

std::string duplicate_message(const decimal& rate) {
  // A rate of 12.5 is shown as "12.50" with five blanks of padding before it.
  return "This Item Aready Enter With Rate " + base::padl(base::round(rate, 2).str(2), 10);
}

void save_party_rates(table::session& s, const std::string& code) {
  const std::string key = base::alltrim(code);
  if (key.empty()) return;
  area& lines = s.select("tmppty");
  area& rates = data::open(s, "pt_it_rt");
  // The party's stored rows by item code (the first of each, the others spare).
  std::map<std::string, uint32_t> stored;
  // Example: stored rows 5 (item A), 6 (item B) and 9 (A again), with lines for A and C. Row 5
  // takes the values of A, C is appended, and rows 9 and 6 are deleted.
  std::vector<uint32_t> spare;
  for (uint32_t r : rows_of(rates, key)) {
    rates.go(r);
    if (!stored.emplace(rates.text("it_code"), r).second) spare.push_back(r);
  }
  std::map<std::string, bool> kept;
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    const std::string icode = lines.text("it_code");
    // For an item on several lines the first one with a value counts. A line whose values are all
    // 0 is not marked as kept, so its stored row ends among the spare ones below.
    if (icode.empty() || all_zero(lines) || kept.count(icode)) continue;
    table::changes c = {{"code", value(key)},
                        {"it_code", value(icode)},
                        {"it_name", value(cut(lines.text("it_name"), 35))},
                        {"it_unit", value(lines.text("it_unit"))},
                        {"it_grpcd", value(lines.text("it_grpcd"))},
                        {"it_group", value(cut(lines.text("it_group"), 30))}};
    for (const char* v : values_of_terms) c.emplace_back(v, value(lines.number(v)));
    // Columns that this `pt_it_rt` does not have are dropped from the changes, so a table with
    // fewer columns can still be written.
    std::erase_if(c, [&](const auto& p) { return rates.column(p.first) < 0; });
    kept[icode] = true;
    if (auto at = stored.find(icode); at != stored.end()) {
      rates.go(at->second);
      rates.replace(c);
    } else {
      rates.append(c);
    }
  }
  for (const auto& [icode, recno] : stored)
    if (!kept.count(icode)) spare.push_back(recno);
  for (uint32_t r : spare) {
    rates.go(r);
    rates.delete_row();
  }
  s.sync_all();
}

}  // namespace vemo::masters::itemtools
