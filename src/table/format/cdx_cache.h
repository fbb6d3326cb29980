#pragma once
// Pages of a compound index kept in memory by file offset (internal to the .cdx
// module): open-addressing tables, so that finding a page costs one probe in one array.
#include <cstdint>
#include <memory>
#include <vector>

#include "table/format/cdx_page.h"

namespace vemo::table::cdx_detail {

using node_ptr = std::shared_ptr<const node>;

struct cached_page {
  node_ptr n;
  char pad = ' ';
  bool dirty = false;  // changed here, not yet written
  bool leaf = true;    // n->leaf (a page changes kind only by being kept anew)
  size_t weight = 0;   // memory of n when it was kept (n may change in place later)
  uint64_t used = 0;   // the pager's tick when it was last asked for
};

// Values by page offset.
template <class V>
class offset_map {
 public:
  size_t size() const { return used_; }

  V* find(uint32_t off) {
    if (used_ == 0) return nullptr;
    for (size_t i = slot_of(off);; i = (i + 1) & mask_) {
      if (slots_[i].off == off) return &slots_[i].page;
      if (slots_[i].off == 0) return nullptr;
    }
  }

  // The value at off, added empty when missing (fresh tells which).
  V& get(uint32_t off, bool& fresh) {
    // At most half full: a page that is not there ends its probe after a slot or two.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    size_t i = slot_of(off);
    for (; slots_[i].off != 0; i = (i + 1) & mask_) {
      if (slots_[i].off == off) {
        fresh = false;
        return slots_[i].page;
      }
    }
    slots_[i].off = off;
    ++used_;
    fresh = true;
    return slots_[i].page;
  }

  void erase(uint32_t off) {
    if (used_ == 0) return;
    size_t i = slot_of(off);
    while (slots_[i].off != off) {
      if (slots_[i].off == 0) return;
      i = (i + 1) & mask_;
    }
    // Later entries of the run move back into the gap (no tombstones).
    for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
      if (slots_[j].off == 0) break;
      size_t home = slot_of(slots_[j].off);
      bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (between) continue;
      slots_[i] = std::move(slots_[j]);
      i = j;
    }
    slots_[i] = slot{};
    --used_;
  }

  // Calls f(off, value) for every entry.
  template <class F>
  void for_each(F&& f) const {
    for (const slot& s : slots_) {
      if (s.off != 0) f(s.off, s.page);
    }
  }

  // Calls f(off, page) for every page; f returns true to drop it. The table keeps
  // its room (the pages dropped are taken out one by one).
  template <class F>
  void drop_if(F&& f) {
    gone_.clear();
    for (slot& s : slots_) {
      if (s.off != 0 && f(s.off, s.page)) gone_.push_back(s.off);
    }
    for (uint32_t off : gone_) erase(off);
  }

  void clear() {
    slots_.clear();
    used_ = 0;
    mask_ = 0;
  }

 private:
  struct slot {
    uint32_t off = 0;  // 0: empty (no page lies at offset 0)
    V page;
  };

  size_t slot_of(uint32_t off) const {
    return static_cast<size_t>((uint64_t{off >> 9} * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }

  void grow() {
    std::vector<slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, slot{});
    mask_ = slots_.size() - 1;
    used_ = 0;
    for (slot& s : old) {
      if (s.off == 0) continue;
      bool fresh;
      get(s.off, fresh) = std::move(s.page);
    }
  }

  std::vector<slot> slots_;
  size_t used_ = 0;
  size_t mask_ = 0;
  std::vector<uint32_t> gone_;  // drop_if's pages to take out
};

using page_map = offset_map<cached_page>;

// Page images (page_size bytes each) by offset, in slots of blocks that never move.
class page_images {
 public:
  size_t size() const { return at_.size(); }
  bool empty() const { return at_.size() == 0; }

  unsigned char* find(uint32_t off) {
    const uint32_t* slot = at_.find(off);
    return slot ? bytes(*slot) : nullptr;
  }

  // The image at off, a new (unset) one when missing.
  unsigned char* put(uint32_t off) {
    bool fresh;
    uint32_t& slot = at_.get(off, fresh);
    if (fresh) {
      if (free_.empty()) {
        if (used_ == blocks_.size() * per_block)
          blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(per_block * page_size));
        slot = static_cast<uint32_t>(used_++);
      } else {
        slot = free_.back();
        free_.pop_back();
      }
    }
    return bytes(slot);
  }

  void erase(uint32_t off) {
    const uint32_t* slot = at_.find(off);
    if (!slot) return;
    free_.push_back(*slot);
    at_.erase(off);
    if (at_.size() == 0) {
      // Blocks beyond a few go; the table keeps its room for the next images.
      if (blocks_.size() > kept_blocks) blocks_.resize(kept_blocks);
      free_.clear();
      used_ = 0;
    }
  }

  template <class F>
  void for_each(F&& f) const {
    at_.for_each([&](uint32_t off, uint32_t) { f(off); });
  }

  // Takes over the images of other, its blocks moved, not copied (an image of
  // other replaces one of the same offset here); other is left empty.
  void absorb(page_images& other) {
    const uint32_t base = static_cast<uint32_t>(blocks_.size() * per_block);
    const size_t other_slots = other.blocks_.size() * per_block;
    for (size_t s = used_; s < base; ++s) free_.push_back(static_cast<uint32_t>(s));
    for (size_t s = other.used_; s < other_slots; ++s) free_.push_back(static_cast<uint32_t>(base + s));
    for (uint32_t s : other.free_) free_.push_back(base + s);
    other.at_.for_each([&](uint32_t off, uint32_t slot) {
      bool fresh;
      uint32_t& mine = at_.get(off, fresh);
      if (!fresh) free_.push_back(mine);
      mine = base + slot;
    });
    for (auto& b : other.blocks_) blocks_.push_back(std::move(b));
    used_ = blocks_.size() * per_block;
    other.clear();
  }

  // Forgets every image; the memory of up to `keep` blocks stays for the next ones.
  void clear(size_t keep = 0) {
    at_.clear();
    if (blocks_.size() > keep) blocks_.resize(keep);
    if (keep == 0) blocks_.shrink_to_fit();
    free_.clear();
    free_.shrink_to_fit();
    used_ = 0;
  }

 private:
  static constexpr size_t per_block = 256;
  static constexpr size_t kept_blocks = 64;
  unsigned char* bytes(uint32_t slot) {
    return blocks_[slot / per_block].get() + size_t{slot % per_block} * page_size;
  }

  offset_map<uint32_t> at_;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::vector<uint32_t> free_;
  size_t used_ = 0;
};

}  // namespace vemo::table::cdx_detail
