#include "table/format/cdx.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <thread>

#include "table/format/cdx_impl.h"
#include "table/format/work_team.h"
#include "table/format/locks.h"

namespace vemo::table {

using namespace cdx_detail;

namespace {

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The consistency block of the file header (see cdx.h).
constexpr size_t block_at = 16;
constexpr size_t mark_at = 28;
constexpr size_t head_used = 29;  // bytes 0..28 of the file header
constexpr char block_magic[4] = {'V', 'M', 'c', 'k'};

// The expression text at off/len of a header's pool; len counts the closing NUL.
bool pool_text(const unsigned char* pool, uint32_t off, uint32_t len, std::string& out) {
  if (len == 0 || off + len > 512) return false;
  const char* b = reinterpret_cast<const char*>(pool + off);
  const void* nul = std::memchr(b, 0, len);
  if (!nul) return false;
  out.assign(b, static_cast<const char*>(nul));
  return true;
}

// The used bytes of the file header, false when the file is shorter.
bool read_head(file& f, unsigned char (&head)[head_used]) {
  return read_current(f, 0, head, head_used) == head_used;
}

}  // namespace

// ---- key_batch ----

void key_batch::reserve(size_t n) {
  keys_.reserve(n * size_t(len_));
  recs_.reserve(n);
}

void key_batch::add(std::string_view key, uint32_t recno) {
  if (key.size() != size_t(len_))
    throw table_error("Index key of " + std::to_string(key.size()) + " bytes for a key length of " +
                      std::to_string(len_));
  keys_.append(key);
  recs_.push_back(recno);
}

namespace {

struct sort_item {
  uint64_t head;  // 8 key bytes from the depth being sorted, big-endian
  uint32_t at;
  uint32_t rec;
};

uint64_t head_at(const char* key, size_t len, size_t depth) {
  uint64_t h = 0;
  for (size_t b = 0; b < 8; ++b)
    h = (h << 8) | (depth + b < len ? static_cast<unsigned char>(key[depth + b]) : 0u);
  return h;
}

// Sorts items on 8 key bytes at a time: runs that tie on them go on with the next 8
// (keys sharing long prefixes cost a pass per 8 bytes, not a full compare each time).
void sort_keys(sort_item* first, sort_item* last, const char* keys, size_t len, size_t depth) {
  for (;;) {
    const bool final = depth + 8 >= len;
    std::sort(first, last, [final](const sort_item& a, const sort_item& b) {
      if (a.head != b.head) return a.head < b.head;
      return final && a.rec < b.rec;
    });
    if (final) return;
    depth += 8;
    // Every run of equal heads is sorted on; the longest is done by the loop.
    sort_item* big_first = nullptr;
    sort_item* big_last = nullptr;
    for (sort_item* run = first; run != last;) {
      sort_item* end = run + 1;
      while (end != last && end->head == run->head) ++end;
      if (end - run > 1) {
        for (sort_item* it = run; it != end; ++it)
          it->head = head_at(keys + size_t(it->at) * len, len, depth);
        if (!big_first || end - run > big_last - big_first) {
          if (big_first) sort_keys(big_first, big_last, keys, len, depth);
          big_first = run;
          big_last = end;
        } else {
          sort_keys(run, end, keys, len, depth);
        }
      }
      run = end;
    }
    if (!big_first) return;
    first = big_first;
    last = big_last;
  }
}

}  // namespace

void key_batch::sort() {
  const char* k = keys_.data();
  const size_t l = size_t(len_);
  // Keys given in order (a batch sorted before) are left as they are.
  bool in_order = true;
  for (size_t i = 1; i < recs_.size() && in_order; ++i) {
    const int c = std::memcmp(k + (i - 1) * l, k + i * l, l);
    in_order = c < 0 || (c == 0 && recs_[i - 1] < recs_[i]);
  }
  if (in_order) return;
  std::vector<sort_item> order(recs_.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = {head_at(k + i * l, l, 0), static_cast<uint32_t>(i), recs_[i]};
  sort_keys(order.data(), order.data() + order.size(), k, l, 0);
  // Moved into place along the cycles of the permutation, without a second copy.
  std::vector<uint32_t> from(order.size());
  for (size_t i = 0; i < order.size(); ++i) from[i] = order[i].at;
  order = {};
  std::vector<bool> placed(from.size());
  std::string held(l, '\0');
  char* kw = keys_.data();
  for (size_t start = 0; start < from.size(); ++start) {
    if (placed[start] || from[start] == start) continue;
    std::memcpy(held.data(), kw + start * l, l);
    uint32_t held_rec = recs_[start];
    size_t j = start;
    for (;;) {
      placed[j] = true;
      size_t src = from[j];
      if (src == start) {
        std::memcpy(kw + j * l, held.data(), l);
        recs_[j] = held_rec;
        break;
      }
      std::memcpy(kw + j * l, kw + src * l, l);
      recs_[j] = recs_[src];
      j = src;
    }
  }
}

// ---- cdx_file ----

cdx_file::cdx_file(std::unique_ptr<file> f, bool shared)
    : p_(std::make_unique<impl>(std::move(f))), shared_(shared), lock_timeout_(lock_wait()) {
  // Other programs may write pages of a shared file next to ours.
  p_->pager.fill_gaps = !shared;
  p_->pager.in_place = shared;
}

cdx_file::~cdx_file() {
  try {
    flush();
  } catch (...) {
    // A handle that cannot write its counters leaves them behind; the pages are written.
  }
}

const std::string& cdx_file::path() const { return p_->pager.path(); }

std::unique_ptr<cdx_file> cdx_file::open(std::unique_ptr<file> f, bool shared) {
  std::unique_ptr<cdx_file> c(new cdx_file(std::move(f), shared));
  try {
    c->begin_read();
  } catch (const index_abandoned&) {
    return c;  // standing() tells, and a recovery mends it
  }
  struct end {
    cdx_file* c;
    ~end() { c->end_read(); }
  } e{c.get()};
  if (!shared) c->load();
  return c;
}

std::unique_ptr<cdx_file> cdx_file::create(std::unique_ptr<file> f, bool shared) {
  std::unique_ptr<cdx_file> c(new cdx_file(std::move(f), shared));
  c->write_empty(0);
  c->begin_read();
  struct end {
    cdx_file* c;
    ~end() { c->end_read(); }
  } e{c.get()};
  if (!shared) c->load();
  return c;
}

void cdx_file::write_empty(uint32_t counter) {
  pager& pg = p_->pager;
  unsigned char head[header_size] = {};
  put32(head, header_size);
  put32(head + 8, counter);
  put16(head + 12, 10);
  head[14] = 0xE0;
  head[15] = 1;
  put16(head + 504, 1);
  put16(head + 506, 1);
  put16(head + 510, 1);
  head[mark_at] = marked_ ? 1 : 0;
  std::memcpy(p_->head12, head + 12, 4);
  pg.f().truncate(0);
  pg.f().write_at(0, head, header_size);
  pg.size = header_size;
  pg.forget();
  node root;
  root.root = true;
  root.key_len = 10;
  root.offset = header_size;
  tree dir{"tag directory", header_size, 10, ' ', true, false};
  pg.write(dir, root);
  pg.write_held();
  pg.f().sync();
}

void cdx_file::clear() {
  update u(*this);
  write_empty(p_->counter + 1);
  for (auto& t : tags_) {
    t->dropped_ = true;
    t->pending_.reset();
    retired_.push_back(std::move(t));
  }
  tags_.clear();
  load();
}

void cdx_file::load() {
  impl& m = *p_;
  pager& pg = m.pager;
  pg.forget();
  pg.size = pg.f().size();
  const std::string head_label = "index header";
  if (pg.size < header_size + page_size)
    pg.damaged(head_label, "the file is too short (" + std::to_string(pg.size) + " bytes)");
  unsigned char head[header_size];
  pg.read_bytes(head_label, 0, head, header_size);
  if (get16(head + 12) != 10) pg.damaged(head_label, "the tag directory has a wrong key length");
  std::memcpy(m.head12, head + 12, 4);
  m.dir.root = get32(head);
  pg.free_head = get32(head + 4);
  m.counter = get32(head + 8);
  m.disk_dir_root = m.dir.root;
  m.disk_free = pg.free_head;
  m.counter_pending = false;
  pg.check_offset(m.dir, m.dir.root);
  if (pg.free_head != 0 && pg.free_head != no_page) {
    tree list{"free page list", 0, 0, ' ', true, false};
    pg.check_offset(list, pg.free_head);
  }

  // The directory: tag names and the offsets of their headers.
  std::vector<std::pair<std::string, uint32_t>> entries;
  position pos = first(pg, m.dir);
  for (bool ok = pos.valid(); ok; ok = step_next(pg, m.dir, pos)) {
    std::string_view k = pos.leaf().key(pos.index);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\0')) k.remove_suffix(1);
    entries.emplace_back(std::string(k), pos.leaf().recs[pos.index]);
    if (entries.size() > pg.size / header_size)
      pg.damaged(m.dir.label, "more tags than the file can hold");
  }

  std::map<std::string, std::unique_ptr<cdx_tag>> old;
  for (auto& t : tags_) {
    t->pending_.reset();  // held against the pages forgotten above
    old[t->name_] = std::move(t);
  }
  tags_.clear();
  std::vector<uint32_t> seen;
  for (auto& [name, off] : entries) {
    tree where{"tag " + name, 0, 0, ' ', true, false};
    if (name.empty()) pg.damaged(m.dir.label, "a tag has no name");
    pg.check_offset(where, off, header_size);
    if (std::find(seen.begin(), seen.end(), off) != seen.end())
      pg.damaged(where.label, "its header is shared");
    seen.push_back(off);
    unsigned char h[header_size];
    pg.read_bytes(where.label, off, h, header_size);
    std::unique_ptr<cdx_tag> t;
    auto it = old.find(name);
    if (it != old.end()) {
      t = std::move(it->second);
      old.erase(it);
    } else {
      t.reset(new cdx_tag(*this));
    }
    std::string key_expr, for_expr;
    int key_len = get16(h + 12);
    if (key_len < 1 || key_len > max_key_len)
      pg.damaged(where.label, "key length " + std::to_string(key_len) + " is invalid");
    if (!pool_text(h + 512, get16(h + 508), get16(h + 510), key_expr) || key_expr.empty())
      pg.damaged(where.label, "the key expression is missing");
    if (!pool_text(h + 512, get16(h + 504), get16(h + 506), for_expr))
      pg.damaged(where.label, "the FOR expression is broken");
    uint16_t desc = get16(h + 502);
    if (desc > 1) pg.damaged(where.label, "the order byte is invalid");
    for (int i = 494; i < 502; ++i) {
      if (h[i] != 0) pg.damaged(where.label, "its collating sequence is not supported");
    }
    // A tag's root is checked as its tree is read: a stop in exclusive use may
    // leave it past the end of the file, which a rebuild mends.
    uint32_t root = get32(h);
    if (t->key_expr_ != key_expr || t->key_len_ != key_len) t->kind_ = value::kind::null;
    t->name_ = name;
    t->key_expr_ = key_expr;
    t->for_expr_ = for_expr;
    t->key_len_ = key_len;
    t->options_ = h[14];
    t->descending_ = desc == 1;
    t->header_ = off;
    t->root_ = root;
    t->disk_root_ = root;
    t->counter_pending_ = false;
    t->free_field_ = get32(h + 4);
    t->counter_ = get32(h + 8);
    t->dirty_ = false;
    t->dropped_ = false;
    tags_.push_back(std::move(t));
  }
  for (auto& [name, t] : old) {
    t->dropped_ = true;
    retired_.push_back(std::move(t));
  }
  std::sort(tags_.begin(), tags_.end(),
            [](const auto& a, const auto& b) { return a->header_ < b->header_; });
  ++m.generation;
  m.loaded = true;
}

void cdx_file::check_mark(const unsigned char* head) {
  if (head[mark_at] == 0 || marked_) return;
  file& f = p_->pager.f();
  // A writer alive holds the lock; one that stopped left the mark behind. A handle
  // open read-only cannot try it: it holds the index lock (shared use), or has the
  // table to itself, so no writer can be at work.
  bool gone = true;
  try {
    gone = f.try_lock(cdx_writer_lock.off, cdx_writer_lock.len, lock_kind::exclusive);
  } catch (const table_error&) {
  }
  if (!gone) return;
  try {
    f.unlock(cdx_writer_lock.off, cdx_writer_lock.len);
  } catch (const table_error&) {
  }
  throw index_abandoned("Index file " + path() + " is damaged (an update did not finish)");
}

void cdx_file::mark() {
  if (marked_) return;
  file& f = p_->pager.f();
  // In shared use the index lock held for the update stands for the writer.
  if (!shared_ && !lock_with_retry(f, cdx_writer_lock, lock_kind::shared, lock_timeout_))
    throw table_error("Index file " + path() + " is being changed by another user");
  const unsigned char one = 1;
  try {
    write_current(f, mark_at, &one, 1);
  } catch (...) {
    if (!shared_) f.unlock(cdx_writer_lock.off, cdx_writer_lock.len);
    throw;
  }
  marked_ = true;
}

void cdx_file::seal() {
  if (!marked_) return;
  impl& m = *p_;
  unsigned char h[head_used] = {};
  if (link_) {
    const uint32_t rows = link_->rows();
    // A shared update that added rows keeps the stamp: the count tells the state
    // apart (every seal raises the count or the stamp, so no state comes twice).
    uint32_t stamp = m.recorded_stamp;
    if (!shared_ || !m.recorded || rows <= m.recorded_rows) {
      stamp = link_->stamp() + 1;
      // The table first: a stop before the index's head leaves the mark standing.
      link_->set_stamp(stamp);
    }
    std::memcpy(h + block_at, block_magic, 4);
    put32(h + block_at + 4, rows);
    put32(h + block_at + 8, stamp);
  }
  put32(h, m.dir.root);
  put32(h + 4, m.pager.free_head);
  put32(h + 8, m.counter);
  std::memcpy(h + 12, m.head12, 4);
  // The mark goes last, in a write of its own: a stop part way leaves it standing.
  static_assert(mark_at + 1 == sizeof h);
  write_current(m.pager.f(), 0, h, mark_at);
  write_current(m.pager.f(), mark_at, h + mark_at, 1);
  m.disk_dir_root = m.dir.root;
  m.disk_free = m.pager.free_head;
  m.counter_pending = false;
  marked_ = false;
  if (!shared_) m.pager.f().unlock(cdx_writer_lock.off, cdx_writer_lock.len);
}

index_standing cdx_file::standing() {
  try {
    begin_read();
  } catch (const index_abandoned&) {
    return index_standing::abandoned;
  } catch (const index_damaged&) {
    return index_standing::stale;
  }
  struct end {
    cdx_file* c;
    ~end() { c->end_read(); }
  } e{this};
  if (marked_) return index_standing::agrees;  // changes of this handle under way
  unsigned char h[head_used];
  if (p_->pager.f().read_at(0, h, sizeof h) != sizeof h) return index_standing::stale;
  try {
    check_mark(h);
  } catch (const index_abandoned&) {
    return index_standing::abandoned;
  }
  if (h[mark_at] != 0) return index_standing::unstamped;  // its writer is still at work
  if (std::memcmp(h + block_at, block_magic, 4) != 0 || !link_) return index_standing::unstamped;
  // Every seal stamps the table with the stamp it records (a rewrite of the table
  // too), so a table of another stamp, 0 among them, was not written with this index.
  const bool same =
      get32(h + block_at + 4) == link_->rows() && get32(h + block_at + 8) == link_->stamp();
  return same ? index_standing::agrees : index_standing::stale;
}

// ---- recovery ----

void cdx_file::drop_recovery_locks() {
  file& f = p_->pager.f();
  f.unlock(cdx_recovery_lock.off, cdx_recovery_lock.len);
  p_->unlock();
}

bool cdx_file::begin_recovery(bool sealed_too) {
  if (!shared_ || update_depth_ > 0 || read_depth_ > 0)
    throw index_damaged("Index file " + path() + " is damaged (an update did not finish)");
  impl& m = *p_;
  file& f = m.pager.f();
  m.lock(lock_kind::exclusive, lock_timeout_);
  if (!f.try_lock(cdx_recovery_lock.off, cdx_recovery_lock.len, lock_kind::exclusive)) {
    m.unlock();
    throw table_error("Index file " + path() + " is locked by another user");
  }
  try {
    unsigned char head[head_used];
    if (!read_head(f, head))
      throw index_damaged("Index file " + path() + " is damaged (its header cannot be read)");
    bool stopped = head[mark_at] != 0, writing = false;
    if (stopped && !f.try_lock(cdx_writer_lock.off, cdx_writer_lock.len, lock_kind::exclusive)) {
      stopped = false;  // a writer in exclusive use (no other user could be)
      writing = true;
    } else if (stopped) {
      f.unlock(cdx_writer_lock.off, cdx_writer_lock.len);
    }
    if (!stopped && (!sealed_too || writing)) {
      drop_recovery_locks();
      return false;
    }
    if (!stopped) {
      // Marked as a stopped writer's would be, so a stop part way leaves it for the next user.
      const unsigned char one = 1;
      write_current(f, mark_at, &one, 1);
    }
    // The tags' definitions; their trees are not read.
    load();
    pager& pg = m.pager;
    std::vector<uint32_t> kept = pages_of(pg, m.dir);
    for (auto& t : tags_) {
      kept.push_back(t->header_);
      kept.push_back(t->header_ + page_size);
      t->pending_.reset();
    }
    std::sort(kept.begin(), kept.end());
    std::vector<uint32_t> pool;
    for (uint64_t off = header_size; off + page_size <= pg.size; off += page_size) {
      if (!std::binary_search(kept.begin(), kept.end(), static_cast<uint32_t>(off)))
        pool.push_back(static_cast<uint32_t>(off));
    }
    pg.free_head = 0;  // the old free pages are in the pool
    pg.reuse(std::move(pool));
  } catch (...) {
    m.pager.reuse({});
    drop_recovery_locks();
    throw;
  }
  // The update of the stopped writer is this one's now: its mark stands in the file.
  update_depth_ = 1;
  still_ = false;
  marked_ = true;
  m.changed = true;
  m.recorded = false;  // sealed with a stamp of its own
  recovering_ = true;
  recovered_.clear();
  return true;
}

void cdx_file::recover_tag(cdx_tag& t, const key_batch& sorted) {
  if (!recovering_) throw table_error("Index file " + path() + " is not being recovered");
  const cdx_tag_def def{t.name_,    t.key_expr_, t.for_expr_,  t.kind_,
                        t.key_len_, t.unique(),  t.candidate(), t.descending_};
  built_tag built = build_tag(def, sorted);
  tree tr = p_->tree_of(t, true);
  place_image(p_->pager, tr, built.pages, built.root);
  t.root_ = tr.root;
  t.dirty_ = true;
  t.pending_.reset();
  if (std::find(recovered_.begin(), recovered_.end(), &t) == recovered_.end()) recovered_.push_back(&t);
}

void cdx_file::end_recovery(bool commit) {
  if (!recovering_) return;
  recovering_ = false;
  impl& m = *p_;
  struct unlock_at_end {
    cdx_file* f;
    ~unlock_at_end() {
      f->p_->pager.f().unlock(cdx_recovery_lock.off, cdx_recovery_lock.len);
    }
  } u{this};
  bool whole = commit;
  if (whole) {
    for (auto& t : tags_) {
      if (std::find(recovered_.begin(), recovered_.end(), t.get()) == recovered_.end()) whole = false;
    }
  }
  recovered_.clear();
  std::vector<uint32_t> left = m.pager.take_reused();
  try {
    // The pages no tree took go to the free list, the highest first, so that it hands
    // out the lowest first.
    if (whole) {
      std::sort(left.begin(), left.end(), std::greater<>());
      for (uint32_t off : left) m.pager.release(off);
    }
  } catch (...) {
    whole = false;
  }
  end_update(whole);
  if (commit && !whole)
    throw index_damaged("Index file " + path() + " is damaged (it could not be recovered)");
}

void cdx_file::refresh_if_changed() {
  impl& m = *p_;
  unsigned char head[head_used];
  const bool whole = read_head(m.pager.f(), head);
  if (whole) check_mark(head);
  m.recorded = whole && std::memcmp(head + block_at, block_magic, 4) == 0;
  m.recorded_rows = m.recorded ? get32(head + block_at + 4) : 0;
  m.recorded_stamp = m.recorded ? get32(head + block_at + 8) : 0;
  // While the counter stands, the file (and so its size) is as this handle left it.
  if (!m.loaded || !whole || get32(head + 8) != m.counter) {
    load();
    return;
  }
  m.dir.root = get32(head);
  m.pager.free_head = get32(head + 4);
}

void cdx_file::begin_read() {
  if (update_depth_ > 0) {
    // An update that has taken the lock alone has not looked for others' changes.
    if (still_ && shared_) refresh_if_changed();
    return;
  }
  if (read_depth_++ > 0) return;
  if (!shared_) return;
  try {
    p_->lock(lock_kind::shared, lock_timeout_);
    refresh_if_changed();
  } catch (...) {
    end_read();
    throw;
  }
}

bool cdx_file::head_stands(bool unmarked) {
  impl& m = *p_;
  unsigned char head[head_used];
  return read_head(m.pager.f(), head) && get32(head + 8) == m.counter &&
         (!unmarked || head[mark_at] == 0);
}

bool cdx_file::begin_memory_read() {
  impl& m = *p_;
  if (!shared_ || update_depth_ > 0 || read_depth_ > 0 || !m.loaded) return false;
  // The pages in memory are those of the last change completed, whatever is under way.
  if (!head_stands(false)) return false;
  m.pager.unlocked = true;
  m.pager.went_to_file = false;
  return true;
}

void cdx_file::end_memory_read() { p_->pager.unlocked = false; }

bool cdx_file::end_unlocked_read() {
  if (head_stands(true)) return true;
  // Pages read meanwhile may be another writer's: all are read again under the lock.
  p_->loaded = false;
  return false;
}

void cdx_file::end_read() {
  if (update_depth_ > 0) return;
  if (--read_depth_ > 0 || !shared_) return;
  p_->unlock();
}

void cdx_file::begin_update(bool changes) {
  if (update_depth_++ > 0) {
    if (!still_ || !changes) return;
    // The first change inside an update that began with the lock alone.
    try {
      if (shared_) refresh_if_changed();
      mark();
    } catch (...) {
      --update_depth_;
      throw;
    }
    still_ = false;
    return;
  }
  try {
    if (shared_) {
      if (read_depth_ > 0)
        throw table_error("Index file " + path() + " cannot change while it is being read");
      p_->lock(lock_kind::exclusive, lock_timeout_);
      if (changes) refresh_if_changed();
    }
    if (changes) mark();
    still_ = !changes;
  } catch (...) {
    if (shared_ && read_depth_ == 0 && p_->locked) p_->unlock();
    --update_depth_;
    throw;
  }
}

void cdx_file::end_update(bool commit) {
  if (--update_depth_ > 0) return;
  still_ = false;
  impl& m = *p_;
  struct unlock_at_end {
    cdx_file* f;
    ~unlock_at_end() {
      if (f->shared_) f->p_->unlock();
    }
  } u{this};
  const bool changed = m.changed;
  m.changed = false;
  try {
    if (changed) {
      ++m.generation;
      // Others read the pages once the lock is gone; exclusive use writes them on flush().
      if (shared_) m.pager.write_held();
      // A tag's head is written when its root moved. Readers go by the file's
      // counter: exclusive use writes the tags' counters on flush(), shared use
      // with the next move of the root (a head is written under the lock only).
      for (auto& t : tags_) {
        if (!t->dirty_) continue;
        t->dirty_ = false;
        ++t->counter_;
        const bool moved = t->root_ != t->disk_root_;
        t->counter_pending_ = !shared_ && !moved;
        if (moved) write_tag_head(*t);
      }
      ++m.counter;
      m.counter_pending =
          !shared_ && m.dir.root == m.disk_dir_root && m.pager.free_head == m.disk_free;
    }
    // Shared use: the file head goes out with the cleared mark, once per update.
    if (shared_) {
      // A failed step may have left pages half changed: the mark stays for the next opening.
      if (commit || !changed) {
        seal();
      } else {
        drop_update();
      }
    } else if (changed && !m.counter_pending) {
      write_file_head();
    }
  } catch (...) {
    // A write that failed (a full or failing disk) leaves part of the update in the file.
    if (shared_ && (changed || marked_)) drop_update();
    if (commit) throw;
  }
}

void cdx_file::drop_update() {
  impl& m = *p_;
  marked_ = false;  // left in the file: the next reader finds it without its writer
  // Whoever recovers it counts on from the file's counter: nothing kept here stands.
  m.loaded = false;
  m.pager.forget();
  m.counter_pending = false;
  for (auto& t : tags_) {
    t->dirty_ = false;
    t->counter_pending_ = false;
    t->pending_.reset();
  }
}

void cdx_file::write_tag_head(cdx_tag& t) {
  unsigned char h[12];
  put32(h, t.root_);
  put32(h + 4, t.free_field_);
  put32(h + 8, t.counter_);
  p_->pager.f().write_at(t.header_, h, sizeof h);
  t.disk_root_ = t.root_;
  t.counter_pending_ = false;
}

void cdx_file::write_file_head() {
  impl& m = *p_;
  unsigned char h[12];
  put32(h, m.dir.root);
  put32(h + 4, m.pager.free_head);
  put32(h + 8, m.counter);
  m.pager.f().write_at(0, h, sizeof h);
  m.disk_dir_root = m.dir.root;
  m.disk_free = m.pager.free_head;
  m.counter_pending = false;
}

void cdx_file::set_cache_limit(size_t bytes) { p_->pager.set_budget(bytes); }

void cdx_file::apply_pending() {
  // Batches this large go in on threads of their own, one tag each.
  constexpr size_t apart_from = 1024;
  std::vector<cdx_tag*> big;
  for (auto& t : tags_) {
    if (!t->pending_ || t->pending_->size() == 0) continue;
    if (t->pending_->size() >= apart_from) {
      big.push_back(t.get());
    } else {
      t->apply_pending();
    }
  }
  if (big.size() < 2) {
    for (cdx_tag* t : big) t->apply_pending();
    return;
  }
  update u(*this);
  impl& m = *p_;
  m.pager.write_held();  // the helpers read the file
  page_source source(m.pager);
  struct job {
    cdx_tag* tag;
    tree tr;
    std::unique_ptr<pager> pages;
    std::exception_ptr error;
  };
  std::vector<job> jobs;
  // Wider keys cost more: they start first.
  std::stable_sort(big.begin(), big.end(),
                   [](const cdx_tag* a, const cdx_tag* b) { return a->key_len_ > b->key_len_; });
  for (cdx_tag* t : big) jobs.push_back({t, m.tree_of(*t, true), m.pager.helper(source), {}});
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < jobs.size(); k = next++) {
      try {
        jobs[k].tag->put_pending(*jobs[k].pages, jobs[k].tr);
        jobs[k].pages->park_all();  // encoded here, on this thread
      } catch (...) {
        jobs[k].error = std::current_exception();
      }
    }
  };
  {
    std::vector<std::jthread> pool;
    const size_t threads = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    for (size_t i = 1; i < threads; ++i) {
      try {
        pool.emplace_back(work);
      } catch (...) {
        break;  // fewer threads, the same work
      }
    }
    work();
  }
  // A tag whose batch failed keeps its tree and its entries (the pages it took stay unused).
  std::exception_ptr failed;
  for (job& j : jobs) {
    if (j.error) {
      if (!failed) failed = j.error;
      continue;
    }
    m.pager.adopt(*j.pages);
    m.changed_tree(*j.tag, j.tr);
    j.tag->pending_->clear();
  }
  if (failed) std::rethrow_exception(failed);
}

void cdx_file::begin_batch() {
  begin_update();
  ++batch_depth_;
}

void cdx_file::end_batch(bool commit, bool rows_changed) {
  if (--batch_depth_ > 0 || !shared_) {
    end_update(commit);
    return;
  }
  std::exception_ptr failed;
  if (commit) {
    try {
      apply_pending();
    } catch (...) {
      failed = std::current_exception();
    }
    if (!failed) {
      end_update(true);
      return;
    }
  }
  // The rows stand without their entries: the mark stays for the recovery.
  if (rows_changed) p_->changed = true;
  for (auto& t : tags_)
    if (t->pending_ && t->pending_->size() > 0) {
      t->pending_->clear();
      p_->changed = true;
    }
  end_update(false);
  if (failed) std::rethrow_exception(failed);
}

void cdx_file::insert_each(std::span<const row_entry> entries) {
  // Exclusive use holds entries back anyway, as does a batch; a few tags go one by one.
  const unsigned team = team_size();
  if (!shared_ || batch_depth_ > 0 || !p_->pager.in_place || team < 2 || entries.size() < 4) {
    for (const row_entry& e : entries) e.tag->insert(e.key, e.recno);
    return;
  }
  update u(*this);
  impl& m = *p_;
  struct job {
    const row_entry* e;
    tree tr;
    std::exception_ptr error;
  };
  std::vector<job> jobs;
  jobs.reserve(entries.size());
  for (const row_entry& e : entries) {
    // Tags that look their keys up first go alone, as do keys insert() refuses.
    if (e.tag->unique() || e.tag->candidate() || e.key.size() != size_t(e.tag->key_len_)) {
      e.tag->insert(e.key, e.recno);
      continue;
    }
    e.tag->apply_pending();
    jobs.push_back({&e, m.tree_of(*e.tag, true), {}});
  }
  // Wider keys cost more: they start first.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const job& a, const job& b) { return a.tr.key_len > b.tr.key_len; });
  m.pager.park_all();  // the helpers read what is held here too
  while (m.helpers.size() < team) m.helpers.push_back(m.pager.helper(m.source));
  // Each tag's pages go into the file's view as soon as its change is done (the
  // index lock is held and the file marked), on the thread that changed them.
  const uint64_t shown = m.pager.viewable();
  char* view = shown > 0 ? m.pager.f().write_view(0, static_cast<size_t>(shown)) : nullptr;
  for (unsigned w = 0; w < team; ++w) m.pager.lend(*m.helpers[w], shown, view);
  run_together(jobs.size(), [&](size_t k, unsigned w) {
    try {
      cdx_detail::pager& h = *m.helpers[w];
      cdx_detail::insert(h, jobs[k].tr, jobs[k].e->key, jobs[k].e->recno);
      h.write_lent();
    } catch (...) {
      jobs[k].error = std::current_exception();
    }
  });
  // Every helper's pages come back, also of a tag that failed part way: in shared
  // use the update then ends with the mark standing, for the next opening.
  const bool all_done =
      std::none_of(jobs.begin(), jobs.end(), [](const job& j) { return j.error != nullptr; });
  std::exception_ptr failed;
  for (unsigned w = 0; w < team; ++w) m.pager.take_back(*m.helpers[w], all_done);
  for (job& j : jobs) {
    if (j.error) {
      if (!failed) failed = j.error;
      continue;
    }
    m.changed_tree(*j.e->tag, j.tr);
  }
  if (failed) std::rethrow_exception(failed);
}

void cdx_file::flush() {
  apply_pending();
  p_->pager.write_held();
  for (auto& t : tags_) {
    if (t->counter_pending_) write_tag_head(*t);
  }
  if (p_->counter_pending && !marked_) write_file_head();
  seal();
}

void cdx_file::sync() {
  flush();
  p_->pager.f().sync();
}

cdx_file::update::update(cdx_file& f) : f_(f), uncaught_(std::uncaught_exceptions()) {
  f_.begin_update();
}

cdx_file::update::~update() noexcept(false) {
  f_.end_update(std::uncaught_exceptions() == uncaught_);
}

uint32_t cdx_file::counter() {
  begin_read();
  uint32_t c = p_->counter;
  end_read();
  return c;
}

std::vector<cdx_tag*> cdx_file::tags() {
  begin_read();
  std::vector<cdx_tag*> out;
  for (auto& t : tags_) out.push_back(t.get());
  end_read();
  return out;
}

cdx_tag* cdx_file::find(std::string_view name) {
  std::string n = upper(name);
  begin_read();
  cdx_tag* found = nullptr;
  for (auto& t : tags_) {
    if (t->name_ == n) found = t.get();
  }
  end_read();
  return found;
}

void cdx_file::check() {
  apply_pending();
  begin_read();
  struct end {
    cdx_file* c;
    ~end() { c->end_read(); }
  } e{this};
  check_tree(p_->pager, p_->dir);
  for (auto& t : tags_) {
    tree tr = p_->tree_of(*t, false);
    check_tree(p_->pager, tr);
  }
}

}  // namespace vemo::table
