#pragma once
// FoxPro compound index files (.cdx): a tag directory and any number of tags,
// each a B-tree of 512-byte pages over (key bytes, record number).
//
// Contract:
// - A cdx_file owns its file. Operations read the pages they need; between
//   operations it keeps the tag headers and decoded pages (up to a memory budget),
//   all dropped and reloaded when the file's change counter moved (another process
//   wrote it). A cursor keeps its current leaf and re-seeks when anything changed.
// - Changed pages are held in memory: shared use writes them before the index
//   lock is released, exclusive use on flush() or close (or when too many are held).
// - Not thread-safe: one thread uses a cdx_file (and its tags and cursors) at a time.
// - Shared mode: every change runs under the index lock (1 byte at 0x7FFFFFFE,
//   exclusive, taken with retry), writes its pages, then bumps the change counter.
//   A cursor step first reads only the counter: while it stands and the pages the
//   step needs are in memory, they answer it (the index as of the last change
//   completed); pages missing are read without the lock and kept when the head
//   read again shows the same counter and no update mark; otherwise the step runs
//   again under a shared lock on the same byte, as every other read does.
//   Exclusive mode takes no locks and writes the pages and counters on flush() or
//   close (a moved root or free list at once).
// - Bulk builds leave about an eighth of each page free; keys added in rising
//   order fill each page before the next (the last entry alone starts it).
// - Keys are stored ascending and equal keys by record number; a descending tag
//   is stored the same way and walked backward. A unique tag keeps only the
//   first record of each key; a candidate tag refuses a second one.
// - Key bytes have the tag's key length (key.h encodes them). The reader must be
//   told each tag's key type (set_key_kind) before it reads keys, since the pad
//   byte of compressed keys depends on it (blank for text, 0x00 for numbers).
// - A missing, short or inconsistent file throws index_damaged naming the file
//   and the tag; a failed check never writes. Other failures throw table_error.
// - Consistency with the table (file header bytes 16-28, reserved in the format and
//   ignored by other readers): "VMck", then the table's row count and change stamp
//   (LE32 each) as of the last consistent write, then the update mark (1: changes
//   under way). The mark is written before the first change of an update (shared
//   use) or of a run of changes (exclusive use), and cleared together with the
//   count and stamp once every page and head is in the file (end of the update in
//   shared use, flush() or close in exclusive use). Its writer holds a shared lock
//   on byte 0x7FFFFFFD while it stands, and in shared use the index lock too: a
//   mark whose lock can be taken has lost its writer, so the file is stale (opening
//   and every shared read or update then throw index_abandoned). The table's stamp
//   moves at each such seal (table_link), and a rewrite of the table (pack, zap, a
//   structure change) gives it one past all it had, so a table of another stamp
//   (0 among them) does not belong to the index. Without a link the block is
//   cleared, so a file written by other tools or without its table carries no claim.
// - Recovery (shared use): the mark of a stopped writer is mended by the next user
//   under the index lock, while the others wait (the recovery lock, 0x7FFFFFFC, held
//   meanwhile, keeps their waits from timing out): the tag directory and the tag
//   headers stay where they are, every tag's tree is laid out anew from the table's
//   rows in the pages of the old trees and the free list (the file does not shrink, so
//   others' views of it stay valid), the pages left over go to the free list, and the
//   update is sealed as any other. A stop part way leaves the mark for the next user.
//   A tag whose root lies past the end of the file (a stop in exclusive use) opens, and
//   is found damaged when its tree is first read.
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/format/file.h"
#include "table/value.h"

namespace vemo::table {

namespace cdx_detail {
class pager;
class page_sink;
struct tree;
}  // namespace cdx_detail

struct index_damaged : table_error {
  using table_error::table_error;
};
// An update mark whose writer stopped part way (shared use): mended by recovery.
struct index_abandoned : index_damaged {
  using index_damaged::index_damaged;
};

struct cdx_entry {
  std::string key;
  uint32_t recno = 0;
  bool operator==(const cdx_entry&) const = default;
};

// Keys for building a tag in one pass: fixed-width key bytes and record numbers.
class key_batch {
 public:
  explicit key_batch(int key_len) : len_(key_len) {}
  int key_len() const { return len_; }
  void reserve(size_t n);
  // The key must be key_len() bytes (as encode_key gives it).
  void add(std::string_view key, uint32_t recno);
  // Orders by key bytes, then record number.
  void sort();
  void clear() {
    keys_.clear();
    recs_.clear();
  }
  size_t size() const { return recs_.size(); }
  std::string_view key(size_t i) const {
    return std::string_view(keys_).substr(i * size_t(len_), size_t(len_));
  }
  uint32_t recno(size_t i) const { return recs_[i]; }
  const std::string& keys() const { return keys_; }

 private:
  int len_;
  std::string keys_;
  std::vector<uint32_t> recs_;
};

struct cdx_tag_def {
  std::string name;      // up to 10 characters; stored upper case
  std::string key_expr;  // xBase expression text
  std::string for_expr;  // empty: no FOR condition
  value::kind kind = value::kind::text;
  int key_len = 0;  // 1..240; 8 for numbers and dates, 1 for logical
  bool unique = false;
  bool candidate = false;
  bool descending = false;
};

class cdx_file;
class cdx_cursor;

// The table an index belongs to: its row count and change stamp, read when the
// index seals a consistent state and at opening.
class table_link {
 public:
  virtual ~table_link() = default;
  virtual uint32_t rows() = 0;
  virtual uint32_t stamp() = 0;
  virtual void set_stamp(uint32_t stamp) = 0;
};

// How an index stands against its table.
enum class index_standing {
  unstamped,  // no recorded state (other tools, or written without a table): trusted
  agrees,     // the recorded count and stamp are the table's
  stale,      // a count or stamp that differs
  abandoned   // an update mark without its writer
};

class cdx_tag {
 public:
  const std::string& name() const { return name_; }
  const std::string& key_expr() const { return key_expr_; }
  const std::string& for_expr() const { return for_expr_; }
  int key_len() const { return key_len_; }
  bool unique() const { return (options_ & 0x01) != 0; }
  bool candidate() const { return (options_ & 0x04) != 0; }
  bool has_for() const { return (options_ & 0x08) != 0; }
  bool descending() const { return descending_; }
  uint8_t options() const { return options_; }
  uint32_t header_offset() const { return header_; }

  value::kind key_kind() const { return kind_; }
  void set_key_kind(value::kind k);

  // Adds an entry. Returns false when a unique tag already holds the key (or the
  // entry exists); a candidate tag throws table_error instead. In exclusive use
  // (and in shared use inside cdx_file::begin_batch) the entries of a tag that is
  // neither unique nor candidate are held back and
  // go in together, in key order, before the tag is next read or changed and on
  // flush() (true is returned for them).
  bool insert(std::string_view key, uint32_t recno);
  // Removes an entry; false when it is not there.
  bool remove(std::string_view key, uint32_t recno);
  // Removes the entries of a sorted batch (key_batch::sort), each leaf they reach
  // changed once; returns how many were there.
  size_t remove_sorted(const key_batch& sorted);
  // Every entry in the tag's order (backward for a descending tag).
  std::vector<cdx_entry> walk();

 private:
  friend class cdx_file;
  friend class cdx_cursor;
  explicit cdx_tag(cdx_file& f) : file_(&f) {}
  char pad() const;
  // Puts the held-back entries into the tree.
  void apply_pending();
  // The held-back entries, in key order, into tree tr through pager p (which may
  // be a helper on another thread); they stay held.
  void put_pending(cdx_detail::pager& p, cdx_detail::tree& tr);

  cdx_file* file_;
  std::string name_, key_expr_, for_expr_;
  int key_len_ = 0;
  uint8_t options_ = 0;
  bool descending_ = false;
  value::kind kind_ = value::kind::null;
  uint32_t header_ = 0;
  uint32_t root_ = 0;
  uint32_t free_field_ = 0;
  uint32_t counter_ = 0;
  uint32_t disk_root_ = 0;
  bool counter_pending_ = false;
  bool dirty_ = false;
  bool dropped_ = false;
  std::unique_ptr<key_batch> pending_;
};

// A position in a tag, in stored (ascending) order. Valid until its tag is dropped.
class cdx_cursor {
 public:
  explicit cdx_cursor(cdx_tag& tag);
  ~cdx_cursor();
  cdx_cursor(cdx_cursor&&) noexcept;
  cdx_cursor& operator=(cdx_cursor&&) noexcept;

  bool first();
  bool last();
  // First entry >= (key, recno); a key shorter than the key length is a prefix
  // (every key starting with it comes after it).
  bool seek(std::string_view key, uint32_t recno = 0);
  // Last entry whose key, cut to the length of `key`, is <= key.
  bool seek_last(std::string_view key);
  bool next();
  bool prev();

  bool valid() const;
  std::string_view key() const;
  uint32_t recno() const;

 private:
  struct state;
  template <class F>
  bool step(F&& body);
  std::unique_ptr<state> s_;
};

class cdx_file {
 public:
  // Opens an existing index, checking its header, tag directory, tag headers and
  // the offsets of the roots; pages are checked as they are read.
  static std::unique_ptr<cdx_file> open(std::unique_ptr<file> f, bool shared);
  // Writes a new, empty index over f (truncating it).
  static std::unique_ptr<cdx_file> create(std::unique_ptr<file> f, bool shared);
  ~cdx_file();
  cdx_file(const cdx_file&) = delete;
  cdx_file& operator=(const cdx_file&) = delete;

  const std::string& path() const;
  bool shared() const { return shared_; }

  // Tags in creation order.
  std::vector<cdx_tag*> tags();
  // Case-insensitive; nullptr when there is no such tag.
  cdx_tag* find(std::string_view name);
  // Builds a tag from sorted keys (key_batch::sort), replacing a tag of the same name.
  cdx_tag& add_tag(const cdx_tag_def& def, const key_batch& sorted);

  // A tag's pages laid out in memory ahead of add_tag, so that building runs on
  // any thread without the file (refusals of add_tag come from build_tag).
  struct built_tag {
    cdx_tag_def def;
    std::string pages;  // at offsets from 0
    uint32_t root = 0;
  };
  static built_tag build_tag(const cdx_tag_def& def, const key_batch& sorted);
  class tag_writer;
  // The same from entries given one at a time in key order (then record number),
  // so that they need not be in memory together; refuses as build_tag does.
  class tag_layout {
   public:
    // expected: about how many entries come.
    tag_layout(const cdx_tag_def& def, size_t expected);
    ~tag_layout();
    tag_layout(const tag_layout&) = delete;
    tag_layout& operator=(const tag_layout&) = delete;
    void add(std::string_view key, uint32_t recno);
    built_tag finish();

   private:
    friend class cdx_file;
    friend class cdx_file::tag_writer;
    tag_layout(const cdx_tag_def& def, size_t expected, cdx_detail::page_sink* sink);
    struct state;
    std::unique_ptr<state> s_;
  };
  cdx_tag& add_tag(built_tag&& built);
  // The same into this file as the entries come, in one update: when the file has
  // no free pages, the tag's pages go straight to its end as they are laid out
  // (only the page being filled is held); otherwise they are held and placed on
  // finish(). Nothing else may change the file meanwhile; it may run on another
  // thread. Left unfinished, the pages written are cut off again.
  class tag_writer {
   public:
    tag_writer(cdx_file& f, const cdx_tag_def& def, size_t expected);
    ~tag_writer();
    tag_writer(const tag_writer&) = delete;
    tag_writer& operator=(const tag_writer&) = delete;
    void add(std::string_view key, uint32_t recno);
    cdx_tag& finish();

   private:
    struct state;
    std::unique_ptr<state> s_;
  };
  void drop_tag(std::string_view name);
  // Removes every tag by writing the file anew, empty; works on a damaged file too
  // when the header of a shared file can still be read (exclusive use always).
  void clear();

  // The same as update, for a caller that ends it itself (nestable; commit false:
  // the changes failed part way, so in shared use the mark stays for the next reader).
  // With changes false, the caller changes nothing here (a row whose keys stand):
  // the lock is taken, the file neither read nor marked, until a change comes inside.
  void begin_group(bool changes = true) { begin_update(changes); }
  void end_group(bool commit) { end_update(commit); }
  // A group around the appends of many new rows (nestable): in shared use too, the
  // entries of tags that are neither unique nor candidate are held back as in
  // exclusive use, and at its end each tag takes its batch in key order, large
  // batches of several tags side by side, so that each changed page is written
  // once. A failed batch (commit false) drops them and leaves the update mark for
  // the recovery, which lays every tag out anew from the rows.
  // rows_changed: the table's rows changed in the batch, so a failed one leaves the
  // mark (shared use) whatever the index holds.
  void begin_batch();
  void end_batch(bool commit, bool rows_changed = false);
  // Holds the index as a read does (the shared lock in shared use), for a caller
  // that reads the table under it too (nestable).
  void begin_reading() { begin_read(); }
  void end_reading() { end_read(); }

  // One entry of a new row for each of several tags of this file: the same as
  // insert() of each, but in shared use the tags change side by side on the
  // threads of the work team, each on pages of its own, written together after.
  struct row_entry {
    cdx_tag* tag;
    std::string_view key;
    uint32_t recno;
  };
  void insert_each(std::span<const row_entry> entries);

  // Groups changes under one lock and one counter bump (nestable).
  class update {
   public:
    explicit update(cdx_file& f);
    ~update() noexcept(false);
    update(const update&) = delete;
    update& operator=(const update&) = delete;

   private:
    cdx_file& f_;
    int uncaught_;
  };

  // The change counter in the file header.
  uint32_t counter();
  // Writes the pages and change counters that exclusive use keeps back (also done on close).
  void flush();
  // flush(), then the file synced to disk.
  void sync();
  // Memory kept for decoded pages, roughly (default 64 MB).
  void set_cache_limit(size_t bytes);
  // How long a lock is retried before table_error (default: lock_wait() of locks.h).
  void set_lock_timeout(std::chrono::milliseconds t) { lock_timeout_ = t; }
  // Walks every tag fully and checks page links, counts and order.
  void check();
  // The table behind the index (nullptr: none); it must outlive the link.
  void link(table_link* t) { link_ = t; }
  // Compares the recorded state with the link's table (under the index lock in
  // shared use, so no writer stands between them).
  index_standing standing();

  // Recovery (see above). begin_recovery takes the index lock and returns true when a
  // stopped writer's mark stands, the tags then being known; false, holding nothing,
  // when the file is sound (another user mended it meanwhile). Throws index_damaged
  // when the file cannot be mended so (tag directory or headers unreadable, or this
  // handle holds the file). Every tag then gets its keys, sorted (recover_tag), and
  // end_recovery(true) seals the file; end_recovery(false) leaves the mark standing.
  // sealed_too: a sealed file is recovered as well (its mark written first), for a
  // caller that knows writes to it were lost.
  bool begin_recovery(bool sealed_too = false);
  void recover_tag(cdx_tag& t, const key_batch& sorted);
  void end_recovery(bool commit);
  bool recovering() const { return recovering_; }

  struct impl;

 private:
  friend class cdx_tag;
  friend class cdx_cursor;
  cdx_file(std::unique_ptr<file> f, bool shared);

  void load();
  // Unlocks what begin_recovery took.
  void drop_recovery_locks();
  // changes false: the lock alone (see begin_group); a nested update that
  // changes reads the head and marks the file then.
  void begin_update(bool changes = true);
  void end_update(bool commit);
  void begin_read();
  void end_read();
  // In shared use, while the counter stands: a read answered from the pages in
  // memory, without the lock (false when that cannot be tried).
  bool begin_memory_read();
  void end_memory_read();
  // After pages missing from memory were read without the lock (memory read
  // begun and turned to the file): true when the counter still stands and no
  // update is under way, so no writer overlapped them (a writer marks the file
  // before its first page and moves the counter after its last). False drops
  // what was read.
  bool end_unlocked_read();
  // The file's counter is the one last seen (and, with unmarked, no update mark stands).
  bool head_stands(bool unmarked);
  void refresh_if_changed();
  // Puts the entries every tag holds back into the trees, large batches of
  // several tags at once on several threads.
  void apply_pending();
  void write_tag_head(cdx_tag& t);
  // A tag whose pages are placed (root at `root`, header pages at `header`): its
  // header written and its entry in the tag directory.
  cdx_tag& put_tag(const cdx_tag_def& def, uint32_t header, uint32_t root);
  void write_empty(uint32_t counter);
  void write_file_head();
  // Writes the update mark before a change, once per run of changes.
  void mark();
  // Clears the mark with the table's count and a new stamp (pages and heads written).
  void seal();
  // Throws index_damaged when the header bytes carry a mark whose writer is gone.
  void check_mark(const unsigned char* head);
  // Shared use: an update that did not reach the file whole leaves its mark there
  // for the recovery (this handle's next step's too) and nothing of it held here,
  // so none of its pages is written later over another user's.
  void drop_update();

  std::unique_ptr<impl> p_;
  bool shared_;
  std::chrono::milliseconds lock_timeout_;  // lock_wait() of locks.h when opened
  std::vector<std::unique_ptr<cdx_tag>> tags_;
  std::vector<std::unique_ptr<cdx_tag>> retired_;
  int update_depth_ = 0;
  int batch_depth_ = 0;
  int read_depth_ = 0;
  table_link* link_ = nullptr;
  bool marked_ = false;  // this handle's mark stands in the file
  bool still_ = false;   // the update under way has only taken the lock
  bool recovering_ = false;
  std::vector<cdx_tag*> recovered_;  // tags given their keys in the recovery under way
};

}  // namespace vemo::table
