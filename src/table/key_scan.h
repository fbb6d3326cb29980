#pragma once
// Rows of a table read by the start of their key in one of its tags: the record
// numbers, each row's bytes copied, or the bytes read in place. Every scan leaves
// out rows marked deleted, goes in key order, sees rows other users appended, and
// does not move the area.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "table/area.h"
#include "table/order.h"

namespace vemo::table {

class dbf_store;

// Record numbers of the rows whose key in `o` (an order of `a`) begins with the
// text `prefix`.
std::vector<uint32_t> rows_with_prefix(area& a, order& o, const std::string& prefix);

// Calls fn(recno, record bytes) for each row whose key in `o` begins with `prefix`,
// reading each row once.
void for_each_with_prefix(area& a, order& o, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn);

// The bytes of rows first..last of a's table laid end to end in place (see
// dbf_store::rows_in_place), or nullptr: load() them then.
const char* rows_in_place(area& a, uint32_t first, uint32_t last);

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

// Keeps a value computed only for its loads from being optimised away.
inline void keep_value(unsigned v) {
#if defined(__GNUC__)
  asm volatile("" : : "r"(v));
#else
  volatile unsigned sink = v;
  (void)sink;
#endif
}

// The rows whose key in `o` begins with `prefix`, for sums over a long run of
// rows: the entries are read once under a read hold, kept while the object lives
// (nothing may change a meanwhile), and each() gives every row not marked deleted
// in key order as bytes read in place where the table is read so (no copy), the
// rows ahead fetched early.
class prefix_run {
 public:
  prefix_run(area& a, order& o, const std::string& prefix);
  // The rows of several prefixes of one length, found in one pass along the tag
  // (a new descent only past a long gap between them); each_of(i, fn) gives those
  // of prefixes[i], and each() all of them in key order.
  prefix_run(area& a, order& o, const std::vector<std::string>& prefixes);
  prefix_run(const prefix_run&) = delete;
  prefix_run& operator=(const prefix_run&) = delete;

  // fn(recno, bytes); the bytes are valid during the call.
  template <class F>
  void each(F&& fn) {
    run(0, found_.size(), fn);
  }
  template <class F>
  void each_of(size_t i, F&& fn) {
    const uint32_t g = group_of_.empty() ? 0 : group_of_[i];
    run(starts_[g], starts_[g + 1], fn);
  }

 private:
  template <class F>
  void run(size_t from, size_t to, F& fn) {
    // Locals, not members: fn may write anywhere, and the fetches below are kept
    // only when their addresses are plainly computed.
    const size_t n = to;
    const uint32_t* const found = found_.data();
    const uint32_t first = first_;
    const size_t len = len_;
    const char* base = base_;
    uint32_t last = base ? last_ : 0;
    // Rows of a run lie apart in the file. They go in blocks: each row of a
    // block is first loaded in a loop of plain loads (a byte of each 64, or its
    // start and end when it is long), so that the waits for memory overlap,
    // while the next block is fetched early.
    constexpr size_t block = 16;
    auto at = [&](size_t i) { return base + size_t{found[i] - first} * len; };
    const size_t end = len > 0 ? len - 1 : 0;
    const size_t step = len > 512 ? std::max<size_t>(end, 1) : 64;
    for (size_t b = from; b < n; b += block) {
      const size_t e = std::min(n, b + block);
      unsigned touched = 0;
      for (size_t i = b; i < e; ++i) {
        if (found[i] > last) continue;
        const char* q = at(i);
        for (size_t o = 0; o < end; o += step) touched += static_cast<unsigned char>(q[o]);
        touched += static_cast<unsigned char>(q[end]);
      }
      keep_value(touched);
      for (size_t i = e; i < std::min(n, e + block); ++i) {
        if (found[i] > last) continue;
        fetch_early(at(i));
        fetch_early(at(i) + end);
      }
      for (size_t i = b; i < e; ++i) {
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
  }
  void place();
  void view();

  area& a_;
  order& o_;
  read_hold hold_;
  std::vector<uint32_t> found_;
  std::vector<size_t> starts_;      // group g is found_[starts_[g], starts_[g + 1])
  std::vector<uint32_t> group_of_;  // the group of each prefix given
  dbf_store* file_ = nullptr;
  const char* base_ = nullptr;  // rows first_ to last_, in place
  uint32_t first_ = 0;
  uint32_t last_ = 0;
  size_t len_ = 0;
  std::string rec_;
};

// Every row of `a` not marked deleted, once, in record order, for sums over a
// whole table: under one read hold (the rows other users appended before it are
// seen, later ones wait for the next reading), the bytes read in place where the
// table is read so, in runs of many rows. fn(recno, bytes) must not use `a`; the
// bytes are valid during the call; an fn that returns bool stops the pass with false.
template <class F>
void for_each_row(area& a, F&& fn) {
  auto give = [&](uint32_t r, std::string_view b) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, uint32_t, std::string_view>, bool>)
      return fn(r, b);
    else {
      fn(r, b);
      return true;
    }
  };
  read_hold hold(a);
  const uint32_t n = a.reccount();
  constexpr uint32_t run = 4096;
  const size_t len = static_cast<size_t>(a.layout().record_length());
  std::string rec;
  for (uint32_t first = 1; first <= n && len > 0; first += run) {
    const uint32_t last = std::min(n, first + run - 1);
    if (const char* p = rows_in_place(a, first, last)) {
      for (uint32_t r = first; r <= last; ++r, p += len)
        if (*p != '*' && !give(r, std::string_view(p, len))) return;
      continue;
    }
    for (uint32_t r = first; r <= last; ++r) {
      a.data().load(r, rec);
      if ((rec.empty() || rec[0] != '*') && !give(r, std::string_view(rec))) return;
    }
  }
}

// As for_each_with_prefix, through a prefix_run (fn must not use a).
void for_each_bytes_with_prefix(area& a, order& o, const std::string& prefix,
                                const std::function<void(uint32_t, std::string_view)>& fn);

// The first row whose key in `o` is the code padded to 4, or 0.
uint32_t row_of_code(area& a, order& o, std::string_view code);

}  // namespace vemo::table
