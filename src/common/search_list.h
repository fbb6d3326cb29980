#pragma once
// The one-column search lists (`search1`, `grplst`, `agtlst`): one text per
// row of a table or cursor, in its current order and under its current
// filter, the text being the caller's row expression in the table engine's
// expression language. The expression comes from the calling code, never from
// what a user types. Moving the highlight makes its row the table's current row.
//
// A prefix finds the first row whose text begins with it, compared byte for
// byte as the rows are shown; none: -1 and the highlight stays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/expr.h"
#include "table/session.h"

namespace vemo::common {

// What a search list is opened with: the row expression, written over the
// session's current table (the caller selects it first), and the start text.
struct search_args {
  std::string expression;
  std::string start;
  bool operator==(const search_args&) const = default;
};

class search_list {
 public:
  // The current area of `s`; throws table_error when none is selected or the
  // expression does not compile (or does not give text).
  search_list(table::session& s, std::string_view expression);

  // Reads the rows afresh; the table's current row stays.
  void read();

  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<uint32_t>& rows() const { return rows_; }
  table::area& area() { return a_; }

  // The first row whose text begins with `prefix`, or -1.
  int find(std::string_view prefix) const;
  // A typed text as it is compared: trimmed and in capitals.
  std::string typed(std::string_view text) const;
  // The row of rows() the table stands on, or -1.
  int current() const;
  // Makes row `i` current in the table.
  void go(int i);

 private:
  table::area& a_;
  table::expr e_;
  std::vector<std::string> texts_;
  std::vector<uint32_t> rows_;
};

}  // namespace vemo::common
