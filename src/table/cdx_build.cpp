/*
 * Builds several index tags in one pass over a table held in memory. build_tags first compiles the
 * expressions of all tags, so a bad one throws before the index is touched, then loads the records
 * and lets workers take tags from a shared counter. Each worker evaluates and sorts keys through
 * its own record_env, without the lock. Finished batches, their definitions, the count of written
 * tags and the first failure are shared under one mutex, and batches go to the index one at a time
 * in tag order.
 */
#include "table/cdx_build.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "table/codec.h"
#include "table/key.h"

namespace vemo::table {

namespace {

// The size test comes first because std::equal takes b's length from a. The casts keep bytes above
// 127 from reaching toupper as negative values, which is undefined.
bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The columns of one record held in memory, as the expressions see them.
class record_env final : public expr_env {
 public:
  // Both references are kept, so the layout and the table name must outlive this object.
  record_env(const structure& layout, const std::string& table) : layout_(layout), table_(table) {}

  // Must be called before get, deleted or append_text, which read through rec_; bind needs the
  // layout alone. The record is not copied, so the string has to stay in place while it is in use.
  void at(uint32_t recno, const std::string* rec) {
    recno_ = recno;
    rec_ = rec;
  }

  // The returned handle is the column's index in the layout, later passed to get and append_text.
  // A foreign alias, an unknown column or a memo column gives -1.
  int bind(std::string_view alias, std::string_view name, expr_type* type) const override {
    if (!alias.empty() && !iequal(alias, table_)) return -1;
    int i = layout_.find(name);
    if (i < 0) return -1;
    const field& f = layout_[static_cast<size_t>(i)];
    switch (f.type) {
      case 'C': case 'V': case 'Q': case '0': *type = {value::kind::text, f.len, 0}; break;
      case 'M': case 'G': case 'W': return -1;  // memo columns are not keys
      case 'D': *type = {value::kind::date, 8, 0}; break;
      case 'T': *type = {value::kind::datetime, 8, 0}; break;
      case 'L': *type = {value::kind::logical, 1, 0}; break;
      default: *type = {value::kind::number, f.len, f.dec}; break;
    }
    return i;
  }
  value get(int handle) const override { return decode(layout_[static_cast<size_t>(handle)], *rec_, layout_); }
  long recno(std::string_view) const override { return recno_; }
  bool deleted(std::string_view) const override { return (*rec_)[0] == '*'; }
  bool append_text(int handle, std::string& out) const override {
    const field& f = layout_[static_cast<size_t>(handle)];
    // A text column without a null bit is appended as its raw f.len bytes, with no decoding. Other
    // columns go through get, and a null returns false with out unchanged.
    if (f.type == 'C' && f.null_bit < 0) {
      out.append(*rec_, static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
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
  uint32_t recno_ = 0;
  const std::string* rec_ = nullptr;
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
  // Text keeps the length of its expression, a logical key takes 1 byte and the other kinds take
  // 8. A text key of 241 is refused below, one of 240 passes.
  c.len = t.kind == value::kind::text ? t.len : t.kind == value::kind::logical ? 1 : 8;
  if (c.kind == value::kind::null || c.len < 1 || c.len > 240)
    throw table_error("Key of tag " + d.name + " cannot be indexed");
  return c;
}

}  // namespace

void build_tags(store& rows, cdx_file& index, const std::vector<tag_def>& tags, unsigned threads) {
  const structure& layout = rows.layout();
  const std::string& table = rows.name();
  {
    record_env env(layout, table);
    for (const tag_def& d : tags) {
      if (d.key.empty()) throw table_error("Tag " + d.name + " of an index file needs a key expression");
      compile(d, env);  // every expression is checked before anything is written
    }
  }
  const uint32_t n = rows.count();
  // Record numbers start at 1, so record r sits at recs[r - 1]. All loading ends before the
  // workers start; from then on they only read recs and need no lock for it.
  std::vector<std::string> recs(n);
  for (uint32_t r = 1; r <= n; ++r) rows.load(r, recs[r - 1]);

  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // More workers than tags would find nothing to do: 8 threads for 3 tags become 3. With no tags
  // one worker remains and its loop ends at once.
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(tags.size(), 1)));
  std::vector<std::optional<key_batch>> done(tags.size());
  std::vector<cdx_tag_def> defs(tags.size());
  std::atomic<size_t> next{0};
  std::mutex m;
  std::exception_ptr failure;
  size_t written = 0;

  // Each worker sorts its tags' keys; the tags go into the file in their order,
  // written by whichever worker holds the next one.
  auto write_ready = [&](std::unique_lock<std::mutex>& lock) {
    while (written < tags.size() && done[written]) {
      // The slot is emptied before the lock is let go, while written still points at it. A worker
      // that finishes meanwhile sees an empty slot and leaves, so add_tag is not entered twice at
      // once. If tag 1 is ready before tag 0, it waits in done until the writer of tag 0 comes
      // round the loop.
      key_batch b = std::move(*done[written]);
      done[written].reset();
      const cdx_tag_def def = defs[written];
      lock.unlock();
      index.add_tag(def, b);
      lock.lock();
      ++written;
    }
  };
  auto work = [&] {
    try {
      record_env env(layout, table);
      for (size_t i = next++; i < tags.size(); i = next++) {
        const tag_def& d = tags[i];
        compiled c = compile(d, env);
        key_batch b(c.len);
        b.reserve(n);
        for (uint32_t r = 1; r <= n; ++r) {
          env.at(r, &recs[r - 1]);
          if (c.cond && !c.cond->test(env)) continue;
          b.add(encode_key(c.key.eval(env), c.len), r);
        }
        b.sort();
        std::unique_lock<std::mutex> lock(m);
        defs[i] = {d.name, d.key, d.for_expr, c.kind, c.len, d.unique, false, d.descending};
        done[i] = std::move(b);
        // After a failure further batches are still sorted and stored, but no new round of writing
        // starts.
        if (!failure) write_ready(lock);
      }
    } catch (...) {
      // An exception that left a std::thread's function would end the process, so it is carried
      // over to the caller. The first one wins.
      std::lock_guard<std::mutex> lock(m);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread does a share of the work itself.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  std::unique_lock<std::mutex> lock(m);
  write_ready(lock);
}

}  // namespace vemo::table
