/*
 * Turns index pages between their byte image and the node form, where keys lie back to back at
 * full length, and works out how many bytes a leaf takes and where an overfull page is cut.
 * decode() and encode() are inverse in layout: leaf entries grow up from byte 24, key bytes grow
 * down from the page end, and each key drops what it shares with the key before it and its
 * trailing pad bytes. The node edits keep fresh_bytes, the sum of key bytes left after that, or
 * set it to -1 for unknown. put_in_leaf() adds one entry straight to a page image without building
 * a node. Damaged pages are reported by throwing page_error.
 */
#include "table/format/cdx_page.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace vemo::table::cdx_detail {

namespace {

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Interior pages store record numbers and child offsets high byte first, while headers and leaf
// fields are low byte first, so the two readers must not be swapped.
uint32_t get32be(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put32be(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

int bit_length(int v) {
  int b = 0;
  while (v > 0) {
    ++b;
    v >>= 1;
  }
  return b;
}

// Entry layout of a leaf: width in bytes, record-number bits, and the bits of
// the duplicate and trailing counts (both wide enough for the key length).
struct widths {
  int bytes;
  int rec_bits;
  int count_bits;
};

// Starts at 3 bytes and widens until max_rec fits in the bits the two counts leave over. With
// key_len 10 a count takes 4 bits, so 3 bytes leave 16 record bits; record 70000 needs 17, so the
// result is 4 bytes with 24 record bits. The test for fewer than 32 bits comes first because
// shifting a 32-bit value by 32 is undefined.
widths leaf_widths(int key_len, uint32_t max_rec) {
  int b = bit_length(key_len);
  int r = 3;
  while (8 * r - 2 * b < 32 && (max_rec >> (8 * r - 2 * b)) != 0) ++r;
  return {r, std::min(8 * r - 2 * b, 32), b};
}

// Words are read little-endian (x86, ARM): the first byte of a word is its lowest.
int trailing(std::string_view key, char pad) {
  size_t i = key.size();
  // A word holding the pad character in all 8 bytes, so that one comparison covers 8 key bytes.
  const uint64_t pads = 0x0101010101010101ull * static_cast<unsigned char>(pad);
  while (i >= 8) {
    uint64_t w;
    std::memcpy(&w, key.data() + i - 8, 8);
    if (w != pads) {
      // The last key byte is the highest of the word, so the leading zero bits of the xor, divided
      // by 8, count the pads at the end. For "AB" and six blanks the xor has 49 leading zero bits,
      // giving 6. The words already passed are added through key.size() - i.
      if constexpr (std::endian::native == std::endian::little)
        return static_cast<int>(key.size() - i) + std::countl_zero(w ^ pads) / 8;
      break;
    }
    i -= 8;
  }
  while (i > 0 && key[i - 1] == pad) --i;
  return static_cast<int>(key.size() - i);
}

int common_prefix(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i + 8 <= n) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      // The lowest set bit of the xor lies in the first byte that differs, so trailing zero bits
      // divided by 8 give its place in the word. On big-endian machines the byte loop below finds
      // it instead.
      if constexpr (std::endian::native == std::endian::little)
        return static_cast<int>(i) + std::countr_zero(x ^ y) / 8;
      break;
    }
    i += 8;
  }
  while (i < n && a[i] == b[i]) ++i;
  return static_cast<int>(i);
}

// Key bytes a leaf entry needs after the key before it (none: first of its page).
int fresh_of(const std::string_view* prev, std::string_view key, char pad) {
  int trl = trailing(key, pad);
  // The duplicate count is capped so that it never overlaps the trailing pads. For "A   " after an
  // equal key the common prefix is 4 and the trailing count 3, so the duplicate count becomes 1
  // and no fresh byte is needed.
  int dup = prev ? std::min(common_prefix(*prev, key), static_cast<int>(key.size()) - trl) : 0;
  return static_cast<int>(key.size()) - dup - trl;
}

// Duplicate and trailing counts of entry i, given the entry before it in the page.
void counts(const node& n, size_t i, bool first, char pad, int& dup, int& trl) {
  // The key before is read at k - kl, so `first` must be true for entry 0; it is also passed as
  // true for an entry that is to open a page of its own.
  const size_t kl = static_cast<size_t>(n.key_len);
  const char* k = n.keys.data() + i * kl;
  trl = trailing(std::string_view(k, kl), pad);
  dup = first ? 0
              : std::min(common_prefix(std::string_view(k - kl, kl), std::string_view(k, kl)),
                         n.key_len - trl);
}

}  // namespace

int entry_bytes(int key_len, uint32_t max_rec) { return leaf_widths(key_len, max_rec).bytes; }
int trailing_count(std::string_view key, char pad) { return trailing(key, pad); }
// Takes the trailing count from the caller, so a count stored in a page can be kept as it is and
// the duplicate count still fits beside it.
int dup_count(std::string_view prev, std::string_view key, int trailing) {
  return std::min(common_prefix(prev, key), static_cast<int>(key.size()) - trailing);
}

namespace {

[[noreturn]] void bad(const std::string& what) { throw page_error{what}; }

}  // namespace

// Works for both page kinds; kids stays parallel to keys and recs only on interior pages. The key
// must hold at least key_len bytes. The running size is dropped here, so leaf_bytes() has to count
// again.
void node::insert(size_t i, std::string_view key, uint32_t rec, uint32_t kid) {
  fresh_bytes = -1;
  keys.insert(i * static_cast<size_t>(key_len), key.data(), static_cast<size_t>(key_len));
  recs.insert(recs.begin() + static_cast<std::ptrdiff_t>(i), rec);
  if (!leaf) kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(i), kid);
}

// Keeps a known fresh_bytes up to date by looking only at the neighbours, since an entry's stored
// bytes depend on nothing but itself and the key before it.
void node::leaf_insert(size_t i, std::string_view key, uint32_t rec, char pad) {
  if (fresh_bytes >= 0) {
    std::string_view prev = i > 0 ? this->key(i - 1) : std::string_view();
    const std::string_view* before = i > 0 ? &prev : nullptr;
    int f = fresh_bytes + fresh_of(before, key, pad);
    if (i < size()) {
      std::string_view next = this->key(i);
      // The entry now at i will follow the new key instead of the old neighbour, so its old share
      // is replaced. This must be worked out before keys changes, as the views point into it.
      f += fresh_of(&key, next, pad) - fresh_of(before, next, pad);
    }
    fresh_bytes = f;
  }
  const size_t at = i * static_cast<size_t>(key_len);
  // std::less orders pointers even when they belong to different buffers, where a plain < gives no
  // dependable answer. A key viewed inside this node is copied first, because the insert moves the
  // bytes it refers to.
  std::less<const char*> below;
  if (!below(key.data(), keys.data()) && below(key.data(), keys.data() + keys.size())) {
    std::string k(key);  // the key lies in this node
    keys.insert(at, k);
  } else {
    keys.insert(at, key.data(), key.size());
  }
  recs.insert(recs.begin() + static_cast<std::ptrdiff_t>(i), rec);
}

// The reverse of leaf_insert(). With "AAA", "ABB", "ABC" the fresh bytes are 3 + 2 + 1 = 6;
// erasing "ABB" takes off its 2, and "ABC" now needs 2 after "AAA" instead of 1, so 5 remain.
void node::leaf_erase(size_t i, char pad) {
  if (fresh_bytes >= 0) {
    std::string_view prev = i > 0 ? key(i - 1) : std::string_view();
    const std::string_view* before = i > 0 ? &prev : nullptr;
    std::string_view k = key(i);
    int f = fresh_bytes - fresh_of(before, k, pad);
    if (i + 1 < size()) {
      std::string_view next = key(i + 1);
      f += fresh_of(before, next, pad) - fresh_of(&k, next, pad);
    }
    fresh_bytes = f;
  }
  keys.erase(i * static_cast<size_t>(key_len), static_cast<size_t>(key_len));
  recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
}

void node::erase(size_t i) {
  fresh_bytes = -1;
  keys.erase(i * static_cast<size_t>(key_len), static_cast<size_t>(key_len));
  recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
  if (!leaf) kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(i));
}

// The key must be exactly key_len bytes: keys has no separators, so another length would shift
// every later entry. The child of an interior entry stays as it was.
void node::set(size_t i, std::string_view key, uint32_t rec) {
  fresh_bytes = -1;
  keys.replace(i * static_cast<size_t>(key_len), static_cast<size_t>(key_len), key);
  recs[i] = rec;
}

// Copies the entries [from, to) with the page kind and key length only. Offset, neighbour links,
// root flag and fresh_bytes are not carried over, since the piece is a page of its own.
node node::slice(size_t from, size_t to) const {
  node out;
  out.leaf = leaf;
  out.key_len = key_len;
  size_t kl = static_cast<size_t>(key_len);
  out.keys = keys.substr(from * kl, (to - from) * kl);
  out.recs.assign(recs.begin() + static_cast<std::ptrdiff_t>(from),
                  recs.begin() + static_cast<std::ptrdiff_t>(to));
  if (!leaf)
    out.kids.assign(kids.begin() + static_cast<std::ptrdiff_t>(from),
                    kids.begin() + static_cast<std::ptrdiff_t>(to));
  return out;
}

// Keys compare as unsigned bytes, and equal keys are ordered by record number, so entries with the
// same key still have one fixed order.
int compare(std::string_view a, uint32_t ra, std::string_view b, uint32_t rb) {
  int c = a.compare(b);
  if (c != 0) return c < 0 ? -1 : 1;
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// Fills `out` anew but keeps the room of its strings and vectors. On page_error `out` is left half
// filled and must not be used. The page bytes themselves are checked before any count or offset in
// them is relied on.
void decode(const unsigned char* p, uint32_t offset, int key_len, char pad, node& out,
            bool check_order) {
  uint16_t attr = get16(p);
  if (attr > 3)
    bad(attr == 0xFF ? "a free page is part of the tree" : "page has an unknown node type");
  size_t count = get16(p + 2);
  out.offset = offset;
  // Bit 1 marks a leaf and bit 0 the root, so 3 is a page that is both.
  out.leaf = (attr & 2) != 0;
  out.root = (attr & 1) != 0;
  out.left = get32(p + 4);
  out.right = get32(p + 8);
  out.key_len = key_len;
  out.fresh_bytes = -1;
  out.keys.clear();
  out.recs.clear();
  out.kids.clear();
  size_t kl = static_cast<size_t>(key_len);
  // Room for a few inserts before a leaf splits (interior pages change seldom).
  const size_t room = out.leaf ? 4 : 0;
  out.keys.reserve((count + room) * kl);
  out.recs.reserve(count + room);
  if (!out.leaf) {
    if (count == 0) bad("interior page holds no keys");
    if (count > static_cast<size_t>(max_inner(key_len))) bad("key count does not fit the page");
    out.kids.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* e = p + 12 + i * (kl + 8);
      out.keys.append(reinterpret_cast<const char*>(e), kl);
      out.recs.push_back(get32be(e + kl));
      out.kids.push_back(get32be(e + kl + 4));
    }
  } else {
    uint32_t free_bytes = get16(p + 12);
    uint32_t rec_mask = get32(p + 14);
    uint32_t dup_mask = p[18];
    uint32_t trl_mask = p[19];
    int dup_bits = p[21];
    int trl_bits = p[22];
    int width = p[23];
    if (width < 1 || width > 8 || p[20] + dup_bits + trl_bits > 8 * width || p[20] > 32)
      bad("leaf page has invalid entry widths");
    if (count * static_cast<size_t>(width) > static_cast<size_t>(leaf_space))
      bad("key count does not fit the page");
    // Entries end here, and pos walks down from the page end towards it as keys are taken.
    size_t entries_end = 24 + count * static_cast<size_t>(width);
    size_t pos = page_size;
    // The counts sit in the top bits of the entry: the record number lowest, the duplicate count
    // from `shift` up, the trailing count above it.
    int shift = 8 * width - dup_bits - trl_bits;
    out.keys.resize(count * kl);
    int fresh_total = 0;
    char* keys = out.keys.data();
    // A full 8-byte entry gets its own case because shifting by 64 bits is undefined.
    const uint64_t entry_mask = width == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * width)) - 1;
    for (size_t i = 0; i < count; ++i) {
      const size_t at = 24 + i * static_cast<size_t>(width);
      const unsigned char* e = p + at;
      uint64_t v = 0;
      // Loads 8 bytes at once and masks off what belongs to the next entry; near the page end that
      // load would run past the page, so the entry is put together byte by byte.
      if (std::endian::native == std::endian::little && at + 8 <= page_size) {
        std::memcpy(&v, e, 8);
        v &= entry_mask;
      } else {
        for (int b = width - 1; b >= 0; --b) v = (v << 8) | e[b];
      }
      uint32_t rec = static_cast<uint32_t>(v) & rec_mask;
      uint64_t t = v >> shift;
      size_t dup = static_cast<size_t>(t & dup_mask);
      size_t trl = static_cast<size_t>((t >> dup_bits) & trl_mask);
      if (dup + trl > kl) bad("leaf entry has counts beyond the key length");
      // The first key has no predecessor in the buffer, so a duplicate count here would copy from
      // before its start.
      if (i == 0 && dup != 0) bad("first key of a leaf repeats bytes of none");
      size_t fresh = kl - dup - trl;
      // Tested before the subtraction, because pos is unsigned and would wrap round instead of
      // going negative.
      if (pos < entries_end + fresh) bad("leaf keys overlap its entries");
      pos -= fresh;
      char* key = keys + i * kl;
      if (dup > 0) std::memcpy(key, key - kl, dup);
      std::memcpy(key + dup, p + pos, fresh);
      std::memset(key + dup + fresh, pad, trl);
      if (check_order && i > 0) {
        // The first dup bytes are the previous key's: the order shows after them.
        // Mostly the first of them differs already.
        int c = 0;
        if (dup < kl) {
          const auto a = static_cast<unsigned char>((key - kl)[dup]);
          const auto b = static_cast<unsigned char>(key[dup]);
          c = a != b ? (a < b ? -1 : 1) : std::memcmp(key - kl + dup, key + dup, kl - dup);
        }
        // Equal keys must have rising record numbers, so an exact repeat of an entry is refused
        // too. recs still ends with the entry before, as this one is added below.
        if (c > 0 || (c == 0 && out.recs.back() >= rec)) bad("keys of a page are out of order");
      }
      out.recs.push_back(rec);
      fresh_total += static_cast<int>(fresh);
    }
    if (pos - entries_end != free_bytes) bad("leaf free-space count is wrong");
    // Counts stored by another writer may compress less than ours: an upper bound then.
    out.fresh_bytes = fresh_total;
    return;
  }
  for (size_t i = 1; check_order && i < count; ++i) {
    if (compare(out.key(i - 1), out.recs[i - 1], out.key(i), out.recs[i]) >= 0)
      bad("keys of a page are out of order");
  }
}

// Walks the whole page, checking it as it goes, and changes it only by the final copy, so a throw
// or an early return leaves p untouched. An early return without `present` or `inserted` means the
// entry could not be put in this way and the caller has to use another. last_key is set only when
// the walk reaches the end of a page that holds entries; it needs key_len bytes of room.
leaf_put_result put_in_leaf(unsigned char* p, int key_len, char pad, std::string_view key,
                            uint32_t rec, char* last_key) {
  const uint16_t attr = get16(p);
  if (attr > 3)
    bad(attr == 0xFF ? "a free page is part of the tree" : "page has an unknown node type");
  leaf_put_result out;
  const size_t count = get16(p + 2);
  out.count = count;
  out.index = count;
  const uint32_t free_bytes = get16(p + 12);
  const uint32_t rec_mask = get32(p + 14);
  const uint32_t dup_mask = p[18];
  const uint32_t trl_mask = p[19];
  const int dup_bits = p[21];
  const int trl_bits = p[22];
  const int width = p[23];
  if (width < 1 || width > 8 || p[20] + dup_bits + trl_bits > 8 * width || p[20] > 32)
    bad("leaf page has invalid entry widths");
  if (count * static_cast<size_t>(width) > static_cast<size_t>(leaf_space))
    bad("key count does not fit the page");
  const size_t kl = static_cast<size_t>(key_len);
  const size_t entries_end = 24 + count * static_cast<size_t>(width);
  const int shift = 8 * width - dup_bits - trl_bits;
  const uint64_t entry_mask = width == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * width)) - 1;
  auto entry_at = [&](size_t i) {
    const size_t at = 24 + i * static_cast<size_t>(width);
    uint64_t v = 0;
    if (std::endian::native == std::endian::little && at + 8 <= page_size) {
      std::memcpy(&v, p + at, 8);
      v &= entry_mask;
    } else {
      for (int b = width - 1; b >= 0; --b) v = (v << 8) | p[at + size_t(b)];
    }
    return v;
  };
  if (key.size() != kl) return out;
  // The keys are rebuilt one after the other in one buffer: entry i takes the
  // bytes of entry i - 1 from its duplicate count on.
  char cur[max_key_len];
  const auto* want = reinterpret_cast<const unsigned char*>(key.data());
  const int trl_new = trailing(key, pad);
  int dup_new = 0;         // of the new entry after the one before it
  int dup_next = 0;        // of the entry at index after the new one
  size_t top = page_size;  // key bytes of the entries before index start here
  size_t next_pos = 0;     // and those of the entry at index here
  int next_dup = 0;        // its duplicate count before the insert
  bool placed = false;
  size_t shared = 0;  // leading bytes the key in cur has in common with the new key
  uint32_t max_rec = rec;
  size_t pos = page_size;
  const auto padc = static_cast<unsigned char>(pad);
  for (size_t i = 0; i < count; ++i) {
    const uint64_t v = entry_at(i);
    // Record bits come from the page's own masks here; whether they match what encode() would
    // choose is tested after the walk.
    const uint32_t r = static_cast<uint32_t>(v) & rec_mask;
    const uint64_t t = v >> shift;
    const size_t dup = static_cast<size_t>(t & dup_mask);
    const size_t trl = static_cast<size_t>((t >> dup_bits) & trl_mask);
    if (dup + trl > kl) bad("leaf entry has counts beyond the key length");
    if (i == 0 && dup != 0) bad("first key of a leaf repeats bytes of none");
    const size_t fresh = kl - dup - trl;
    if (pos < entries_end + fresh) bad("leaf keys overlap its entries");
    pos -= fresh;
    const unsigned char* f = p + pos;
    // Byte j >= dup of this entry's key.
    auto at = [&](size_t j) { return j < dup + fresh ? f[j - dup] : padc; };
    if (i > 0) {
      // As in decode(): the order shows after the bytes shared with the key before.
      int c = 0;
      for (size_t j = dup; j < kl; ++j) {
        const auto a = static_cast<unsigned char>(cur[j]);
        const unsigned char b = at(j);
        if (a != b) {
          c = a < b ? -1 : 1;
          break;
        }
      }
      if (c > 0 || (c == 0 && out.last_rec >= r)) bad("keys of a page are out of order");
    }
    int c = 1;  // this entry against the new one
    size_t now_shared = shared;
    if (!placed) {
      // The entry before is smaller than the new key and first differs at byte `shared`; repeating
      // more than that, this entry has the same smaller byte there. With new key "ACA" after
      // "ABA", shared is 1, and "ABC" with a duplicate count of 2 is smaller without a look at its
      // bytes.
      if (i > 0 && dup > shared) {
        // It differs from the new key where the entry before did, the same way (below).
        c = -1;
      } else {
        // The first dup bytes are those of the entry before, shared with the new key.
        size_t j = dup;
        while (j < kl && at(j) == want[j]) ++j;
        now_shared = j;
        c = j < kl ? (at(j) < want[j] ? -1 : 1) : (r < rec ? -1 : r > rec ? 1 : 0);
      }
      if (c == 0) {
        out.what = leaf_put::present;
        out.index = i;
        return out;
      }
      // The first larger entry marks the place. Its key bytes lie in [next_pos, top), those of the
      // entries before it from top up. cur still holds the entry before, which is what dup_new is
      // counted against.
      if (c > 0) {
        placed = true;
        out.index = i;
        top = pos + fresh;
        next_pos = pos;
        next_dup = static_cast<int>(dup);
        dup_new = i == 0 ? 0 : dup_count(std::string_view(cur, kl), key, trl_new);
      }
    }
    std::memcpy(cur + dup, f, fresh);
    std::memset(cur + dup + fresh, pad, trl);
    // cur now holds the entry at index, so its duplicate count can be worked out against the new
    // key.
    if (placed && out.index == i) dup_next = dup_count(key, std::string_view(cur, kl), static_cast<int>(trl));
    shared = now_shared;
    max_rec = std::max(max_rec, r);
    out.last_rec = r;
  }
  if (pos - entries_end != free_bytes) bad("leaf free-space count is wrong");
  if (count > 0) std::memcpy(last_key, cur, kl);
  // The new key goes behind all others: index stays at count, and its bytes go below every key in
  // the page.
  if (!placed) {
    top = pos;
    dup_new = count == 0 ? 0 : dup_count(std::string_view(cur, kl), key, trl_new);
  }
  // The layout must stay the one encode() gives (entry widths by the largest record).
  const widths w = leaf_widths(key_len, max_rec);
  const uint32_t cmask = (1u << w.count_bits) - 1;
  if (w.bytes != width || w.rec_bits != p[20] || w.count_bits != dup_bits ||
      w.count_bits != trl_bits || cmask != dup_mask || cmask != trl_mask ||
      rec_mask != (w.rec_bits >= 32 ? 0xFFFFFFFFu : (1u << w.rec_bits) - 1))
    return out;
  const size_t fresh_new = kl - static_cast<size_t>(dup_new + trl_new);
  // Never negative: the new key sorts between its neighbours, so it shares at least as many
  // leading bytes with the next key as the key before did. Inserting "ABA" between "AAA" and "ABB"
  // adds 2 fresh bytes and raises the count of "ABB" from 1 to 2, so the key bytes grow from 5 to
  // 6.
  const size_t shrink = placed ? static_cast<size_t>(dup_next - next_dup) : 0;
  const size_t keys_bytes = page_size - pos + fresh_new - shrink;
  const size_t entries_bytes = (count + 1) * static_cast<size_t>(width);
  if (keys_bytes + entries_bytes > static_cast<size_t>(leaf_space)) return out;

  // Built in a second buffer because entries move up and key bytes move down within the same page.
  // The header is copied whole, which keeps the links, masks and widths; just the key count and
  // free bytes change.
  unsigned char n[page_size];
  std::memcpy(n, p, 24);
  put16(n + 2, static_cast<uint32_t>(count + 1));
  put16(n + 12, static_cast<uint32_t>(leaf_space - keys_bytes - entries_bytes));
  // Entries: those before index, the new one, the rest (the first of them with its new count).
  const size_t wd = static_cast<size_t>(width);
  const size_t at = out.index;
  std::memcpy(n + 24, p + 24, at * wd);
  auto put_entry = [&](size_t i, uint64_t v) {
    for (size_t b = 0; b < wd; ++b) n[24 + i * wd + b] = static_cast<unsigned char>(v >> (8 * b));
  };
  put_entry(at, rec | (static_cast<uint64_t>(dup_new) << shift) |
                    (static_cast<uint64_t>(trl_new) << (shift + dup_bits)));
  if (placed) {
    // Only the duplicate count of the following entry changes. Entries after it still follow the
    // same key, so they are copied as they are.
    uint64_t v = entry_at(at);
    v = (v & ~(static_cast<uint64_t>(dup_mask) << shift)) | (static_cast<uint64_t>(dup_next) << shift);
    put_entry(at + 1, v);
    std::memcpy(n + 24 + (at + 2) * wd, p + 24 + (at + 1) * wd, (count - at - 1) * wd);
  }
  // Key bytes, from the page end down: those before index, the new key's, then the
  // rest moved down (the entry after the new one loses its first `shrink` bytes).
  const size_t low = page_size - keys_bytes;
  const size_t gap_end = low;
  // The free gap is zeroed, as encode() leaves it.
  std::memset(n + 24 + entries_bytes, 0, gap_end - 24 - entries_bytes);
  std::memcpy(n + top, p + top, page_size - top);
  std::memcpy(n + top - fresh_new, key.data() + dup_new, fresh_new);
  if (placed) {
    // Key bytes of the entries beyond the next one go to the new low end; the next entry's follow
    // above them without the bytes it now repeats, ending where the new key's begin.
    std::memcpy(n + low, p + pos, next_pos - pos);
    std::memcpy(n + low + (next_pos - pos), p + next_pos + shrink, top - next_pos - shrink);
  }
  std::memcpy(p, n, page_size);
  out.what = leaf_put::inserted;
  return out;
}

// Gives the exact sum by our own counts, where decode() may have left an upper bound.
void count_fresh(node& n, char pad) {
  int total = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    int dup, trl;
    counts(n, i, i == 0, pad, dup, trl);
    total += n.key_len - dup - trl;
  }
  n.fresh_bytes = total;
}

// Size of the entries [from, to) as a leaf of their own: the first one can repeat nothing, and the
// entry width follows the largest record number among them. A known fresh_bytes serves only for
// the whole node, because a part begins with a different first key.
int leaf_bytes(const node& n, size_t from, size_t to, char pad) {
  uint32_t max_rec = 0;
  if (from == 0 && to == n.size() && n.fresh_bytes >= 0) {
    for (uint32_t r : n.recs) max_rec = std::max(max_rec, r);
    return n.fresh_bytes + static_cast<int>(to) * leaf_widths(n.key_len, max_rec).bytes;
  }
  int bytes = 0;
  for (size_t i = from; i < to; ++i) {
    max_rec = std::max(max_rec, n.recs[i]);
    int dup, trl;
    counts(n, i, i == from, pad, dup, trl);
    bytes += n.key_len - dup - trl;
  }
  return bytes + static_cast<int>(to - from) * leaf_widths(n.key_len, max_rec).bytes;
}

// The caller must have made sure that the node fits; nothing is checked here. Clearing the page
// first makes the gap between entries and keys zero, and the end of an interior page too.
void encode(const node& n, char pad, unsigned char* p) {
  std::memset(p, 0, page_size);
  put16(p, (n.leaf ? 2u : 0u) | (n.root ? 1u : 0u));
  put16(p + 2, static_cast<uint32_t>(n.size()));
  put32(p + 4, n.left);
  put32(p + 8, n.right);
  size_t kl = static_cast<size_t>(n.key_len);
  if (!n.leaf) {
    for (size_t i = 0; i < n.size(); ++i) {
      unsigned char* e = p + 12 + i * (kl + 8);
      std::memcpy(e, n.keys.data() + i * kl, kl);
      put32be(e + kl, n.recs[i]);
      put32be(e + kl + 4, n.kids[i]);
    }
    return;
  }
  uint32_t max_rec = 0;
  for (uint32_t r : n.recs) max_rec = std::max(max_rec, r);
  widths w = leaf_widths(n.key_len, max_rec);
  uint32_t cmask = (1u << w.count_bits) - 1;
  // All 32 bits set are written as a constant, since 1u << 32 is undefined.
  put32(p + 14, w.rec_bits >= 32 ? 0xFFFFFFFFu : (1u << w.rec_bits) - 1);
  p[18] = static_cast<unsigned char>(cmask);
  p[19] = static_cast<unsigned char>(cmask);
  p[20] = static_cast<unsigned char>(w.rec_bits);
  p[21] = static_cast<unsigned char>(w.count_bits);
  p[22] = static_cast<unsigned char>(w.count_bits);
  p[23] = static_cast<unsigned char>(w.bytes);
  int shift = 8 * w.bytes - 2 * w.count_bits;
  size_t pos = page_size;
  // Entries go to a buffer first, each as one 8-byte word (the bytes past its
  // width are overwritten by the next entry or left out).
  unsigned char entries[leaf_space + 8];
  const size_t width = static_cast<size_t>(w.bytes);
  const char* keys = n.keys.data();
  for (size_t i = 0; i < n.size(); ++i) {
    const char* k = keys + i * kl;
    const int trl = trailing(std::string_view(k, kl), pad);
    const int dup = i == 0 ? 0
                           : std::min(common_prefix(std::string_view(k - kl, kl),
                                                    std::string_view(k, kl)),
                                      n.key_len - trl);
    uint64_t v = n.recs[i] | (static_cast<uint64_t>(dup) << shift) |
                 (static_cast<uint64_t>(trl) << (shift + w.count_bits));
    unsigned char* e = entries + i * width;
    if constexpr (std::endian::native == std::endian::little) {
      // Writes 8 bytes whatever the width, in rising order so the next entry covers the excess;
      // the 8 spare bytes of the buffer take that of the last one.
      std::memcpy(e, &v, 8);
    } else {
      for (size_t b = 0; b < width; ++b) e[b] = static_cast<unsigned char>(v >> (8 * b));
    }
    size_t fresh = kl - static_cast<size_t>(dup + trl);
    pos -= fresh;
    std::memcpy(p + pos, k + dup, fresh);
  }
  std::memcpy(p + 24, entries, n.size() * width);
  // The gap left between the last entry and the lowest key byte, which decode() compares with its
  // own sum.
  put16(p + 12, static_cast<uint32_t>(pos - 24 - n.size() * width));
}

// Returns the end index of each piece, the last being n.size(), or nothing for an empty node.
// Interior entries have a fixed size, so they are shared out evenly: 10 entries at 4 to a page
// make 3 pieces ending at 3, 6 and 10.
std::vector<size_t> split_points(const node& n, char pad) {
  size_t count = n.size();
  std::vector<size_t> ends;
  if (!n.leaf) {
    size_t cap = static_cast<size_t>(max_inner(n.key_len));
    size_t pieces = (count + cap - 1) / cap;
    for (size_t k = 1; k <= pieces; ++k) ends.push_back(count * k / pieces);
    return ends;
  }
  // Key bytes of each entry after the one before it, and as the first of a page.
  std::vector<int> fresh(count), alone(count);
  for (size_t i = 0; i < count; ++i) {
    int dup, trl;
    counts(n, i, i == 0, pad, dup, trl);
    fresh[i] = n.key_len - dup - trl;
    alone[i] = n.key_len - trl;
  }
  // Greedy fill first; it also tells whether two pages suffice.
  for (size_t from = 0; from < count;) {
    size_t to = from;
    int bytes = 0;
    uint32_t max_rec = 0;
    while (to < count) {
      // A large record number can widen every entry of the piece, so the size is worked out anew
      // for each candidate. The first entry is taken without a test, which makes each round move
      // on.
      int b2 = bytes + (to == from ? alone[to] : fresh[to]);
      uint32_t m2 = std::max(max_rec, n.recs[to]);
      if (to > from &&
          static_cast<int>(to - from + 1) * leaf_widths(n.key_len, m2).bytes + b2 > leaf_space)
        break;
      bytes = b2;
      max_rec = m2;
      ++to;
    }
    ends.push_back(to);
    from = to;
  }
  // With three or more pieces the greedy cut stands; a single piece needs no balancing.
  if (ends.size() != 2) return ends;
  // Balance the two halves: sizes of [0, s) and [s, count) for every s.
  std::vector<int> left(count + 1, 0), right(count + 1, 0);
  uint32_t m = 0;
  int bytes = 0;
  for (size_t s = 1; s <= count; ++s) {
    bytes += s == 1 ? alone[0] : fresh[s - 1];
    m = std::max(m, n.recs[s - 1]);
    left[s] = bytes + static_cast<int>(s) * leaf_widths(n.key_len, m).bytes;
  }
  m = 0;
  bytes = 0;
  // Runs backwards so that `bytes` holds the fresh bytes of the entries after s, while s itself
  // counts at its size without a predecessor.
  for (size_t s = count; s-- > 0;) {
    // [s, count): entry s starts the page, the others follow their neighbour.
    m = std::max(m, n.recs[s]);
    int tail = bytes;  // fresh bytes of s+1 .. count-1
    right[s] = alone[s] + tail + static_cast<int>(count - s) * leaf_widths(n.key_len, m).bytes;
    bytes += fresh[s];
  }
  size_t best = 0;
  int best_size = leaf_space + 1;
  // Picks the cut whose larger half is smallest, leaving both pages room for later inserts; on a
  // tie the earlier cut wins. best stays 0 when no cut fits both halves, and the greedy ends are
  // returned.
  for (size_t s = 1; s < count; ++s) {
    if (left[s] <= leaf_space && right[s] <= leaf_space &&
        std::max(left[s], right[s]) < best_size) {
      best = s;
      best_size = std::max(left[s], right[s]);
    }
  }
  if (best != 0) return {best, count};
  return ends;
}

}  // namespace vemo::table::cdx_detail
