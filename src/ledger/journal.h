#pragma once
// The posting journal: what a posting is about to write into the tables of a year
// folder, kept in a file of its own so that the posting is whole or not at all,
// also across a failed write or a killed process.
//
// A posting takes a slot (an exclusive lock byte of posting.lck in the folder,
// held for as long as the journal object lives) and plans its writes: for each
// table it appends to, the row count before the posting and the keys (values of
// a key expression) of the rows it appends; the record numbers of the rows it
// marks deleted; the former bytes of the rows it replaces in place; the account
// and item codes whose totals it touches. begin() writes that plan to
// posting<slot>.jnl and syncs it before the first table write; finish() removes
// the file after the last one.
//
// Rolling back undoes exactly the plan: rows past the recorded count whose key is
// one of the posting's keys are marked deleted (rows other users appended meanwhile
// carry other keys and stay), the deleted rows are recalled, the replaced rows get
// their former values, and the touched balances and stock are recomputed. Every
// step can run again, so a rollback stopped half-way is finished by the next one.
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

#include "table/format/file.h"
#include "table/session.h"

namespace vemo::ledger {

// The writes one posting plans, by table name (lower case, as the session opens it).
struct journal_plan {
  struct table_plan {
    uint32_t count = 0;                      // rows before the posting's first append
    std::string key_expr;                    // key of the appended rows (empty: appends none)
    std::set<std::string> keys;              // key values of the appended rows
    std::set<uint32_t> deleted;              // rows the posting marks deleted
    std::map<uint32_t, std::string> former;  // rows replaced in place: their bytes before
    bool appends = false;
  };
  std::map<std::string, table_plan> tables;
  std::set<std::string> accounts;  // am_code whose balance the posting touches
  std::set<std::string> items;     // item_code whose stock it touches

  std::string encode() const;
  // nullopt when the bytes are no complete journal (a journal cut before its sync:
  // no table was written yet).
  static std::optional<journal_plan> decode(std::string_view bytes);
};

// The folder of the year's tables as the session finds them (the folder of vou_trn).
std::string year_folder(const table::session& s);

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
  void deletes(std::string_view table, uint32_t recno) {
    plan_.tables[std::string(table)].deleted.insert(recno);
  }
  void replaces(table::area& a, std::string_view table, uint32_t recno);

  // Writes and syncs the journal file; nothing may be written to a table before.
  void begin();
  // Removes the journal file: the posting is complete.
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
// recomputes its accounts and items (updtbal, updtstk).
void roll_back(table::session& s, const journal_plan& p, table::filesystem& fs);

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
