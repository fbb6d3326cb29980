// The pager of cdx_tree.h: reading, keeping and writing the pages of a .cdx.
#include <algorithm>
#include <string>
#include <vector>

#include "table/cdx_tree.h"

namespace vemo::table::cdx_detail {

namespace {

// Rounds up to a page boundary: page_size + 1 gives 2 * page_size, while an exact multiple stays
// as it is.
uint32_t round_up(uint64_t v) {
  return static_cast<uint32_t>((v + page_size - 1) / page_size * page_size);
}

uint32_t get_le32(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

std::string page_name(uint32_t off) { return "page " + std::to_string(off); }

}  // namespace

void pager::damaged(const std::string& label, const std::string& what) const {
  throw index_damaged("Index file " + path() + " is damaged (" + label + ": " + what + ")");
}

// The sum is taken in 64 bits, since an offset near 4 GB plus len would wrap in 32 bits and pass
// the test. Offsets below header_size are refused too.
void pager::check_offset(const tree& t, uint32_t off, uint32_t len) const {
  if (off % page_size != 0 || off < header_size || uint64_t{off} + len > size)
    damaged(t.label, "page offset " + std::to_string(off) + " is outside the file");
}

void pager::read_bytes(const std::string& label, uint64_t off, void* buf, size_t n) {
  if (file_->read_at(off, buf, n) != n)
    damaged(label, "file ends at offset " + std::to_string(off));
}

namespace {

// Counts capacity, not size, as that is what the strings and vectors hold in memory. The result is
// stored in the cache entry, so the same amount is subtracted later.
size_t weight(const node& n) {
  return sizeof(node) + 64 + n.keys.capacity() + 4 * (n.recs.capacity() + n.kids.capacity());
}

}  // namespace

// A cached node is reused when its key length matches and its pad does too, or when the tree does
// not check order. Otherwise the page is decoded again from the file. With memory_only set,
// cache_miss is thrown wherever the file would be needed.
node_ptr pager::get(const tree& t, uint32_t off) {
  check_offset(t, off);
  if (const cached_page* found = cache_.find(off)) {
    const cached_page& e = *found;
    if (e.n->key_len == t.key_len && (e.pad == t.pad || !t.check_order)) return e.n;
    // Read under another tree than the one that wrote it: from the file.
    if (memory_only) throw cache_miss{};
    // The newest content may exist only in the cache, so it must reach the file before the page is
    // dropped and read again.
    if (e.dirty) write_held();
    drop(off);
  }
  if (memory_only) throw cache_miss{};
  unsigned char buf[page_size];
  read_bytes(t.label, off, buf, page_size);
  auto n = std::make_shared<node>();
  // decode knows the page but not the tag, so its error is turned into one that names both.
  try {
    decode(buf, off, t.key_len, t.pad, *n, t.check_order);
  } catch (const page_error& e) {
    damaged(t.label, e.what + " in " + page_name(off));
  }
  // Keys decoded with a pad that may be wrong are not kept.
  if (t.check_order) keep(off, n, t.pad, false);
  return n;
}

void pager::keep(uint32_t off, node_ptr n, char pad, bool dirty) {
  bool fresh;
  cached_page& e = cache_.get(off, fresh);
  if (!fresh) {
    // The old entry's weight and dirty mark are taken out of the totals before the new ones are
    // added; otherwise replacing a page would count it twice.
    bytes_ -= e.weight;
    if (e.dirty) --dirty_;
  } else {
    e.dirty = false;
  }
  e.weight = weight(*n);
  bytes_ += e.weight;
  e.n = std::move(n);
  e.pad = pad;
  // An offset is listed when its page turns dirty, not on each later change. Dropping a page
  // leaves its offset in the list, and write_held copes with such leftovers and with duplicates.
  if (dirty && !e.dirty) dirty_list_.push_back(off);
  e.dirty = dirty;
  if (dirty) ++dirty_;
  // trim may evict the very entry just stored, so e must not be used after this line.
  if (bytes_ > budget_ || dirty_ > held_most_) trim();
}

void pager::drop(uint32_t off) {
  cached_page* e = cache_.find(off);
  if (!e) return;
  bytes_ -= e->weight;
  if (e->dirty) --dirty_;
  cache_.erase(off);
}

void pager::trim() {
  if (dirty_ > held_most_) write_held();
  if (bytes_ <= budget_) return;
  // Clean leaves go first, then (written) changed ones; interior pages are few
  // and on every path.
  auto sweep = [&](bool leaves_only) {
    cache_.drop_if([&](uint32_t, const cached_page& e) {
      if (e.dirty || (leaves_only && !e.n->leaf)) return false;
      bytes_ -= e.weight;
      return true;
    });
    // A sweep drops every clean page it is allowed to. It counts as enough only at half the
    // budget, so that the next few pages do not set off another trim.
    return bytes_ <= budget_ / 2;
  };
  if (sweep(true)) return;
  write_held();
  if (sweep(true)) return;
  sweep(false);
}

void pager::forget() {
  cache_.clear();
  dirty_list_.clear();
  bytes_ = 0;
  dirty_ = 0;
}

void pager::write(const tree& t, node n) { write(t, std::make_shared<node>(std::move(n))); }

void pager::write(const tree& t, std::shared_ptr<node> n) {
  size = std::max<uint64_t>(size, uint64_t{n->offset} + page_size);
  // Taken before the move below, which leaves n empty.
  const uint32_t off = n->offset;
  if (!t.check_order) {
    // A tree whose pad is not known is written at once and not kept.
    unsigned char buf[page_size];
    encode(*n, t.pad, buf);
    drop(off);
    file_->write_at(off, buf, page_size);
    return;
  }
  keep(off, std::move(n), t.pad, true);
}

void pager::write_held() {
  if (dirty_ == 0) return;
  // The list is taken over whole; duplicates and offsets of pages dropped or cleaned since are
  // filtered out here and in the loop.
  std::vector<uint32_t> offs = std::move(dirty_list_);
  dirty_list_.clear();
  std::sort(offs.begin(), offs.end());
  offs.erase(std::unique(offs.begin(), offs.end()), offs.end());
  // Pages in a row go out in one write.
  std::string run;
  uint32_t run_at = 0;
  auto flush = [&] {
    if (run.empty()) return;
    file_->write_at(run_at, run.data(), run.size());
    for (uint32_t at = run_at; at < run_at + run.size(); at += page_size) {
      // Pages turn clean only after write_at has returned, so a failed write leaves them dirty for
      // the handler below.
      cache_.find(at)->dirty = false;
      --dirty_;
    }
    run.clear();
  };
  try {
    for (uint32_t off : offs) {
      const cached_page* e = cache_.find(off);
      if (!e || !e->dirty) continue;
      // A gap or a run of 1 MiB ends the write. Dirty pages 4, 5 and 7, counted in units of
      // page_size, go out as two writes: 4 with 5, then 7.
      if (!run.empty() && (off != run_at + run.size() || run.size() >= (1u << 20))) flush();
      if (run.empty()) run_at = off;
      size_t at = run.size();
      run.resize(at + page_size);
      // Uses the pad stored with the page, as pages of several trees can share one run.
      encode(*e->n, e->pad, reinterpret_cast<unsigned char*>(run.data() + at));
    }
    flush();
  } catch (...) {
    // What failed stays held, to be written again.
    for (uint32_t off : offs) {
      const cached_page* e = cache_.find(off);
      if (e && e->dirty) dirty_list_.push_back(off);
    }
    throw;
  }
}

void pager::write_pages(uint32_t off, const std::string& bytes) {
  // Cached copies of the overwritten pages go first; a dirty one would otherwise be written over
  // the new bytes later.
  for (uint32_t at = off; at < off + bytes.size(); at += page_size) drop(at);
  file_->write_at(off, bytes.data(), bytes.size());
  size = std::max<uint64_t>(size, uint64_t{off} + bytes.size());
}

void pager::patch_link(uint32_t off, bool right, uint32_t value) {
  if (const cached_page* e = cache_.find(off)) {
    // The node is copied because get hands out shared pointers, and a reader may still hold the
    // old one.
    auto n = std::make_shared<node>(*e->n);
    (right ? n->right : n->left) = value;
    const char pad = e->pad;
    keep(off, std::move(n), pad, true);
    return;
  }
  drop(off);
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
  // Without a cached copy just the link is rewritten: 4 little-endian bytes, at offset 4 of the
  // page for left and 8 for right.
  file_->write_at(uint64_t{off} + (right ? 8 : 4), b, 4);
}

// Takes the head of the free list if there is one, else extends the file. A free page holds the
// offset of the next free page in its first 4 bytes; 0 and no_page both mean an empty list.
uint32_t pager::alloc(const tree& t) {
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
  // Without this a dirty copy could be written later over the free-list link.
  drop(off);
  unsigned char buf[page_size] = {};
  for (int i = 0; i < 4; ++i) buf[i] = static_cast<unsigned char>(free_head >> (8 * i));
  file_->write_at(off, buf, page_size);
  free_head = off;
}

uint32_t pager::alloc_header() {
  // Two free pages in a row at the head of the list (as a dropped tag leaves its header).
  if (free_head != 0 && free_head != no_page) {
    tree list{"free page list", 0, 0, ' ', true, false};
    check_offset(list, free_head);
    unsigned char b[4];
    read_bytes(list.label, free_head, b, 4);
    uint32_t next = get_le32(b);
    // A header needs two adjacent pages, lower one first. The list is last in, first out, so
    // releasing the upper page and then the lower gives this pattern. Just the head of the list is
    // looked at; if it does not match, the header goes to the end of the file.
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
