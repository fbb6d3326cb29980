#pragma once
// What the source files of the form gstinv share (gstinv.cpp, gstinv_header.cpp,
// gstinv_grid.cpp); private to them.
#include <QString>

#include "base/decimal.h"

namespace vemo::gst::gstinv_part {

// Amounts as the panel and the totals row show them.
inline QString amount(const base::decimal& d) {
  return QString::fromStdString(base::round(d, 2).str(2));
}

}  // namespace vemo::gst::gstinv_part
