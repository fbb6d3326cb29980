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

// As entries_with_prefix for each of `keys` (seek bytes of one length, ascending,
// distinct) in one walk along the tag: key i's record numbers go to found from
// starts[i] to starts[i + 1]. A gap of many entries between two keys is crossed by
// a new descent rather than step by step.
void entries_with_prefixes(area& a, order& o, const std::vector<std::string>& keys,
                           std::vector<uint32_t>& found, std::vector<size_t>& starts) {
  const uint32_t rows = a.reccount();
  constexpr int far = 64;
  starts.assign(1, 0);
  size_t i = 0;
  while (i < keys.size()) {
    int passed = 0;
    bool again = false;
    o.entries().walk({keys[i], 0}, [&](std::string_view key, uint32_t r) {
      while (i < keys.size()) {
        const std::string& k = keys[i];
        const int c = key.compare(0, k.size(), k);
        if (c == 0) {
          if (r <= rows) found.push_back(r);
          passed = 0;
          return true;
        }
        if (c < 0) {
          if (++passed <= far) return true;
          again = true;
          return false;
        }
        starts.push_back(found.size());
        ++i;
        passed = 0;
      }
      return false;
    });
    if (again) continue;
    for (; i < keys.size(); ++i) starts.push_back(found.size());
  }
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
  starts_ = {0, found_.size()};
  place();
}

prefix_run::prefix_run(area& a, order& o, const std::vector<std::string>& prefixes)
    : a_(a), o_(o), hold_(a) {
  std::vector<std::string> keys;
  keys.reserve(prefixes.size());
  for (const std::string& p : prefixes) keys.push_back(o.seek_key(value(p), false));
  std::vector<uint32_t> by_key(keys.size());
  for (uint32_t i = 0; i < by_key.size(); ++i) by_key[i] = i;
  std::sort(by_key.begin(), by_key.end(),
            [&](uint32_t x, uint32_t y) { return keys[x] < keys[y]; });
  std::vector<std::string> sorted;
  group_of_.resize(keys.size());
  for (uint32_t i : by_key) {
    if (sorted.empty() || sorted.back() != keys[i]) sorted.push_back(std::move(keys[i]));
    group_of_[i] = static_cast<uint32_t>(sorted.size() - 1);
  }
  entries_with_prefixes(a, o, sorted, found_, starts_);
  place();
}

void prefix_run::place() {
  len_ = static_cast<size_t>(a_.layout().record_length());
  file_ = dynamic_cast<dbf_store*>(&a_.data());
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

const char* rows_in_place(area& a, uint32_t first, uint32_t last) {
  dbf_store* f = dynamic_cast<dbf_store*>(&a.data());
  return f ? f->rows_in_place(first, last) : nullptr;
}

uint32_t row_of_code(area& a, order& o, std::string_view code) {
  for (uint32_t r : rows_with_prefix(a, o, base::padr(code, 4))) return r;
  return 0;
}

}  // namespace vemo::table
