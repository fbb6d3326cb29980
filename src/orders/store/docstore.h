#pragma once
// The store of a document that posts nothing (a challan, a sale order, a purchase
// order): one header row and its lines in a table pair of the document layout
// family, keyed by the kind letter and the number right-aligned in five (tags
// imvrnum and idvrnum; the series stays blank). A save or a delete goes through
// the one document posting as table rows only, whole or not at all: no voucher,
// no stock row, no balance, no audit row.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/document.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::store {

// The kind letter (blank for none) and the number right-aligned in 5 ("G    7").
std::string key_of(std::string_view kind, long num);

// The rows of the kind's document `num` in a header table (tag imvrnum) or, with
// `lines`, in a line table (tag idvrnum), in record order.
std::vector<uint32_t> rows_of(table::area& a, std::string_view kind, long num, bool lines = false);
// The header row of the kind's document `num`, 0 when there is none.
uint32_t row_of(table::area& head, std::string_view kind, long num);
// The highest number of the kind (0 when none); deleted rows do not count.
long highest(table::area& head, std::string_view kind);

// The document `head` stands on as its form shows it: the header row, and the
// fingerprint of its rows in `line_table` (rows_of with `lines`), which a save or
// delete checks under its hold. Nothing shown when `head` is on no row; `head`
// stays on its row.
ledger::shown_row shown_document(table::session& s, table::area& head,
                                 const std::string& line_table);

// What a save writes.
struct document_save {
  std::string head_table, line_table;  // "chlmst", "chldata"
  std::string kind;
  bool modify = false;
  // Adding, a number that is 0 or taken becomes the kind's highest + 1, drawn under
  // the header table's append lock; modifying, the stored rows go and the number is
  // kept (a document deleted meanwhile is stored anew).
  long num = 0;
  // The header's columns besides kind and number; a column the table lacks is
  // passed over, every other column stays empty.
  table::changes head;
  // Columns a modify carries over from the stored header row.
  std::vector<std::string> kept;
  // Columns written on the header after every other write (a completeness mark).
  table::changes last;
  // The line cursor: a row for each of its rows where `keep` holds (a quantity
  // other than 0 when empty), with the columns both share (less `not_carried`) and
  // the header's kind, number, date and party.
  table::area* lines = nullptr;
  std::function<bool(const table::area&)> keep;
  std::vector<std::string> not_carried;
  // The messages of a failed posting.
  std::string undone, undone_later;
  // The stored document as the form showed it (shown_document): a modify is
  // refused when another user changed or removed its header or changed its lines
  // meanwhile (nothing shown: not checked, and a document deleted meanwhile is
  // stored anew).
  ledger::shown_row shown;
};

// Writes the document; returns the number it was stored under. Throws
// base::failure when the posting fails (nothing written).
long save_document(table::session& s, const document_save& d,
                   table::filesystem& fs = table::disk());

// Removes the kind's document `num`, header and lines; false when it is not stored.
// Refused when it is no longer the one `shown` (header or lines).
bool delete_document(table::session& s, const std::string& head_table,
                     const std::string& line_table, std::string_view kind, long num,
                     const std::string& undone, const ledger::shown_row& shown = {},
                     table::filesystem& fs = table::disk());

// Empties `cursor` and loads the kind's document `num` of `line_table` in stored
// order: the item master's current name (blank when the item is gone) and the
// item code in tmpicode (`oldcd`); `each` runs on every row loaded. Returns the rows.
int load_document(table::session& s, const std::string& line_table, std::string_view kind,
                  long num, table::area& cursor,
                  const std::function<void(table::area&)>& each = {});

}  // namespace vemo::orders::store
