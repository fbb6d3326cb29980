#pragma once
// The posting journal: what a posting is about to write into the tables of a year
// folder, kept in a file of its own so that the posting is whole or not at all,
// also across a failed write or a killed process.
//
// A posting takes a slot (an exclusive lock byte of posting.lck in the folder,
// held for as long as the journal object lives) and plans its writes: for each
// table it appends to, the row count before the posting and how many rows it
// appends (taken under the table's append lock, held to the posting's end, so the
// rows are exactly those record numbers); the record numbers of the rows it marks
// deleted; for the rows it replaces in place, the columns it changes with their
// bytes before and after; the account and item codes whose totals it touches.
// begin() writes that plan to posting<slot>.jnl and syncs it and the folder
// before the first table write; finish() removes the file after the last one and
// syncs the folder again: that sync is the commit, after it a power cut cannot
// bring the journal back. Since every begin() syncs the folder, a journal removed
// before it (finished or rolled back) stays removed, so no journal of an earlier
// posting can come back to be rolled back over a later one.
//
// Rolling back undoes exactly the plan: the appended record numbers are marked
// deleted, the deleted rows are recalled, a replaced column that still holds what
// the posting wrote gets its former bytes (other columns, and a column another
// user changed since, stay as they are), and the touched balances, stock and
// running totals (am_tdr, am_tcr, item_add, item_sale) are recomputed from the
// legs and stock rows. Every step can run again, so a rollback stopped half-way is
// finished by the next one. Every document posting rolls back the journals of dead
// postings under the posting hold before it draws a number, so no posting appends
// into the record numbers of a dead one before it is undone.
//
// Writers that are no document posting may still plan appends by key (rows past
// the count whose key is one of the posting's keys) and whole former rows.
// A journal file whose slot lock is free belongs to a process that died; recover()
// rolls such journals back when the year folder is opened. A live posting holds its
// slot lock, so its journal is never touched.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger {

// The writes one posting plans, by table name (lower case, as the session opens it).
struct journal_plan {
  // A replaced column: its bytes before and the bytes the posting writes.
  struct column_bytes {
    std::string before, after;
    bool operator==(const column_bytes&) const = default;
  };
  struct table_plan {
    uint32_t count = 0;                      // rows before the posting's first append
    uint32_t added = 0;                      // rows appended: count + 1 to count + added
    std::string key_expr;                    // key of rows appended by key (empty: none)
    std::set<std::string> keys;              // key values of the rows appended by key
    std::set<uint32_t> deleted;              // rows the posting marks deleted
    std::map<uint32_t, std::string> former;  // rows replaced whole: their bytes before
    std::map<uint32_t, std::map<std::string, column_bytes>> columns;  // columns replaced
    bool appends = false;
    // Appended rows whose bytes the posting knows before its first write: record ->
    // the fingerprint of those bytes (row_print). A rollback marks such a record
    // deleted only while it still holds them, so a row another writer appended into
    // the record after the posting died stays.
    struct print {
      uint64_t value = 0;
      std::set<std::string> later;  // columns left out: written after the row
      bool operator==(const print&) const = default;
    };
    std::map<uint32_t, print> prints;
  };
  std::map<std::string, table_plan> tables;
  std::set<std::string> accounts;  // am_code whose balance the posting touches
  std::set<std::string> items;     // item_code whose stock it touches
  // The rollback's recompute keeps the running totals (a run's deferred update of
  // balances and stock, which writes none of them).
  bool keep_totals = false;

  std::string encode() const;
  // nullopt when the bytes are no complete journal (a journal cut before its sync:
  // no table was written yet).
  static std::optional<journal_plan> decode(std::string_view bytes);
};

// The fingerprint of a row's bytes, its deletion mark, null flags and memo columns
// left out, and the columns named in `later` (written after the row, as a bill's
// mark that it is complete).
uint64_t row_print(const table::structure& l, const std::string& rec,
                   const std::set<std::string>& later = {});

// The folder of the year's tables as the session finds them (the folder of vou_trn).
std::string year_folder(const table::session& s);

// The commit's folder sync failed: the posting is written whole and its journal
// removed, but a power cut may still bring the journal back.
struct commit_unsure : table::table_error {
  using table::table_error::table_error;
};

class journal {
 public:
  // Takes a free slot of `folder` (retrying with the session's policy while all are
  // busy). Throws table_error when none frees up.
  journal(table::filesystem& fs, std::string folder, const table::retry_policy& retry = {});
  ~journal();
  journal(const journal&) = delete;
  journal& operator=(const journal&) = delete;

  journal_plan& plan() { return plan_; }
  // Records the count of `a` before appending rows of key `key` (key_expr over the
  // table's columns); the count of the first call for a table is kept.
  void appends(table::area& a, std::string_view table, std::string_view key_expr,
               const std::string& key);
  // Records the count of `a` (under its append lock, held to the posting's end)
  // before appending `n` more rows.
  void appends(table::area& a, std::string_view table, uint32_t n);
  void deletes(std::string_view table, uint32_t recno) {
    plan_.tables[std::string(table)].deleted.insert(recno);
  }
  // The whole row's bytes before (for writers that rewrite rows whole).
  void replaces(table::area& a, std::string_view table, uint32_t recno);
  // The columns of `c` that row `recno` of `a` has: their bytes now and after.
  void replaces(table::area& a, std::string_view table, uint32_t recno, const table::changes& c);

  // Writes and syncs the journal file; nothing may be written to a table before.
  // Called again once begun, it puts the plan as it stands in place of the file
  // whole (staged beside it and renamed over it), so a kill leaves one or the other.
  void begin();
  // Removes the journal file and syncs the folder: the posting is complete and
  // lasts a power cut. When the folder sync fails the journal is gone but its
  // removal may not last: commit_unsure, the posting written whole.
  void finish();
  bool begun() const { return begun_; }
  const std::string& path() const { return path_; }

 private:
  table::filesystem& fs_;
  std::string folder_;
  std::unique_ptr<table::file> lock_;
  int slot_ = 0;
  std::string path_;
  journal_plan plan_;
  bool begun_ = false;
};

// Undoes `p` on the tables of the session (opened shared when not open), then
// recomputes its accounts and items (updtbal, updtstk, and the running totals
// unless the plan keeps them).
void roll_back(table::session& s, const journal_plan& p, table::filesystem& fs);

// Rolls back the journals of the session's year folder whose posting died, and
// removes them; for a caller that holds the posting hold (vou_trn's append lock).
// Returns how many it rolled back.
int recover_held(table::session& s, table::filesystem& fs);

// Rolls back every journal of the session's year folder left by a process that
// died, and removes it. Returns how many it rolled back. A folder without
// vou_trn has nothing to recover.
int recover(table::session& s, table::filesystem& fs = table::disk());

// Makes what the posting wrote to these tables durable before its journal goes.
// The one place the posting's table sync is done: every table and memo file, then
// every index; on the real disk the files of each step are synced side by side.
void sync_tables(const std::vector<table::area*>& areas);

// Number of slots: postings that can run at once in one year folder.
inline constexpr int journal_slots = 32;

}  // namespace vemo::ledger
