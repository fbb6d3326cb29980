#include "table/format/cdx_build.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "table/format/codec.h"
#include "table/format/key.h"

namespace vemo::table {

namespace {

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The columns of one record held in memory, as the expressions see them.
class record_env final : public expr_env {
 public:
  record_env(const structure& layout, const std::string& table, uint8_t mark)
      : layout_(layout),
        table_(table),
        codepage_(base::codepage_of_mark(mark).value_or(base::codepage::cp1252)) {}
  base::codepage codepage() const override { return codepage_; }

  void at(uint32_t recno, std::string_view rec) {
    recno_ = recno;
    view_ = rec;
    copied_ = false;
  }

  int bind(std::string_view alias, std::string_view name, expr_type* type) const override {
    if (!alias.empty() && !iequal(alias, table_)) return -1;
    int i = layout_.find(name);
    if (i < 0) return -1;
    const field& f = layout_[static_cast<size_t>(i)];
    switch (f.type) {
      case 'C':
      case 'V':
      case 'Q':
      case '0':
        *type = {value::kind::text, f.len, 0};
        break;
      case 'M':
      case 'G':
      case 'W':
        return -1;  // memo columns are not keys
      case 'D':
        *type = {value::kind::date, 8, 0};
        break;
      case 'T':
        *type = {value::kind::datetime, 8, 0};
        break;
      case 'L':
        *type = {value::kind::logical, 1, 0};
        break;
      default:
        *type = {value::kind::number, f.len, f.dec};
        break;
    }
    return i;
  }
  value get(int handle) const override {
    return decode(layout_[static_cast<size_t>(handle)], rec(), layout_);
  }
  long recno(std::string_view) const override { return recno_; }
  bool deleted(std::string_view) const override { return !view_.empty() && view_[0] == '*'; }
  bool append_text(int handle, std::string& out) const override {
    const field& f = layout_[static_cast<size_t>(handle)];
    if (f.type == 'C' && f.null_bit < 0) {
      out.append(view_.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len)));
      return true;
    }
    value v = get(handle);
    if (v.is_null()) return false;
    out += v.text();
    return true;
  }

 private:
  const structure& layout_;
  const std::string& table_;
  base::codepage codepage_;
  // The record as a string, copied once per row when a column is decoded.
  const std::string& rec() const {
    if (!copied_) {
      copy_.assign(view_);
      copied_ = true;
    }
    return copy_;
  }

  uint32_t recno_ = 0;
  std::string_view view_;
  mutable std::string copy_;
  mutable bool copied_ = false;
};

// The rows of a store in one buffer, read once while the workers already use
// the rows that have arrived.
class row_buffer {
 public:
  row_buffer(store& rows, uint32_t n) : rows_(rows), n_(n) {}

  void read() {
    std::string rec;
    try {
      for (uint32_t r = 1; r <= n_; ++r) {
        rows_.load(r, rec);
        if (r == 1) {
          len_ = rec.size();
          data_.resize(size_t(n_) * len_);
        }
        if (rec.size() != len_)
          throw table_error("Rows of " + rows_.name() + " have different lengths");
        std::memcpy(data_.data() + size_t(r - 1) * len_, rec.data(), len_);
        if (r % 4096 == 0 || r == n_) publish(r);
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(m_);
      failed_ = true;
      ready_.notify_all();
      throw;
    }
  }
  // Waits until row r is read; false when reading failed.
  bool wait(uint32_t r) {
    if (r <= seen_.load(std::memory_order_acquire)) return true;
    std::unique_lock<std::mutex> lock(m_);
    ready_.wait(lock, [&] { return failed_ || r <= seen_.load(std::memory_order_acquire); });
    return !failed_;
  }
  std::string_view row(uint32_t r) const {
    return std::string_view(data_.data() + size_t(r - 1) * len_, len_);
  }
  size_t bytes() const { return data_.size(); }

 private:
  void publish(uint32_t r) {
    std::lock_guard<std::mutex> lock(m_);
    seen_.store(r, std::memory_order_release);
    ready_.notify_all();
  }

  store& rows_;
  uint32_t n_;
  size_t len_ = 0;
  std::string data_;
  std::atomic<uint32_t> seen_{0};
  std::mutex m_;
  std::condition_variable ready_;
  bool failed_ = false;
};

struct compiled {
  expr key;
  std::optional<expr> cond;
  value::kind kind;
  int len;
};

compiled compile(const tag_def& d, const record_env& env) {
  compiled c{expr::compile(d.key, env), std::nullopt, value::kind::null, 0};
  if (!d.for_expr.empty()) c.cond = expr::compile(d.for_expr, env);
  const expr_type& t = c.key.type();
  c.kind = t.kind;
  c.len = t.kind == value::kind::text ? t.len : t.kind == value::kind::logical ? 1 : 8;
  if (c.kind == value::kind::null || c.len < 1 || c.len > 240)
    throw table_error("Key of tag " + d.name + " cannot be indexed");
  return c;
}

// Two sorted batches as one (on equal keys the rows of a come first).
key_batch merged(const key_batch& a, const key_batch& b) {
  key_batch out(a.key_len());
  out.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    bool from_a = j == b.size() ||
                  (i < a.size() && (a.key(i) < b.key(j) ||
                                    (a.key(i) == b.key(j) && a.recno(i) < b.recno(j))));
    if (from_a) {
      out.add(a.key(i), a.recno(i));
      ++i;
    } else {
      out.add(b.key(j), b.recno(j));
      ++j;
    }
  }
  return out;
}

}  // namespace

void build_tags(store& rows, cdx_file& index, const std::vector<tag_def>& tags, unsigned threads) {
  const structure& layout = rows.layout();
  const std::string& table = rows.name();
  const auto* file = dynamic_cast<const table_file*>(&rows);
  const uint8_t mark = file ? file->code_page_mark() : default_code_page_mark;
  // Wider keys cost more to make and to sort: they are taken first, so that the
  // narrow ones fill the workers at the end.
  std::vector<size_t> by_cost(tags.size());
  {
    record_env env(layout, table, mark);
    std::vector<int> len(tags.size());
    for (size_t i = 0; i < tags.size(); ++i) {
      const tag_def& d = tags[i];
      if (d.key.empty())
        throw table_error("Tag " + d.name + " of an index file needs a key expression");
      len[i] = compile(d, env).len;  // every expression is checked before anything is written
      by_cost[i] = i;
    }
    std::stable_sort(by_cost.begin(), by_cost.end(),
                     [&](size_t a, size_t b) { return len[a] > len[b]; });
  }
  const uint32_t n = rows.count();
  row_buffer recs(rows, n);

  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // On many cores a large table's tags are made in two halves of the rows each,
  // sorted apart and merged: the widest tag alone no longer sets the time.
  const size_t parts = n >= 65536 && threads >= 4 ? 2 : 1;
  const size_t units = tags.size() * parts;
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(units, 1)));
  struct halves {
    std::optional<key_batch> keys[2];
    size_t left = 2;
  };
  std::vector<halves> halves_of(parts == 2 ? tags.size() : 0);
  std::vector<std::optional<cdx_file::built_tag>> done(tags.size());
  std::atomic<size_t> next{0};
  std::mutex m;
  std::exception_ptr failure;
  size_t written = 0;

  // Each worker sorts its tags' keys; the tags go into the file in their order,
  // written by whichever worker holds the next one.
  auto write_ready = [&](std::unique_lock<std::mutex>& lock) {
    while (written < tags.size() && done[written]) {
      cdx_file::built_tag b = std::move(*done[written]);
      done[written].reset();
      lock.unlock();
      index.add_tag(std::move(b));
      lock.lock();
      ++written;
    }
  };
  auto work = [&] {
    try {
      record_env env(layout, table, mark);
      for (size_t k = next++; k < units; k = next++) {
        const size_t i = by_cost[k / parts];
        const size_t part = k % parts;
        const tag_def& d = tags[i];
        compiled c = compile(d, env);
        const uint32_t from = part == 0 ? 1 : n / 2 + 1;
        const uint32_t to = parts == 1 || part == 1 ? n : n / 2;
        key_batch b(c.len);
        b.reserve(to >= from ? to - from + 1 : 0);
        for (uint32_t r = from; r <= to; ++r) {
          if (!recs.wait(r)) return;  // the reader reports its failure
          env.at(r, recs.row(r));
          if (c.cond && !c.cond->test(env)) continue;
          b.add(encode_key(c.key.eval(env), c.len), r);
        }
        b.sort();
        if (parts == 2) {
          // The second half done takes both.
          {
            std::lock_guard<std::mutex> lock(m);
            halves& h = halves_of[i];
            h.keys[part] = std::move(b);
            if (--h.left > 0) continue;
          }
          halves& h = halves_of[i];
          b = merged(*h.keys[0], *h.keys[1]);
          h.keys[0].reset();
          h.keys[1].reset();
        }
        // The pages are laid out here too; the keys go before the next tag's.
        cdx_file::built_tag built = cdx_file::build_tag(
            {d.name, d.key, d.for_expr, c.kind, c.len, d.unique, false, d.descending}, b);
        b = key_batch(c.len);
        std::unique_lock<std::mutex> lock(m);
        done[i] = std::move(built);
        if (!failure) write_ready(lock);
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(m);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  std::exception_ptr read_failure;
  try {
    recs.read();
  } catch (...) {
    read_failure = std::current_exception();
  }
  for (std::thread& t : pool) t.join();
  if (read_failure) std::rethrow_exception(read_failure);
  if (failure) std::rethrow_exception(failure);
  std::unique_lock<std::mutex> lock(m);
  write_ready(lock);
}

}  // namespace vemo::table
