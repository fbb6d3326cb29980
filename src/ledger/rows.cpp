#include "ledger/rows.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "table/format/dbf.h"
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

namespace {

// The record numbers of the entries of `tag` whose key begins with `prefix`, in key
// order, within the count taken under the caller's read hold.
std::vector<uint32_t> entries_with_prefix(table::area& a, table::order& o,
                                          const std::string& prefix) {
  const uint32_t rows = a.reccount();
  const std::string k = o.seek_key(table::value(prefix), false);
  std::vector<uint32_t> found;
  o.entries().walk({k, 0}, [&](std::string_view key, uint32_t r) {
    if (key.compare(0, k.size(), k) != 0) return false;
    if (r <= rows) found.push_back(r);
    return true;
  });
  return found;
}

}  // namespace

void for_each_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn) {
  table::order& o = tag_of(a, tag);
  // One read of the index for the whole walk (fn must not change a); the count taken
  // under it agrees with it.
  table::read_hold hold(a);
  // The entries first, then the rows: each pass keeps to one file, which a long run
  // (an account's year of legs) reads markedly faster.
  std::string rec;
  for (uint32_t r : entries_with_prefix(a, o, prefix)) {
    a.data().load(r, rec);
    if (rec.empty() || rec[0] != '*') fn(r, rec);
  }
}

void for_each_bytes_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                                const std::function<void(uint32_t, std::string_view)>& fn) {
  table::order& o = tag_of(a, tag);
  table::read_hold hold(a);
  const std::vector<uint32_t> found = entries_with_prefix(a, o, prefix);
  auto* file = dynamic_cast<table::dbf_store*>(&a.data());
  // Rows past what the file has in view are loaded; a row at or past the first of
  // them is not asked for in place again (each asking looks at the file's size).
  uint32_t past = file ? std::numeric_limits<uint32_t>::max() : 0;
  auto in_place = [&](uint32_t r) -> const char* {
    if (r >= past) return nullptr;
    const char* p = file->row_in_place(r);
    if (!p) past = r;
    return p;
  };
  // Rows of a run lie apart in the file: each is fetched some rows before it is read,
  // so the waits for memory overlap.
  constexpr size_t ahead = 8;
  const size_t len = static_cast<size_t>(a.layout().record_length());
  auto fetch = [&](uint32_t r) {
    if (const char* p = in_place(r)) {
      __builtin_prefetch(p);
      __builtin_prefetch(p + std::min<size_t>(len - 1, 63));
    }
  };
  for (size_t i = 0; i < ahead && i < found.size(); ++i) fetch(found[i]);
  std::string rec;
  for (size_t i = 0; i < found.size(); ++i) {
    const uint32_t r = found[i];
    if (i + ahead < found.size()) fetch(found[i + ahead]);
    std::string_view bytes;
    if (const char* p = in_place(r)) {
      bytes = std::string_view(p, len);
    } else {
      a.data().load(r, rec);
      bytes = rec;
    }
    if (bytes.empty() || bytes[0] != '*') fn(r, bytes);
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
