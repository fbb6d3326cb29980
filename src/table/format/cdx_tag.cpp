/*
 * Implements the index file's lock, the insertion, removal and listing of entries in a tag, and
 * the creation and dropping of whole tags. A tag keeps only its root offset; an operation takes a
 * tree value from tree_of, lets the cdx_detail functions change it, and hands the result back
 * through changed_tree. Entries may wait in a tag's pending batch, so the methods that read or
 * change its tree call apply_pending first. New tags are laid out from sorted keys by tag_layout,
 * either in memory for add_tag to place or through file_sink straight to the end of the file. Both
 * ways end in put_tag, which writes the header and then the directory entry.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

#include "table/format/cdx.h"
#include "table/format/cdx_impl.h"
#include "table/format/locks.h"

namespace vemo::table {

using namespace cdx_detail;

namespace {

// The one byte at this offset stands for the whole index file; lock and unlock must name the same
// offset and length.
constexpr uint64_t lock_pos = 0x7FFFFFFE;

// Low byte first whatever the machine, so 0x0102 is stored as 02 01. Bits above the lowest 16 are
// dropped without notice.
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Folds ASCII letters only, independent of the locale; other bytes pass unchanged. Names are
// stored and compared in this form.
std::string tag_name(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Directory keys are exactly 10 bytes: "AB" gets eight blanks. A longer name would be cut here,
// which is why tag_layout refuses one.
std::string dir_key(const std::string& name) {
  std::string k = name;
  k.resize(10, ' ');
  return k;
}

// Read access for the length of a scope.
struct reading {
  explicit reading(cdx_file& f, void (cdx_file::*b)(), void (cdx_file::*e)()) : f(f), e(e) {
    (f.*b)();
  }
  // Also ends the access when the scope is left by an exception. If the begin call itself throws,
  // no object exists and the end call is not made.
  ~reading() { (f.*e)(); }
  cdx_file& f;
  void (cdx_file::*e)();
};

}  // namespace

// ---- impl ----

void cdx_file::impl::lock(lock_kind kind, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(1);
  // The lock is tried before the clock is read, so even a zero timeout gets one attempt. The
  // pauses grow 1, 2, 4, 8, 16 and then stay at 20 ms.
  while (!pager.f().try_lock(lock_pos, 1, kind)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // A user mending what a stopped writer left: it ends, however long it takes.
      file& f = pager.f();
      // Getting this shared lock shows that no one holds it exclusively, so it is given straight
      // back and the wait fails. If it is refused, a full new timeout starts below.
      if (f.try_lock(cdx_recovery_lock.off, cdx_recovery_lock.len, lock_kind::shared)) {
        f.unlock(cdx_recovery_lock.off, cdx_recovery_lock.len);
        throw table_error("Index file " + pager.path() + " is locked by another user");
      }
      deadline = std::chrono::steady_clock::now() + timeout;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  locked = true;
}

// Does nothing when the lock is not held. The flag is cleared first, so a failing file call is not
// repeated by a later unlock.
void cdx_file::impl::unlock() {
  if (!locked) return;
  locked = false;
  pager.f().unlock(lock_pos, 1);
}

// The result carries a copy of the root offset. Whoever changes the tree must pass it to
// changed_tree, or the tag goes on using the old root. With need_kind false the pad may not be the
// right one, which is enough for collecting pages.
tree cdx_file::impl::tree_of(const cdx_tag& t, bool need_kind) const {
  if (t.dropped_)
    throw table_error("Tag " + t.name_ + " is no longer in index file " + pager.path());
  bool known = t.kind_ != value::kind::null;
  if (need_kind && !known) throw table_error("Key type of tag " + t.name_ + " is not set");
  return tree{"tag " + t.name_, t.root_, t.key_len_, known ? t.pad() : ' ', known, false};
}

void cdx_file::impl::changed_tree(cdx_tag& t, const tree& tr) {
  if (!tr.changed) return;
  t.root_ = tr.root;
  t.dirty_ = true;
  changed = true;
}

// ---- cdx_tag ----

char cdx_tag::pad() const {
  // Must agree with pad_of: a new tag's pages are built with that one's pad and afterwards used
  // with this one's.
  switch (kind_) {
    case value::kind::number:
    case value::kind::date:
    case value::kind::datetime:
      return '\0';
    default:
      return ' ';
  }
}

// Null is the mark for a type not yet set, which insert and tree_of test for, so it cannot be
// chosen as a type.
void cdx_tag::set_key_kind(value::kind k) {
  if (k == value::kind::null) throw table_error("Tag " + name_ + " needs a key type");
  kind_ = k;
}

namespace {

// Key bytes and entries a tag holds back at most before they go into its tree.
constexpr size_t pending_bytes_most = size_t{2} << 20;
// The two limits meet at 64-byte keys (2 MB / 32768). Shorter keys reach the entry count first;
// 240-byte keys reach the byte limit after 8739 entries. In a batch both limits are eight times as
// high.
constexpr size_t pending_most = 32768;
constexpr size_t batch_most = 8;  // times as many in a batch of new rows (shared use)
// Batches this large go into the leaves a run at a time (cdx_detail::insert_run),
// at most merged_most entries into a leaf at once.
constexpr size_t merged_from = 64;
constexpr size_t merged_most = 4096;

}  // namespace

// True means that the entry was taken, not that it is in the tree yet: a held entry is reported as
// inserted before the tree has been looked at.
bool cdx_tag::insert(std::string_view key, uint32_t recno) {
  if (key.size() != size_t(key_len_))
    throw table_error("Key for tag " + name_ + " must be " + std::to_string(key_len_) + " bytes");
  const bool batch = file_->shared_ && file_->batch_depth_ > 0;
  // Unique and candidate tags cannot wait, since their answer depends on what the tree holds. A
  // dropped tag or one without a key type is passed on as well, so that tree_of raises the error
  // now and not at some later flush.
  if ((!file_->shared_ || batch) && !unique() && !candidate() && !dropped_ &&
      kind_ != value::kind::null) {
    if (!pending_) pending_ = std::make_unique<key_batch>(key_len_);
    pending_->add(key, recno);
    // A batch holds more: each flush merges into every leaf its keys reach.
    const size_t most = batch ? batch_most : 1;
    if (pending_->keys().size() >= most * pending_bytes_most ||
        pending_->size() >= most * pending_most) {
      // A batch's tags fill alike: they go in together, side by side.
      if (batch) {
        file_->apply_pending();
      } else {
        apply_pending();
      }
    }
    return true;
  }
  // Before tree_of, because putting held entries in can move the root, and a tree value taken
  // earlier would start from the old one.
  apply_pending();
  cdx_file::update u(*file_);
  cdx_file::impl& m = *file_->p_;
  tree tr = m.tree_of(*this, true);
  if (unique() || candidate()) {
    // Record number 0 is the lowest possible, so the search aims at the front of the entries with
    // this key, whichever record they belong to.
    position pos = find(m.pager, tr, target{key, 0});
    if (pos.valid() && pos.leaf().key(pos.index) == key) {
      // Say key A is stored for record 5. Adding A for record 9 throws on a candidate tag and
      // returns false on a unique one, which keeps record 5. Adding A for record 5 again returns
      // false on both.
      if (candidate() && pos.leaf().recs[pos.index] != recno)
        throw table_error("Uniqueness of index " + name_ + " is violated");
      return false;
    }
  }
  bool done = cdx_detail::insert(m.pager, tr, key, recno);
  m.changed_tree(*this, tr);
  return done;
}

// Puts the held entries into tr but does not clear them or store the new root; apply_pending does
// both and holds the update around this call.
void cdx_tag::put_pending(pager& p, tree& tr) {
  pending_->sort();
  // Keys in order reach the leaves in file order (as a bulk build lays them out).
  struct ahead {
    pager& p;
    ~ahead() { p.set_read_ahead(false); }
  } a{p};
  p.set_read_ahead(true);
  // Zero means that no leaf has been left behind yet.
  uint32_t before = 0;
  if (pending_->size() >= merged_from) {
    // Each leaf takes its entries in one merge, and is written once.
    std::vector<uint32_t> leaves;
    for (size_t i = 0; i < pending_->size();) {
      // Returns the index of the first entry not yet put in, which is where the next run begins.
      i = cdx_detail::insert_run(p, tr, *pending_, i, merged_most, &leaves);
      // The last leaf of a run is kept, since the next run may begin in it. If one run reports
      // leaves 5 and 6 and the next 6 and 9, then 5 is retired after the first, 6 after the
      // second, and 9 is kept.
      if (before != 0 && (leaves.empty() || leaves.front() != before)) p.retire(before);
      for (size_t k = 0; k + 1 < leaves.size(); ++k) p.retire(leaves[k]);
      if (!leaves.empty()) before = leaves.back();
    }
    return;
  }
  for (size_t i = 0; i < pending_->size(); ++i) {
    uint32_t leaf = 0;
    cdx_detail::insert(p, tr, pending_->key(i), pending_->recno(i), &leaf);
    // Later keys go to later leaves: the one left behind is done with.
    if (before != 0 && leaf != before) p.retire(before);
    before = leaf;
  }
}

void cdx_tag::apply_pending() {
  // With nothing held this opens no update, so callers can call it unconditionally.
  if (!pending_ || pending_->size() == 0) return;
  cdx_file::update u(*file_);
  cdx_file::impl& m = *file_->p_;
  tree tr = m.tree_of(*this, true);
  // The root may already have moved when an insertion fails, so the tag has to learn of it on this
  // path too.
  try {
    put_pending(m.pager, tr);
  } catch (...) {
    // What went in stays; the entries stay held (inserting one again changes nothing).
    m.changed_tree(*this, tr);
    throw;
  }
  m.changed_tree(*this, tr);
  // A large batch leaves changed pages close together in the tag's part of the
  // file: written now, they go out in few writes and their memory is reused.
  if (pending_->size() >= 1024) m.pager.write_held();
  // Reached only after everything above succeeded. If write_held throws, the entries stay held and
  // go in again at the next call.
  pending_->clear();
}

bool cdx_tag::remove(std::string_view key, uint32_t recno) {
  if (key.size() != size_t(key_len_))
    throw table_error("Key for tag " + name_ + " must be " + std::to_string(key_len_) + " bytes");
  // The entry to remove may itself still be held. Without this step it would not be found in the
  // tree, and a later flush would add it after all.
  apply_pending();
  cdx_file::update u(*file_);
  cdx_file::impl& m = *file_->p_;
  tree tr = m.tree_of(*this, true);
  bool done = cdx_detail::remove(m.pager, tr, key, recno);
  m.changed_tree(*this, tr);
  return done;
}

// Expects the batch in sorted order and does not check it. Returns how many entries were removed;
// an empty batch returns 0 before its key length is looked at.
size_t cdx_tag::remove_sorted(const key_batch& sorted) {
  if (sorted.size() == 0) return 0;
  if (sorted.key_len() != key_len_)
    throw table_error("Key for tag " + name_ + " must be " + std::to_string(key_len_) + " bytes");
  apply_pending();
  cdx_file::update u(*file_);
  cdx_file::impl& m = *file_->p_;
  tree tr = m.tree_of(*this, true);
  size_t gone = 0;
  try {
    // Each call removes a run of entries, adds their number to gone and returns the index where
    // the next run starts.
    for (size_t i = 0; i < sorted.size();) i = cdx_detail::remove_run(m.pager, tr, sorted, i, &gone);
  } catch (...) {
    m.changed_tree(*this, tr);
    throw;
  }
  m.changed_tree(*this, tr);
  return gone;
}

std::vector<cdx_entry> cdx_tag::walk() {
  // Done before read access begins, because putting entries in opens an update of its own.
  apply_pending();
  reading r(*file_, &cdx_file::begin_read, &cdx_file::end_read);
  cdx_file::impl& m = *file_->p_;
  tree tr = m.tree_of(*this, true);
  std::vector<cdx_entry> out;
  // The tree is laid out the same way for both directions; a descending tag is just read from its
  // last entry back. An empty tree gives an invalid position and so an empty list.
  if (!descending_) {
    position pos = first(m.pager, tr);
    for (bool ok = pos.valid(); ok; ok = step_next(m.pager, tr, pos))
      out.push_back({std::string(pos.leaf().key(pos.index)), pos.leaf().recs[pos.index]});
  } else {
    position pos = last(m.pager, tr);
    for (bool ok = pos.valid(); ok; ok = step_prev(m.pager, tr, pos))
      out.push_back({std::string(pos.leaf().key(pos.index)), pos.leaf().recs[pos.index]});
  }
  return out;
}

// ---- adding and dropping tags ----

namespace {

char pad_of(value::kind k) {
  switch (k) {
    case value::kind::number:
    case value::kind::date:
    case value::kind::datetime:
      return '\0';
    default:
      return ' ';
  }
}

}  // namespace

// The order of the members matters: pages is constructed from tr and b.pages, so both must be
// declared, and thereby initialized, before it.
struct cdx_file::tag_layout::state {
  built_tag b;
  tree tr;
  image_builder pages;
  std::string last;
  uint32_t last_rec = 0;
  bool any = false;

  state(built_tag&& built, const std::string& name, size_t expected, page_sink* sink)
      : b(std::move(built)),
        tr{"tag " + name, 0, b.def.key_len, pad_of(b.def.kind), true, false},
        pages(tr, b.pages, expected, sink) {}

  [[noreturn]] void refuse(const std::string& why) const {
    throw table_error("Tag " + b.def.name + " cannot be created: " + why);
  }
};

cdx_file::tag_layout::tag_layout(const cdx_tag_def& def, size_t expected)
    : tag_layout(def, expected, nullptr) {}

cdx_file::tag_layout::tag_layout(const cdx_tag_def& def, size_t expected, page_sink* sink) {
  std::string name = tag_name(def.name);
  auto refuse = [&](const std::string& why) {
    throw table_error("Tag " + name + " cannot be created: " + why);
  };
  if (name.empty() || name.size() > 10) refuse("a tag name has 1 to 10 characters");
  if (def.key_len < 1 || def.key_len > max_key_len) refuse("the key length must be 1 to 240");
  if (def.key_expr.empty()) refuse("the key expression is missing");
  // put_tag stores both texts from byte 512 of the header, each followed by a zero byte, so 510
  // characters take up 512 bytes.
  if (def.key_expr.size() + def.for_expr.size() > 510) refuse("the expressions are too long");
  if (def.kind == value::kind::null) refuse("the key type is missing");
  built_tag b{def, {}, 0};
  b.def.name = name;
  s_ = std::make_unique<state>(std::move(b), name, expected, sink);
}

cdx_file::tag_layout::~tag_layout() = default;

void cdx_file::tag_layout::add(std::string_view key, uint32_t recno) {
  state& s = *s_;
  if (key.size() != size_t(s.b.def.key_len)) s.refuse("the keys have another length");
  bool same = false;
  if (s.any) {
    // Compares bytes as unsigned values, so 0x80 sorts after every ASCII character.
    int c = std::string_view(s.last).compare(key);
    // Under one key the record numbers must rise: after A/5, A/9 is accepted, but a second A/9 or
    // an A/7 is refused, even on a unique tag.
    if (c > 0 || (c == 0 && s.last_rec >= recno)) s.refuse("the keys are not sorted");
    same = c == 0;
  }
  // Remembered before duplicates are skipped, so that skipped entries count in the order check
  // too. The key is copied because the caller's view need not outlast the call.
  s.last.assign(key);
  s.last_rec = recno;
  s.any = true;
  // A unique tag keeps the first record of each key; a candidate tag refuses a second.
  if (same && (s.b.def.unique || s.b.def.candidate)) {
    if (s.b.def.candidate)
      throw table_error("Uniqueness of index " + s.b.def.name + " is violated");
    return;
  }
  s.pages.add(key, recno);
}

// Moves the built tag out of the state, so it can be called once and no add may follow. The root
// is an offset within the image, not within the file.
cdx_file::built_tag cdx_file::tag_layout::finish() {
  s_->b.root = s_->pages.finish();
  return std::move(s_->b);
}

cdx_file::built_tag cdx_file::build_tag(const cdx_tag_def& def, const key_batch& sorted) {
  // Constructed ahead of the length check, so a faulty definition is reported first.
  tag_layout l(def, sorted.size());
  if (sorted.key_len() != def.key_len)
    throw table_error("Tag " + tag_name(def.name) +
                      " cannot be created: the keys have another length");
  for (size_t i = 0; i < sorted.size(); ++i) l.add(sorted.key(i), sorted.recno(i));
  return l.finish();
}

cdx_tag& cdx_file::add_tag(const cdx_tag_def& def, const key_batch& sorted) {
  return add_tag(build_tag(def, sorted));
}

cdx_tag& cdx_file::add_tag(built_tag&& built) {
  // Opened before the old tag is dropped, so that replacing a tag is a single update.
  update u(*this);
  if (find(built.def.name)) drop_tag(built.def.name);
  const uint32_t header = p_->pager.alloc_header();
  tree tr{"tag " + built.def.name, 0, built.def.key_len, pad_of(built.def.kind), true, false};
  // The image counts its offsets from 0; placing it in the file gives tr the root that the header
  // needs.
  place_image(p_->pager, tr, built.pages, built.root);
  built.pages = {};
  return put_tag(built.def, header, tr.root);
}

// Expects the tree's pages to be placed already and header to be the offset of allocated header
// space.
cdx_tag& cdx_file::put_tag(const cdx_tag_def& def, uint32_t header, uint32_t root) {
  const std::string& name = def.name;
  impl& m = *p_;
  std::unique_ptr<cdx_tag> t(new cdx_tag(*this));
  t->name_ = name;
  t->key_expr_ = def.key_expr;
  t->for_expr_ = def.for_expr;
  t->key_len_ = def.key_len;
  // 0x60 is set for every tag. A unique tag with a filter gets 0x60 + 0x01 + 0x08 = 0x69, a plain
  // candidate tag 0x64.
  t->options_ = static_cast<uint8_t>(0x60 | (def.unique ? 0x01 : 0) | (def.candidate ? 0x04 : 0) |
                                     (def.for_expr.empty() ? 0 : 0x08));
  t->descending_ = def.descending;
  t->kind_ = def.kind;
  t->header_ = header;
  t->root_ = root;
  // Starts zeroed, which also supplies the zero byte after each expression, as only their
  // characters are copied in.
  unsigned char h[header_size] = {};
  put32(h, t->root_);
  put16(h + 12, static_cast<uint32_t>(def.key_len));
  h[14] = t->options_;
  h[15] = 1;
  put16(h + 502, def.descending ? 1 : 0);
  // Counts the ending zero byte: for the key NAME it is 5, and the filter text starts at byte 517.
  // An empty filter still counts as 1.
  uint32_t key_size = static_cast<uint32_t>(def.key_expr.size() + 1);
  put16(h + 504, key_size);
  put16(h + 506, static_cast<uint32_t>(def.for_expr.size() + 1));
  put16(h + 508, 0);
  put16(h + 510, key_size);
  std::memcpy(h + 512, def.key_expr.data(), def.key_expr.size());
  std::memcpy(h + 512 + key_size, def.for_expr.data(), def.for_expr.size());
  m.pager.f().write_at(t->header_, h, header_size);
  t->disk_root_ = t->root_;

  // The directory entry carries the header offset in place of a record number. It comes after the
  // header is written, so a failed header write leaves no entry pointing at it.
  cdx_detail::insert(m.pager, m.dir, dir_key(name), t->header_);
  m.changed = true;
  // The vector holds pointers, so references to tags stay valid when it grows.
  tags_.push_back(std::move(t));
  return *tags_.back();
}

// ---- a tag laid out straight into the file ----

namespace {

// Pages of an image written at `base` of the file as they come, a run at a time.
class file_sink final : public page_sink {
 public:
  file_sink(pager& p, const std::string& label, int key_len, uint32_t base)
      : p_(p), label_(label), key_len_(key_len), base_(base) {}

  void put(uint32_t off, const unsigned char* page) override {
    // Added up in 64 bits, as a 32-bit sum would wrap around and pass the test.
    if (uint64_t{base_} + off + page_size > 0xFFFFFFFFull)
      p_.damaged(label_, "the file has grown beyond 4 GB");
    // A run holds adjacent pages only, since it is written in one piece. A run at 0 with two pages
    // takes offset 2 * page_size next; another offset writes it out and starts a new run.
    if (off != run_at_ + run_.size()) flush();
    if (run_.empty()) run_at_ = off;
    const size_t at = run_.size();
    run_.resize(at + page_size);
    auto* pg = reinterpret_cast<unsigned char*>(run_.data() + at);
    std::memcpy(pg, page, page_size);
    // Turns the page's offsets from image to file offsets. It works in place, hence on the copy
    // and not on the caller's page.
    shift_page(pg, key_len_, base_);
    if (run_.size() >= run_bytes) flush();
  }

  // Has to be called once more after the last page, because the destructor does not write a partly
  // filled run.
  void flush() {
    if (run_.empty()) return;
    p_.write_pages(base_ + run_at_, run_);
    run_.clear();
  }

 private:
  static constexpr size_t run_bytes = size_t{1} << 20;
  pager& p_;
  // A reference, so the string must outlive the sink; in tag_writer::state it is declared before
  // the sink for that reason.
  const std::string& label_;
  int key_len_;
  uint32_t base_;
  uint32_t run_at_ = 0;
  std::string run_;
};

}  // namespace

// The update lasts as long as the writer. The layout holds a pointer to the sink and is declared
// after it, so it is destroyed first.
struct cdx_file::tag_writer::state {
  cdx_file& f;
  cdx_file::update u;
  std::string label;
  uint64_t size_before = 0;
  uint32_t header = 0;
  uint32_t base = 0;  // the image's first page
  std::optional<file_sink> sink;
  std::unique_ptr<tag_layout> layout;
  bool finished = false;

  explicit state(cdx_file& file) : f(file), u(file) {}
};

cdx_file::tag_writer::tag_writer(cdx_file& f, const cdx_tag_def& def, size_t expected)
    : s_(std::make_unique<state>(f)) {
  state& s = *s_;
  const std::string name = tag_name(def.name);
  // Comes before the look at free_head, which the pages released here can change.
  if (f.find(name)) f.drop_tag(name);
  pager& pg = f.p_->pager;
  if (pg.free_head == 0 || pg.free_head == no_page) {
    // New pages come from the end of the file, one after another: the image's
    // offsets from 0 are offsets from its first page.
    s.label = "tag " + name;
    // Taken before the header is allocated, so that cutting the file back removes the header along
    // with the pages.
    s.size_before = pg.size;
    s.header = pg.alloc_header();
    s.base = static_cast<uint32_t>(pg.size);  // right after the header pages
    s.sink.emplace(pg, s.label, def.key_len, s.base);
    s.layout.reset(new tag_layout(def, expected, &*s.sink));
  } else {
    s.layout = std::make_unique<tag_layout>(def, expected);
  }
}

cdx_file::tag_writer::~tag_writer() {
  state& s = *s_;
  // Without a sink the pages were kept in memory, and there is nothing to cut off.
  if (s.finished || !s.sink) return;
  try {
    pager& pg = s.f.p_->pager;
    pg.f().truncate(s.size_before);
    pg.size = s.size_before;
  } catch (...) {
    // Pages past the tag directory's reach are unused space.
  }
}

void cdx_file::tag_writer::add(std::string_view key, uint32_t recno) { s_->layout->add(key, recno); }

cdx_tag& cdx_file::tag_writer::finish() {
  state& s = *s_;
  // Finishing the layout can still hand pages to the sink, so the flush comes after it, and
  // put_tag after both: the directory then names a tag whose pages have been written.
  built_tag built = s.layout->finish();
  if (!s.sink) {
    s.finished = true;
    return s.f.add_tag(std::move(built));
  }
  s.sink->flush();
  // The image's root is relative to its first page: with base 4096 and root 1536 the tag's root is
  // 5632.
  cdx_tag& t = s.f.put_tag(built.def, s.header, s.base + built.root);
  s.finished = true;
  return t;
}

void cdx_file::drop_tag(std::string_view name) {
  std::string n = tag_name(name);
  update u(*this);
  impl& m = *p_;
  auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t->name_ == n; });
  if (it == tags_.end()) throw table_error("Tag " + n + " is not in index file " + path());
  cdx_tag& t = **it;
  // Held entries go away with the tag; they must not be put into a tree that is about to be
  // released.
  t.pending_.reset();
  // The key type is not required, so a tag can be dropped before set_key_kind was called on it.
  tree tr = m.tree_of(t, false);
  // Collected while the tree is still whole, as its pages can no longer be followed once they are
  // released.
  std::vector<uint32_t> pages = pages_of(m.pager, tr);
  if (!cdx_detail::remove(m.pager, m.dir, dir_key(n), t.header_))
    m.pager.damaged(m.dir.label, "tag " + n + " is missing");
  m.changed = true;
  for (uint32_t pg : pages) m.pager.release(pg);
  m.pager.release(t.header_ + page_size);
  m.pager.release(t.header_);
  // The object moves to retired_ instead of being destroyed, so pointers to it stay valid, and the
  // flag makes tree_of throw when one is used.
  t.dropped_ = true;
  retired_.push_back(std::move(*it));
  tags_.erase(it);
}

}  // namespace vemo::table
