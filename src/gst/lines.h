#pragma once
// Lines travel between a document's line table (`billdata`, `srdata`, `saletrn`,
// `purdata`, `prdata`, `chldata`) and its line cursor (`tmpbill`, `purtmp`,
// `tmpsale`) by column name: every column both have is copied, the line notes
// included; a column only one side has is left alone.
//
// A value wider than its field is refused, never cut: text whose non-blank part is
// longer than the field, a number that needs more digits than the field has, or
// one with more decimals than the field keeps, throws table_error naming the
// column, and nothing of the row (or of the rows, for a save) is written.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "table/area.h"
#include "table/field.h"
#include "table/value.h"

namespace vemo::gst {

// Whether `v` goes into `f` without being cut. Text of a C column counts without
// its trailing blanks; a number must hold no more decimals than the field (12.345
// does not fit N(10,2), 12.340 does). Values of the wrong kind are left to the
// table engine, which refuses them.
bool fits(const table::field& f, const table::value& v);

// Writes `cols` into the current row of `a` in one write, after checking that each
// value fits its field (table_error naming the column and `a`, and nothing written).
void put(table::area& a, const table::changes& cols);

// The columns of `from`'s current row that `to` also has, by name, checked against
// `to`'s fields (table_error as for put()).
table::changes shared_values(const table::area& from, const table::area& to);

// The columns two tables share by name, found once for the rows of many copies.
class shared_columns {
 public:
  shared_columns(const table::area& from, const table::area& to);
  // shared_values(from, to) for tables of the layouts given at construction.
  table::changes values(const table::area& from, const table::area& to) const;

 private:
  std::vector<std::pair<size_t, size_t>> cols_;  // column of from, column of to
};

// Copies the shared columns of `from`'s current row into `to`'s current row, or into
// a new row appended to `to` (positioned on it).
void copy_row(const table::area& from, table::area& to);
void append_row(const table::area& from, table::area& to);

// The rows of one document in its line table: `lines` is put in the order `tag`,
// `key` is sought there (exactly), and rows are taken from the first found while
// `same` holds; of those, the rows where `take` holds (all when it is empty).
struct document_lines {
  std::string tag;
  table::value key;
  table::condition same;
  table::condition take;
};

// What a load fills from the item master beside the copied columns.
struct line_items {
  table::area* items = nullptr;   // `items`; sought by its tag `item_code`, then put back
  table::area* groups = nullptr;  // `grp_mst`, for print values; sought by `group_code`
  bool keep_name = false;         // a line whose item is gone keeps its name (else blank)
  bool print = false;             // also `mrp`, `id_short`, `id_author`, `id_grpnm`
};

// Load: empties `cursor`, then appends one row per line of the document with the
// shared columns. Each row then gets its item code in `tmpicode` (`oldcd` where the
// cursor has it, as `tmpsale`) and, with `items`, the item master's name in
// `id_iname`; with `print`, `mrp` = `item_mrp`, `id_short` = `item_short`,
// `id_author` = `item_auth` and `id_grpnm` = the group's `group_name` where the
// masters have them. `each` runs on the cursor after every row. Returns the rows
// loaded. The order and row of `lines`, `items` and `groups` are put back.
int load_lines(table::area& lines, const document_lines& doc, table::area& cursor,
               const line_items& fill = {}, const std::function<void(table::area&)>& each = {});

// Reload for print, e-documents and lists: load_lines() with the print values.
int reload_lines(table::area& lines, const document_lines& doc, table::area& cursor,
                 table::area& items, table::area* groups = nullptr);

// Save: appends to `lines` one row per visible row of `cursor` (in row order) where
// `keep` holds (all when empty), each with the shared columns and then `keys` (the
// document's kind, series, number, date, party). Every row is built and checked
// before the first append, so a value that does not fit writes nothing. The cursor
// is left where it was. Returns the rows written.
int save_lines(table::area& cursor, table::area& lines, const table::changes& keys,
               const table::condition& keep = {});

}  // namespace vemo::gst
