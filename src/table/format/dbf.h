#pragma once
// Table files of the dBASE family (.dbf) with their memo files.
//
// Reads versions 0x03 and 0x83 (dBASE III; memos in a .dbt), 0xF5 (FoxPro 2.x; memos
// in a .fpt) and 0x30/0x31/0x32 (Visual FoxPro: 263-byte backlink area, 4-byte memo
// pointers, _NullFlags). Creates the older format (0x03, or 0xF5 with memo columns;
// 10-digit memo pointers) or the Visual FoxPro format (0x30).
//
// Opening: every handle holds a lock on the table's use byte (0x7FFFFFFF, outside
// the record, header and file locks of locks.h), shared for a shared opening and
// exclusive for an exclusive one, so exclusive use is refused while any other handle
// has the table open, and the other way round. In shared use count() re-reads the
// header, so rows appended elsewhere become visible, and add() appends under the
// header lock. Writes are ordered for crashes: add() writes the record and the
// end-of-file byte, then the header's count, so a stop half-way leaves the rows
// before it readable (the file may then hold a part row past the header's count,
// which is ignored and overwritten by the next append). A shared reader that finds
// the header counting more rows than the file holds looks again once the header
// lock is free (other programs may write the count first) before calling it damage.
//
// Reading: load() serves rows from a small read-ahead cache (at most four blocks of
// up to 128 KiB of whole records: a jump reads the one row, a pass through
// neighbouring rows reads ahead, twice as far at each block). Own writes go through
// it. In exclusive use it serves any row. In shared use (read-only too) it serves
// only the row next to (or before) the one last loaded, and it is emptied whenever
// this handle takes a record, header or file lock and whenever count() sees the
// header's count or the file's size change; so a row loaded under its record lock,
// after the header or file lock, or out of a pass is read from the file. Between
// begin_steady and end_steady (writers kept out by the caller) it serves any row read
// since the start, keeps up to eight blocks, and reads rows near the last one in
// aligned blocks growing the same way; it is emptied at both ends. Another
// handle's writes (in this process too) are seen like another process's.
//
// Damage (a file shorter than its header, a header that does not match its column
// descriptors, a record length other than the columns', a header counting more rows
// than the file holds, a broken memo) is a table_error naming the table; the repair
// uses inspect_header() and mend_length() (mend.h).
//
// pack(), zap() and the structure changes of alter.h need exclusive use. They write
// the new table (and memo file) beside the old one, as <name>.$dn (no memos) or as
// <name>.$mo then <name>.$db; a table with a structural index gets its index built
// from the new rows as <name>.$cx. Table, memo and index are synced, then put in by
// rename: first the memo file, then the table, then the index. A stop leaves the old
// table and index or the new ones: the next opening deletes the staged files while
// <name>.$mo (or <name>.$dn) is still there, and completes the replacement by renaming
// <name>.$db and then <name>.$cx when only they are left. A table whose replacement
// is unfinished is refused while someone else uses it (and when read-only).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "table/format/file.h"
#include "table/format/memo.h"
#include "table/mend.h"
#include "table/order.h"
#include "table/store.h"

namespace vemo::table {

class lock_layout;
struct lock_range;

// A table that another user holds (exclusively, or shared against an exclusive
// opening): a session opens it again within its lock wait.
struct table_in_use : table_error {
  using table_error::table_error;
};

struct create_options {
  uint8_t code_page = default_code_page_mark;  // header byte 29
  uint32_t memo_block_size = memo_file::default_block_size;
};

class dbf_store final : public table_file {
 public:
  // Opens a table. Throws table_error when the file is missing, damaged, or when the
  // opening conflicts with another handle's (exclusive against any other).
  static std::unique_ptr<dbf_store> open(filesystem& fs, const std::string& path, bool exclusive,
                                         bool read_only = false);
  // Creates an empty table (replacing a file of that name) and opens it exclusively.
  // Columns: C 1-254, N and F 1-20 (decimals below the width), D, L, M; in the Visual
  // FoxPro format also I, Y, B, T. Widths of D, L, M, I, Y, B, T are set by type.
  static std::unique_ptr<dbf_store> create(filesystem& fs, const std::string& path,
                                           const structure& layout, table_format format,
                                           const create_options& opt = {});
  ~dbf_store() override;
  dbf_store(const dbf_store&) = delete;
  dbf_store& operator=(const dbf_store&) = delete;

  // store
  const std::string& name() const override { return name_; }
  const structure& layout() const override { return layout_; }
  uint32_t count() override;
  void load(uint32_t recno, std::string& rec) override;
  // The bytes of a row within the count last read, where load() would read them in
  // place, or nullptr (load() it then). Valid until the next call on this table.
  const char* row_in_place(uint32_t recno);
  // The same for rows first..last (first <= last), one after the other from the
  // pointer given: one look at the file for a whole run of rows.
  const char* rows_in_place(uint32_t first, uint32_t last);
  void save(uint32_t recno, const std::string& rec) override;
  void save_many(uint32_t recno, std::string_view recs, uint32_t n) override;
  uint32_t add(const std::string& rec) override;
  uint32_t add_many(std::string_view recs, uint32_t n) override;
  std::string memo_get(const std::string& rec, const field& f) override;
  // Writes the text to new blocks and points rec at them; the blocks rec pointed at
  // stay as they are until pack, so a stop before save() keeps the old row whole.
  void memo_put(std::string& rec, const field& f, std::string_view text) override;
  bool try_lock_record(uint32_t recno) override;
  void unlock_record(uint32_t recno) override;
  // Where the records' lock bytes lie side by side, a run's in one lock.
  bool try_lock_records(uint32_t first, uint32_t last) override;
  void unlock_records(uint32_t first, uint32_t last) override;
  bool record_free(uint32_t recno) override;
  bool try_lock_header() override;
  void unlock_header() override;
  bool header_held() const override { return !exclusive_ && header_locked_; }
  bool begin_append() override;
  void end_append() override { unlock_header(); }
  bool try_lock_file() override;
  void unlock_file() override;
  bool exclusive() const override { return exclusive_; }
  bool pack() override;
  void zap() override;
  // Syncs the table file, then the memo file (only what this handle wrote since the
  // last sync reaches the disk; nothing written costs nothing). Closing does it too.
  void flush() override;
  // In shared use, rows read between them are served in any order and read ahead
  // along a pass that skips forward; the cache is emptied at both ends.
  void begin_steady() override;
  void end_steady() override;

  // table_file
  const std::string& path() const override { return path_; }
  table_format format() const override;
  uint8_t version() const { return version_; }
  // Header byte 29 and its code page (no mark reads as 1252).
  uint8_t code_page_mark() const override { return code_page_; }
  int code_page() const;
  date last_update() const { return updated_; }
  uint32_t header_length() const { return header_len_; }
  // Header byte 28 bit 0x01: the table has a structural .cdx. Setting it writes the
  // header byte at once (exclusive use only).
  bool structural_cdx() const override { return (table_flags_ & 0x01) != 0; }
  void set_structural_cdx(bool on) override;
  uint8_t table_flags() const { return table_flags_; }
  memo_file* memo() { return memo_.get(); }
  bool read_only() const { return read_only_; }
  // Header bytes 16-19 (reserved in the format): a stamp the structural index keeps
  // a copy of, moved whenever the index seals a change (read from the file each time).
  uint32_t change_stamp();
  void set_change_stamp(uint32_t stamp);

  // Writes a new table beside this one from its rows and replaces it by rename (see
  // above); the store then works on the new table. keep(recno, rec) selects the rows
  // (all when empty); fill(recno, old, rec) writes the columns of the new layout into
  // rec (a blank record of it with the old deletion flag); memo(col, recno, old) gives
  // the text of the new layout's memo column col. Exclusive use only.
  // retag(def) brings each tag of the structural index over to the new layout (its
  // key and FOR text), or returns false to drop it; without it every tag stays.
  // Every remaining tag is built from the new rows into an index beside the new
  // table, which goes in with it (see above). Returns the names of the tags dropped.
  struct rewrite_plan {
    structure layout;
    std::function<bool(uint32_t recno, const std::string& rec)> keep;
    std::function<void(uint32_t recno, const std::string& old_rec, std::string& rec)> fill;
    std::function<std::string(size_t col, uint32_t recno, const std::string& old_rec)> memo;
    std::function<bool(tag_def& def)> retag;
  };
  std::vector<std::string> rewrite(const rewrite_plan& plan);
  filesystem& storage() const { return fs_; }

  // Copies the structure and the rows that are not deleted (and that keep(recno)
  // selects) to a new table at `path` in `format`, with their memos, replacing a
  // file of that name; returns the rows copied. Null values become blanks; a column
  // type the format cannot hold is refused before anything is written.
  uint32_t copy_to(filesystem& fs, const std::string& path, table_format format,
                   const std::function<bool(uint32_t recno)>& keep = {});

  // The memo of column f in rec, naming `recno` in errors.
  std::string memo_get(uint32_t recno, const std::string& rec, const field& f);

 private:
  dbf_store(filesystem& fs, std::string path);
  void read_header();
  uint32_t checked_count(uint32_t header_count, uint64_t size);
  void write_count(uint32_t n);
  void touch();
  void need_exclusive(const char* what) const;
  void need_writable() const;
  uint32_t memo_pointer(uint32_t recno, const std::string& rec, const field& f) const;
  void adopt(std::unique_ptr<file> f, const std::string& header);
  // The read-ahead cache (see above).
  const char* cached(uint32_t recno);
  const char* read_block(uint32_t recno);
  void write_through(uint32_t recno, const char* rec);
  void drop_cache();
  // Where this table's locks stand (locks.h).
  lock_layout locks() const;
  // Takes an exclusive lock on `r` for the header or file lock `held`; the cache
  // is dropped, since others may have written while it was not held.
  bool take_lock(const lock_range& r, bool& held);
  void give_back(const lock_range& r, bool& held);
  friend class table_writer;

  struct block {
    uint32_t first = 0;  // record number of the first row held
    uint32_t rows = 0;   // 0: empty
    uint64_t used = 0;   // for eviction of the least recently used
    std::vector<char> bytes;
  };
  static constexpr size_t plain_blocks = 4;
  static constexpr size_t cache_blocks = 8;  // under a steady read
  static constexpr size_t block_bytes = 128 * 1024;
  block cache_[cache_blocks];
  block* hot_ = nullptr;  // the block of the last hit
  uint64_t tick_ = 0;
  uint32_t window_ = 0;  // rows the next read takes ahead
  int steady_ = 0;       // depth of begin_steady
  uint64_t seen_size_ = 0;  // file size at the last count() of a shared table
  std::string out_;  // an appended record with its end-of-file byte

  filesystem& fs_;
  std::string path_;
  std::string name_;
  std::unique_ptr<file> file_;
  std::unique_ptr<memo_file> memo_;
  structure layout_;
  uint8_t version_ = 0x03;
  uint8_t table_flags_ = 0;
  uint8_t code_page_ = 0;
  bool year_1900_ = false;  // the header's year byte counts from 1900
  date updated_;
  bool touched_ = false;
  uint32_t header_len_ = 0;
  uint32_t record_len_ = 0;
  uint32_t count_ = 0;
  bool exclusive_ = false;
  bool read_only_ = false;
  bool header_locked_ = false;
  // count_ was read under this handle's header lock: no other writer can append
  // until it goes, so the count stands (but for this handle's own appends).
  bool count_held_ = false;
  bool file_locked_ = false;
  // The record lock ranges this handle holds (start -> length): while the file lock
  // is held they are taken and given back in this map alone, and giving the file
  // lock back keeps them.
  std::map<uint64_t, uint64_t> records_held_;
  bool lock_range_of_records(const lock_range& r);
  void unlock_range_of_records(const lock_range& r);
  uint32_t last_recno_ = 0;  // the row last loaded, named in memo errors
  std::string last_rec_;
};

// The memo file beside a table file: same name, .fpt or .dbt in the case of the
// table's extension.
std::string memo_path(const std::string& table_path, memo_kind kind);
// The memo file that exists beside the table, its name and extension in any case
// (ACTMST.DBF with actmst.fpt); memo_path() when there is none.
std::string find_memo(filesystem& fs, const std::string& table_path, memo_kind kind);

}  // namespace vemo::table
