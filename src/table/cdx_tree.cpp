/*
 * Searches, changes, bulk-builds and checks the page trees of an index file, with a pager that
 * caches interior pages and writes straight through to the file. insert and remove run through
 * apply and change, which descend from the root; on the way back finish writes each changed node
 * and returns the entries its parent must now hold. Searches return a position with a copy of a
 * leaf, and stepping follows the sibling links from there. Entries are ordered by key and then
 * record number, and an interior entry is an upper bound for its child. Changes can move t.root,
 * so the tree object must be carried from call to call, and a position taken earlier does not see
 * them.
 */
#include "table/cdx_tree.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace vemo::table::cdx_detail {

namespace {

// Bounds the descent, so that damaged pages pointing back up the tree end in an error and not in
// endless recursion.
constexpr int max_depth = 32;

uint32_t round_up(uint64_t v) { return static_cast<uint32_t>((v + page_size - 1) / page_size * page_size); }

uint32_t get_le32(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

std::string page_name(uint32_t off) { return "page " + std::to_string(off); }

// Tells whether entry (k, r) lies at or behind the target. A target key shorter than k acts as a
// prefix: for "AB" the entry "ABC" reaches it, unless after is set, which skips every key starting
// with "AB". With a full-length key the record number decides.
bool reaches(std::string_view k, uint32_t r, const target& t) {
  size_t tl = std::min(t.key.size(), k.size());
  int c = std::memcmp(k.data(), t.key.data(), tl);
  if (c != 0) return c > 0;
  if (t.after) return false;
  if (t.key.size() < k.size()) return true;
  return r >= t.rec;
}

// Binary search for the first entry that reaches the target. It relies on the order of the node,
// where once one entry reaches it all later ones do. Returns n.size() when none does.
size_t first_reaching(const node& n, const target& t) {
  size_t lo = 0, hi = n.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (reaches(n.key(mid), n.recs[mid], t)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

node read_root(pager& p, const tree& t) {
  node n = p.read(t, t.root);
  // Set regardless of what the page says, so that writing the node back marks it as the root.
  n.root = true;
  return n;
}

// A child of an interior node, checked against its entry in the parent.
node read_child(pager& p, const tree& t, const node& parent, size_t i, int depth) {
  if (depth > max_depth) p.damaged(t.label, "more than 32 levels, the pages form a cycle");
  node c = p.read(t, parent.kids[i]);
  if (c.root) p.damaged(t.label, page_name(c.offset) + " is marked as a root inside the tree");
  if (c.empty()) p.damaged(t.label, "empty " + page_name(c.offset) + " inside the tree");
  // The child's last entry may be lower than its entry in the parent but not higher, or a search
  // would stop at the wrong child. Trees with check_order off skip this.
  if (t.check_order && compare(c.key(c.size() - 1), c.recs.back(), parent.key(i), parent.recs[i]) > 0)
    p.damaged(t.label, "keys of " + page_name(c.offset) + " exceed their entry in " + page_name(parent.offset));
  return c;
}

// The neighbour of a leaf, checked for links and order.
node read_sibling(pager& p, const tree& t, const node& from, bool right) {
  node s = p.read(t, right ? from.right : from.left);
  // The neighbour must be a filled, non-root leaf that links back to the leaf we came from.
  if (!s.leaf || s.root || s.empty() || (right ? s.left : s.right) != from.offset)
    p.damaged(t.label, "sibling links of " + page_name(from.offset) + " are broken");
  int c = right ? compare(from.key(from.size() - 1), from.recs.back(), s.key(0), s.recs[0])
                : compare(s.key(s.size() - 1), s.recs.back(), from.key(0), from.recs[0]);
  // Equality is an error as well: equal keys differ in record number, so neighbouring entries are
  // strictly ascending.
  if (c >= 0 && t.check_order) p.damaged(t.label, "keys of " + page_name(s.offset) + " are out of order");
  return s;
}

struct child_ref {
  std::string key;
  uint32_t rec = 0;
  uint32_t page = 0;
};
using pieces = std::optional<std::vector<child_ref>>;

// The last entry of a node is its highest and stands for it in the parent. The node must not be
// empty.
child_ref ref_of(const node& n) { return {std::string(n.key(n.size() - 1)), n.recs.back(), n.offset}; }

void unlink(pager& p, const node& n) {
  // Joins the two neighbours to each other, so that stepping through the leaves no longer meets n.
  if (n.left != no_page) p.patch_link(n.left, true, n.right);
  if (n.right != no_page) p.patch_link(n.right, false, n.left);
}

// Writes n back after a change: releases it when empty, splits it when overfull.
// Returns the entries that replace n in its parent, or nullopt when its entry stays.
pieces finish(pager& p, tree& t, node& n, const child_ref& before, bool is_root) {
  t.changed = true;
  if (n.empty()) {
    // The empty list tells the parent to erase its entry, which may in turn empty the parent and
    // pass the removal further up.
    if (!is_root) {
      unlink(p, n);
      p.release(n.offset);
      return std::vector<child_ref>{};
    }
    // The root cannot vanish, so it stays on its page as an empty leaf and t.root remains valid.
    n.leaf = true;
    n.kids.clear();
    n.left = n.right = no_page;
    p.write(t, n);
    return std::nullopt;
  }
  // What a leaf holds depends on how well its keys compress, so the fit is computed from its
  // content; an interior node has a fixed maximum for its key length.
  bool over = n.leaf ? !leaf_fits(n, 0, n.size(), t.pad) : n.size() > static_cast<size_t>(max_inner(n.key_len));
  if (!over) {
    p.write(t, n);
    child_ref now = ref_of(n);
    // The parent must be rewritten only if the highest entry changed. Inserting 5 into a leaf
    // ending in 9 changes nothing above it, inserting 12 does.
    if (is_root || (now.key == before.key && now.rec == before.rec)) return std::nullopt;
    return std::vector<child_ref>{now};
  }
  std::vector<size_t> ends = split_points(n, t.pad);
  std::vector<node> parts;
  size_t from = 0;
  for (size_t e : ends) {
    parts.push_back(n.slice(from, e));
    from = e;
  }
  // The first part keeps the page of n, so the left neighbour's link stays right and only the
  // right neighbour has to be patched below.
  parts[0].offset = n.offset;
  for (size_t k = 1; k < parts.size(); ++k) parts[k].offset = p.alloc(t);
  parts.front().left = n.left;
  parts.back().right = n.right;
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    parts[k].right = parts[k + 1].offset;
    parts[k + 1].left = parts[k].offset;
  }
  // Written from last to first, so the old page, which links to the new ones, is written after
  // them.
  for (size_t k = parts.size(); k > 0; --k) p.write(t, parts[k - 1]);
  if (n.right != no_page) p.patch_link(n.right, false, parts.back().offset);
  std::vector<child_ref> out;
  for (const node& part : parts) out.push_back(ref_of(part));
  return out;
}

struct change_op {
  std::string_view key;
  uint32_t rec;
  bool insert;
  bool done = false;
};

pieces change(pager& p, tree& t, node& n, change_op& op, int depth, bool is_root) {
  // Noted before the change, so that finish can tell whether the highest entry moved.
  child_ref before = n.empty() ? child_ref{} : ref_of(n);
  target want{op.key, op.rec};
  size_t i = first_reaching(n, want);
  if (n.leaf) {
    bool exact = i < n.size() && n.recs[i] == op.rec && n.key(i) == op.key;
    // Inserting an entry that exists and removing one that does not are both no-ops: nothing is
    // written and op.done stays false.
    if (op.insert == exact) return std::nullopt;
    if (op.insert) {
      n.insert(i, op.key, op.rec);
    } else {
      n.erase(i);
    }
    op.done = true;
    return finish(p, t, n, before, is_root);
  }
  if (i == n.size()) {
    // No entry bounds the wanted one. A removal can stop here, as the entry cannot exist; an
    // insertion goes into the last child, whose entry is then raised on the way back.
    if (!op.insert) return std::nullopt;
    i = n.size() - 1;
  }
  node c = read_child(p, t, n, i, depth + 1);
  pieces r = change(p, t, c, op, depth + 1, false);
  // The child's entry still holds, so this node and those above it need no write.
  if (!r) return std::nullopt;
  // One entry is replaced by none (child released), one (new highest entry) or several (child
  // split). Any of these can make this node overfull or empty, which finish handles in the same
  // way one level up.
  n.erase(i);
  for (size_t k = 0; k < r->size(); ++k) n.insert(i + k, (*r)[k].key, (*r)[k].rec, (*r)[k].page);
  return finish(p, t, n, before, is_root);
}

bool apply(pager& p, tree& t, change_op& op) {
  node root = read_root(p, t);
  pieces r = change(p, t, root, op, 0, true);
  // The root was split, so a new root is put above the parts and the tree grows by one level. The
  // old root's page lives on as the first part.
  if (r && r->size() > 1) {
    node top;
    top.leaf = false;
    top.root = true;
    top.key_len = t.key_len;
    for (size_t k = 0; k < r->size(); ++k) top.insert(k, (*r)[k].key, (*r)[k].rec, (*r)[k].page);
    top.offset = p.alloc(t);
    p.write(t, top);
    t.root = top.offset;
  }
  // Only a removal can shrink the root. The loop runs again because the new root may have a single
  // child too; each round takes one level off.
  if (!op.insert && op.done) {
    // A root left with one child gives way to it.
    for (;;) {
      node top = read_root(p, t);
      if (top.leaf || top.size() != 1) break;
      node c = read_child(p, t, top, 0, 1);
      c.root = true;
      // As the root it has no neighbours on its level, so links left from earlier splits are
      // cleared.
      c.left = c.right = no_page;
      // The child is written as root before the old top page is released to the free list.
      p.write(t, c);
      p.release(top.offset);
      t.root = c.offset;
    }
  }
  return op.done;
}

// Follows the first or last child down to a leaf, replacing n on the way. A root that is already a
// leaf is left as it is.
void descend_edge(pager& p, const tree& t, node& n, bool right) {
  int depth = 0;
  while (!n.leaf) {
    size_t i = right ? n.size() - 1 : 0;
    n = read_child(p, t, n, i, ++depth);
  }
}

// Moves back one entry from any index (also from past the end).
bool back_one(pager& p, const tree& t, position& pos) {
  if (pos.index > 0 && !pos.leaf.empty()) {
    // The index may lie past the end: 9 in a leaf of 5 entries is first cut to 5 and then gives 4,
    // the last entry.
    pos.index = std::min(pos.index, pos.leaf.size()) - 1;
    return true;
  }
  if (pos.leaf.empty() || pos.leaf.left == no_page) {
    // At the start of the tree the position is set behind the leaf's entries, so it points at
    // none.
    pos.index = pos.leaf.size();
    return false;
  }
  pos.leaf = read_sibling(p, t, pos.leaf, false);
  pos.index = pos.leaf.size() - 1;
  return true;
}

}  // namespace

void pager::damaged(const std::string& label, const std::string& what) const {
  throw index_damaged("Index file " + path() + " is damaged (" + label + ": " + what + ")");
}

void pager::check_offset(const tree& t, uint32_t off, uint32_t len) const {
  if (off % page_size != 0 || off < header_size || uint64_t{off} + len > size)
    damaged(t.label, "page offset " + std::to_string(off) + " is outside the file");
}

void pager::read_bytes(const std::string& label, uint64_t off, void* buf, size_t n) {
  if (file_->read_at(off, buf, n) != n) damaged(label, "file ends at offset " + std::to_string(off));
}

node pager::read(const tree& t, uint32_t off) {
  check_offset(t, off);
  // A cached node is used only if it was decoded with the same key length, since that length
  // decides how the key bytes divide into entries.
  if (auto it = inner_.find(off); it != inner_.end() && it->second.key_len == t.key_len) return it->second;
  unsigned char buf[page_size];
  read_bytes(t.label, off, buf, page_size);
  node n;
  try {
    decode(buf, off, t.key_len, t.pad, n, t.check_order);
  } catch (const page_error& e) {
    damaged(t.label, e.what + " in " + page_name(off));
  }
  // Leaves are read from the file every time. Nodes of a tree with check_order off are not kept
  // either.
  if (!n.leaf && t.check_order) keep(n);
  return n;
}

void pager::keep(const node& n) {
  constexpr size_t most = 4096;
  // At 4096 nodes the whole cache is emptied; no order of use is kept. The nodes are copies of
  // what is in the file, so nothing is lost.
  if (inner_.size() >= most) inner_.clear();
  inner_[n.offset] = n;
}

void pager::write(const tree& t, const node& n) {
  unsigned char buf[page_size];
  encode(n, t.pad, buf);
  // Erased before the write and stored again after it, so a write that throws leaves no old copy
  // behind.
  inner_.erase(n.offset);
  file_->write_at(n.offset, buf, page_size);
  size = std::max<uint64_t>(size, uint64_t{n.offset} + page_size);
  if (!n.leaf && t.check_order) keep(n);
}

void pager::write_pages(uint32_t off, const std::string& bytes) {
  // The bytes go past the node cache, so copies of all pages they cover have to go.
  for (uint32_t at = off; at < off + bytes.size(); at += page_size) inner_.erase(at);
  file_->write_at(off, bytes.data(), bytes.size());
  size = std::max<uint64_t>(size, uint64_t{off} + bytes.size());
}

void pager::patch_link(uint32_t off, bool right, uint32_t value) {
  // The cached copy holds the old link, so the next read must come from the file.
  inner_.erase(off);
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
  // The left link is at byte 4 of a page and the right one at byte 8, so the rest of the page need
  // not be read or encoded.
  file_->write_at(uint64_t{off} + (right ? 8 : 4), b, 4);
}

uint32_t pager::alloc(const tree& t) {
  // Free pages are reused before the file grows. So pages allocated in a row need not be adjacent,
  // which build takes into account when it collects its runs.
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
  // Page links are 32-bit offsets, so a page that ends beyond that range could not be addressed.
  // The sum is taken in 64 bits so that it cannot wrap.
  if (uint64_t{off} + page_size > 0xFFFFFFFFull) damaged(t.label, "the file has grown beyond 4 GB");
  size = uint64_t{off} + page_size;
  return off;
}

void pager::release(uint32_t off) {
  inner_.erase(off);
  unsigned char buf[page_size] = {};
  // The first 4 bytes link to the former head, so the page released last is the first to be used
  // again.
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
    // Both pages are taken off the list at once: the new head is the link read from the second
    // one. Any other head leaves the list untouched and the header goes to the end of the file.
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

position find(pager& p, const tree& t, const target& want) {
  target w = want;
  // No stored key is longer than key_len, so the extra bytes could not match anything.
  if (w.key.size() > static_cast<size_t>(t.key_len)) w.key = w.key.substr(0, static_cast<size_t>(t.key_len));
  node n = read_root(p, t);
  bool past = false;
  int depth = 0;
  while (!n.leaf) {
    size_t i = first_reaching(n, w);
    if (i == n.size()) {
      i = n.size() - 1;
      // All entries lie before the target. The descent still goes to the last leaf, so that the
      // result is one past its end and seek_back can step to the last entry.
      past = true;
    }
    n = read_child(p, t, n, i, ++depth);
  }
  size_t i = past ? n.size() : first_reaching(n, w);
  position pos{std::move(n), i};
  // If the parent's entry is 9 but its child ends at 7, a search for 8 enters that child and finds
  // nothing there. The first entry of the next leaf is then the answer.
  if (!past && !pos.valid() && pos.leaf.right != no_page) {
    // An interior entry above the last key of its child: the answer starts the next leaf.
    pos.leaf = read_sibling(p, t, pos.leaf, true);
    pos.index = 0;
  }
  return pos;
}

position first(pager& p, const tree& t) {
  position pos{read_root(p, t), 0};
  descend_edge(p, t, pos.leaf, false);
  return pos;
}

position last(pager& p, const tree& t) {
  position pos{read_root(p, t), 0};
  descend_edge(p, t, pos.leaf, true);
  // In an empty tree the index is 0, the same as first gives.
  pos.index = pos.leaf.empty() ? 0 : pos.leaf.size() - 1;
  return pos;
}

bool step_next(pager& p, const tree& t, position& pos) {
  if (!pos.valid()) return false;
  if (pos.index + 1 < pos.leaf.size()) {
    ++pos.index;
    return true;
  }
  if (pos.leaf.right == no_page) {
    // At the end the index is put behind the last entry, the same place find uses for a target
    // past all keys. step_next goes no further from there, while seek_back still works.
    pos.index = pos.leaf.size();
    return false;
  }
  pos.leaf = read_sibling(p, t, pos.leaf, true);
  pos.index = 0;
  return true;
}

bool step_prev(pager& p, const tree& t, position& pos) {
  // Needs a position on an entry. seek_back below takes one past the end too.
  if (!pos.valid()) return false;
  return back_one(p, t, pos);
}

bool seek_back(pager& p, const tree& t, position& pos) { return back_one(p, t, pos); }

// Returns false when the same key and record number are already present. The same key under
// another record number is a separate entry.
bool insert(pager& p, tree& t, std::string_view key, uint32_t rec) {
  change_op op{key, rec, true};
  return apply(p, t, op);
}

// Returns false when no entry matches both key and record number. A removal may leave the tree
// with fewer levels and another root.
bool remove(pager& p, tree& t, std::string_view key, uint32_t rec) {
  change_op op{key, rec, false};
  return apply(p, t, op);
}

// Builds the tree from the bottom up: filled leaves first, then levels of interior nodes until one
// node is left. The batch must be sorted already, since entries are taken in the order they come.
// Pages of an earlier tree under t are not released here.
void build(pager& p, tree& t, const key_batch& keys) {
  const size_t n = keys.size();
  const int kl = t.key_len;
  t.changed = true;
  std::vector<child_ref> level;
  // Leaves in a row go to the file in one write.
  std::string run;
  uint32_t run_at = 0;
  auto flush = [&] {
    if (!run.empty()) p.write_pages(run_at, run);
    run.clear();
  };
  auto put = [&](const node& leaf) {
    // A run goes on while pages are adjacent and it is below 1 MiB. A leaf placed on a reused free
    // page breaks it.
    if (!run.empty() && (leaf.offset != run_at + run.size() || run.size() >= (1u << 20))) flush();
    if (run.empty()) run_at = leaf.offset;
    size_t at = run.size();
    run.resize(at + page_size);
    encode(leaf, t.pad, reinterpret_cast<unsigned char*>(run.data() + at));
  };
  uint32_t prev = no_page;
  uint32_t cur = p.alloc(t);
  size_t from = 0;
  // The body runs once even for an empty batch, which gives a tree of one empty root leaf.
  do {
    size_t to = from;
    int bytes = 0;
    uint32_t max_rec = 0;
    while (to < n) {
      std::string_view k = keys.key(to);
      int trl = trailing_count(k, t.pad);
      // Bytes shared with the previous key are not stored, but the first key of a leaf has no
      // predecessor on its page and counts in full.
      int dup = to == from ? 0 : dup_count(keys.key(to - 1), k, trl);
      // Neither shared leading bytes nor trailing pad bytes take up room. With kl 10, "SMITH"
      // after "SMITA" has dup 4 and trl 5, so it adds 10 - 4 - 5 = 1 byte.
      int b2 = bytes + kl - dup - trl;
      uint32_t m2 = std::max(max_rec, keys.recno(to));
      // The entry size depends on the highest record number in the leaf, so one large number can
      // widen all entries; the total is therefore computed afresh for each key. The test on to >
      // from puts at least one key in a leaf, without which the loop would not advance.
      if (to > from && static_cast<int>(to - from + 1) * entry_bytes(kl, m2) + b2 > leaf_space) break;
      bytes = b2;
      max_rec = m2;
      ++to;
    }
    node leaf;
    leaf.key_len = kl;
    leaf.keys = keys.keys().substr(from * size_t(kl), (to - from) * size_t(kl));
    for (size_t i = from; i < to; ++i) leaf.recs.push_back(keys.recno(i));
    leaf.offset = cur;
    leaf.left = prev;
    // The next page is allocated now because this leaf has to hold its offset as the right link
    // before it is encoded.
    leaf.right = to < n ? p.alloc(t) : no_page;
    // Set only when a single leaf holds everything; otherwise the root comes from the interior
    // levels.
    leaf.root = to == n && prev == no_page;
    put(leaf);
    if (!leaf.empty()) level.push_back(ref_of(leaf));
    prev = cur;
    cur = leaf.right;
    from = to;
  } while (from < n);
  flush();
  if (level.empty()) {
    // With no keys, prev is the offset of the one empty leaf.
    t.root = prev;
    return;
  }
  while (level.size() > 1) {
    size_t cap = static_cast<size_t>(max_inner(kl));
    size_t count = level.size();
    // Rounded up: 250 entries with room for 100 need 3 nodes.
    size_t parts = (count + cap - 1) / cap;
    std::vector<uint32_t> pages(parts);
    // All pages of a level are allocated first, so each node can name its right neighbour when it
    // is written.
    for (uint32_t& pg : pages) pg = p.alloc(t);
    std::vector<child_ref> up;
    for (size_t k = 0; k < parts; ++k) {
      node nd;
      nd.leaf = false;
      nd.key_len = kl;
      nd.offset = pages[k];
      nd.left = k > 0 ? pages[k - 1] : no_page;
      nd.right = k + 1 < parts ? pages[k + 1] : no_page;
      nd.root = parts == 1;
      // Spreads the entries evenly instead of leaving a small rest at the end: 250 over 3 nodes
      // gives the ranges 0-83, 83-166 and 166-250, that is 83, 83 and 84 entries.
      size_t a = count * k / parts, b = count * (k + 1) / parts;
      for (size_t i = a; i < b; ++i) nd.insert(i - a, level[i].key, level[i].rec, level[i].page);
      p.write(t, nd);
      up.push_back(ref_of(nd));
    }
    level = std::move(up);
  }
  // With a single leaf the loop above did not run, and that leaf is the root.
  t.root = level[0].page;
}

// Walks the tree with its own stack and returns the offset of every page, parents before their
// children but otherwise in no useful order. A page met twice or too deep throws, so the list
// holds no duplicates.
std::vector<uint32_t> pages_of(pager& p, const tree& t) {
  std::vector<uint32_t> out;
  std::unordered_set<uint32_t> seen;
  std::vector<std::pair<uint32_t, int>> todo{{t.root, 0}};
  while (!todo.empty()) {
    auto [off, depth] = todo.back();
    todo.pop_back();
    if (depth > max_depth || !seen.insert(off).second) p.damaged(t.label, page_name(off) + " is reached twice");
    node n = p.read(t, off);
    out.push_back(off);
    if (!n.leaf) {
      for (uint32_t k : n.kids) todo.push_back({k, depth + 1});
    }
  }
  return out;
}

namespace {

struct checker {
  pager& p;
  const tree& t;
  std::unordered_set<uint32_t> seen;
  std::vector<std::pair<uint32_t, uint32_t>> level_last;  // per depth: offset and right link of the last node
  int leaf_depth = -1;
  size_t entries = 0;

  // Visits nodes depth first, from left to right, so the nodes of one level are met in the order
  // of their sibling links. low is the entry just before this subtree, or null at the left edge;
  // each key must lie above it.
  void visit(const node& n, int depth, const child_ref* low) {
    if (!seen.insert(n.offset).second) p.damaged(t.label, page_name(n.offset) + " is reached twice");
    // A new level starts with no_page, so its first node is required to have no left neighbour.
    if (static_cast<size_t>(depth) >= level_last.size()) level_last.resize(size_t(depth) + 1, {no_page, no_page});
    auto& [prev_off, prev_right] = level_last[size_t(depth)];
    if (n.left != prev_off || (prev_off != no_page && prev_right != n.offset))
      p.damaged(t.label, "sibling links of " + page_name(n.offset) + " are broken");
    // Stored before the children are visited: a deeper visit may resize level_last, after which
    // these references are no longer valid.
    prev_off = n.offset;
    prev_right = n.right;
    if (t.check_order && low && !n.empty() && compare(low->key, low->rec, n.key(0), n.recs[0]) >= 0)
      p.damaged(t.label, "keys of " + page_name(n.offset) + " are out of order");
    if (n.leaf) {
      // The first leaf met sets the depth that all others must share.
      if (leaf_depth < 0) leaf_depth = depth;
      if (leaf_depth != depth) p.damaged(t.label, "leaves lie at different depths");
      entries += n.size();
      return;
    }
    child_ref bound;
    for (size_t i = 0; i < n.size(); ++i) {
      node c = read_child(p, t, n, i, depth + 1);
      // The first child inherits the bound of its parent; the others must lie above the entry
      // before them. Upper bounds are checked by read_child.
      visit(c, depth + 1, i > 0 ? &bound : low);
      bound = {std::string(n.key(i)), n.recs[i], n.kids[i]};
    }
  }
};

}  // namespace

size_t check_tree(pager& p, const tree& t) {
  checker c{p, t, {}, {}, -1, 0};
  c.visit(read_root(p, t), 0, nullptr);
  // The last node met on each level must not link further right, which would lead to a page the
  // tree does not reach.
  for (auto& [off, right] : c.level_last) {
    if (right != no_page) p.damaged(t.label, "sibling links of " + page_name(off) + " are broken");
  }
  return c.entries;
}

}  // namespace vemo::table::cdx_detail
