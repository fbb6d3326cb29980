#pragma once
// The voucher and the one posting interface that writes, replaces or removes it
// as one unit: its header in vou_mst, its legs in vou_trn (cash legs included),
// and its companion rows in mr_trn, com_trn and vou_inv.
//
// Each goes through the one document posting (document.h) under its posting hold:
// the next number is read and written in that one hold, and a modify or delete
// checks in it that the voucher's rows are still those it loaded; a failure rolls
// it back and throws a failure that says so. A posting ends with the running
// totals added to (am_tdr, am_tcr, item_add, item_sale), then updtbal and, when the
// company keeps stock, updtstk over every code it touched. A modify removes the old
// voucher, then writes the new one.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/numbering.h"
#include "table/session.h"

namespace vemo::ledger {

// Date, type and number: what identifies a voucher.
struct voucher_key {
  base::date day;
  std::string type;  // "CV", "JV", "SL", ...
  long long no = 0;
  // DTOS(date)+type+STR(no,6), the key of vtdtypno.
  std::string text() const;
  bool operator==(const voucher_key&) const = default;
};

// The number of the book-closing journal; never the highest of a date, never given.
inline constexpr long long closing_number = 9999;

// Type from a typed letter: the letter followed by "V"; "." (contra) gives "JV".
std::string type_of_letter(char letter);

// A voucher to write. Rows hold their columns without the voucher's key, which the
// posting fills (vou_date/vou_type/vou_no, vm_*, mrt_date/mrt_num/mrt_type with
// mrt_atype, com_vdt/com_type/com_vno, vou_idate/vou_itype/vou_ino).
struct voucher {
  voucher_key key;
  std::vector<table::changes> legs;         // vou_trn
  std::vector<table::changes> stock;        // mr_trn
  std::vector<table::changes> commodities;  // com_trn
  std::vector<table::changes> bills;        // vou_inv
  bool running_totals = true;               // add to am_tdr/am_tcr and the item totals
  bool header = true;                       // a vou_mst row beside its legs
};

// A line of voucher entry: account, side, amount and the other leg columns.
struct entry_line {
  std::string acode;
  std::string dc;  // "D" or "C"
  base::decimal amt;
  table::changes more;  // vou_desc and any other leg columns
};

// The legs voucher entry writes for its lines: type from the letter; in a cash
// voucher every line on an account other than `cash_code` is followed by a cash
// leg on the other side with the same columns, and every leg is marked "C"; in a
// journal or contra every leg is marked "T".
voucher entry_voucher(char letter, base::date day, const std::vector<entry_line>& lines,
                      const std::string& cash_code);

// A stored voucher as a posting loaded it: its rows, by table, with their bytes.
struct stored_voucher {
  voucher_key key;
  std::map<std::string, std::map<uint32_t, std::string>> rows;
  bool exists() const;
};

// Rows of a table beside a voucher that carry a key of their own (a note's row in
// cd_note, keyed by kind and number), removed and written in the voucher's posting
// and its journal, so that after a failure or a kill both are there or neither.
struct keyed_rows {
  std::string table;              // opened shared when not open
  std::vector<uint32_t> removes;  // rows to mark deleted
  std::vector<table::changes> rows;
  // Rows replaced in place (their former values kept in the journal).
  std::vector<std::pair<uint32_t, table::changes>> updates;
  // Runs with the table's append lock held (to the posting's end), before anything is
  // planned: it may find the rows to remove and take a number for the rows it adds.
  std::function<void(table::area&, keyed_rows&)> under_lock;
};

class postings {
 public:
  // The tables are used under their names when open and opened shared otherwise,
  // through `fs`. org_cc, org_stk, user_name and the year's first date come from ctx.
  postings(table::session& s, const runtime::context& ctx, table::filesystem& fs = table::disk());

  // The highest number of the date over all types, the closing journal's left out, + 1.
  long long propose(base::date day);
  stored_voucher load(const voucher_key& k);
  // A header for legs that have none: appended only when legs of that key exist.
  // Returns whether it appended one.
  bool ensure_header(const voucher_key& k);

  // Writes a new voucher under a number taken now (`proposed`: the one shown).
  table::number_taken add(voucher& v, long long proposed = 0);
  // Removes `old` and writes v in its place; v keeps old's number while the date
  // stays, and takes the next number of its date otherwise. Refuses when the
  // voucher's rows changed since they were loaded.
  table::number_taken replace(const stored_voucher& old, voucher& v);
  void remove(const stored_voucher& old);

  // The same with rows of a keyed table beside the voucher in the one posting.
  table::number_taken add(voucher& v, keyed_rows& beside);
  table::number_taken replace(const stored_voucher& old, voucher& v, keyed_rows& beside);
  void remove(const stored_voucher& old, keyed_rows& beside);

 private:
  table::number_taken post(const stored_voucher* old, voucher* v, long long proposed,
                           keyed_rows* beside = nullptr);

  table::session& s_;
  const runtime::context& ctx_;
  table::filesystem& fs_;
};

// The message of a posting that failed and was undone.
inline constexpr const char* posting_undone =
    "The voucher was not saved; the books are as they were before.";
// The same when the undoing failed too: the next opening of the year undoes it.
inline constexpr const char* posting_undone_later =
    "The voucher was not saved; it is undone when this year is opened again.";
// The same when the posting was written whole but the disk failed at its commit;
// said of every kind of document, so it names none.
inline constexpr const char* posting_unsure =
    "The save was written whole, but the disk failed as it was made lasting; a power cut "
    "before the disk is mended may undo it.";
// The message of a modify or delete of a voucher another user changed meanwhile.
inline constexpr const char* voucher_changed =
    "This voucher was changed by another user meanwhile. Open it again.";

}  // namespace vemo::ledger
