#include "table/format/cdx_tree.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace vemo::table::cdx_detail {

namespace {

constexpr int max_depth = 64;

std::string page_name(uint32_t off) { return "page " + std::to_string(off); }

bool reaches(std::string_view k, uint32_t r, const target& t) {
  size_t tl = std::min(t.key.size(), k.size());
  int c = std::memcmp(k.data(), t.key.data(), tl);
  if (c != 0) return c > 0;
  if (t.after) return false;
  if (t.key.size() < k.size()) return true;
  return r >= t.rec;
}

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

// Asks for a node's arrays at once, so that a search of it waits for one trip to
// memory, not one for each probe.
void prefetch(const node& n) {
#if defined(__GNUC__) || defined(__clang__)
  const char* k = n.keys.data();
  for (size_t at = 0; at < n.keys.size(); at += 64) __builtin_prefetch(k + at);
  if (!n.recs.empty()) {
    __builtin_prefetch(n.recs.data());
    __builtin_prefetch(&n.recs.back());
  }
  if (!n.kids.empty()) {
    __builtin_prefetch(n.kids.data());
    __builtin_prefetch(&n.kids.back());
  }
#else
  (void)n;
#endif
}

// The root page; a page read as the root counts as one whatever its mark says.
node_ptr read_root(pager& p, const tree& t) {
  node_ptr n = p.get(t, t.root);
  if (n->root) return n;
  auto r = std::make_shared<node>(*n);
  r->root = true;
  return r;
}

// The child page at off, checked against its entry in the parent (key, rec, parent_off).
node_ptr read_child_at(pager& p, const tree& t, uint32_t off, std::string_view key, uint32_t rec,
                       uint32_t parent_off, int depth) {
  if (depth > max_depth) p.damaged(t.label, "more than 64 levels, the pages form a cycle");
  node_ptr cp = p.get(t, off);
  const node& c = *cp;
  prefetch(c);
  if (c.root) p.damaged(t.label, page_name(c.offset) + " is marked as a root inside the tree");
  if (c.empty()) p.damaged(t.label, "empty " + page_name(c.offset) + " inside the tree");
  if (t.check_order && compare(c.key(c.size() - 1), c.recs.back(), key, rec) > 0)
    p.damaged(t.label, "keys of " + page_name(c.offset) + " exceed their entry in " +
                           page_name(parent_off));
  return cp;
}

// A child of an interior node, checked against its entry in the parent.
node_ptr read_child(pager& p, const tree& t, const node& parent, size_t i, int depth) {
  return read_child_at(p, t, parent.kids[i], parent.key(i), parent.recs[i], parent.offset, depth);
}

// The neighbour of a leaf, checked for links and order.
node_ptr read_sibling(pager& p, const tree& t, const node& from, bool right) {
  node_ptr sp = p.get(t, right ? from.right : from.left);
  const node& s = *sp;
  if (!s.leaf || s.root || s.empty() || (right ? s.left : s.right) != from.offset)
    p.damaged(t.label, "sibling links of " + page_name(from.offset) + " are broken");
  int c = right ? compare(from.key(from.size() - 1), from.recs.back(), s.key(0), s.recs[0])
                : compare(s.key(s.size() - 1), s.recs.back(), from.key(0), from.recs[0]);
  if (c >= 0 && t.check_order)
    p.damaged(t.label, "keys of " + page_name(s.offset) + " are out of order");
  return sp;
}

struct child_ref {
  std::string key;
  uint32_t rec = 0;
  uint32_t page = 0;
};
using pieces = std::optional<std::vector<child_ref>>;

child_ref ref_of(const node& n) {
  return {std::string(n.key(n.size() - 1)), n.recs.back(), n.offset};
}

void unlink(pager& p, const node& n) {
  if (n.left != no_page) p.patch_link(n.left, true, n.right);
  if (n.right != no_page) p.patch_link(n.right, false, n.left);
}

// Writes n back after a change: releases it when empty, splits it when overfull.
// Returns the entries that replace n in its parent, or nullopt when its entry stays.
// With at_end, the change was the last entry of the rightmost node: an overfull
// node then keeps all but that entry, which starts a new node (keys that grow
// steadily fill their pages instead of leaving them half empty).
// before_key/before_rec: the last entry of the node before the change.
pieces finish(pager& p, tree& t, std::shared_ptr<node> np, std::string_view before_key,
              uint32_t before_rec, bool is_root, bool at_end) {
  node& n = *np;
  t.changed = true;
  if (n.empty()) {
    if (!is_root) {
      unlink(p, n);
      p.release(n.offset);
      return std::vector<child_ref>{};
    }
    n.leaf = true;
    n.kids.clear();
    n.left = n.right = no_page;
    p.write(t, std::move(np));
    return std::nullopt;
  }
  bool over = n.leaf ? !leaf_fits(n, 0, n.size(), t.pad)
                     : n.size() > static_cast<size_t>(max_inner(n.key_len));
  if (!over) {
    if (is_root || (n.key(n.size() - 1) == before_key && n.recs.back() == before_rec)) {
      p.write(t, std::move(np));
      return std::nullopt;
    }
    child_ref now = ref_of(n);
    p.write(t, std::move(np));
    return std::vector<child_ref>{now};
  }
  std::vector<size_t> ends;
  const size_t count = n.size();
  if (at_end && n.right == no_page && count >= 2 &&
      (n.leaf ? leaf_fits(n, 0, count - 1, t.pad)
              : count - 1 <= static_cast<size_t>(max_inner(n.key_len)))) {
    ends = {count - 1, count};
  } else {
    ends = split_points(n, t.pad);
  }
  std::vector<node> parts;
  size_t from = 0;
  for (size_t e : ends) {
    parts.push_back(n.slice(from, e));
    if (n.leaf) count_fresh(parts.back(), t.pad);  // later inserts need not count again
    from = e;
  }
  parts[0].offset = n.offset;
  for (size_t k = 1; k < parts.size(); ++k) parts[k].offset = p.alloc(t);
  parts.front().left = n.left;
  parts.back().right = n.right;
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    parts[k].right = parts[k + 1].offset;
    parts[k + 1].left = parts[k].offset;
  }
  if (n.right != no_page) p.patch_link(n.right, false, parts.back().offset);
  std::vector<child_ref> out;
  for (const node& part : parts) out.push_back(ref_of(part));
  for (size_t k = parts.size(); k > 0; --k) p.write(t, std::move(parts[k - 1]));
  return out;
}

struct change_op {
  std::string_view key;
  uint32_t rec;
  bool insert;
  bool done = false;
  bool at_end = false;  // the entry went last into the rightmost leaf
  uint32_t leaf = 0;    // the leaf it was looked for in
};

uint32_t load32be(const unsigned char* b) {
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// The entry a child page is reached through, in its parent.
struct parent_entry {
  std::string_view key;
  uint32_t rec = 0;
  uint32_t page = 0;  // the parent's offset
};

pieces change(pager& p, tree& t, const node_ptr& np, change_op& op, int depth, bool is_root);
pieces change_child(pager& p, tree& t, uint32_t off, const parent_entry& up, change_op& op,
                    int depth);

// An insert into a leaf not decoded here, in its stored bytes `page` (the checks
// of read_child made on them). False when the decoded page must take it (see
// put_in_leaf), else r is what change() returns.
bool insert_in_leaf_bytes(pager& p, tree& t, uint32_t off, unsigned char* page,
                          const parent_entry& up, change_op& op, pieces& r) {
  char last[max_key_len];
  leaf_put_result put;
  try {
    put = put_in_leaf(page, t.key_len, t.pad, op.key, op.rec, last);
  } catch (const page_error& e) {
    p.damaged(t.label, e.what + " in " + page_name(off));
  }
  if (put.what == leaf_put::refit) return false;
  op.leaf = off;
  r = std::nullopt;
  if (put.what == leaf_put::present) return true;
  const std::string_view last_key(last, static_cast<size_t>(t.key_len));
  if (compare(last_key, put.last_rec, up.key, up.rec) > 0)
    p.damaged(t.label, "keys of " + page_name(off) + " exceed their entry in " +
                           page_name(up.page));
  p.put_raw(off, page);
  t.changed = true;
  op.done = true;
  if (put.index == put.count) {
    // A new last entry: the parent's entry for the leaf follows it.
    const uint32_t right = static_cast<uint32_t>(page[8]) | (uint32_t(page[9]) << 8) |
                           (uint32_t(page[10]) << 16) | (uint32_t(page[11]) << 24);
    op.at_end = right == no_page;
    r = std::vector<child_ref>{{std::string(op.key), op.rec, off}};
  }
  return true;
}

// Keys so wide that an interior page holds two entries leave a page of one entry
// at every split of three, and a tree of such pages gains a level for every few
// splits. The interior page entered at k of n, when it holds one entry, is joined
// with a neighbour of one entry under the same parent: n loses an entry instead
// of gaining one, and the levels stay near log2 of the leaves.
void join_lone(pager& p, tree& t, node& n, size_t k) {
  if (max_inner(t.key_len) != 2 || n.leaf || k >= n.size()) return;
  node_ptr mid = p.get(t, n.kids[k]);
  if (mid->leaf || mid->size() != 1) return;
  for (size_t j : {k + 1, k - 1}) {
    if (j >= n.size() || j == k) continue;  // k - 1 wraps at 0
    const size_t l = std::min(j, k), r = std::max(j, k);
    node_ptr other = p.get(t, n.kids[j]);
    if (other->leaf || other->size() != 1) continue;
    node_ptr lp = l == k ? mid : other, rp = l == k ? other : mid;
    if (lp->right != rp->offset || rp->left != lp->offset) continue;
    auto joined = std::make_shared<node>(*lp);
    joined->insert(1, rp->key(0), rp->recs[0], rp->kids[0]);
    joined->right = rp->right;
    if (rp->right != no_page) p.patch_link(rp->right, false, joined->offset);
    const uint32_t gone = rp->offset;
    p.write(t, std::move(joined));
    p.release(gone);
    // The joined page's entry in n is the right one's (its last key).
    n.kids[r] = n.kids[l];
    n.erase(l);
    return;
  }
}

// The change below entry i of the interior node n0 is done (r): n0 takes the
// entries that replace it.
pieces take_pieces(pager& p, tree& t, const node& n0, size_t i, pieces r, bool& at_end,
                   bool is_root) {
  if (!r) return std::nullopt;
  const std::string_view before_key = n0.key(n0.size() - 1);
  const uint32_t before_rec = n0.recs.back();
  at_end = at_end && i + 1 == n0.size() && n0.right == no_page;
  auto n = std::make_shared<node>(n0);
  n->erase(i);
  for (size_t k = 0; k < r->size(); ++k) n->insert(i + k, (*r)[k].key, (*r)[k].rec, (*r)[k].page);
  if (r->size() > 1)
    for (size_t k = i + r->size(); k-- > i;) join_lone(p, t, *n, k);
  return finish(p, t, std::move(n), before_key, before_rec, is_root, at_end);
}

// An insert below an interior page not decoded here, searched in its stored
// bytes `page`: it is decoded only when it changes.
pieces insert_below_bytes(pager& p, tree& t, uint32_t off, const unsigned char* page,
                          const parent_entry* up, change_op& op, int depth) {
  const size_t count = static_cast<size_t>(page[2]) | (static_cast<size_t>(page[3]) << 8);
  if (count == 0) p.damaged(t.label, "empty " + page_name(off) + " inside the tree");
  if (count > static_cast<size_t>(max_inner(t.key_len)))
    p.damaged(t.label, "key count does not fit the page in " + page_name(off));
  const size_t kl = static_cast<size_t>(t.key_len);
  auto key = [&](size_t k) {
    return std::string_view(reinterpret_cast<const char*>(page + 12 + k * (kl + 8)), kl);
  };
  auto rec = [&](size_t k) { return load32be(page + 12 + k * (kl + 8) + kl); };
  if (up && compare(key(count - 1), rec(count - 1), up->key, up->rec) > 0)
    p.damaged(t.label, "keys of " + page_name(off) + " exceed their entry in " +
                           page_name(up->page));
  const target want{op.key, op.rec};
  size_t lo = 0, hi = count;
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (reaches(key(mid), rec(mid), want)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  const size_t i = lo == count ? count - 1 : lo;
  // The entry before the one taken lies below the new entry (the whole page is
  // checked whenever it is decoded).
  if (i > 0 && reaches(key(i - 1), rec(i - 1), want))
    p.damaged(t.label, "keys of a page are out of order in " + page_name(off));
  const uint32_t kid = load32be(page + 12 + i * (kl + 8) + kl + 4);
  pieces r = change_child(p, t, kid, {key(i), rec(i), off}, op, depth + 1);
  if (!r) return std::nullopt;
  // Nothing below wrote this page: decoded from the same bytes.
  node_ptr n0 = up ? p.get(t, off) : read_root(p, t);
  return take_pieces(p, t, *n0, i, std::move(r), op.at_end, up == nullptr);
}

// The change in the child page at off of the entry `up`.
pieces change_child(pager& p, tree& t, uint32_t off, const parent_entry& up, change_op& op,
                    int depth) {
  if (op.insert && p.in_place && t.check_order) {
    if (depth > max_depth) p.damaged(t.label, "more than 64 levels, the pages form a cycle");
    unsigned char page[page_size];
    if (p.raw_page(t, off, page) && page[1] == 0 && page[0] <= 3) {
      if ((page[0] & 1) != 0)
        p.damaged(t.label, page_name(off) + " is marked as a root inside the tree");
      if ((page[0] & 2) == 0) return insert_below_bytes(p, t, off, page, &up, op, depth);
      if (page[2] == 0 && page[3] == 0)
        p.damaged(t.label, "empty " + page_name(off) + " inside the tree");
      pieces r;
      if (insert_in_leaf_bytes(p, t, off, page, up, op, r)) return r;
    }
  }
  node_ptr c = read_child_at(p, t, off, up.key, up.rec, up.page, depth);
  return change(p, t, c, op, depth, false);
}

// A node is copied only when it changes (most inserts change the leaf alone).
pieces change(pager& p, tree& t, const node_ptr& np, change_op& op, int depth, bool is_root) {
  const node& n0 = *np;
  const std::string_view before_key = n0.empty() ? std::string_view() : n0.key(n0.size() - 1);
  const uint32_t before_rec = n0.empty() ? 0 : n0.recs.back();
  target want{op.key, op.rec};
  size_t i = first_reaching(n0, want);
  if (n0.leaf) {
    op.leaf = n0.offset;
    bool exact = i < n0.size() && n0.recs[i] == op.rec && n0.key(i) == op.key;
    if (op.insert == exact) return std::nullopt;
    if (op.insert && np.use_count() <= 2) {
      // Only the pager and this call hold the page: the entry goes in place when
      // the page still fits (no split, nothing else to change first).
      node& m = const_cast<node&>(n0);
      char was[max_key_len];
      if (!before_key.empty()) std::memcpy(was, before_key.data(), before_key.size());
      const std::string_view before(was, before_key.size());
      m.leaf_insert(i, op.key, op.rec, t.pad);
      if (leaf_fits(m, 0, m.size(), t.pad)) {
        op.at_end = i + 1 == m.size() && m.right == no_page;
        op.done = true;
        return finish(p, t, std::const_pointer_cast<node>(np), before, before_rec, is_root,
                      op.at_end);
      }
      m.leaf_erase(i, t.pad);
    }
    auto n = std::make_shared<node>(n0);
    if (op.insert) {
      n->leaf_insert(i, op.key, op.rec, t.pad);
      op.at_end = i + 1 == n->size() && n->right == no_page;
    } else {
      n->leaf_erase(i, t.pad);
    }
    op.done = true;
    return finish(p, t, std::move(n), before_key, before_rec, is_root, op.at_end);
  }
  if (i == n0.size()) {
    if (!op.insert) return std::nullopt;
    i = n0.size() - 1;
  }
  pieces r = change_child(p, t, n0.kids[i], {n0.key(i), n0.recs[i], n0.offset}, op, depth + 1);
  return take_pieces(p, t, n0, i, std::move(r), op.at_end, is_root);
}

// The pages that replace the root (more than one): a new root above them, with
// levels between when they do not fit one page.
void grow_root(pager& p, tree& t, std::vector<child_ref> r) {
  const size_t cap = static_cast<size_t>(max_inner(t.key_len));
  while (r.size() > cap) {
    node level;
    level.leaf = false;
    level.key_len = t.key_len;
    for (size_t k = 0; k < r.size(); ++k) level.insert(k, r[k].key, r[k].rec, r[k].page);
    std::vector<node> parts;
    size_t from = 0;
    for (size_t e : split_points(level, t.pad)) {
      parts.push_back(level.slice(from, e));
      parts.back().offset = p.alloc(t);
      from = e;
    }
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
      parts[k].right = parts[k + 1].offset;
      parts[k + 1].left = parts[k].offset;
    }
    r.clear();
    for (node& part : parts) {
      r.push_back(ref_of(part));
      p.write(t, std::move(part));
    }
  }
  node top;
  top.leaf = false;
  top.root = true;
  top.key_len = t.key_len;
  for (size_t k = 0; k < r.size(); ++k) top.insert(k, r[k].key, r[k].rec, r[k].page);
  top.offset = p.alloc(t);
  t.root = top.offset;
  p.write(t, std::move(top));
}

// A run of sorted entries of a batch going into one leaf together.
struct run_op {
  const key_batch& b;
  size_t next;  // the next entry to place
  size_t end;   // past the last entry this descent may place
  bool at_end = false;
  std::vector<uint32_t> leaves;  // the pages the leaf became
};

// The entry every key below a page is bounded by (none: the rightmost path).
struct upper {
  std::string_view key;
  uint32_t rec = 0;
  bool none = true;
};

pieces merge_run(pager& p, tree& t, const node_ptr& np, run_op& op, const upper& up, int depth,
                 bool is_root) {
  const node& n0 = *np;
  const std::string_view first_key = op.b.key(op.next);
  const uint32_t first_rec = op.b.recno(op.next);
  size_t i = first_reaching(n0, target{first_key, first_rec});
  if (!n0.leaf) {
    if (i == n0.size()) i = n0.size() - 1;
    const upper below = i + 1 < n0.size() ? upper{n0.key(i), n0.recs[i], false} : up;
    node_ptr c = read_child(p, t, n0, i, depth + 1);
    pieces r = merge_run(p, t, c, op, below, depth + 1, false);
    return take_pieces(p, t, n0, i, std::move(r), op.at_end, is_root);
  }
  // The leaf and the entries up to its bound, merged in key order.
  auto n = std::make_shared<node>();
  n->offset = n0.offset;
  n->leaf = true;
  n->root = n0.root;
  n->left = n0.left;
  n->right = n0.right;
  n->key_len = n0.key_len;
  n->keys.reserve(n0.keys.size() + (op.end - op.next) * size_t(t.key_len));
  size_t k = 0;
  bool added = false, last_new = false;
  auto put = [&](std::string_view key, uint32_t rec, bool fresh) {
    if (!n->empty() && n->recs.back() == rec && n->key(n->size() - 1) == key) return;
    n->keys.append(key.data(), key.size());
    n->recs.push_back(rec);
    added = added || fresh;
    last_new = fresh;
  };
  for (; op.next < op.end; ++op.next) {
    const std::string_view key = op.b.key(op.next);
    const uint32_t rec = op.b.recno(op.next);
    if (!up.none && compare(key, rec, up.key, up.rec) > 0) break;
    for (; k < n0.size() && compare(n0.key(k), n0.recs[k], key, rec) <= 0; ++k)
      put(n0.key(k), n0.recs[k], false);
    put(key, rec, true);
  }
  for (; k < n0.size(); ++k) put(n0.key(k), n0.recs[k], false);
  if (!added) return std::nullopt;
  op.at_end = last_new && n->right == no_page;
  const std::string_view before_key = n0.empty() ? std::string_view() : n0.key(n0.size() - 1);
  const uint32_t before_rec = n0.empty() ? 0 : n0.recs.back();
  pieces r = finish(p, t, std::move(n), before_key, before_rec, is_root, op.at_end);
  if (r) {
    for (const child_ref& c : *r) op.leaves.push_back(c.page);
  } else {
    op.leaves.push_back(n0.offset);
  }
  return r;
}

// A run of sorted entries of a batch coming out of one leaf together.
struct drop_op {
  const key_batch& b;
  size_t next;  // the next entry to look for
  size_t removed = 0;
};

pieces drop_run(pager& p, tree& t, const node_ptr& np, drop_op& op, const upper& up, int depth,
                bool is_root) {
  const node& n0 = *np;
  const std::string_view first_key = op.b.key(op.next);
  const uint32_t first_rec = op.b.recno(op.next);
  size_t i = first_reaching(n0, target{first_key, first_rec});
  if (!n0.leaf) {
    if (i == n0.size()) {
      // Above every key below this page: none of them is there.
      for (; op.next < op.b.size(); ++op.next)
        if (!up.none && compare(op.b.key(op.next), op.b.recno(op.next), up.key, up.rec) > 0) break;
      return std::nullopt;
    }
    node_ptr c = read_child(p, t, n0, i, depth + 1);
    pieces r = drop_run(p, t, c, op, upper{n0.key(i), n0.recs[i], false}, depth + 1, false);
    bool at_end = false;
    return take_pieces(p, t, n0, i, std::move(r), at_end, is_root);
  }
  // The leaf without the entries of the run up to its bound.
  auto n = std::make_shared<node>();
  n->offset = n0.offset;
  n->leaf = true;
  n->root = n0.root;
  n->left = n0.left;
  n->right = n0.right;
  n->key_len = n0.key_len;
  n->keys.reserve(n0.keys.size());
  n->recs.reserve(n0.size());
  size_t k = 0;
  size_t gone = 0;
  auto keep = [&](size_t at) {
    const std::string_view key = n0.key(at);
    n->keys.append(key.data(), key.size());
    n->recs.push_back(n0.recs[at]);
  };
  for (; op.next < op.b.size(); ++op.next) {
    const std::string_view key = op.b.key(op.next);
    const uint32_t rec = op.b.recno(op.next);
    if (!up.none && compare(key, rec, up.key, up.rec) > 0) break;
    int c = -1;
    for (; k < n0.size() && (c = compare(n0.key(k), n0.recs[k], key, rec)) < 0; ++k) keep(k);
    if (k < n0.size() && c == 0) {
      ++k;
      ++gone;
    }
  }
  if (gone == 0) return std::nullopt;
  for (; k < n0.size(); ++k) keep(k);
  op.removed += gone;
  const std::string_view before_key = n0.key(n0.size() - 1);
  const uint32_t before_rec = n0.recs.back();
  return finish(p, t, std::move(n), before_key, before_rec, is_root, false);
}

// A root left with one child gives way to it.
void lower_root(pager& p, tree& t) {
  for (;;) {
    node_ptr top = read_root(p, t);
    if (top->leaf || top->size() != 1) break;
    node c = *read_child(p, t, *top, 0, 1);
    c.root = true;
    c.left = c.right = no_page;
    t.root = c.offset;
    p.write(t, std::move(c));
    p.release(top->offset);
  }
}

bool apply(pager& p, tree& t, change_op& op) {
  pieces r;
  unsigned char page[page_size];
  if (op.insert && p.in_place && t.check_order && p.raw_page(t, t.root, page) && page[1] == 0 &&
      page[0] <= 1) {
    // An interior root not decoded here is searched in its stored bytes too.
    r = insert_below_bytes(p, t, t.root, page, nullptr, op, 0);
  } else {
    node_ptr root = read_root(p, t);
    r = change(p, t, root, op, 0, true);
  }
  if (r && r->size() > 1) grow_root(p, t, std::move(*r));
  if (!op.insert && op.done) lower_root(p, t);
  return op.done;
}

void descend_edge(pager& p, const tree& t, node_ptr& n, bool right) {
  int depth = 0;
  while (!n->leaf) {
    size_t i = right ? n->size() - 1 : 0;
    n = read_child(p, t, *n, i, ++depth);
  }
}

// Moves back one entry from any index (also from past the end).
bool back_one(pager& p, const tree& t, position& pos) {
  if (pos.index > 0 && !pos.leaf().empty()) {
    pos.index = std::min(pos.index, pos.leaf().size()) - 1;
    return true;
  }
  if (pos.leaf().empty() || pos.leaf().left == no_page) {
    pos.index = pos.leaf().size();
    return false;
  }
  pos.page = read_sibling(p, t, pos.leaf(), false);
  pos.index = pos.leaf().size() - 1;
  return true;
}

}  // namespace

position find(pager& p, const tree& t, const target& want) {
  target w = want;
  if (w.key.size() > static_cast<size_t>(t.key_len))
    w.key = w.key.substr(0, static_cast<size_t>(t.key_len));
  node_ptr n = read_root(p, t);
  bool past = false;
  int depth = 0;
  while (!n->leaf) {
    size_t i = first_reaching(*n, w);
    if (i == n->size()) {
      i = n->size() - 1;
      past = true;
    }
    n = read_child(p, t, *n, i, ++depth);
  }
  size_t i = past ? n->size() : first_reaching(*n, w);
  position pos{std::move(n), i};
  if (!past && !pos.valid() && pos.leaf().right != no_page) {
    // An interior entry above the last key of its child: the answer starts the next leaf.
    pos.page = read_sibling(p, t, pos.leaf(), true);
    pos.index = 0;
  }
  return pos;
}

position first(pager& p, const tree& t) {
  position pos{read_root(p, t), 0};
  descend_edge(p, t, pos.page, false);
  return pos;
}

position last(pager& p, const tree& t) {
  position pos{read_root(p, t), 0};
  descend_edge(p, t, pos.page, true);
  pos.index = pos.leaf().empty() ? 0 : pos.leaf().size() - 1;
  return pos;
}

bool step_next(pager& p, const tree& t, position& pos) {
  if (!pos.valid()) return false;
  if (pos.index + 1 < pos.leaf().size()) {
    ++pos.index;
    return true;
  }
  if (pos.leaf().right == no_page) {
    pos.index = pos.leaf().size();
    return false;
  }
  pos.page = read_sibling(p, t, pos.leaf(), true);
  pos.index = 0;
  return true;
}

bool step_prev(pager& p, const tree& t, position& pos) {
  if (!pos.valid()) return false;
  return back_one(p, t, pos);
}

bool seek_back(pager& p, const tree& t, position& pos) { return back_one(p, t, pos); }

bool insert(pager& p, tree& t, std::string_view key, uint32_t rec, uint32_t* leaf) {
  change_op op{key, rec, true};
  bool done = apply(p, t, op);
  if (leaf) *leaf = op.leaf;
  return done;
}

bool remove(pager& p, tree& t, std::string_view key, uint32_t rec) {
  change_op op{key, rec, false};
  return apply(p, t, op);
}

size_t insert_run(pager& p, tree& t, const key_batch& b, size_t from, size_t most,
                  std::vector<uint32_t>* leaves) {
  run_op op{b, from, std::min(b.size(), from + std::max<size_t>(most, 1))};
  const node_ptr root = read_root(p, t);
  pieces r = merge_run(p, t, root, op, upper{}, 0, true);
  if (r && r->size() > 1) grow_root(p, t, std::move(*r));
  if (leaves) *leaves = std::move(op.leaves);
  if (op.next == from) {
    // Only a tree out of order stops a run before its first entry: that one goes
    // in alone, as any insert would take it.
    insert(p, t, b.key(from), b.recno(from));
    return from + 1;
  }
  return op.next;
}

size_t remove_run(pager& p, tree& t, const key_batch& b, size_t from, size_t* removed) {
  drop_op op{b, from};
  const node_ptr root = read_root(p, t);
  pieces r = drop_run(p, t, root, op, upper{}, 0, true);
  if (r && r->size() > 1) grow_root(p, t, std::move(*r));
  if (op.removed > 0) lower_root(p, t);
  if (removed) *removed += op.removed;
  if (op.next == from) {
    // Only a tree out of order stops a run before its first entry: that one goes
    // alone, as any remove would take it.
    if (remove(p, t, b.key(from), b.recno(from)) && removed) ++*removed;
    return from + 1;
  }
  return op.next;
}

// Pages of a bulk build keep about an eighth of their space free, so that the
// keys added next mostly find room without a split.
constexpr int build_fill = leaf_space - leaf_space / 8;

namespace {

// Entries of an interior page of a bulk build: room is kept there too, since wide
// keys leave only a few entries a page, and a full path would split up to the
// root on the first leaf split below it.
size_t inner_fill(int key_len) {
  const size_t most = static_cast<size_t>(max_inner(key_len));
  return most <= 2 ? most : most - std::max<size_t>(1, most / 8);
}

}  // namespace

size_t image_most(int key_len, size_t entries) {
  // Every entry uncompressed, and the levels above the leaves filled as built.
  const size_t per_leaf = std::max<size_t>(1, size_t(build_fill) / (size_t(key_len) + 8));
  const size_t leaves = entries / per_leaf + 1;
  return (leaves + leaves / (inner_fill(key_len) - 1) + size_t(max_depth)) * page_size;
}

image_builder::image_builder(const tree& t, std::string& image, size_t expected,
                             page_sink* sink)
    : t_(t), image_(image), sink_(sink) {
  image_.clear();
  // Room for the pages at their largest, so that the image is never copied as it
  // grows; room never written takes no memory.
  if (!sink_) image_.reserve(image_most(t.key_len, expected));
  leaf_.key_len = t.key_len;
  cur_ = alloc();
}

uint32_t image_builder::alloc() {
  uint32_t off = next_;
  next_ += page_size;
  return off;
}

void image_builder::put(const node& nd) {
  if (sink_) {
    unsigned char page[page_size];
    encode(nd, t_.pad, page);
    sink_->put(nd.offset, page);
    return;
  }
  if (image_.size() < size_t(nd.offset) + page_size) image_.resize(size_t(nd.offset) + page_size);
  encode(nd, t_.pad, reinterpret_cast<unsigned char*>(image_.data() + nd.offset));
}

void image_builder::add(std::string_view k, uint32_t rec) {
  const int kl = t_.key_len;
  const int trl = trailing_count(k, t_.pad);
  int dup = leaf_.empty() ? 0 : dup_count(leaf_.key(leaf_.size() - 1), k, trl);
  int b2 = bytes_ + kl - dup - trl;
  uint32_t m2 = std::max(max_rec_, rec);
  if (!leaf_.empty() &&
      static_cast<int>(leaf_.size() + 1) * entry_bytes(kl, m2) + b2 > build_fill) {
    close_leaf(true);
    b2 = kl - trl;
    m2 = rec;
  }
  leaf_.keys.append(k);
  leaf_.recs.push_back(rec);
  bytes_ = b2;
  max_rec_ = m2;
}

void image_builder::close_leaf(bool more) {
  leaf_.offset = cur_;
  leaf_.left = prev_;
  leaf_.right = more ? alloc() : no_page;
  leaf_.root = !more && prev_ == no_page;
  put(leaf_);
  if (!leaf_.empty()) {
    level_keys_.append(leaf_.key(leaf_.size() - 1));
    level_recs_.push_back(leaf_.recs.back());
    level_pages_.push_back(leaf_.offset);
  }
  prev_ = cur_;
  cur_ = leaf_.right;
  leaf_.keys.clear();
  leaf_.recs.clear();
  bytes_ = 0;
  max_rec_ = 0;
}

uint32_t image_builder::finish() {
  close_leaf(false);
  if (level_pages_.empty()) return prev_;
  const int kl = t_.key_len;
  const size_t len = size_t(kl);
  while (level_pages_.size() > 1) {
    const size_t cap = inner_fill(kl);
    size_t count = level_pages_.size();
    size_t parts = (count + cap - 1) / cap;
    std::vector<uint32_t> pages(parts);
    for (uint32_t& pg : pages) pg = alloc();
    std::string up_keys;
    std::vector<uint32_t> up_recs, up_pages;
    for (size_t k = 0; k < parts; ++k) {
      node nd;
      nd.leaf = false;
      nd.key_len = kl;
      nd.offset = pages[k];
      nd.left = k > 0 ? pages[k - 1] : no_page;
      nd.right = k + 1 < parts ? pages[k + 1] : no_page;
      nd.root = parts == 1;
      size_t a = count * k / parts, b = count * (k + 1) / parts;
      for (size_t i = a; i < b; ++i)
        nd.insert(i - a, std::string_view(level_keys_).substr(i * len, len), level_recs_[i],
                  level_pages_[i]);
      up_keys.append(nd.key(nd.size() - 1));
      up_recs.push_back(nd.recs.back());
      up_pages.push_back(nd.offset);
      put(nd);
    }
    level_keys_ = std::move(up_keys);
    level_recs_ = std::move(up_recs);
    level_pages_ = std::move(up_pages);
  }
  return level_pages_[0];
}

uint32_t build_image(const tree& t, const key_batch& keys, std::string& image) {
  image_builder b(t, image, keys.size());
  for (size_t i = 0; i < keys.size(); ++i) b.add(keys.key(i), keys.recno(i));
  return b.finish();
}

namespace {

uint32_t image_get32(const char* b) {
  const auto* u = reinterpret_cast<const unsigned char*>(b);
  return uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24);
}
void image_put32(char* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
}

template <class Moved>
void relocate_page(char* pg, int key_len, Moved&& moved) {
  image_put32(pg + 4, moved(image_get32(pg + 4)));
  image_put32(pg + 8, moved(image_get32(pg + 8)));
  if ((pg[0] & 2) != 0) return;
  const size_t entry = size_t(key_len) + 8;
  const size_t keys =
      static_cast<unsigned char>(pg[2]) | (size_t(static_cast<unsigned char>(pg[3])) << 8);
  for (size_t i = 0; i < keys; ++i) {
    auto* c = reinterpret_cast<unsigned char*>(pg + 12 + i * entry + size_t(key_len) + 4);
    uint32_t child = (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | c[3];
    child = moved(child);
    for (int b = 0; b < 4; ++b) c[b] = static_cast<unsigned char>(child >> (24 - 8 * b));
  }
}

}  // namespace

void shift_page(unsigned char* pg, int key_len, uint32_t by) {
  relocate_page(reinterpret_cast<char*>(pg), key_len,
                [by](uint32_t off) { return off == no_page ? no_page : off + by; });
}

void place_image(pager& p, tree& t, std::string& image, uint32_t root) {
  const size_t count = image.size() / page_size;
  std::vector<uint32_t> where(count);
  for (uint32_t& w : where) w = p.alloc(t);
  auto moved = [&](uint32_t off) { return off == no_page ? no_page : where[off / page_size]; };
  for (size_t k = 0; k < count; ++k) relocate_page(image.data() + k * page_size, t.key_len, moved);
  // Pages that follow each other in the file go out in one write.
  for (size_t k = 0; k < count;) {
    size_t e = k + 1;
    while (e < count && where[e] == where[e - 1] + page_size && e - k < 2048) ++e;
    p.write_pages(where[k], image.substr(k * page_size, (e - k) * page_size));
    k = e;
  }
  t.root = moved(root);
  t.changed = true;
}

std::vector<uint32_t> pages_of(pager& p, const tree& t) {
  std::vector<uint32_t> out;
  std::unordered_set<uint32_t> seen;
  std::vector<std::pair<uint32_t, int>> pending{{t.root, 0}};
  while (!pending.empty()) {
    auto [off, depth] = pending.back();
    pending.pop_back();
    if (depth > max_depth || !seen.insert(off).second)
      p.damaged(t.label, page_name(off) + " is reached twice");
    node_ptr n = p.get(t, off);
    out.push_back(off);
    if (!n->leaf) {
      for (uint32_t k : n->kids) pending.push_back({k, depth + 1});
    }
  }
  return out;
}

namespace {

struct checker {
  pager& p;
  const tree& t;
  std::unordered_set<uint32_t> seen;
  std::vector<std::pair<uint32_t, uint32_t>>
      level_last;  // per depth: offset and right link of the last node
  int leaf_depth = -1;
  size_t entries = 0;

  void visit(const node& n, int depth, const child_ref* low) {
    if (!seen.insert(n.offset).second)
      p.damaged(t.label, page_name(n.offset) + " is reached twice");
    if (static_cast<size_t>(depth) >= level_last.size())
      level_last.resize(size_t(depth) + 1, {no_page, no_page});
    auto& [prev_off, prev_right] = level_last[size_t(depth)];
    if (n.left != prev_off || (prev_off != no_page && prev_right != n.offset))
      p.damaged(t.label, "sibling links of " + page_name(n.offset) + " are broken");
    prev_off = n.offset;
    prev_right = n.right;
    if (t.check_order && low && !n.empty() && compare(low->key, low->rec, n.key(0), n.recs[0]) >= 0)
      p.damaged(t.label, "keys of " + page_name(n.offset) + " are out of order");
    if (n.leaf) {
      if (leaf_depth < 0) leaf_depth = depth;
      if (leaf_depth != depth) p.damaged(t.label, "leaves lie at different depths");
      entries += n.size();
      return;
    }
    child_ref bound;
    for (size_t i = 0; i < n.size(); ++i) {
      node_ptr c = read_child(p, t, n, i, depth + 1);
      visit(*c, depth + 1, i > 0 ? &bound : low);
      bound = {std::string(n.key(i)), n.recs[i], n.kids[i]};
    }
  }
};

}  // namespace

size_t check_tree(pager& p, const tree& t) {
  checker c{p, t, {}, {}, -1, 0};
  c.visit(*read_root(p, t), 0, nullptr);
  for (auto& [off, right] : c.level_last) {
    if (right != no_page) p.damaged(t.label, "sibling links of " + page_name(off) + " are broken");
  }
  return c.entries;
}

}  // namespace vemo::table::cdx_detail
