#pragma once
// The one document posting: what every document (voucher, bill, purchase, note,
// expense, order, challan, receipt, ...) writes, it writes through this, whole or
// not at all, also when the process is killed.
//
// A `posting` object is the posting's hold: made, it takes vou_trn's append lock
// (the posting hold, which every posting takes first, so postings run one at a
// time in a year folder) and rolls back the journals of postings that died; while
// it lives the document module finds its stored rows, checks they are those the
// user saw, and draws its numbers (next_voucher, and its own document number under
// hold() of its table). post() then, in order:
//   - checks every value against its column, every leg's account and each
//     voucher's balance to the paisa, before the first write;
//   - holds the append lock of every table it appends to, so its appended rows
//     are exactly the record numbers after each table's count, and checks that no
//     other user holds the record lock of a row it replaces (the writes take those
//     locks; of one table, its header lock, then record locks, then its index lock,
//     the order of locks of table/area.h);
//   - plans the writes in the journal (journal.h) and syncs it;
//   - removes the stored vouchers and rows, replaces rows, appends rows and the new
//     vouchers (their key columns filled), moves the item totals, writes the audit
//     row, then the rows' last changes (a bill's mark that it is complete);
//   - fills tmpac and tmpqac and runs updtbal and, when the company keeps stock,
//     updtstk over every code it touched;
//   - syncs the tables and removes the journal.
// A failure inside it rolls back at once and throws base::failure with the
// document's message. Locks go with the object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger {

// One table's part of a document.
struct table_writes {
  std::string table;  // opened shared when not open
  std::vector<uint32_t> removes;
  // Rows replaced in place: the journal keeps the former bytes of these columns only.
  std::vector<std::pair<uint32_t, table::changes>> updates;
  std::vector<table::changes> appends;
  // Rows copied in after `appends` (the lines of a cursor): must append `copied` rows.
  std::function<void(table::area&)> copy;
  uint32_t copied = 0;
  // Changes of this document's appended rows (by their place among them, the copied
  // ones after `appends`), written after every other write.
  std::vector<std::pair<size_t, table::changes>> last;
  // Filled by the posting: the record numbers of the appended rows, in order.
  std::vector<uint32_t> written;
  // A value for a column the table lacks refuses the document with a message naming
  // the table and the column (without it such a value is left out: an older folder).
  bool every_column = false;
};

// What an audit row tells of a saved document.
struct audit_entry {
  std::string type;  // ent_typ: "Sale", "Purc.", ...
  std::string doc;   // ent_doc
  base::date doc_date;
  bool added = true;  // a new document; else an edit
  std::string party, old_party;
  base::decimal amount, old_amount;
  base::date day;  // the document's date, when not doc_date
};

// The audit row of a document: in a company that keeps the audit trail (org_pvt
// "Y"), for documents dated 1 April 2023 on, for every add and for an edit that
// changes the amount or the party; nullopt otherwise.
std::optional<table::changes> audit_row(const runtime::context& ctx, const audit_entry& e);

// Changes of an item's running totals; item_cls follows them when `closing`.
struct item_move {
  base::decimal add, sale;
  bool closing = true;
  item_move& operator+=(const item_move& o) {
    add += o.add;
    sale += o.sale;
    return *this;
  }
};

// What a stock row of type `type` and kind letter `vr` (mrt_type, mrt_vr), coming
// in or going out, moves among its item's running totals: a return lowers the
// total of what it returns (sale returns and sale notes, "SR" with their kind
// letter, item_sale; purchase returns "PR" and purchase notes "DN", item_add); any
// other row (a stock entry's "SR" has no kind letter) raises item_add coming in and
// item_sale going out. Every posting, its undoing and the recomputes count by it.
item_move stock_move(std::string_view type, std::string_view vr, bool in, const base::decimal& qty);

// The header row of a stored document as its form read it when it showed it. A
// modify, delete, cancel or renumber brings it to its posting, which refuses when
// the stored header is no longer that row with those bytes: another user saved
// over it, moved or removed it meanwhile.
//
// A document that owns rows of other tables (a receipt's settlements) adds them:
// their fingerprint, taken by `owned_of` from the rows the form showed and again
// under the hold from the rows the posting found, refuses a change of those rows
// alone, which leaves the header's bytes as they were.
struct shown_row {
  uint32_t row = 0;  // 0: nothing shown (an add; a caller that reads afresh)
  std::string bytes;
  std::optional<uint64_t> owned;  // the owned rows' fingerprint; none: not kept
  explicit operator bool() const { return row != 0; }
};
// The current row of `a` as stored (none at the end of the table).
shown_row shown_of(table::area& a);
// Rows of one table that a document owns, in the order its module finds them.
struct owned_rows {
  table::area& table;
  const std::vector<uint32_t>& rows;
};
// The fingerprint of the owned rows: their tables, record numbers and stored bytes.
uint64_t owned_of(const std::vector<owned_rows>& rows);

// The refusal of a posting whose document changed after it was shown.
inline constexpr const char* document_changed =
    "This bill was changed by another user meanwhile. Open it again.";

class totals_later;

struct document {
  std::vector<table_writes> tables;
  std::vector<stored_voucher> removed;  // stored vouchers whose rows go
  std::vector<voucher> vouchers;        // numbered (key.no) before post()
  std::map<std::string, item_move> item_moves;
  // Further codes whose balance and stock are brought up to date.
  std::set<std::string> accounts, items;
  std::optional<audit_entry> audit;
  bool balances = true;  // updtbal over the codes
  bool stock = true;     // updtstk over the codes, when the company keeps stock
  // The run whose one update at its end does this posting's updtbal and updtstk
  // (not when the posting adds running totals).
  totals_later* later = nullptr;
  // Leg accounts that are checked to exist (false: a leg on a code without an
  // account is left to the module's own check).
  bool check_accounts = true;
  std::string undone = posting_undone;
  std::string undone_later = posting_undone_later;
};

class posting {
 public:
  posting(table::session& s, const runtime::context& ctx, table::filesystem& fs = table::disk());
  // A posting of table rows only, without the company context: post() refuses
  // vouchers and an audit row, and updtstk does not run.
  explicit posting(table::session& s, table::filesystem& fs = table::disk());
  ~posting();
  posting(const posting&) = delete;
  posting& operator=(const posting&) = delete;

  // The table under its name, opened shared when not open.
  table::area& table(std::string_view name);
  table::area* table_if_exists(std::string_view name);
  // Holds the append lock of `a` to the posting's end (for a number drawn from it).
  void hold(table::area& a);

  // The next voucher number of the date: the highest over all types, the closing
  // journal and the vou_trn rows in `leaving` (which this posting removes) left
  // out, + 1, never the closing journal's number.
  long long next_voucher(base::date day, const std::set<uint32_t>& leaving = {});
  // The number a voucher is saved under: a book-closing journal keeps its number;
  // a modify that keeps the date keeps the stored number; otherwise the next one.
  long long number_for(const voucher& v, const stored_voucher* old);
  // Refuses (base::failure with `message`) when the rows are no longer those read.
  void check_unchanged(const std::map<std::string, std::map<uint32_t, std::string>>& seen,
                       const std::string& message = voucher_changed);
  // Refuses (base::failure with `message`) when the header row `stored` the module
  // found under this hold in `table` is not the row shown, as shown. Nothing shown
  // passes. Called before the stored header's values are read.
  void check_shown(std::string_view table, uint32_t stored, const shown_row& shown,
                   const std::string& message = document_changed);
  // The same, and the rows the document owns as the module found them under this
  // hold against those shown (when the shown row kept them).
  void check_shown(std::string_view table, uint32_t stored, const shown_row& shown,
                   const std::vector<owned_rows>& owned,
                   const std::string& message = document_changed);

  stored_voucher load(const voucher_key& k);

  // Writes the document; once per object.
  void post(document& d);

 private:
  struct impl;
  std::unique_ptr<impl> i_;
};

class journal;

// The balance and stock update of a run of postings made once, at the run's end:
// a bulk deletion of many bills over the same sale and tax accounts would
// otherwise sum those accounts' legs once per bill. Before a posting of the run
// writes its first row, its codes join the run's own journal (synced); the
// recovery of that journal recomputes them (running totals kept), so a process
// killed anywhere in the run has them brought right by the next opening of the
// year, as a killed posting has its own. finish() recomputes them under the
// posting hold and removes the journal. Leaving without finish() (a failure)
// tries it once; should that fail too, the journal is left to the recovery.
class totals_later {
 public:
  totals_later(table::session& s, const runtime::context& ctx,
               table::filesystem& fs = table::disk());
  ~totals_later();
  totals_later(const totals_later&) = delete;
  totals_later& operator=(const totals_later&) = delete;

  void finish();

 private:
  friend class posting;
  // Adds the codes to the run's journal, written again when any is new.
  void cover(const std::set<std::string>& accounts, const std::set<std::string>& items);

  table::session& s_;
  const runtime::context& ctx_;
  table::filesystem& fs_;
  std::unique_ptr<journal> j_;
};

// The highest voucher number of the date over all types, the closing journal's
// left out (0 when none).
long long highest_voucher(table::area& vou, base::date day);

// The stored rows of a voucher (vou_mst, vou_trn, vou_inv, mr_trn, com_trn).
stored_voucher load_voucher(table::session& s, const voucher_key& k,
                            table::filesystem& fs = table::disk());

// Throws base::failure naming the table, the column and the value when a number of
// `c` is too wide for its column of `a` (texts are cut to the width); `what` begins
// the message ("The bill was not saved").
void check_fits(const table::area& a, std::string_view table, const table::changes& c,
                std::string_view what);

// Columns of single stored rows (a table under its name, a record number), written
// in one posting of table rows only: all of them or none. Rows without changes
// are passed over; nothing at all opens no posting.
struct row_update {
  std::string table;
  uint32_t recno = 0;
  table::changes changes;
};
void post_updates(table::session& s, const std::vector<row_update>& rows,
                  table::filesystem& fs = table::disk());

}  // namespace vemo::ledger
