/*
 * Reads, replaces and lists compositions by scanning the table and comparing codes trimmed by one
 * helper, so blanks around a stored or given code do not matter. Each scan first clears the filter
 * and the order, since a setting left on the area could hide rows or change which row is met
 * first. Saving gathers the old rows as removals and the new ones as appends, then hands both to a
 * single posting.
 */
#include "trades/mfg/composition.h"

#include <algorithm>
#include <map>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"

namespace vemo::trades::mfg {

using table::area;
using table::value;

namespace {

std::string code_of(std::string_view c) { return base::rtrim(base::alltrim(c)); }

std::string cut(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  return s;
}

}  // namespace

std::optional<composition> read_composition(table::session& s, const std::string& micode) {
  area& m = data::open(s, "mfg_comp");
  m.clear_filter();
  m.set_order("");
  const std::string want = code_of(micode);
  std::optional<composition> out;
  m.scan([&](area& r) {
    if (code_of(r.text("micode")) != want) return;
    if (!out) {
      out.emplace();
      out->micode = want;
      out->miname = r.text("miname", table::trimmed::right);
      out->mfg_qty = r.number("mfg_qty");
      out->mfg_unit = r.text("mfg_unit", table::trimmed::right);
    }
    out->parts.push_back({r.text("icode", table::trimmed::right),
                          r.text("iname", table::trimmed::right), r.number("used_qty"),
                          r.text("used_unit", table::trimmed::right)});
  });
  return out;
}

void save_composition(table::session& s, const composition& c, table::filesystem& fs) {
  if (c.mfg_qty.is_zero()) throw base::failure(no_batch);
  ledger::posting p(s, fs);
  area& m = p.table("mfg_comp");
  // The hold comes before the scan because the record numbers gathered there are the ones the
  // posting removes.
  p.hold(m);
  const std::string want = code_of(c.micode);
  ledger::table_writes w;
  w.table = "mfg_comp";
  m.clear_filter();
  m.set_order("");
  m.scan([&](area& r) {
    if (code_of(r.text("micode")) == want) w.removes.push_back(r.recno());
  });
  for (const component& k : c.parts) {
    // Parts of 2, 0 and 1.5 give two appended rows. When no part has a quantity only the removals
    // remain, and the item ends up without a composition.
    if (k.used_qty.is_zero()) continue;
    w.appends.push_back({{"micode", value(want)},
                         {"miname", value(cut(c.miname, 60))},
                         {"mfg_qty", value(c.mfg_qty)},
                         {"mfg_unit", value(c.mfg_unit)},
                         {"icode", value(code_of(k.icode))},
                         {"iname", value(cut(k.iname, 60))},
                         {"used_qty", value(k.used_qty)},
                         {"used_unit", value(k.used_unit)}});
  }
  ledger::document doc;
  doc.tables.push_back(std::move(w));
  // The document consists of this one table, so the posting's steps for balances, stock and
  // accounts are switched off.
  doc.balances = doc.stock = doc.check_accounts = false;
  doc.undone = doc.undone_later = "The composition was not saved";
  p.post(doc);
}

std::vector<std::pair<std::string, std::string>> composed_items(table::session& s) {
  area& m = data::open(s, "mfg_comp");
  m.clear_filter();
  m.set_order("");
  std::map<std::string, std::string> names;
  m.scan([&](area& r) {
    // emplace keeps the first name met for a code and ignores later ones. The map runs in code
    // order and the sort below is stable, so equal names stay in code order: A2 and B1, both
    // "Rice", come out as A2, B1.
    names.emplace(code_of(r.text("micode")), r.text("miname", table::trimmed::right));
  });
  std::vector<std::pair<std::string, std::string>> out(names.begin(), names.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return out;
}

}  // namespace vemo::trades::mfg
