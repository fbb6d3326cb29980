#pragma once
// Index tags of a work area: a key expression, an optional FOR condition, unique
// and descending. A tag's entries (key bytes from encode_key, record number) sit
// behind tag_store: sorted ascending by key bytes (memcmp), equal keys by record
// number. The in-memory store is the default; a compound index file plugs its own
// store in. A descending tag walks the same entries backwards, so it is the exact
// reverse of the ascending order (equal keys then come in falling record order).
//
// Deleted rows keep their entries; the work area hides them when it moves.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/expr.h"
#include "table/value.h"

namespace vemo::table {

class area;
class key_batch;

struct tag_entry {
  std::string key;
  uint32_t recno = 0;
  bool operator==(const tag_entry&) const = default;
  auto operator<=>(const tag_entry& o) const {
    if (int c = key.compare(o.key); c != 0) return c <=> 0;
    return recno <=> o.recno;
  }
};

class tag_store {
 public:
  virtual ~tag_store() = default;
  // Replaces every entry by `sorted` (ascending, no duplicates).
  virtual void load(std::vector<tag_entry> sorted) = 0;
  virtual void insert(const tag_entry& e) = 0;
  // A new row's entries for several stores, this one first (stores[0]): true when
  // this store put them all in together (the tags of one index file), false when it
  // did nothing, each then going in by insert().
  virtual bool insert_together(std::span<tag_store* const> stores,
                               std::span<const tag_entry> entries) {
    (void)stores;
    (void)entries;
    return false;
  }
  // Removes e; false when it is not there.
  virtual bool remove(const tag_entry& e) = 0;
  // The same for many entries at once, sorted (key_batch::sort) without duplicates;
  // those not there are passed over (or already there, for insert_sorted).
  virtual void remove_sorted(const key_batch& sorted);
  virtual void insert_sorted(const key_batch& sorted);
  // Keeps one entry a key whatever its area's tag says (a candidate tag of a file).
  virtual bool unique_keys() const { return false; }
  virtual size_t size() const = 0;
  // The first entry >= e, the first entry > e, the last entry < e; nullopt when none.
  virtual std::optional<tag_entry> lower_bound(const tag_entry& e) const = 0;
  virtual std::optional<tag_entry> after(const tag_entry& e) const = 0;
  virtual std::optional<tag_entry> before(const tag_entry& e) const = 0;
  virtual std::optional<tag_entry> first() const = 0;
  virtual std::optional<tag_entry> last() const = 0;
  // Calls fn(key, recno) for each entry from the first >= e on, in order, for as
  // long as fn returns true; fn must not change the store. One pass, without an
  // entry built for each step.
  virtual void walk(const tag_entry& e,
                    const std::function<bool(std::string_view, uint32_t)>& fn) const {
    for (auto x = lower_bound(e); x && fn(x->key, x->recno); x = after(*x)) {
    }
  }
  // Kept in a file that every writer updates (so rows that other users append are
  // in it); an in-memory store is brought up to date by its own work area.
  virtual bool persistent() const { return false; }
  // After the area's table was written anew with its index (pack, zap): a store kept
  // in a file opens the area's tags again on the new file. That replaces the area's
  // orders, this store's own among them, so nothing of it is used afterwards. An
  // in-memory store does nothing (its area builds it again).
  virtual void reopen(area& a) { (void)a; }
  // Writes what the store holds back (a file's pages kept in exclusive use) and syncs
  // a file to disk; throws table_error when it cannot, so a lost write is reported,
  // never silent.
  virtual void flush() {}
  // Around the change of one row in every tag (and the row's own write): a file's
  // store takes its lock once for all of it and seals the file once at the end
  // (false: the change failed part way). Nestable.
  virtual void begin_row() {}
  virtual void end_row(bool ok) { (void)ok; }
  // As begin_row, around the appends of many new rows: a file's store may hold
  // their entries back and put each tag's in together, in key order, at the end.
  virtual void begin_new_rows() { begin_row(); }
  virtual void end_new_rows(bool ok) { end_row(ok); }
  // As begin_row, around the changes of many rows (update_batch in area.h): the
  // removals and additions then come in key order at its end (remove_sorted,
  // insert_sorted). ok false: rows changed and the change failed part way, so a
  // file's store leaves its index to be laid out anew from the rows.
  virtual void begin_changed_rows() { begin_row(); }
  virtual void end_changed_rows(bool ok) { end_row(ok); }
  // As begin_row, for a row whose keys and conditions stand in every tag: the
  // lock alone (writers keep out readers as for any change), nothing written.
  virtual void begin_still_row() { begin_row(); }
  // Around a run of reads (read_hold in area.h): a file's store takes its read lock
  // and checks for others' changes once for all of them, so every step in between
  // reads no header and keeps out writers (who wait). No change of the same store
  // may run in between. Nestable.
  virtual void begin_read() {}
  virtual void end_read() {}
  // A row reached through e does not give e (its key differs, or its condition
  // fails): `agrees` reads the row again and tells whether it gives e now. A store
  // kept in a file asks under the file's lock, while e is still in it (another
  // user's change in between is no fault), and throws the damaged-index error
  // naming `tag` when the mismatch stands.
  virtual void mismatch(const tag_entry& e, const std::string& tag,
                        const std::function<bool()>& agrees) {
    (void)e;
    (void)tag;
    (void)agrees;
  }
};

// Sorted vector of entries.
std::unique_ptr<tag_store> memory_tags();

struct tag_def {
  std::string name;
  std::string key;       // xBase key expression
  std::string for_expr;  // optional condition
  bool unique = false;
  bool descending = false;
  // A C++ key in place of `key`: the value for the area's current row and, for
  // text, the key width (numbers and dates take 8, logicals 1).
  std::function<value(const area&)> key_fn;
  value::kind key_kind = value::kind::text;
  int key_len = 0;
  bool key_fn_is_key = false;  // key_fn evaluates `key` (a tag read from an index file)
  std::function<bool(const area&)> for_fn;  // C++ condition in place of for_expr
};

class order {
 public:
  // Compiles the expressions against `a`. Throws table_error on a bad expression.
  order(tag_def def, const area& a, std::unique_ptr<tag_store> entries);

  const tag_def& def() const { return def_; }
  const std::string& name() const { return def_.name; }
  int key_len() const { return key_len_; }
  value::kind key_kind() const { return kind_; }

  // Key bytes of the area's current row; nullopt when the FOR condition leaves it out.
  std::optional<std::string> key_of(const area& a) const;
  // Key bytes of the current row whether or not the FOR condition holds.
  std::string key_any(const area& a) const;
  // Key bytes of a record straight from its bytes, for a tag without FOR whose
  // key joins text columns, DTOS of date columns and STR of number columns at
  // their own width and decimals; nullopt when the tag is not so, or the record's bytes are
  // not those the columns' values are written as (key_of then evaluates the key).
  std::optional<std::string> key_from_record(std::string_view rec) const;
  // Bytes to seek `v`: text uncut and unpadded (a prefix) unless `exact`, which pads
  // it to the key width; other kinds their full key. Throws table_error when v's
  // kind does not match the key.
  std::string seek_key(const value& v, bool exact) const;

  // For a tag kept in a file: the area's current row (its record bytes rec, which
  // `reload` reads again), reached through e, must give e (see tag_store::mismatch).
  void confirm(const area& a, const std::string& rec, const tag_entry& e,
               const std::function<void()>& reload);
  // Whether a record's bytes give the key, compared in place where key_from_record
  // would build it; nullopt where key_from_record would give nullopt.
  std::optional<bool> record_gives(std::string_view rec, std::string_view key) const;

  tag_store& entries() { return *entries_; }
  const tag_store& entries() const { return *entries_; }

  // Walks in this tag's direction.
  std::optional<tag_entry> first() const;
  std::optional<tag_entry> last() const;
  std::optional<tag_entry> next(const tag_entry& e) const;
  std::optional<tag_entry> prev(const tag_entry& e) const;
  // The first entry, in this tag's direction, not placed before the seek key k
  // (entries whose key starts with k count as equal to it).
  std::optional<tag_entry> position(const std::string& k) const;
  static bool matches(const tag_entry& e, const std::string& k) {
    return e.key.compare(0, k.size(), k) == 0 && e.key.size() >= k.size();
  }

 private:
  tag_def def_;
  std::optional<expr> key_;
  std::optional<expr> for_;
  value::kind kind_ = value::kind::text;
  int key_len_ = 0;
  std::unique_ptr<tag_store> entries_;
  // The columns key_from_record joins: their bytes in the record, and how they read.
  struct raw_part {
    int offset = 0, len = 0;
    char form = 'C';  // C text, D DTOS, N STR
    int dec = 0;      // STR's decimals
  };
  std::vector<raw_part> raw_;
};

// What a tag_hold is around.
enum class hold_for {
  row,       // the change of one row (tag_store::begin_row)
  still_row, // a row that keeps every key (tag_store::begin_still_row)
  new_rows   // the appends of many new rows (tag_store::begin_new_rows)
};

// Holds the stores of every order for the change of one row (tag_store::begin_row);
// ended on destruction, failed when an exception is leaving the scope.
class tag_hold {
 public:
  // keys_move false: the row keeps every key (tag_store::begin_still_row).
  explicit tag_hold(const std::vector<std::unique_ptr<order>>& orders, bool keys_move = true)
      : tag_hold(orders, keys_move ? hold_for::row : hold_for::still_row) {}
  tag_hold(const std::vector<std::unique_ptr<order>>& orders, hold_for what);
  ~tag_hold() noexcept(false);
  tag_hold(const tag_hold&) = delete;
  tag_hold& operator=(const tag_hold&) = delete;

 private:
  void end(tag_store& t, bool ok) const;
  std::vector<tag_store*> held_;
  hold_for what_;
  int uncaught_;
};

}  // namespace vemo::table
