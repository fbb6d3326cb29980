#pragma once
// A work area: a store under an alias with a current row.
//
// Movement, scans and counts of visible rows follow `set deleted on`: rows marked
// deleted are never visited, nor rows the filter leaves out. `go(recno)` alone
// positions on any row. Past the last row the area is at eof on a blank row
// (reccount() + 1): reading fields there gives blanks, writing is refused.
// Before the first row bof() is true and the area stays on the first row.
//
// Writes go straight to the store, one store write per replace, under the record
// lock when the table is shared (bounded retry, then table_error). Every order of
// the area is kept up to date by every write (under an update_batch, at its end).
//
// Locks of one shared table are taken in one order by every path that holds more
// than one: the header (append) lock first, then record locks, then the index lock
// of its tags (a memo file's lock comes last and is given back before anything else
// is taken). So an append takes the header lock before it holds the tags, an
// update_batch given its rows locks them before the tags, and a path that holds the
// header lock for long (the one document posting) never waits for a user who holds
// the index while waiting for that header. Only the order is ours: the bytes locked
// are FoxPro's (format/locks.h).
//
// The area is an expr_env: a name binds to its columns, `alias.name` to another
// area of the session.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "table/expr.h"
#include "table/order.h"
#include "table/store.h"

namespace vemo::table {

class session;
class area;
class update_batch;

// Column values by upper-case column name (scatter / gather).
using row = std::map<std::string, value>;
// Columns to write in one replace: name and value.
using changes = std::vector<std::pair<std::string, value>>;

// A condition over an area's current row: a C++ predicate or a logical expression
// compiled against that area. An empty condition holds for every row.
class condition {
 public:
  condition() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, condition> &&
                                              std::is_invocable_r_v<bool, F, const area&>>>
  condition(F f) : fn_(std::move(f)) {}  // NOLINT
  condition(expr e) : expr_(std::move(e)) {}  // NOLINT
  explicit operator bool() const { return fn_ || expr_; }
  bool operator()(const area& a) const;

 private:
  std::function<bool(const area&)> fn_;
  std::optional<expr> expr_;
};

// How a column reader of area trims text: both ends, the right end (trailing
// blanks, as TRIM()), or not at all.
enum class trimmed { both, right, none };

struct retry_policy {
  int attempts = 100;
  std::chrono::milliseconds delay{50};
};

class area : public expr_env {
 public:
  // `owner` (may be null) resolves other aliases, the exact setting and lock retry.
  area(std::string alias, std::unique_ptr<store> data, session* owner = nullptr);
  ~area() override;
  area(const area&) = delete;
  area& operator=(const area&) = delete;

  const std::string& alias() const { return alias_; }
  store& data() { return *store_; }
  const structure& layout() const { return store_->layout(); }
  bool exact() const override;  // the session's setting; off without a session
  base::codepage codepage() const override;  // by the store's code page mark
  // The file of the area's table; empty when the area holds no table file (a cursor).
  std::string path() const;
  // The area's table is a file on the real disk (disk() of file.h), not in memory
  // or behind another file system.
  bool on_disk() const;

  // --- position
  uint32_t recno() const { return recno_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool deleted() const { return !eof_ && !rec_.empty() && rec_[0] == '*'; }
  void go_top();
  void go_bottom();
  // Any row, deleted or filtered out too; throws table_error when out of range.
  void go(uint32_t recno);
  // n visible rows in the current order, either way. Throws table_error when
  // skipping forward at eof or backward at bof.
  void skip(long n = 1);
  // Rows in the store, deleted ones included.
  uint32_t reccount();
  // Rows that movement visits (not deleted, passing the filter). Keeps the position.
  uint32_t count_visible();

  // --- columns
  // Index of a column by name (case-insensitive), or -1.
  int column(std::string_view name) const { return layout().find(name); }
  // Throws table_error naming the column when it does not exist.
  value get(std::string_view name) const;
  value get(size_t index) const;
  // Writes one or several columns of the current row in a single write.
  void replace(std::string_view name, const value& v);
  void replace(size_t index, const value& v);
  void replace(const changes& cols);
  // Column `col` of many rows, each given its value (record numbers ascending,
  // none twice): a run of rows at a time under its own update_batch, rows that lie
  // side by side read and written in one piece. A refused value or a busy row ends
  // the writes at its run, the runs before it written. The current row is not moved.
  void replace_rows(size_t col, std::span<const std::pair<uint32_t, value>> rows);
  void append_blank();
  // Appends a row holding `cols` (other columns blank) in one write; positions on it.
  void append(const changes& cols);
  // Appends a row holding the columns of `from`'s current row, given as pairs
  // (this table's column, from's column); alike columns are copied as bytes.
  void append_from(const area& from, const std::vector<std::pair<size_t, size_t>>& columns);
  // The same for each of `from`'s rows `rows` in turn, the new records written to
  // the table a block at a time; positions on the last.
  void append_from(area& from, const std::vector<uint32_t>& rows,
                   const std::vector<std::pair<size_t, size_t>>& columns);
  // Appends a row of the record bytes `rec` as they stand (the layout's length,
  // the deletion mark first; memo columns blank); positions on it.
  void append_record(std::string rec);
  // The same for the records laid end to end in `recs`, written to the table at
  // once; positions on the last.
  void append_records(std::string_view recs);
  // Cursors: room for `rows` rows in all before a long run of appends (tables: nothing).
  void reserve(uint32_t rows);
  // Cursors only: a blank row inserted as row `before`; positions on it.
  void insert_blank(uint32_t before);
  void delete_row();
  void recall();
  // Need exclusive use; then go to the top. A table's structural index is built
  // anew with the new rows and put in with them (dbf.h), and its tags opened again;
  // other orders are rebuilt. A pack that finds no deleted row changes nothing.
  void pack();
  void zap();

  // Readers of one column of the current row by name (any case), decoded alone: a
  // column the table lacks (an older folder) or one holding another kind of value
  // reads blank, as every column does at eof. Text is trimmed as `t` says.
  std::string text(std::string_view name, trimmed t = trimmed::both) const;
  decimal number(std::string_view name) const;
  date day(std::string_view name) const;

  // Scatter: the current row's columns (memo columns only when `memo`).
  row scatter(bool memo = false) const;
  // Gather: writes the columns named in `values` (memo columns only when `memo`);
  // names that are no column are ignored.
  void gather(const row& values, bool memo = false);

  // --- filter, scans
  void set_filter(condition c) { filter_ = std::move(c); }
  void clear_filter() { filter_ = condition(); }
  // Visits, in the current order, the visible rows from the top (from the current
  // row when `rest` or when `while_` is given) for as long as `while_` holds, and
  // calls body on those where `for_` holds. The body may write or delete the row.
  void scan(const std::function<void(area&)>& body, const condition& for_ = {},
            const condition& while_ = {}, bool rest = false);
  // The first visible row from the top where c holds; at eof and false when none.
  bool locate(const condition& c);

  // --- orders
  // Adds (or replaces) a tag. With `entries` already filled, `build` false keeps them.
  order& add_order(tag_def def, std::unique_ptr<tag_store> entries = nullptr, bool build = true);
  // Adds (or replaces) several tags kept in memory, as add_order does one by one:
  // the rows read once, and the tags whose keys are plain columns built from
  // them side by side.
  void add_orders(const std::vector<tag_def>& defs);
  // Selects a tag by name (case-insensitive); empty selects record order.
  void set_order(std::string_view tag);
  order* current_order() { return current_; }
  order* find_order(std::string_view tag);
  const std::vector<std::unique_ptr<order>>& orders() const { return orders_; }
  // Writes what the table and its tags hold back and syncs them to disk: the table
  // and its memo file first, then the index. Throws table_error when it cannot.
  void flush();
  // The same, named for its use: one sync per unit of user work (a document saved,
  // all its rows in every table), never one per row.
  void sync() { flush(); }
  // Rebuilds every tag from the rows.
  void reindex();
  // Seeks in the current order (table_error when none): the first visible row whose
  // key matches. Text is a prefix match unless the session's exact setting is on.
  // Not found: at eof, or with `near` on the row the key would precede.
  bool seek(const value& key, bool near = false);
  bool found() const { return found_; }

  // --- relation: whenever this area moves, `child` seeks the value of key_expr
  // (compiled against this area) in the child's current order.
  void set_relation(std::string_view key_expr, std::string_view child);
  void clear_relations() { relations_.clear(); }
  bool related() const { return !relations_.empty(); }

  // Record lock with the session's retry policy; throws table_error when busy.
  void lock_record(uint32_t recno);
  // Waits as lock_record does until no other user holds the record's lock; takes nothing.
  void wait_record_free(uint32_t recno);
  // Header (append) lock likewise.
  void lock_header();
  // The table's (file) lock likewise: every record's at once, not the header's.
  void lock_file();
  // Whether an update_batch of this area holds the record's lock for its rows (a
  // write inside then takes none of its own).
  bool batch_holds(uint32_t recno) const;

  // --- expr_env
  int bind(std::string_view alias, std::string_view name, expr_type* type) const override;
  value get(int handle) const override;
  long recno(std::string_view alias) const override;
  bool deleted(std::string_view alias) const override;
  // Text of a bound column straight from the record bytes; false when null.
  bool append_text(int handle, std::string& out) const override;

 private:
  friend class update_batch;
  friend class read_hold;
  struct relation {
    expr key;
    std::string child;
  };
  class row_guard;
  struct held_keys;  // what an update_batch holds back

  // Puts the key changes an update_batch holds back into their tags now.
  void settle();
  // Under an update_batch, the key changes of tag o are held back.
  bool held_back(const order& o) const;

  retry_policy retry() const;
  [[noreturn]] void record_busy(uint32_t recno) const;
  bool visible();  // the loaded row
  void load(uint32_t recno);
  void to_eof();
  void moved();
  bool seek_visible(std::optional<tag_entry> e);
  void skip_once(bool forward);
  std::optional<tag_entry> entry_here();
  // Writes rec as row recno, then brings the orders from old_rec to rec.
  void commit(uint32_t recno, const std::string& old_rec, const std::string& rec);
  // The same for the rows side by side from `first` on, written in one piece.
  void commit_rows(uint32_t first, std::span<const std::string> old_recs,
                   std::span<const std::string> recs);
  // Sets the current row's deletion mark ('*' or ' '); `what` names the step.
  void mark_row(char mark, const char* what);
  void build(order& o, uint32_t rows);
  // Puts o in the place of the tag of its name, or after the others.
  order& install(std::unique_ptr<order> o);
  // After pack or zap: the orders over the new rows.
  void rebuilt();
  void catch_up();
  void retag(order& o, uint32_t recno, const std::optional<std::string>& before,
             const std::optional<std::string>& after);
  std::optional<std::string> key_at(order& o, uint32_t recno, const std::string& rec);
  void put(std::string& rec, const field& f, const value& v);
  const field& field_named(std::string_view name) const;
  // The new row `rec` stored, its keys taken into the tags; positions on it.
  void add_record(std::string rec);
  // The n records laid end to end in `block` to the store at once, each one's
  // keys then into the tags; `rec` ends holding the last. The caller holds the
  // header and the tags for the appends.
  void add_block(std::string_view block, size_t n, std::string& rec);
  // After a run of appends: positioned on the last row, whose bytes are `rec`.
  void on_last_appended(std::string rec);
  // The keys of the new row `rec`, stored as row r, into the tags.
  void tag_added(uint32_t r, const std::string& rec);
  // The bytes of a new row copied from `from`'s current row (append_from).
  void copy_record(const area& from, const std::vector<std::pair<size_t, size_t>>& columns,
                   std::string& rec);
  value column_or_null(std::string_view name) const;
  const area* other(std::string_view alias) const;

  std::string alias_;
  std::unique_ptr<store> store_;
  session* owner_;
  std::string rec_;
  std::string spare_;  // the room of the row before, for the next append
  std::vector<tag_store*> new_stores_;  // tag_added's room, kept between rows
  std::vector<tag_entry> new_entries_;
  std::string blank_;
  uint32_t recno_ = 1;
  uint32_t rows_ = 0;
  uint32_t tagged_ = 0;  // rows the in-memory tags have seen
  bool eof_ = true;
  bool bof_ = true;
  bool found_ = false;
  std::optional<tag_entry> here_;  // entry of the current row in the current order
  condition filter_;
  std::vector<std::unique_ptr<order>> orders_;
  order* current_ = nullptr;
  std::vector<relation> relations_;
  struct foreign {
    std::string alias;
    std::string name;
    int col;
  };
  mutable std::vector<foreign> foreign_;  // columns of other aliases bound here
  std::unique_ptr<held_keys> held_;
};

// Around a run of row changes of one area (replace, delete_row, recall): its tag
// stores are held once for all of them (tag_store::begin_changed_rows), each row is
// written as ever, and the key changes of the tags that allow equal keys are held
// back, to go into each tag at the end, its removals and then its additions in key
// order (a row changed more than once goes from its key before the first change to
// its key after the last; a row whose key comes back changes nothing). Unique tags
// change with each row. The area's own moves, seeks and scans inside take in what
// is held back first; nothing else may read its tags meanwhile. Ended on
// destruction, failed when an exception is leaving the scope: what is held back
// still goes in, and an index file kept in shared use is then left to be laid out
// anew from the rows (as a failed change of one row leaves it). Nestable.
//
// Given the rows it will change, it takes their record locks first (a shared table;
// in record order, each with the area's retry), before the tags as the order of locks
// has it, and holds them to its end, after the tags are given back. Consecutive rows
// go under one lock; rows in more than max_lock_runs runs take the table's lock
// instead (the file lock, which covers every record's) when it is free at once, so
// that a batch mostly holds a bounded number of locks whatever its size: other
// users' record locks wait for its end meanwhile, as their writes wait for its
// tags. While another user holds a lock in the table, such a batch takes a record
// lock for each run as a smaller one does, so it goes through wherever record
// locks would.
class update_batch {
 public:
  static constexpr size_t max_lock_runs = 64;
  explicit update_batch(area& a) : update_batch(a, {}) {}
  update_batch(area& a, std::vector<uint32_t> rows);
  ~update_batch() noexcept(false);
  update_batch(const update_batch&) = delete;
  update_batch& operator=(const update_batch&) = delete;

 private:
  void unlock_rows() noexcept;
  area& a_;
  std::vector<tag_store*> held_;
  std::vector<std::pair<uint32_t, uint32_t>> locked_;  // runs of record locks this batch took
  bool file_locked_ = false;                            // it holds the table's lock
  int uncaught_;
};

// The header (append) lock of a shared table over a run of appends and what they
// rest on (a number or code drawn from the rows), with the tags held after it, as
// the order of locks has it. The header lock is waited for as lock_header() waits;
// one the area's handle holds already (a posting's) is kept, not given back.
class append_hold {
 public:
  explicit append_hold(area& a);
  ~append_hold() noexcept(false);
  append_hold(const append_hold&) = delete;
  append_hold& operator=(const append_hold&) = delete;

 private:
  area& a_;
  bool took_ = false;
  std::optional<tag_hold> tags_;
};

// One read scope over a work area's tags and rows, for a walk or a seek-and-sum:
// the index is held for reading (its shared lock in shared use) and checked for
// other users' changes once, at the start, so every step inside reads no header;
// with an index kept in a file (whose writers change rows only under its lock), rows
// are read ahead in blocks and served from memory until the scope ends. Another
// user's change made meanwhile waits for the end and is seen at the next read after
// it. The area must not be changed inside the scope (table_error), nor its tags
// replaced.
class read_hold {
 public:
  explicit read_hold(area& a);
  ~read_hold();
  read_hold(const read_hold&) = delete;
  read_hold& operator=(const read_hold&) = delete;

 private:
  std::vector<tag_store*> held_;
  store* steady_ = nullptr;
};

// Puts an area back on the row it stood on when the scope ends: past the last
// row when it stood on none or the row is gone; with `order`, also on its order.
class place_kept {
 public:
  explicit place_kept(area& a, bool order = false)
      : a_(a),
        order_(order && a.current_order() ? a.current_order()->name() : std::string()),
        keep_order_(order),
        recno_(a.eof() ? 0 : a.recno()) {}
  ~place_kept() {
    if (keep_order_) a_.set_order(order_);
    if (recno_ >= 1 && recno_ <= a_.reccount()) {
      a_.go(recno_);
      return;
    }
    a_.go_bottom();
    if (!a_.eof()) a_.skip(1);
  }
  place_kept(const place_kept&) = delete;
  place_kept& operator=(const place_kept&) = delete;

 private:
  area& a_;
  std::string order_;
  bool keep_order_;
  uint32_t recno_;
};

}  // namespace vemo::table
