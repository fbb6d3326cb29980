#pragma once
// The B-tree of one tag (or of the tag directory) over the pages of a .cdx
// (internal to the .cdx module). Every function reads the pages it needs through
// the pager, which checks each page offset and decodes each page, so that a
// damaged file ends in index_damaged naming the file and the tree. The pager
// keeps decoded pages and holds written ones back until write_held().
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/format/cdx.h"
#include "table/format/cdx_cache.h"
#include "table/format/cdx_page.h"
#include "table/format/work_team.h"
#include "table/format/file.h"

namespace vemo::table::cdx_detail {

struct tree {
  std::string label;  // "tag ACT_NAME", "tag directory"
  uint32_t root = 0;
  int key_len = 0;
  char pad = ' ';
  bool check_order = true;  // false while the key type (and so the pad) is unknown
  bool changed = false;
};

// Thrown by a pager reading from memory only when a page is not there.

class pager;

// New pages for helpers of one pager (pager::helper) on several threads: free
// pages and pages past the end of the file, handed out by the owner under a lock.
class page_source {
 public:
  explicit page_source(pager& owner) : owner_(owner) {}
  uint32_t take(const tree& t);

 private:
  pager& owner_;
  std::mutex m_;
};

class pager {
 public:
  explicit pager(std::unique_ptr<file> f) : file_(std::move(f)) {}
  file& f() { return *file_; }
  const std::string& path() const { return file_->path(); }

  uint64_t size = 0;         // file size as this handle sees it
  uint32_t free_head = 0;    // first free page, 0 = none
  // Set while pages are read without the lock: get() notes in `went_to_file` that a
  // page came from the file, so that the reader checks the file did not change.
  bool unlocked = false;
  bool went_to_file = false;
  // Writes may take clean pages between changed ones along (read back first):
  // only where nobody else writes the file.
  bool fill_gaps = false;
  // Inserts go into the stored bytes of a leaf not decoded here (put_in_leaf),
  // which then wait encoded to be written: where each change is written at once
  // (shared use), so that a leaf touched once is neither decoded nor encoded.
  bool in_place = false;
  // The current bytes of the page at off into buf when it is not decoded here
  // (false: it is, and get() gives it).
  bool raw_page(const tree& t, uint32_t off, unsigned char* buf);
  // Takes the new bytes of a page that raw_page gave (held back as write() does).
  void put_raw(uint32_t off, const unsigned char* buf);
  // Pages are read in chunks around the one asked for (a pass in file order).
  void set_read_ahead(bool on);
  // As set_read_ahead, keeping the runs read so far for the next steps (they go
  // with everything else when the file changes).
  void read_runs(bool on) { read_ahead_ = on; }

  // A pager of its own over the same file, for changing one tree on another
  // thread while this one waits: it reads the file, takes new pages from `source`
  // and writes nothing. Everything it changed is held for adopt().
  // Its memory for decoded pages is an eighth of this one's.
  std::unique_ptr<pager> helper(page_source& source);
  // Readies a helper for a run of changes: this pager's size and way of changing
  // leaves, the pages held here (changed decoded ones are encoded first), and views
  // of the file up to `shown` (viewable()), and with `view` the file's bytes for
  // write_lent. This pager then serves nothing but page_source until
  // the helper is taken back.
  void lend(pager& helper, uint64_t shown, char* view = nullptr);
  // A lent helper with a writable view of the file (lend's `view`, the file's bytes
  // from offset 0): writes the pages it changed since it was lent, or since the last
  // call, into it, but for pages past `shown`, which wait for take_back. Pages of
  // one helper only, so helpers call it side by side.
  void write_lent();
  // The bytes of the file now in its view (mapped here first), for lend(): 0 when
  // the file has no view.
  uint64_t viewable();
  // Takes over the pages a helper changed (they replace every copy kept here).
  void adopt(pager& helper);
  // The same for a helper readied by lend(), which then keeps nothing of the run
  // (its tables keep their room for the next). The pages it freed go on the free
  // list, unless `freed` is false (a change failed part way: its tree may still
  // hold them, and the file is laid out anew by the next user).
  void take_back(pager& helper, bool freed = true);
  // Encodes every changed decoded page into the held pages.
  void park_all();

  [[noreturn]] void damaged(const std::string& label, const std::string& what) const;
  void check_offset(const tree& t, uint32_t off, uint32_t len = page_size) const;
  // Exactly n bytes at off, or index_damaged.
  void read_bytes(const std::string& label, uint64_t off, void* buf, size_t n);
  // The decoded page at off, from memory when it is kept there.
  node_ptr get(const tree& t, uint32_t off);
  node read(const tree& t, uint32_t off) { return *get(t, off); }
  // Takes a page's new content. It is kept in memory and reaches the file on
  // write_held() (or earlier, when too many pages are held).
  void write(const tree& t, node n);
  void write(const tree& t, std::shared_ptr<node> n);
  // Writes the pages held back, in file order.
  void write_held();
  // Writes pages already encoded, at off and after it.
  void write_pages(uint32_t off, const std::string& bytes);
  // Sets the left (right = false) or right sibling link of the page at off.
  void patch_link(uint32_t off, bool right, uint32_t value);
  uint32_t alloc(const tree& t);
  // Puts the page at off on the free list (a helper leaves that to its owner, on
  // adopt or take_back).
  void release(uint32_t off);
  // Pages handed out by alloc() before the free list, lowest first (a recovery lays
  // trees out anew in the pages of the old ones); what is left is given back.
  void reuse(std::vector<uint32_t> pages);
  std::vector<uint32_t> take_reused();
  // Two fresh pages at the end of the file for a tag header.
  uint32_t alloc_header();
  // Done with the page at off for a while: kept encoded when changed, else forgotten.
  void retire(uint32_t off);
  // Forgets the pages kept since the file last changed elsewhere, also pages
  // not yet written (the caller rewrites or rereads the file).
  void forget();
  // Memory for decoded pages (roughly). Changed pages pushed out of it are kept
  // encoded, up to twice as much again, before they are written.
  void set_budget(size_t bytes) {
    budget_ = bytes;
    held_most_ = std::max<size_t>(16, 2 * bytes / page_size);
  }

 private:
  void keep(uint32_t off, node_ptr n, char pad, bool dirty);
  // Forgets the decoded page at off (a changed one must be written or encoded first).
  void drop(uint32_t off);
  // Forgets every copy of the page at off, also one held back unwritten.
  void discard(uint32_t off);
  // Encodes a changed decoded page into the held pages (the decoded one stays, clean).
  void park(uint32_t off);
  void park(uint32_t off, cached_page& e);
  // A decoded page nobody else holds goes to the spares.
  void recycle(node_ptr& n);
  // The page at off is decoded here and changed since it was written.
  bool changed_decoded(uint32_t off);
  // The current bytes of the page at off: held back, or from the file.
  void page_bytes(const tree& t, uint32_t off, unsigned char* buf);
  void trim();

  std::unique_ptr<file> file_;
  // Decoded pages, valid while nobody else writes the file (the owner calls
  // forget() when the change counter moved); our own writes update them.
  page_map cache_;
  size_t bytes_ = 0;  // memory held by cache_, roughly
  size_t budget_ = size_t{64} << 20;
  size_t held_most_ = 262144;
  size_t dirty_ = 0;                  // decoded pages changed and not written
  std::vector<uint32_t> dirty_list_;  // their offsets (some may be written or parked since)
  // Changed pages not written, encoded (they left the decoded pages to save memory).
  page_images parked_;
  // Decoded pages nobody holds any more, reused for the next ones decoded.
  std::vector<std::shared_ptr<node>> spare_;
  uint64_t tick_ = 0;  // moves on every page asked for (cached_page::used)
  // One bit a page (by offset / page_size) for each page in cache_, so that a page
  // not decoded here is told without a probe of the table (which misses the
  // processor's caches). The bit may stand for a page no longer there.
  std::vector<uint64_t> decoded_;
  bool maybe_decoded(uint32_t off) const {
    const size_t k = off / page_size;
    return k / 64 < decoded_.size() && ((decoded_[k / 64] >> (k % 64)) & 1) != 0;
  }
  void set_decoded(uint32_t off) {
    const size_t k = off / page_size;
    if (k / 64 >= decoded_.size()) decoded_.resize(k / 64 + 1 + k / 512);
    decoded_[k / 64] |= uint64_t{1} << (k % 64);
  }
  void clear_decoded(uint32_t off) {
    const size_t k = off / page_size;
    if (k / 64 < decoded_.size()) decoded_[k / 64] &= ~(uint64_t{1} << (k % 64));
  }
  std::vector<std::pair<uint64_t, size_t>> ages_;  // trim's (used, weight) of the pages
  std::shared_ptr<node> new_node();
  // A lent helper notes every page it keeps or holds (take_back goes by them).
  bool track_ = false;
  pager* lender_ = nullptr;  // a lent helper also reads the pages its lender holds
  char* lent_view_ = nullptr;
  uint64_t lent_shown_ = 0;
  size_t lent_from_ = 0;           // touched_ up to here are written (write_lent)
  std::vector<uint32_t> written_;  // pages write_lent wrote
  bool lent_page(uint32_t off, unsigned char* buf);
  std::vector<uint32_t> touched_;
  void touch(uint32_t off) {
    if (track_) touched_.push_back(off);
  }
  // File bytes read ahead: aligned chunks, the oldest replaced first; dropped
  // whenever this handle writes pages.
  struct chunk {
    uint64_t at = 0;
    std::string bytes;
  };
  std::string run_;  // pages going out together (kept for the next)
  struct run_piece {
    uint32_t at;
    size_t len;
    size_t from;  // in run_
  };
  std::vector<run_piece> pieces_;  // the runs in run_
  std::vector<copy_job> jobs_;     // those of them copied into the file's view
  page_source* source_ = nullptr;  // a helper's new pages come from there
  std::vector<uint32_t> released_;  // pages a helper gave back, freed by its owner
  void release_for(pager& helper);
  bool hold_all_ = false;          // a helper: nothing is written
  bool read_ahead_ = false;
  std::vector<chunk> chunks_;
  size_t next_chunk_ = 0;
  std::vector<uint32_t> reuse_;  // highest first
  void read_page(const tree& t, uint32_t off, unsigned char* buf);
};

// What a search looks for: the first entry >= (key, rec), the key possibly a
// prefix; with `after`, the first entry whose key prefix is > key.
struct target {
  std::string_view key;
  uint32_t rec = 0;
  bool after = false;
};

struct position {
  node_ptr page;
  size_t index = 0;  // == leaf().size() past the last entry
  const node& leaf() const { return *page; }
  bool valid() const { return page && index < page->size(); }
};

position find(pager& p, const tree& t, const target& want);
position first(pager& p, const tree& t);
position last(pager& p, const tree& t);
// Moves to the next or previous entry; false (and not valid) at the end.
bool step_next(pager& p, const tree& t, position& pos);
bool step_prev(pager& p, const tree& t, position& pos);
// Moves back one entry from any index, also from past the end.
bool seek_back(pager& p, const tree& t, position& pos);

// false when the entry exists (insert) or is missing (remove). leaf: where the
// insert went (the page the entry was looked for in).
bool insert(pager& p, tree& t, std::string_view key, uint32_t rec, uint32_t* leaf = nullptr);
bool remove(pager& p, tree& t, std::string_view key, uint32_t rec);
// Inserts entries of a sorted batch (key_batch::sort) from `from` on: those that
// reach the leaf the first one does, at most `most`, merged into it at once
// (entries there already are passed over), the leaf split into as many pages as
// they fill. Returns the entry the next run starts at; leaves: the pages the
// leaf became.
size_t insert_run(pager& p, tree& t, const key_batch& b, size_t from, size_t most,
                  std::vector<uint32_t>* leaves = nullptr);
// Removes entries of a sorted batch from `from` on: those that reach the leaf the
// first one does, taken out of it at once (entries not there are passed over), the
// leaf freed when it empties, as remove() does. Adds to *removed how many were
// there; returns the entry the next run starts at.
size_t remove_run(pager& p, tree& t, const key_batch& b, size_t from, size_t* removed);
// Takes the pages of a tree being laid out, each once, in rising offsets.
class page_sink {
 public:
  virtual ~page_sink() = default;
  virtual void put(uint32_t off, const unsigned char* page) = 0;
};
// The pages of a new tree at offsets from 0 in `image` (no file needed; any
// thread), from entries given one at a time in order; finish() returns the root's
// offset there. Only the page being filled and the last entry of each page are
// held besides the image, so the entries need not be in memory together.
class image_builder {
 public:
  // expected: about how many entries come (room is set aside for them). With a
  // sink, the pages go there as they are laid out and `image` stays empty.
  image_builder(const tree& t, std::string& image, size_t expected, page_sink* sink = nullptr);
  void add(std::string_view key, uint32_t rec);
  uint32_t finish();

 private:
  uint32_t alloc();
  void put(const node& nd);
  void close_leaf(bool more);

  const tree& t_;
  std::string& image_;
  page_sink* sink_;
  uint32_t next_ = 0;
  uint32_t prev_ = no_page;
  uint32_t cur_ = 0;
  node leaf_;
  int bytes_ = 0;
  uint32_t max_rec_ = 0;
  // The last entry of each page of the level below the one being laid out.
  std::string level_keys_;
  std::vector<uint32_t> level_recs_, level_pages_;
};
// The most bytes the image of a tree of that many entries takes.
size_t image_most(int key_len, size_t entries);
// The same over a sorted batch.
uint32_t build_image(const tree& t, const key_batch& keys, std::string& image);
// Writes an image into pages of the file (free ones first), sets t.root.
void place_image(pager& p, tree& t, std::string& image, uint32_t root);
// Moves the links and children of one page of an image `by` bytes on (the image
// placed at that offset of the file).
void shift_page(unsigned char* pg, int key_len, uint32_t by);
// Every page of the tree (for dropping it).
std::vector<uint32_t> pages_of(pager& p, const tree& t);
// Full check: links, separators, order; returns the number of entries.
size_t check_tree(pager& p, const tree& t);

}  // namespace vemo::table::cdx_detail
