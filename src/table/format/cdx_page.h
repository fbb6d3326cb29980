#pragma once
// Pages of a compound index: decoding and encoding of the 512-byte interior and
// leaf nodes (internal to the .cdx module).
//
// Interior: attr, count, left, right, then count * (key, recno BE, child BE).
// Leaf: a 24-byte header (free bytes, masks, bit counts, entry width), packed
// little-endian entries (recno, duplicate count, trailing count) from byte 24 up
// and the new key bytes from the page end down.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::table::cdx_detail {

constexpr uint32_t page_size = 512;
constexpr uint32_t header_size = 1024;
constexpr uint32_t no_page = 0xFFFFFFFF;
constexpr int leaf_space = 488;  // bytes after the leaf header
constexpr int max_key_len = 240;

inline int max_inner(int key_len) { return 500 / (key_len + 8); }

// A decoded page. Interior nodes carry a child per entry; every entry of an
// interior node holds the last key and record number of its child.
struct node {
  uint32_t offset = 0;
  bool leaf = true;
  bool root = false;
  uint32_t left = no_page;
  uint32_t right = no_page;
  int key_len = 0;
  std::string keys;  // size() * key_len bytes
  std::vector<uint32_t> recs;
  std::vector<uint32_t> kids;  // interior only
  // Leaf only: key bytes the entries need after compression, when known (-1: not);
  // never below the exact figure.
  int fresh_bytes = -1;

  size_t size() const { return recs.size(); }
  bool empty() const { return recs.empty(); }
  std::string_view key(size_t i) const {
    return std::string_view(keys).substr(i * static_cast<size_t>(key_len),
                                         static_cast<size_t>(key_len));
  }
  void insert(size_t i, std::string_view key, uint32_t rec, uint32_t kid = 0);
  void erase(size_t i);
  // As insert and erase, for a leaf, keeping fresh_bytes up to date.
  void leaf_insert(size_t i, std::string_view key, uint32_t rec, char pad);
  void leaf_erase(size_t i, char pad);
  void set(size_t i, std::string_view key, uint32_t rec);
  // Entries [from, to) as a new node of the same kind (offset and links unset).
  node slice(size_t from, size_t to) const;
};

// What is wrong with a page; the caller adds the file and tag to the message.
struct page_error {
  std::string what;
};

// Decodes page bytes at `offset`; pad fills trailing-compressed key bytes.
// Throws page_error when the page is not a consistent node (key order is checked
// only with check_order, since it depends on the right pad byte).
void decode(const unsigned char* page, uint32_t offset, int key_len, char pad, node& out,
            bool check_order = true);

// Encodes a node into page_size bytes. A leaf must fit (leaf_fits).
void encode(const node& n, char pad, unsigned char* page);

// An entry put into the bytes of a leaf without decoding it (put_in_leaf).
enum class leaf_put {
  inserted,
  present,  // the entry is there already: nothing changed
  refit     // left to the decoded page: it splits, its fields widen, or encode() lays it out otherwise
};
struct leaf_put_result {
  leaf_put what = leaf_put::refit;
  size_t index = 0;       // where the entry goes
  size_t count = 0;       // entries before the insert
  uint32_t last_rec = 0;  // the last entry before the insert (with last_key)
};

// Inserts (key, rec) into the leaf page bytes `page` in place, giving the bytes
// that encode() gives for the decoded leaf with the entry inserted; the page must
// be a leaf (attr bit 2). Checks the page as decode() does with check_order
// (page_error), and copies its last key before the insert to last_key (key_len
// bytes) when it has entries. Unchanged unless inserted.
leaf_put_result put_in_leaf(unsigned char* page, int key_len, char pad, std::string_view key,
                            uint32_t rec, char* last_key);

// Sets n.fresh_bytes of a leaf from its keys.
void count_fresh(node& n, char pad);

// Bytes a leaf holding entries [from, to) of n needs after its header.
int leaf_bytes(const node& n, size_t from, size_t to, char pad);
inline bool leaf_fits(const node& n, size_t from, size_t to, char pad) {
  return leaf_bytes(n, from, to, pad) <= leaf_space;
}

// Width in bytes of the entries of a leaf whose largest record number is max_rec.
int entry_bytes(int key_len, uint32_t max_rec);
// Trailing pad bytes of a key, and the leading bytes it may share with the key before it.
int trailing_count(std::string_view key, char pad);
int dup_count(std::string_view prev, std::string_view key, int trailing);

// Splits the entries of an overfull node into consecutive ranges that each fit
// (two halves of similar size when two pages suffice). Returns the range ends.
std::vector<size_t> split_points(const node& n, char pad);

// Key order: key bytes, then record number.
int compare(std::string_view a, uint32_t ra, std::string_view b, uint32_t rb);

}  // namespace vemo::table::cdx_detail
