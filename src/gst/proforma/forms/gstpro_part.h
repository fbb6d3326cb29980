#pragma once
// What the source files of the form gstpro share (gstpro.cpp, gstpro_header.cpp,
// gstpro_grid.cpp); private to them.
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <vector>

#include "base/decimal.h"
#include "gst/sales/grid_layout.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "table/session.h"

namespace vemo::gst::proforma::gstpro_part {

// Amounts as the header and the totals row show them.
inline QString amount(const base::decimal& d) {
  return QString::fromStdString(base::round(d, 2).str(2));
}

// The row an open area stands on (its first when at the end); empty when none.
inline table::row row_of(table::session& s, const char* alias) {
  table::area* a = s.find(alias);
  if (!a) return {};
  if (a->eof()) a->go_top();
  return a->eof() ? table::row{} : a->scatter();
}

inline base::decimal number_in(const QLineEdit* e) {
  return base::decimal::val(e->text().trimmed().toStdString());
}

// The grid's place of column `number`.
inline int position_of(int number) {
  return static_cast<int>(std::find(grid_positions.begin(), grid_positions.end(), number) -
                          grid_positions.begin());
}

}  // namespace vemo::gst::proforma::gstpro_part
