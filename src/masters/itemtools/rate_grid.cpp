/*
 * Cell rules, whole-table checks and filters that work on the `items` area handed in by the
 * caller. fill_hsn_upwards, group_left and the two take functions write straight into its rows,
 * while check_hsn only reads them and reports through the cursor `alert`. Work that has to move a
 * table notes the record number first and goes back to it afterwards. apply_filter is the
 * exception and ends on the first row.
 */
#include "masters/itemtools/rate_grid.h"

#include <set>
#include <utility>

#include "data/open.h"
#include "data/schema/schema.h"
#include "masters/itemtools/common.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::area;
using table::value;

hsn_typed classify_hsn(const std::string& typed) {
  const std::string t = base::alltrim(typed);
  if (t.empty()) return hsn_typed::empty;
  // Tested before the length, since two characters would otherwise pass as a code.
  if (t == "00") return hsn_typed::fill;
  const size_t n = t.size();
  // Length decides, not content: "123" is refused, "1234" is a code, and so is an odd length above
  // 9.
  if (n % 2 == 1 && n <= 9) return hsn_typed::refused;
  return hsn_typed::code;
}

int fill_hsn_upwards(area& items, const std::string& fill) {
  if (items.eof()) return 0;
  const uint32_t at = items.recno();
  // The current row is emptied first, because the loop stops at the first row that holds a code
  // and could otherwise end at once on this one.
  items.replace("hsn", value(""));
  const std::string code = base::alltrim(fill);
  if (code.empty()) return 0;
  int n = 0;
  // With rows 1234, empty and the current one, a fill of 5678 goes into the last two, the loop
  // stops at 1234 and the result is 2.
  while (!items.eof() && !items.bof() && items.text("hsn").empty()) {
    items.replace("hsn", value(code));
    ++n;
    items.skip(-1);
  }
  items.go(at);
  return n;
}

bool group_left(table::session& s, area& items) {
  area* groups = data::open_if_exists(s, "grp_mst");
  s.select(items.alias());
  const std::string code = items.text("item_grpcd");
  bool known = false;
  std::string name;
  if (groups && !code.empty()) {
    // locate moves `grp_mst`, so its row is put back afterwards. The range test keeps go away from
    // a record number outside the table.
    const uint32_t keep = groups->recno();
    known = groups->locate([&](const area& g) { return g.text("group_code") == code; });
    if (known) name = groups->text("group_name");
    if (keep > 0 && keep <= groups->reccount()) groups->go(keep);
  }
  if (!known && !code.empty()) items.replace("item_grpcd", value(""));
  // The name is tested before anything is written, so an empty name returns true even for a known
  // code and leaves the pair to the group list.
  if (items.text("item_grpnm").empty()) return true;
  if (known) take_group(items, code, name);
  return false;
}

void take_group(area& items, const std::string& code, const std::string& name) {
  items.replace({{"item_grpcd", value(code)}, {"item_grpnm", value(name)}});
}

void take_unit(area& items, const std::string& unit_line) {
  items.replace("item_unit",
                value(base::alltrim(unit_line.substr(0, std::min<size_t>(3, unit_line.size())))));
}

hsn_result check_hsn(table::session& s, area& items) {
  // Noted before the open, so that only a table opened here is closed again.
  const bool was_open = s.used("hsn_sac");
  area* list = data::open_if_exists(s, "hsn_sac");
  area& alert = s.create_cursor("alert", data::layout({{"note", 'C', 100}}));
  s.select(items.alias());
  hsn_result out;
  std::set<std::string> known;
  if (list)
    for (list->go_top(); !list->eof(); list->skip()) {
      const std::string c = list->text("hsn_code");
      if (!c.empty()) known.insert(c);
    }
  if (list && !was_open) s.close("hsn_sac");
  s.select(items.alias());
  if (known.empty()) {
    out.message = "HSN List Empty";
    return out;
  }
  const uint32_t at = items.recno();
  std::set<std::pair<std::string, std::string>> seen;
  const std::string keep_order = order_name(items);
  // Every item, whatever the grid shows.
  std::vector<std::pair<std::string, std::string>> pairs;
  {
    // The walk goes by record number, so the order is switched off for it and put back by name at
    // the end.
    items.set_order("");
    for (uint32_t r = 1; r <= items.reccount(); ++r) {
      items.go(r);
      if (items.deleted()) continue;
      const std::string code = items.text("hsn");
      if (code.empty()) continue;
      // The untrimmed code goes into the pair and the message, while the test against the list
      // trims it. `seen` drops repeats and `pairs` keeps the order of first appearance.
      const std::string stored = items.get("hsn").text();
      if (seen.emplace(stored, items.text("item_desc")).second)
        pairs.emplace_back(stored, items.text("item_desc"));
    }
    items.set_order(keep_order);
  }
  for (const auto& [stored, name] : pairs)
    if (!known.count(base::alltrim(stored))) {
      alert.append({{"note", value("Wrong HSN : " + stored + " - " + name)}});
      ++out.wrong;
    }
  if (at > 0 && at <= items.reccount()) items.go(at);
  alert.go_top();
  if (out.wrong == 0) out.message = "All HSN OK";
  return out;
}

void apply_filter(area& items, const grid_filter& f, bool by_code) {
  const std::string grp = base::alltrim(f.grpcd), hsn = base::alltrim(f.hsncd);
  // The first filled field wins: with a group and an HSN code both given, the HSN code is ignored.
  // A rate of 0 counts as not given. The conditions capture copies, because they stay in use after
  // `f` may be gone.
  if (!grp.empty())
    items.set_filter([grp](const area& a) { return a.text("item_grpcd") == grp; });
  else if (!hsn.empty())
    items.set_filter([hsn](const area& a) { return a.text("hsn") == hsn; });
  else if (!f.gstrt.is_zero())
    items.set_filter([r = f.gstrt](const area& a) { return a.number("igst") == r; });
  else
    items.clear_filter();
  data::set_order(items, by_code ? "item_code" : "item_desc");
  items.go_top();
}

std::string last_year_label(const std::string& org_fy) {
  const std::string fy = base::alltrim(org_fy);
  // Only the first four characters count, so "2024-25" gives "2023-2024". Shorter text, or a
  // non-digit among the four, gives an empty label.
  if (fy.size() < 4) return {};
  int first = 0;
  for (int i = 0; i < 4; ++i) {
    if (fy[static_cast<size_t>(i)] < '0' || fy[static_cast<size_t>(i)] > '9') return {};
    first = first * 10 + (fy[static_cast<size_t>(i)] - '0');
  }
  return std::to_string(first - 1) + "-" + std::to_string(first);
}

}  // namespace vemo::masters::itemtools
