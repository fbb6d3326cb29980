#pragma once
// The sticker list of the sticker form `barcode`: the caller's cursor
// `barstk` (one row per sticker row, `irow` stickers each) with `tmpbar`
// beside it. The item look-up of a row, the copy buffer, the rows that
// print, the label runs, the label rows `barstk2` of the two- and four-across
// prints, the thirteen stickers of the sheet, and the Code 128 bars of an
// item code (zint).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters::itemtools {

// The rate a look-up writes into "RATE": 1 M.R.P., 2 Rate1, 3 Rate2, 4 Rate3,
// 5 Rate4 (the purchase rate `item_rate4`).
const char* sticker_rate_column(int choice);

// The "Code" cell left on the current row of `barstk`: nothing when the code
// is empty or equals `oldcode`. Otherwise the item of the code padded with
// zeros; false when there is none (`items` is left by name at the nearest
// name, for the item pick list). True: the row was looked up (see
// take_sticker_item).
enum class lookup { none, found, not_found };
lookup sticker_code_left(table::session& s, const std::string& typed);
// Writes the item on which `items` stands into the current row of `barstk`:
// code, name, group as model; when "Qty" is empty also MRP, weight, size
// (when empty) and the rate of `rate_choice`; a count of 0 becomes 1.
void take_sticker_item(table::session& s, int rate_choice);

// F1, F2 and F9: the copy buffer of a row; the paste (nothing before a copy)
// and the clear of code, name, size, quantity text, count and rate.
struct sticker_copy {
  std::string code, name, size, qty, model;
  base::decimal count, rate, weight, mrp;
};
sticker_copy copy_row(const table::area& barstk);
void paste_row(table::area& barstk, const sticker_copy& c);
void clear_row(table::area& barstk);

// Whether the current row prints on labels: a count other than 0, and a code
// or a rate.
bool sticker_prints(const table::area& barstk);
// Label runs of a row of `count` stickers: two stickers a run.
int label_runs(const base::decimal& count);

// Makes `barstk2` from the rows that print, `across` (2 or 4) stickers a label
// row, the stickers of one row following the previous row's on the same label
// row. The rate slot takes "RATE" with 2 across, "MRP" with 4.
table::area& build_barstk2(table::session& s, int across);

// The sheet: 91 elements of 30 blanks; sticker k of the first 13 rows in
// elements 7(k-1)+1 to 7(k-1)+7 (name, code, size, quantity text, rate, model,
// MRP; amounts with 2 decimals, blank at 0).
std::vector<std::string> sticker_sheet(table::area& barstk);

// The Code 128 symbol of `text` as rows of dark (true) and light pixels,
// without text under the bars. Throws base::failure when zint refuses it.
struct bar_picture {
  int width = 0, height = 0;
  std::vector<bool> dark;  // row by row from the top
};
bar_picture code128(const std::string& text);

}  // namespace vemo::masters::itemtools
