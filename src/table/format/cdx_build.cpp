#include "table/format/cdx_build.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "base/text.h"
#include "table/codec.h"
#include "table/format/cdx_tree.h"
#include "table/format/key.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vemo::table {

namespace {

// Memory freed by the workers goes back to the system (each worker's heap keeps
// what it freed otherwise, and the next step's memory comes on top of it).
void give_back() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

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

// An expression of a tag that does not compile against the table's columns (one
// renamed or garbled): the message names the table and the tag.
table_error tag_refused(const tag_def& d, const std::string& table, const table_error& e) {
  return table_error("Tag " + base::upper(d.name) + " of table " + base::upper(table) +
                     " cannot be built: " + e.what());
}

struct compiled {
  expr key;
  std::optional<expr> cond;
  value::kind kind;
  int len;
};

compiled compile(const tag_def& d, const record_env& env, const std::string& table = {}) {
  compiled c{[&] {
               try {
                 return expr::compile(d.key, env);
               } catch (const table_error& e) {
                 throw tag_refused(d, table, e);
               }
             }(),
             std::nullopt, value::kind::null, 0};
  try {
    if (!d.for_expr.empty()) c.cond = expr::compile(d.for_expr, env);
  } catch (const table_error& e) {
    throw tag_refused(d, table, e);
  }
  const expr_type& t = c.key.type();
  c.kind = t.kind;
  c.len = t.kind == value::kind::text ? t.len : t.kind == value::kind::logical ? 1 : 8;
  if (c.kind == value::kind::null || c.len < 1 || c.len > 240)
    throw table_error("Key of tag " + d.name + " cannot be indexed");
  return c;
}

// Sorted runs of one tag's keys that did not fit its share of memory, in a
// temporary file: each run its key bytes, then its record numbers.
class spill {
 public:
  struct run {
    uint64_t at = 0;
    size_t count = 0;
  };

  spill() = default;
  spill(const spill&) = delete;
  spill& operator=(const spill&) = delete;
  ~spill() {
    if (!f_) return;
    f_.reset();
    try {
      disk().remove(path_);
    } catch (...) {
      // A temporary file left behind is harmless.
    }
  }

  void put(const key_batch& sorted) {
    if (!f_) {
      static std::atomic<unsigned> made{0};
      std::random_device rd;
      path_ = (std::filesystem::temp_directory_path() /
               ("vemo-keys-" + std::to_string(rd()) + "-" + std::to_string(made++) + ".tmp"))
                  .generic_string();
      f_ = disk().create(path_);
    }
    const size_t n = sorted.size();
    f_->write_at(end_, sorted.keys().data(), sorted.keys().size());
    std::vector<unsigned char> recs(n * 4);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t r = sorted.recno(i);
      for (int b = 0; b < 4; ++b)
        recs[i * 4 + size_t(b)] = static_cast<unsigned char>(r >> (8 * b));
    }
    f_->write_at(end_ + sorted.keys().size(), recs.data(), recs.size());
    runs_.push_back({end_, n});
    end_ += sorted.keys().size() + recs.size();
  }

  const std::vector<run>& runs() const { return runs_; }
  file& f() { return *f_; }

 private:
  std::string path_;
  std::unique_ptr<file> f_;
  uint64_t end_ = 0;
  std::vector<run> runs_;
};

// Reads one spilled run entry by entry, a slice at a time.
class run_reader {
 public:
  run_reader(file& f, const spill::run& r, int key_len) : f_(f), r_(r), len_(size_t(key_len)) {}

  bool more() const { return next_ < r_.count; }
  std::string_view key() const {
    return std::string_view(keys_).substr((next_ - from_) * len_, len_);
  }
  uint32_t recno() const {
    const unsigned char* b = recs_.data() + (next_ - from_) * 4;
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
  }
  void advance() {
    if (++next_ < r_.count && next_ == from_ + held_) load();
  }
  void start() {
    if (more()) load();
  }

 private:
  void load() {
    constexpr size_t slice = 4096;
    from_ = next_;
    held_ = std::min(slice, r_.count - next_);
    keys_.resize(held_ * len_);
    recs_.resize(held_ * 4);
    const uint64_t k_at = r_.at + from_ * len_;
    const uint64_t r_at = r_.at + r_.count * len_ + from_ * 4;
    if (f_.read_at(k_at, keys_.data(), keys_.size()) != keys_.size() ||
        f_.read_at(r_at, recs_.data(), recs_.size()) != recs_.size())
      throw table_error("Keys set aside while building the index could not be read back");
  }

  file& f_;
  spill::run r_;
  size_t len_;
  size_t next_ = 0, from_ = 0, held_ = 0;
  std::string keys_;
  std::vector<unsigned char> recs_;
};

// One tag being built: its keys in a run of bounded size, sorted and set aside
// whenever the run is full, merged back into one sorted batch at the end.
struct tag_job {
  const tag_def* def;
  compiled c;
  size_t most;  // entries a run holds
  key_batch keys;
  spill aside;

  tag_job(const tag_def& d, const record_env& env, size_t run_most, size_t rows)
      : def(&d), c(compile(d, env)), most(std::max<size_t>(run_most, 1)), keys(c.len) {
    // The run's room is taken once (memory not yet written costs nothing) and
    // used again after each run set aside.
    keys.reserve(std::min(most, std::max<size_t>(rows, 1)));
  }

  void add(const record_env& env) {
    if (c.cond && !c.cond->test(env)) return;
    keys.add(encode_key(c.key.eval(env), c.len), static_cast<uint32_t>(env.recno({})));
    if (keys.size() >= most) {
      keys.sort();
      aside.put(keys);
      keys.clear();
    }
  }

  size_t entries() const {
    size_t n = keys.size();
    for (const spill::run& r : aside.runs()) n += r.count;
    return n;
  }

  // A tag that set runs aside sets its last one aside too, so that its keys take
  // no memory until it is laid out.
  void set_last_aside() {
    if (aside.runs().empty()) return;
    if (keys.size() > 0) {
      keys.sort();
      aside.put(keys);
    }
    keys = key_batch(c.len);
  }

  // Every key in order into `out`, the runs set aside merged with the one still
  // held, without holding the merged keys.
  template <class Out>
  void lay_out(Out& out) {
    keys.sort();
    std::vector<run_reader> in;
    for (const spill::run& r : aside.runs()) in.emplace_back(aside.f(), r, c.len);
    for (run_reader& r : in) r.start();
    size_t held = 0;  // next entry of the run in memory
    for (;;) {
      // The fewest runs are a handful: a linear choice beats a heap here.
      int pick = -1;
      std::string_view best;
      uint32_t best_rec = 0;
      for (size_t i = 0; i < in.size(); ++i) {
        if (!in[i].more()) continue;
        std::string_view k = in[i].key();
        uint32_t r = in[i].recno();
        if (pick < 0 || k < best || (k == best && r < best_rec)) {
          pick = static_cast<int>(i);
          best = k;
          best_rec = r;
        }
      }
      if (held < keys.size()) {
        std::string_view k = keys.key(held);
        if (pick < 0 || k < best || (k == best && keys.recno(held) < best_rec)) {
          out.add(k, keys.recno(held++));
          continue;
        }
      }
      if (pick < 0) break;
      out.add(best, best_rec);
      in[static_cast<size_t>(pick)].advance();
    }
    keys = key_batch(c.len);
  }
};

// Memory a tag's last steps take, at most: the last entry of each page below the
// level being laid out, the readers of its runs, and (laid out in memory) its pages.
size_t finish_bytes(const tag_job& j, bool pages_too) {
  const size_t len = size_t(j.c.len);
  const size_t pages = cdx_detail::image_most(j.c.len, j.entries());
  return (pages_too ? pages : 0) + pages / cdx_detail::page_size * (len + 8) +
         j.aside.runs().size() * 4096 * (len + 4) + (size_t{1} << 20);
}

}  // namespace

void build_tags(store& rows, cdx_file& index, const std::vector<tag_def>& tags, unsigned threads,
                size_t memory) {
  const structure& layout = rows.layout();
  const std::string& table = rows.name();
  if (memory == 0) memory = default_build_memory;
  for (const tag_def& d : tags) {
    if (d.key.empty())
      throw table_error("Tag " + d.name + " of an index file needs a key expression");
  }
  const auto* file = dynamic_cast<const table_file*>(&rows);
  const uint8_t mark = file ? file->code_page_mark() : default_code_page_mark;
  record_env probe(layout, table, mark);
  // Every expression is checked before anything is written. The runs share half
  // the memory in proportion to their entries' width (so each holds as many rows).
  size_t entry_bytes = 0;
  for (const tag_def& d : tags) entry_bytes += size_t(compile(d, probe, table).len) + 4 + 24;
  const size_t run_most = entry_bytes == 0 ? 1 : memory / 2 / entry_bytes;
  std::vector<std::unique_ptr<tag_job>> jobs;
  const uint32_t n = rows.count();
  for (const tag_def& d : tags) jobs.push_back(std::make_unique<tag_job>(d, probe, run_most, n));

  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(tags.size(), 1)));
  // A small table is quicker to index on this thread than to hand out to workers.
  const bool small = uint64_t(n) * tags.size() < 262144;
  if (small) threads = 1;

  // The rows pass by in blocks; the tags of each block are shared out over the
  // workers (wider keys first, as they cost more).
  std::vector<size_t> by_cost(tags.size());
  for (size_t i = 0; i < by_cost.size(); ++i) by_cost[i] = i;
  std::stable_sort(by_cost.begin(), by_cost.end(),
                   [&](size_t a, size_t b) { return jobs[a]->c.len > jobs[b]->c.len; });
  // Two blocks: the workers evaluate one while the rows of the next are read.
  constexpr uint32_t block_rows = 32768;
  struct row_block {
    std::string bytes;
    uint32_t from = 1, count = 0;
  } blocks[2];
  const row_block* current = nullptr;
  size_t rec_len = 0;
  std::atomic<size_t> next{0};
  std::mutex m;
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  auto fail = [&] {
    std::lock_guard<std::mutex> lock(m);
    if (!failure) failure = std::current_exception();
    failed = true;
  };
  auto do_block = [&](record_env& env) {
    const row_block& b = *current;
    for (size_t k = next++; k < jobs.size(); k = next++) {
      tag_job& j = *jobs[by_cost[k]];
      try {
        for (uint32_t i = 0; i < b.count; ++i) {
          env.at(b.from + i, std::string_view(b.bytes).substr(i * rec_len, rec_len));
          try {
            j.add(env);
          } catch (const damaged_column& e) {
            throw e.at(table, b.from + i);  // named with its table and row
          }
        }
      } catch (...) {
        fail();
      }
    }
  };
  std::string rec;
  uint32_t r = 1;
  auto read_block = [&](row_block& b) {
    b.from = r;
    b.count = std::min<uint32_t>(block_rows, n - r + 1);
    b.bytes.clear();
    for (uint32_t i = 0; i < b.count; ++i, ++r) {
      rows.load(r, rec);
      if (r == 1) rec_len = rec.size();
      if (rec.size() != rec_len)
        throw table_error("Rows of " + rows.name() + " have different lengths");
      b.bytes += rec;
    }
  };
  if (small) {
    try {
      record_env env(layout, table, mark);
      while (r <= n && !failed) {
        read_block(blocks[0]);
        current = &blocks[0];
        next = 0;
        do_block(env);
      }
    } catch (...) {
      fail();
    }
  } else {
    bool stop = false;
    // The workers and the reader meet at the start and at the end of each block.
    std::barrier sync(static_cast<std::ptrdiff_t>(threads) + 1);
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        record_env env(layout, table, mark);
        for (;;) {
          sync.arrive_and_wait();  // a block is ready (or the end)
          if (stop) return;
          do_block(env);
          sync.arrive_and_wait();  // the block is done with
        }
      });
    }
    try {
      if (n > 0) read_block(blocks[0]);
      for (size_t k = 0; blocks[k % 2].count > 0 && !failed; ++k) {
        current = &blocks[k % 2];
        next = 0;
        sync.arrive_and_wait();
        row_block& ahead = blocks[(k + 1) % 2];
        ahead.count = 0;
        std::exception_ptr read_failed;
        try {
          if (r <= n) read_block(ahead);
        } catch (...) {
          read_failed = std::current_exception();
        }
        sync.arrive_and_wait();
        if (read_failed) std::rethrow_exception(read_failed);
      }
    } catch (...) {
      fail();
    }
    stop = true;
    sync.arrive_and_wait();
  }
  if (failure) std::rethrow_exception(failure);
  blocks[0] = {};
  blocks[1] = {};
  for (auto& j : jobs) j->set_last_aside();
  give_back();

  // Each tag's runs are merged and its pages laid out, taken in their order. The
  // next tag to be written goes straight into the file as its pages come; the
  // tags after it are laid out in memory meanwhile, as many as the memory allows,
  // and written in their order once it is in.
  std::vector<std::optional<cdx_file::built_tag>> done(tags.size());
  size_t written = 0;
  size_t in_use = 0;
  std::vector<size_t> needs(tags.size());  // what each tag took of the memory
  std::condition_variable room;
  next = 0;
  auto write_ready = [&](std::unique_lock<std::mutex>& lock) {
    while (written < tags.size() && done[written]) {
      cdx_file::built_tag b = std::move(*done[written]);
      done[written].reset();
      lock.unlock();
      index.add_tag(std::move(b));
      give_back();
      lock.lock();
      in_use -= needs[written];
      ++written;
      room.notify_all();
    }
  };
  auto finish = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      tag_job& j = *jobs[i];
      bool into_file = false;
      {
        std::unique_lock<std::mutex> lock(m);
        // A tag laid out in memory waits for room; the next tag to be written
        // (every one before it is in the file) goes at once, into the file.
        const size_t in_memory = finish_bytes(j, true);
        room.wait(lock, [&] {
          return failure || i == written || in_use + in_memory <= memory;
        });
        if (failure) return;
        into_file = i == written;
        needs[i] = into_file ? finish_bytes(j, false) : in_memory;
        in_use += needs[i];
      }
      try {
        const tag_def& d = *j.def;
        const cdx_tag_def def{d.name, d.key, d.for_expr, j.c.kind, j.c.len, d.unique, false,
                              d.descending};
        if (into_file) {
          {
            cdx_file::tag_writer out(index, def, j.entries());
            j.lay_out(out);
            out.finish();
          }
          give_back();
          std::unique_lock<std::mutex> lock(m);
          in_use -= needs[i];
          ++written;
          room.notify_all();
          write_ready(lock);
        } else {
          cdx_file::tag_layout layout(def, j.entries());
          j.lay_out(layout);
          cdx_file::built_tag built = layout.finish();
          std::unique_lock<std::mutex> lock(m);
          done[i] = std::move(built);
          room.notify_all();
          write_ready(lock);
        }
      } catch (...) {
        fail();
        room.notify_all();
        return;
      }
    }
  };
  {
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(finish);
    finish();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vemo::table
