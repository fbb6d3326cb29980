#pragma once
// What the files of the challan form share: the grid's row model and the settings
// it reads.
#include <string>

#include "data/open.h"
#include "data/settings.h"
#include "platform/forms/area_rows.h"
#include "table/session.h"

namespace vemo::orders::challan {

// tmpsale's rows with the line number in "SR".
class chlad_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    if (field == "sr") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
};

}  // namespace vemo::orders::challan

namespace vemo::orders::challan::part {

// A text setting of printset; blank without the table.
inline std::string setting(table::session& s, const char* col) {
  return s.exists("printset") ? data::setting(s, "printset", col) : std::string();
}

// `chlrtlist` of printset, a number column (0 when missing).
inline int rate_list(table::session& s) {
  table::area* ps = s.exists("printset") ? &data::open(s, "printset") : nullptr;
  if (!ps || ps->column("chlrtlist") < 0) return 0;
  const uint32_t at = ps->eof() ? 0 : ps->recno();
  ps->go_top();
  const int n = ps->eof() ? 0 : static_cast<int>(ps->number("chlrtlist").to_ll());
  if (at) ps->go(at);
  return n;
}

}  // namespace vemo::orders::challan::part
