#include "ledger/rows.h"

#include "base/text.h"
#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "table/order.h"

namespace vemo::ledger {

table::area& open_table(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return *a;
  return data::use_indexed(s, name, name, false, fs);
}

table::area* open_table_if_exists(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return a;
  if (!s.exists(name)) return nullptr;
  return &data::use_indexed(s, name, name, false, fs);
}

table::order& tag_of(table::area& a, std::string_view tag) {
  if (table::order* o = a.find_order(tag)) return *o;
  table::order* keep = a.current_order();
  std::string before = keep ? keep->name() : std::string();
  data::set_order(a, tag);
  table::order* o = a.find_order(tag);
  a.set_order(before);
  return *o;
}

void for_each_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn) {
  table::order& o = tag_of(a, tag);
  // One read of the index for the whole walk (fn must not change a); the count taken
  // under it agrees with it.
  table::read_hold hold(a);
  const uint32_t rows = a.reccount();
  const std::string k = o.seek_key(table::value(prefix), false);
  const table::tag_store& t = o.entries();
  // The entries first, then the rows: each pass keeps to one file, which a long run
  // (an account's year of legs) reads markedly faster.
  std::vector<uint32_t> found;
  t.walk({k, 0}, [&](std::string_view key, uint32_t r) {
    if (key.compare(0, k.size(), k) != 0) return false;
    if (r <= rows) found.push_back(r);
    return true;
  });
  std::string rec;
  for (uint32_t r : found) {
    a.data().load(r, rec);
    if (rec.empty() || rec[0] != '*') fn(r, rec);
  }
}

std::vector<uint32_t> rows_with_prefix(table::area& a, std::string_view tag,
                                       const std::string& prefix) {
  std::vector<uint32_t> out;
  for_each_with_prefix(a, tag, prefix, [&](uint32_t r, const std::string&) { out.push_back(r); });
  return out;
}

uint32_t row_of_code(table::area& a, std::string_view tag, std::string_view code) {
  for (uint32_t r : rows_with_prefix(a, tag, base::padr(code, 4))) return r;
  return 0;
}

std::string key_text(table::area& a, const table::expr& e) {
  table::value v = e.eval(a);
  return v.type() == table::value::kind::text ? v.text() : std::string();
}

}  // namespace vemo::ledger
