#pragma once
// Row storage under a work area: a table file (table_file, format/dbf.h) or a cursor
// in memory (cursor_store). Records are the raw record bytes, deletion flag first, in
// the layout of structure(); column_value() (codec.h) turns columns into values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "table/field.h"
#include "table/value.h"

namespace vemo::table {

class store {
 public:
  virtual ~store() = default;
  virtual const std::string& name() const = 0;  // table name or alias for messages
  virtual const structure& layout() const = 0;
  // Rows including deleted ones. For a shared table this refreshes from the file,
  // so rows appended by other processes become visible.
  virtual uint32_t count() = 0;
  // Record recno (1-based) into rec. Throws table_error when it cannot be read.
  virtual void load(uint32_t recno, std::string& rec) = 0;
  // Writes a whole record back.
  virtual void save(uint32_t recno, const std::string& rec) = 0;
  // Writes `n` whole records laid end to end in `recs` back from recno on; a store
  // may write them at once.
  virtual void save_many(uint32_t recno, std::string_view recs, uint32_t n) {
    const size_t len = n ? recs.size() / n : 0;
    std::string rec;
    for (uint32_t i = 0; i < n; ++i) {
      rec.assign(recs.substr(i * len, len));
      save(recno + i, rec);
    }
  }
  // Appends a record and returns its record number (under the header lock when shared).
  virtual uint32_t add(const std::string& rec) = 0;
  // Appends `n` records laid end to end in `recs` and returns the first one's
  // number; a store may write them at once (the header's count after them).
  virtual uint32_t add_many(std::string_view recs, uint32_t n) {
    const size_t len = n ? recs.size() / n : 0;
    uint32_t first = 0;
    std::string rec;
    for (uint32_t i = 0; i < n; ++i) {
      rec.assign(recs.substr(i * len, len));
      const uint32_t r = add(rec);
      if (i == 0) first = r;
    }
    return first;
  }

  // Memo columns: the pointer bytes in rec are the store's business.
  virtual std::string memo_get(const std::string& rec, const field& f) = 0;
  virtual void memo_put(std::string& rec, const field& f, std::string_view text) = 0;

  // Locks (no-ops for cursors and exclusive tables). try_ forms return false when busy.
  virtual bool try_lock_record(uint32_t recno) = 0;
  virtual void unlock_record(uint32_t recno) = 0;
  // The locks of records first..last (first <= last) at once, all or none; given
  // back by unlock_records of the same run.
  virtual bool try_lock_records(uint32_t first, uint32_t last) {
    for (uint32_t r = first;; ++r) {
      if (!try_lock_record(r)) {
        while (r-- > first) unlock_record(r);
        return false;
      }
      if (r == last) return true;
    }
  }
  virtual void unlock_records(uint32_t first, uint32_t last) {
    for (uint32_t r = first;; ++r) {
      unlock_record(r);
      if (r == last) return;
    }
  }
  // True when try_lock_record would take the lock now; takes nothing.
  virtual bool record_free(uint32_t recno) {
    if (!try_lock_record(recno)) return false;
    unlock_record(recno);
    return true;
  }
  virtual bool try_lock_header() = 0;
  virtual void unlock_header() = 0;
  // Whether this handle holds the header lock now.
  virtual bool header_held() const { return false; }
  // The header lock for an append whose tags the caller holds after it (the order of
  // locks in area.h), waited for as add() waits for it. False when nothing was taken
  // (no lock needed, or this handle holds it already): then end_append() is not
  // called. Throws table_error when it stays busy.
  virtual bool begin_append() { return false; }
  virtual void end_append() {}
  virtual bool try_lock_file() = 0;
  virtual void unlock_file() = 0;
  virtual bool exclusive() const = 0;

  // Removes deleted rows (compacting memos where the store can); returns whether
  // anything was written. Requires exclusive use.
  virtual bool pack() = 0;
  virtual void zap() = 0;
  virtual void flush() = 0;

  // Around a run of reads during which every writer is kept out by the caller (the
  // index's read hold, read_hold in area.h): the rows read may be read ahead and
  // served from memory in any order until the end, and nothing read before the
  // start or kept at the end is served afterwards. Nestable.
  virtual void begin_steady() {}
  virtual void end_steady() {}
};

enum class table_format {
  older,  // FoxPro 2.x / dBASE III header: 0x03, 0xF5 with a .fpt, 0x83 with a .dbt
  vfp,    // Visual FoxPro: 0x30 (0x31, 0x32 read)
};

// A store over a table file: what the engine's users may ask of the file itself.
// The structure changes and copies of it are in alter.h.
class table_file : public store {
 public:
  virtual const std::string& path() const = 0;
  virtual table_format format() const = 0;
  // Header byte 28 bit 0x01: the table has a structural .cdx. Setting it writes the
  // header byte at once (exclusive use only).
  virtual bool structural_cdx() const = 0;
  virtual void set_structural_cdx(bool on) = 0;
  // Header byte 29, the code page mark the table's text is written in.
  virtual uint8_t code_page_mark() const = 0;
};

// The code page mark of tables this program creates (Windows 1252).
inline constexpr uint8_t default_code_page_mark = 0x03;

// Column f of record rec (as load() gives it) as a value; every column type but
// memos (see memo_get). Throws table_error naming the column when the bytes are damaged.
value column_value(const field& f, const std::string& rec, const structure& layout);

}  // namespace vemo::table
