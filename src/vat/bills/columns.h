#pragma once
// The line grid of the VAT sale bill: which `tmpbill` field each of its eleven
// columns shows, under which header, and whether the column is enabled, as the
// switches of `printset` reshape it.
//
// The switch lines are data (columns.cpp), applied in order, a later line
// overriding an earlier one. A showing binds the fields back to their defaults
// and applies the view lines; the entry modes apply the entry lines over what the
// last showing left. Headers and enabled states change only by the lines, so they
// carry over from one showing or entry to the next. Qt-free: the form applies
// the result to its grid.
#include <array>
#include <string>
#include <string_view>

#include "table/area.h"

namespace vemo::vat {

struct bill_column {
  std::string field;  // a tmpbill column; empty: the row's number
  std::string header;
  bool enabled = true;
};

inline constexpr int bill_columns = 11;

// Column numbers in screen order.
inline constexpr std::array<int, bill_columns> bill_positions = {1, 2, 3, 4, 6, 7, 5, 8, 9, 10, 11};

struct bill_grid {
  std::array<bill_column, bill_columns> columns;  // by number - 1

  bill_column& column(int number) { return columns.at(static_cast<size_t>(number - 1)); }
  const bill_column& column(int number) const {
    return columns.at(static_cast<size_t>(number - 1));
  }
};

// The default fields and headers, every column enabled.
bill_grid default_bill_grid();

// What the lines read besides the printset row (by upper-case column name).
struct grid_facts {
  std::string kind;      // the bill's kind
  std::string currency;  // im_curr of the bill, trimmed
};

// A showing of a bill: fields back to their defaults, then the view lines.
void show_columns(bill_grid& g, const table::row& printset, const grid_facts& f);
// Add (`adding`) or Modify: every column enabled, then the entry lines.
void entry_columns(bill_grid& g, const table::row& printset, const grid_facts& f, bool adding);

}  // namespace vemo::vat
