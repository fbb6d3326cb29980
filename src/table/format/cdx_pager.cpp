// The pager of cdx_tree.h: reading, keeping and writing the pages of a .cdx.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "table/format/cdx_tree.h"

namespace vemo::table::cdx_detail {

namespace {

uint32_t round_up(uint64_t v) {
  return static_cast<uint32_t>((v + page_size - 1) / page_size * page_size);
}

uint32_t get_le32(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

std::string page_name(uint32_t off) { return "page " + std::to_string(off); }

constexpr size_t spare_most = 4096;

// The owner's file as a helper sees it: read only.
class borrowed_file final : public file {
 public:
  explicit borrowed_file(file& f) : f_(f) {}
  const std::string& path() const override { return f_.path(); }
  uint64_t size() override { return f_.size(); }
  size_t read_at(uint64_t off, void* buf, size_t n) override { return f_.read_at(off, buf, n); }
  // Views of what the owner had mapped when it lent this helper out (pager::lend):
  // those stay where they are while the helper works; anything else is read.
  bool local() const override { return shown > 0 && f_.local(); }
  const char* view(uint64_t off, size_t n) override {
    return off + n <= shown ? f_.view(off, n) : nullptr;
  }
  uint64_t shown = 0;
  void write_at(uint64_t, const void*, size_t) override { refuse(); }
  void truncate(uint64_t) override { refuse(); }
  void sync() override {}
  bool try_lock(uint64_t, uint64_t, lock_kind) override { refuse(); }
  void unlock(uint64_t, uint64_t) override { refuse(); }

 private:
  [[noreturn]] void refuse() const {
    throw table_error("Index file " + path() + " cannot be written while its tags change together");
  }
  file& f_;
};

}  // namespace

uint32_t page_source::take(const tree& t) {
  std::lock_guard<std::mutex> lock(m_);
  return owner_.alloc(t);
}

std::unique_ptr<pager> pager::helper(page_source& source) {
  auto h = std::make_unique<pager>(std::make_unique<borrowed_file>(*file_));
  h->size = size;
  h->source_ = &source;
  h->hold_all_ = true;
  h->set_budget(budget_ / 8);
  return h;
}

uint64_t pager::viewable() {
  if (!file_->local()) return 0;
  const uint64_t now = file_->size();
  return now > 0 && file_->view(0, static_cast<size_t>(now)) ? now : 0;
}

void pager::lend(pager& helper, uint64_t shown, char* view) {
  helper.size = size;
  helper.in_place = in_place;
  helper.track_ = true;
  helper.lender_ = this;
  helper.lent_view_ = view;
  helper.lent_shown_ = view ? shown : 0;
  helper.lent_from_ = helper.touched_.size();
  if (auto* b = dynamic_cast<borrowed_file*>(helper.file_.get())) b->shown = shown;
}

void pager::write_lent() {
  if (!lent_view_) return;
  for (size_t k = lent_from_; k < touched_.size(); ++k) {
    const uint32_t off = touched_[k];
    if (uint64_t{off} + page_size > lent_shown_) continue;  // new pages: the lender's
    auto* to = reinterpret_cast<unsigned char*>(lent_view_ + off);
    if (cached_page* e = maybe_decoded(off) ? cache_.find(off) : nullptr; e && e->dirty) {
      encode(*e->n, e->pad, to);
      e->dirty = false;
      --dirty_;
      written_.push_back(off);
    } else if (const unsigned char* img = parked_.find(off)) {
      std::memcpy(to, img, page_size);
      parked_.erase(off);
      written_.push_back(off);
    }
  }
  lent_from_ = touched_.size();
}

void pager::take_back(pager& helper, bool freed) {
  chunks_.clear();
  helper.park_all();
  std::vector<uint32_t>& offs = helper.touched_;
  std::sort(offs.begin(), offs.end());
  offs.erase(std::unique(offs.begin(), offs.end()), offs.end());
  for (uint32_t off : offs) {
    if (const unsigned char* img = helper.parked_.find(off)) {
      drop(off);
      std::memcpy(parked_.put(off), img, page_size);
      helper.parked_.erase(off);
    }
    helper.drop(off);
  }
  offs.clear();
  // Pages the helper wrote into the view itself: what is kept here of them is older.
  for (uint32_t off : helper.written_) {
    drop(off);
    parked_.erase(off);
  }
  helper.written_.clear();
  helper.lent_from_ = 0;
  size = std::max(size, helper.size);
  if (freed)
    release_for(helper);
  else
    helper.released_.clear();
  if (parked_.size() > held_most_) write_held();
}

void pager::release_for(pager& helper) {
  for (uint32_t off : helper.released_) release(off);
  helper.released_.clear();
}

void pager::adopt(pager& helper) {
  chunks_.clear();
  helper.park_all();
  helper.parked_.for_each([&](uint32_t off) { drop(off); });
  parked_.absorb(helper.parked_);
  helper.forget();
  size = std::max(size, helper.size);
  release_for(helper);
  if (parked_.size() > held_most_) write_held();
}

void pager::park_all() {
  for (uint32_t off : dirty_list_) park(off);
  dirty_list_.clear();
}

void pager::damaged(const std::string& label, const std::string& what) const {
  throw index_damaged("Index file " + path() + " is damaged (" + label + ": " + what + ")");
}

void pager::check_offset(const tree& t, uint32_t off, uint32_t len) const {
  if (off % page_size != 0 || off < header_size || uint64_t{off} + len > size)
    damaged(t.label, "page offset " + std::to_string(off) + " is outside the file");
}

void pager::read_bytes(const std::string& label, uint64_t off, void* buf, size_t n) {
  if (read_current(*file_, off, buf, n) != n)
    damaged(label, "file ends at offset " + std::to_string(off));
}

namespace {

size_t weight(const node& n) {
  return sizeof(node) + 64 + n.keys.capacity() + 4 * (n.recs.capacity() + n.kids.capacity());
}

}  // namespace

std::shared_ptr<node> pager::new_node() {
  if (spare_.empty()) return std::make_shared<node>();
  std::shared_ptr<node> n = std::move(spare_.back());
  spare_.pop_back();
  return n;
}

node_ptr pager::get(const tree& t, uint32_t off) {
  check_offset(t, off);
  if (cached_page* found = maybe_decoded(off) ? cache_.find(off) : nullptr) {
    cached_page& e = *found;
    if (e.n->key_len == t.key_len && (e.pad == t.pad || !t.check_order)) {
      e.used = ++tick_;
      return e.n;
    }
    // Read under another tree than the one that wrote it: decoded again from its bytes.
    went_to_file |= unlocked;
    if (e.dirty) park(off);
    drop(off);
  }
  unsigned char buf[page_size];
  const unsigned char* held = parked_.find(off);
  const bool dirty = held != nullptr;
  if (dirty) {
    std::memcpy(buf, held, page_size);
  } else {
    went_to_file |= unlocked;
    read_page(t, off, buf);
  }
  std::shared_ptr<node> n = new_node();
  try {
    decode(buf, off, t.key_len, t.pad, *n, t.check_order);
  } catch (const page_error& e) {
    damaged(t.label, e.what + " in " + page_name(off));
  }
  // Keys decoded with a pad that may be wrong are not kept.
  if (t.check_order) {
    if (dirty) parked_.erase(off);
    keep(off, n, t.pad, dirty);
  }
  return n;
}

bool pager::raw_page(const tree& t, uint32_t off, unsigned char* buf) {
  check_offset(t, off);
  if (maybe_decoded(off) && cache_.find(off)) return false;
  if (const unsigned char* held = parked_.find(off)) {
    std::memcpy(buf, held, page_size);
    return true;
  }
  went_to_file |= unlocked;
  read_page(t, off, buf);
  return true;
}

void pager::put_raw(uint32_t off, const unsigned char* buf) {
  touch(off);
  std::memcpy(parked_.put(off), buf, page_size);
  if (!hold_all_ && parked_.size() > held_most_) write_held();
}

namespace {

constexpr size_t chunk_size = 32 * 1024;
constexpr size_t chunks_most = 4;

}  // namespace

void pager::set_read_ahead(bool on) {
  read_ahead_ = on;
  if (!on) chunks_.clear();
}

bool pager::lent_page(uint32_t off, unsigned char* buf) {
  // The lender does nothing but hand out new pages while its helpers work, so
  // looking into what it holds is safe from any of them.
  const unsigned char* held = lender_ ? lender_->parked_.find(off) : nullptr;
  if (held) std::memcpy(buf, held, page_size);
  return held != nullptr;
}

void pager::read_page(const tree& t, uint32_t off, unsigned char* buf) {
  if (lent_page(off, buf)) return;
  if (!read_ahead_) {
    read_bytes(t.label, off, buf, page_size);
    return;
  }
  const uint64_t at = off / chunk_size * chunk_size;
  chunk* c = nullptr;
  for (chunk& k : chunks_) {
    if (k.at == at) c = &k;
  }
  if (!c) {
    if (chunks_.size() < chunks_most) {
      c = &chunks_.emplace_back();
    } else {
      c = &chunks_[next_chunk_];
      next_chunk_ = (next_chunk_ + 1) % chunks_most;
    }
    c->at = at;
    c->bytes.resize(chunk_size);
    c->bytes.resize(file_->read_at(at, c->bytes.data(), chunk_size));
  }
  if (off - at + page_size > c->bytes.size())
    damaged(t.label, "file ends at offset " + std::to_string(c->at + c->bytes.size()));
  std::memcpy(buf, c->bytes.data() + (off - at), page_size);
}

void pager::keep(uint32_t off, node_ptr n, char pad, bool dirty) {
  touch(off);
  bool fresh;
  cached_page& e = cache_.get(off, fresh);
  set_decoded(off);
  if (!fresh) {
    bytes_ -= e.weight;
    if (e.dirty) --dirty_;
  } else {
    e.dirty = false;
  }
  e.weight = weight(*n);
  e.used = ++tick_;
  bytes_ += e.weight;
  e.leaf = n->leaf;
  e.n = std::move(n);
  e.pad = pad;
  if (dirty) {
    // The decoded page supersedes bytes held for it.
    if (!parked_.empty()) parked_.erase(off);
    if (!e.dirty) dirty_list_.push_back(off);
    ++dirty_;
  }
  e.dirty = dirty;
  if (bytes_ > budget_) trim();
}

void pager::drop(uint32_t off) {
  cached_page* e = maybe_decoded(off) ? cache_.find(off) : nullptr;
  if (!e) return;
  bytes_ -= e->weight;
  if (e->dirty) --dirty_;
  recycle(e->n);
  cache_.erase(off);
  clear_decoded(off);
}

void pager::recycle(node_ptr& n) {
  if (n.use_count() == 1 && spare_.size() < spare_most)
    spare_.push_back(std::const_pointer_cast<node>(std::move(n)));
}

bool pager::changed_decoded(uint32_t off) {
  const cached_page* e = cache_.find(off);
  return e && e->dirty;
}

void pager::retire(uint32_t off) {
  park(off);
  drop(off);
}

void pager::discard(uint32_t off) {
  drop(off);
  if (!parked_.empty()) parked_.erase(off);
}

void pager::park(uint32_t off) {
  if (cached_page* e = maybe_decoded(off) ? cache_.find(off) : nullptr) park(off, *e);
}

void pager::park(uint32_t off, cached_page& e) {
  if (!e.dirty) return;
  touch(off);
  encode(*e.n, e.pad, parked_.put(off));
  e.dirty = false;
  --dirty_;
}

void pager::trim() {
  // Leaves go (changed ones kept encoded) until half the budget is in use, those
  // asked for longest ago first; interior pages are few and on every path, so they
  // go only when they alone outgrow the budget.
  const size_t target = budget_ / 2;
  auto sweep = [&](bool leaves_only) {
    ages_.clear();
    cache_.for_each([&](uint32_t, const cached_page& e) {
      // The kind as kept: no look into the page itself, which is seldom in the
      // processor's caches.
      if (!leaves_only || e.leaf) ages_.emplace_back(e.used, e.weight);
    });
    std::sort(ages_.begin(), ages_.end());
    // The pages asked for before `before` go.
    uint64_t before = 0;
    size_t gone = 0;
    for (const auto& [used, w] : ages_) {
      if (bytes_ - gone <= target) break;
      gone += w;
      before = used + 1;
    }
    cache_.drop_if([&](uint32_t off, cached_page& e) {
      if (bytes_ <= target || e.used >= before || (leaves_only && !e.leaf)) return false;
      park(off, e);
      bytes_ -= e.weight;
      recycle(e.n);
      clear_decoded(off);
      return true;
    });
  };
  sweep(true);
  if (bytes_ > budget_ * 3 / 4) sweep(false);
  std::erase_if(dirty_list_, [&](uint32_t off) { return !changed_decoded(off); });
  if (!hold_all_ && parked_.size() > held_most_) write_held();
}

void pager::forget() {
  chunks_.clear();
  spare_.clear();
  cache_.clear();
  decoded_.clear();
  dirty_list_.clear();
  parked_.clear();
  bytes_ = 0;
  dirty_ = 0;
}

void pager::write(const tree& t, node n) { write(t, std::make_shared<node>(std::move(n))); }

void pager::write(const tree& t, std::shared_ptr<node> n) {
  size = std::max<uint64_t>(size, uint64_t{n->offset} + page_size);
  const uint32_t off = n->offset;
  if (!t.check_order) {
    // A tree whose pad is not known is written at once and not kept.
    unsigned char buf[page_size];
    encode(*n, t.pad, buf);
    discard(off);
    chunks_.clear();
    file_->write_at(off, buf, page_size);
    return;
  }
  keep(off, std::move(n), t.pad, true);
}

namespace {

// Changed pages in one block of the file system, or in blocks next to each
// other, go out in one write with the clean pages between them (read back first):
// the cost of a write is mostly per block it touches. Without fill_gaps, only
// pages in a row go out together.
constexpr uint32_t block_size = 4096;
constexpr size_t run_most = size_t{4} << 20;
constexpr size_t view_run_most = 4 * page_size;

}  // namespace

void pager::write_held() {
  if (dirty_ == 0 && parked_.empty()) return;
  std::vector<uint32_t> offs = std::move(dirty_list_);
  dirty_list_.clear();
  std::erase_if(offs, [&](uint32_t off) { return !changed_decoded(off); });
  parked_.for_each([&](uint32_t off) { offs.push_back(off); });
  std::sort(offs.begin(), offs.end());
  offs.erase(std::unique(offs.begin(), offs.end()), offs.end());
  std::string& run = run_;
  chunks_.clear();
  // Runs gathered into one buffer (up to run_most bytes), then written together:
  // those in the file's view by copies on several threads (copy_all), the rest
  // through write_at.
  std::vector<run_piece>& pieces = pieces_;
  std::vector<copy_job>& jobs = jobs_;
  pieces.clear();
  size_t used = 0;
  size_t first = 0;  // offs[first] is the first page not yet written
  auto write_gathered = [&](size_t upto) {
    jobs.clear();
    for (const run_piece& w : pieces) {
      // Shared use writes the few pages of an update into the view. Long runs (and
      // exclusive use, which writes what it held back all at once) go out in one
      // write each: copied into a view, each page would take a fault of its own and
      // mark its whole block of the system's cache as changed.
      char* to = in_place && w.len <= view_run_most && file_->local()
                     ? file_->write_view(w.at, w.len)
                     : nullptr;
      if (to) {
        jobs.push_back({to, run.data() + w.from, w.len});
      } else {
        file_->write_at(w.at, run.data() + w.from, w.len);
      }
    }
    copy_all(jobs);
    for (size_t k = first; k < upto; ++k) {
      if (cached_page* e = maybe_decoded(offs[k]) ? cache_.find(offs[k]) : nullptr;
          e && e->dirty) {
        e->dirty = false;
        --dirty_;
      }
      parked_.erase(offs[k]);
    }
    first = upto;
    pieces.clear();
    used = 0;
  };
  try {
    for (size_t i = 0; i < offs.size();) {
      // A run: changed pages with small gaps between them.
      size_t j = i + 1;
      while (j < offs.size() && offs[j] + page_size - offs[i] <= run_most &&
             (fill_gaps ? offs[j] / block_size <= offs[j - 1] / block_size + 1
                        : offs[j] == offs[j - 1] + page_size))
        ++j;
      const uint32_t at = offs[i];
      const size_t len = offs[j - 1] + page_size - at;
      if (used + len > run_most) write_gathered(i);
      if (run.size() < used + len) run.resize(std::max(used + len, std::min(2 * run.size(), run_most)));
      char* buf = run.data() + used;
      if (len > (j - i) * page_size) {
        // Clean pages past the end of the file are not in use yet: zeros.
        size_t got = file_->read_at(at, buf, len);
        if (got < len) std::memset(buf + got, 0, len - got);
      }
      auto* out = reinterpret_cast<unsigned char*>(buf);
      for (size_t k = i; k < j; ++k) {
        unsigned char* to = out + (offs[k] - at);
        if (const cached_page* e = maybe_decoded(offs[k]) ? cache_.find(offs[k]) : nullptr;
            e && e->dirty) {
          encode(*e->n, e->pad, to);
        } else {
          std::memcpy(to, parked_.find(offs[k]), page_size);
        }
      }
      pieces.push_back({at, len, used});
      used += len;
      i = j;
    }
    write_gathered(offs.size());
  } catch (...) {
    // What failed stays held, to be written again.
    for (uint32_t off : offs) {
      if (changed_decoded(off)) dirty_list_.push_back(off);
    }
    throw;
  }
}

void pager::write_pages(uint32_t off, const std::string& bytes) {
  for (uint32_t at = off; at < off + bytes.size(); at += page_size) discard(at);
  chunks_.clear();
  file_->write_at(off, bytes.data(), bytes.size());
  size = std::max<uint64_t>(size, uint64_t{off} + bytes.size());
}

void pager::patch_link(uint32_t off, bool right, uint32_t value) {
  if (const cached_page* e = maybe_decoded(off) ? cache_.find(off) : nullptr) {
    auto n = std::make_shared<node>(*e->n);
    (right ? n->right : n->left) = value;
    const char pad = e->pad;
    keep(off, std::move(n), pad, true);
    return;
  }
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
  if (unsigned char* held = parked_.find(off)) {
    std::memcpy(held + (right ? 8 : 4), b, 4);
    return;
  }
  if (hold_all_) {
    unsigned char page[page_size];
    if (!lent_page(off, page)) read_bytes("sibling link", off, page, page_size);
    std::memcpy(page + (right ? 8 : 4), b, 4);
    touch(off);
    std::memcpy(parked_.put(off), page, page_size);
    return;
  }
  chunks_.clear();
  write_current(*file_, uint64_t{off} + (right ? 8 : 4), b, 4);
}

uint32_t pager::alloc(const tree& t) {
  if (source_) {
    const uint32_t off = source_->take(t);
    size = std::max<uint64_t>(size, uint64_t{off} + page_size);
    return off;
  }
  if (!reuse_.empty()) {
    const uint32_t off = reuse_.back();
    reuse_.pop_back();
    return off;
  }
  if (free_head != 0 && free_head != no_page) {
    tree list{"free page list", 0, 0, ' ', true, false};
    check_offset(list, free_head);
    uint32_t off = free_head;
    unsigned char b[4];
    read_bytes(list.label, off, b, 4);
    free_head = get_le32(b);
    return off;
  }
  uint32_t off = round_up(size);
  if (uint64_t{off} + page_size > 0xFFFFFFFFull) damaged(t.label, "the file has grown beyond 4 GB");
  size = uint64_t{off} + page_size;
  return off;
}

void pager::release(uint32_t off) {
  discard(off);
  chunks_.clear();
  if (source_) {
    released_.push_back(off);
    return;
  }
  unsigned char buf[page_size] = {};
  for (int i = 0; i < 4; ++i) buf[i] = static_cast<unsigned char>(free_head >> (8 * i));
  write_current(*file_, off, buf, page_size);
  free_head = off;
}

void pager::reuse(std::vector<uint32_t> pages) {
  std::sort(pages.begin(), pages.end(), std::greater<>());
  reuse_ = std::move(pages);
}

std::vector<uint32_t> pager::take_reused() { return std::exchange(reuse_, {}); }

uint32_t pager::alloc_header() {
  // Two free pages in a row at the head of the list (as a dropped tag leaves its header).
  if (free_head != 0 && free_head != no_page) {
    tree list{"free page list", 0, 0, ' ', true, false};
    check_offset(list, free_head);
    unsigned char b[4];
    read_bytes(list.label, free_head, b, 4);
    uint32_t next = get_le32(b);
    if (next == free_head + page_size && uint64_t{next} + page_size <= size) {
      uint32_t off = free_head;
      read_bytes(list.label, next, b, 4);
      free_head = get_le32(b);
      return off;
    }
  }
  uint32_t off = round_up(size);
  size = uint64_t{off} + header_size;
  return off;
}

}  // namespace vemo::table::cdx_detail
