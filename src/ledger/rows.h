#pragma once
// Reading rows of a year table by a tag's key, for the posting routines.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/session.h"

namespace vemo::ledger {

// The area under `name`, opened shared with the tags of its index when not open.
table::area& open_table(table::session& s, std::string_view name, table::filesystem& fs);
// As open_table, or nullptr when the table is neither open nor found.
table::area* open_table_if_exists(table::session& s, std::string_view name, table::filesystem& fs);

// The tag of `a`, added from the catalogue when the index lacks it.
table::order& tag_of(table::area& a, std::string_view tag);

// Record numbers of the rows not marked deleted whose key in `tag` begins with the
// text `prefix`, in key order. Sees rows other users appended.
std::vector<uint32_t> rows_with_prefix(table::area& a, std::string_view tag,
                                       const std::string& prefix);

// Calls fn(recno, record bytes) for each row not marked deleted whose key in `tag`
// begins with `prefix`, in key order, reading each row once; the area does not move.
void for_each_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn);

// The rows whose key in `tag` begins with `prefix`, for sums over a long run of
// rows: the entries are read once under a read hold, kept while the object lives
// (nothing may change a meanwhile), and each() gives every row not marked deleted
// in key order as bytes read in place where the table is read so (no copy), the
// rows ahead fetched early.
// Asks for the memory at p to be brought near early; a hint, which the optimiser
// may drop from __builtin_prefetch in a loop like prefix_run's (it did), and so
// is kept by hand on x86-64.
inline void fetch_early(const char* p) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm volatile("prefetcht0 %0" : : "m"(*p));
#else
  __builtin_prefetch(p);
#endif
}

class prefix_run {
 public:
  prefix_run(table::area& a, std::string_view tag, const std::string& prefix);
  prefix_run(const prefix_run&) = delete;
  prefix_run& operator=(const prefix_run&) = delete;

  // fn(recno, bytes); the bytes are valid during the call.
  template <class F>
  void each(F&& fn) {
    // Locals, not members: fn may write anywhere, and the fetches below are kept
    // only when their addresses are plainly computed.
    const size_t n = found_.size();
    const uint32_t* const found = found_.data();
    const uint32_t first = first_;
    const size_t len = len_;
    const char* base = base_;
    uint32_t last = base ? last_ : 0;
    // Rows of a run lie apart in the file: each is fetched some rows before it is
    // read, so the waits for memory overlap.
    constexpr size_t ahead = 8;
    auto fetch = [&](size_t i) {
      if (found[i] > last) return;
      const char* q = base + size_t{found[i] - first} * len;
      fetch_early(q);
      fetch_early(q + std::min<size_t>(len - 1, 63));
    };
    for (size_t i = 0; i < ahead && i < n; ++i) fetch(i);
    for (size_t i = 0; i < n; ++i) {
      if (i + ahead < n) fetch(i + ahead);
      const uint32_t r = found[i];
      if (r <= last) {
        const char* p = base + size_t{r - first} * len;
        if (*p != '*') fn(r, std::string_view(p, len));
        continue;
      }
      // A row past the file's view (appended since it was taken) is loaded; the
      // view is asked for again, as the load may have taken a new one.
      a_.data().load(r, rec_);
      if (base_) {
        view();
        base = base_;
        last = base ? last_ : 0;
      }
      if (rec_.empty() || rec_[0] != '*') fn(r, std::string_view(rec_));
    }
  }

 private:
  void view();

  table::area& a_;
  table::order& o_;
  table::read_hold hold_;
  std::vector<uint32_t> found_;
  table::dbf_store* file_ = nullptr;
  const char* base_ = nullptr;  // rows first_ to last_, in place
  uint32_t first_ = 0;
  uint32_t last_ = 0;
  size_t len_ = 0;
  std::string rec_;
};

// As for_each_with_prefix, through a prefix_run (fn must not use a).
void for_each_bytes_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                                const std::function<void(uint32_t, std::string_view)>& fn);

// The first row not marked deleted whose key in `tag` is the code padded to 4, or 0.
uint32_t row_of_code(table::area& a, std::string_view tag, std::string_view code);

// The start that every key of `tag` of `a` has for the rows holding `values`
// (column names, any case): the tag's own key evaluated over a row of the table's
// layout holding them, up to where a column not among them comes in, so that the
// prefix holds the series, or any column, exactly when the key does. Values for
// columns the table lacks are dropped. For a tag with a text key.
std::string key_prefix(table::area& a, std::string_view tag, const table::changes& values);

// A change list's column (any case): set (or added), read (null when absent), and
// the columns that `a` has, nulls left out (an older folder lacks some columns).
void put(table::changes& c, std::string_view col, const table::value& v);
table::value get(const table::changes& c, std::string_view col);
table::changes known(const table::area& a, const table::changes& c);

// The text value of an expression over a's current row (a key expression).
std::string key_text(table::area& a, const table::expr& e);

}  // namespace vemo::ledger
