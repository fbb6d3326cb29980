#include "table/key_scan.h"

#include "base/text.h"
#include "table/format/dbf.h"

namespace vemo::table {

namespace {

// The record numbers of the entries of `o` whose key begins with `prefix`, in key
// order, within the count taken under the caller's read hold.
std::vector<uint32_t> entries_with_prefix(area& a, order& o, const std::string& prefix) {
  const uint32_t rows = a.reccount();
  const std::string k = o.seek_key(value(prefix), false);
  std::vector<uint32_t> found;
  o.entries().walk({k, 0}, [&](std::string_view key, uint32_t r) {
    if (key.compare(0, k.size(), k) != 0) return false;
    if (r <= rows) found.push_back(r);
    return true;
  });
  return found;
}

}  // namespace

void for_each_with_prefix(area& a, order& o, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn) {
  // One read of the index for the whole walk (fn must not change a); the count taken
  // under it agrees with it.
  read_hold hold(a);
  // The entries first, then the rows: each pass keeps to one file, which a long run
  // (an account's year of legs) reads markedly faster.
  std::string rec;
  for (uint32_t r : entries_with_prefix(a, o, prefix)) {
    a.data().load(r, rec);
    if (rec.empty() || rec[0] != '*') fn(r, rec);
  }
}

prefix_run::prefix_run(area& a, order& o, const std::string& prefix)
    : a_(a), o_(o), hold_(a), found_(entries_with_prefix(a, o_, prefix)) {
  len_ = static_cast<size_t>(a.layout().record_length());
  file_ = dynamic_cast<dbf_store*>(&a.data());
  if (found_.empty() || len_ == 0 || !file_) return;
  const auto [lo, hi] = std::minmax_element(found_.begin(), found_.end());
  first_ = *lo;
  // The rows from the first on that the file's view holds: all of them, or up to
  // the last one it holds (rows appended since it was taken lie past it).
  if (!file_->rows_in_place(first_, *hi)) {
    if (!file_->rows_in_place(first_, first_)) return;
    uint32_t good = first_, bad = *hi;
    while (bad - good > 1) {
      const uint32_t mid = good + (bad - good) / 2;
      (file_->rows_in_place(first_, mid) ? good : bad) = mid;
    }
    last_ = good;
  } else {
    last_ = *hi;
  }
  view();
}

void prefix_run::view() {
  base_ = file_->rows_in_place(first_, last_);
  if (!base_) last_ = 0;
}

void for_each_bytes_with_prefix(area& a, order& o, const std::string& prefix,
                                const std::function<void(uint32_t, std::string_view)>& fn) {
  prefix_run(a, o, prefix).each(fn);
}

std::vector<uint32_t> rows_with_prefix(area& a, order& o, const std::string& prefix) {
  std::vector<uint32_t> out;
  for_each_with_prefix(a, o, prefix, [&](uint32_t r, const std::string&) { out.push_back(r); });
  return out;
}

uint32_t row_of_code(area& a, order& o, std::string_view code) {
  for (uint32_t r : rows_with_prefix(a, o, base::padr(code, 4))) return r;
  return 0;
}

}  // namespace vemo::table
