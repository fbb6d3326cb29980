#pragma once
// The reader of a period's lines by item: each item's lines of a line table
// (billdata, srdata, purdata, prdata, sodata, ...) as one prefix run of its code
// in the tag idicdt (item code + date as yyyymmdd), so in date order and in
// stored order within a day; nothing is scanned per item. The stock rows of
// mr_trn are read the same way along mrticdt. The columns asked for
// are read from each line's bytes; a column the table lacks reads blank (empty
// text, zero, the empty date).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/rows.h"
#include "table/area.h"

namespace vemo::stock::lists {

// A cancelled document or line by its mark (im_cancel, id_cancel "Y"): cancelling
// a bill marks its header and every line, and no sales report counts its goods.
bool cancel_marked(std::string_view mark);

// Columns of a table read from a row's bytes, by their place in the list given.
// Plainly written numbers and dates are read from the bytes as they stand;
// anything else goes the general way, which names damage.
class line_columns {
 public:
  line_columns(const table::area& a, const std::vector<std::string>& names);
  std::string text(std::string_view rec, size_t i) const;  // trimmed
  base::decimal number(std::string_view rec, size_t i) const;
  base::date day(std::string_view rec, size_t i) const;
  // The column's first byte as stored (a blank for a column the table lacks).
  char first(std::string_view rec, size_t i) const;
  bool has(size_t i) const { return cols_.at(i) >= 0; }

  // A date column of the layout (field index `col`, -1 for none) read from `rec`.
  base::date day_of(std::string_view rec, int col) const;

 private:
  const table::structure& layout_;
  std::vector<int> cols_;
  table::value get(std::string_view rec, int col) const;
  bool direct(int col) const;
  // Dates repeat over a run: those parsed, by month and day, with their bytes.
  struct parsed_day {
    uint64_t raw = 0;  // 0 for none: digits never are
    base::date day;
  };
  mutable std::vector<parsed_day> days_ = std::vector<parsed_day>(32 * 13);
};

// A line as read: its record number and bytes, with the reader's columns.
struct line {
  uint32_t recno = 0;
  std::string_view rec;  // valid during the call
  const line_columns* cols = nullptr;
  std::string text(size_t i) const { return cols->text(rec, i); }
  base::decimal number(size_t i) const { return cols->number(rec, i); }
  base::date day(size_t i) const { return cols->day(rec, i); }
  char first(size_t i) const { return cols->first(rec, i); }
  base::date date;  // the reader's date column, as read for the period
};

class period_lines {
 public:
  // Over `lines`, reading the columns named, along `tag` (added from the
  // catalogue when the index lacks it) whose key is the item code and then the
  // date column `date`.
  period_lines(table::area& lines, const std::vector<std::string>& columns,
               std::string tag = "idicdt", std::string_view date = "id_date");

  // fn(const line&) for each live line of the item `code` dated from `from` to
  // `to` (an empty bound leaves that end open; a line without a date is before
  // every date).
  template <class F>
  void of_item(std::string_view code, base::date from, base::date to, F&& fn) {
    const std::string key = item_key(code);
    if (key.empty()) return;
    bool done = false;
    line ln;
    ln.cols = &cols_;
    ledger::prefix_run(a_, tag_, key).each([&](uint32_t r, std::string_view bytes) {
      if (done) return;
      const base::date d = cols_.day_of(bytes, date_col_);
      if (!from.empty() && (d.empty() || d < from)) return;
      if (!to.empty() && !d.empty() && to < d) {
        done = true;  // the key runs by date: the rest lie later
        return;
      }
      ln.recno = r;
      ln.rec = bytes;
      ln.date = d;
      fn(std::as_const(ln));
    });
  }

  table::area& area() { return a_; }
  const line_columns& columns() const { return cols_; }

 private:
  // The code padded to 4, or empty for a blank code.
  static std::string item_key(std::string_view code);
  table::area& a_;
  line_columns cols_;
  std::string tag_;
  int date_col_;
};

}  // namespace vemo::stock::lists
