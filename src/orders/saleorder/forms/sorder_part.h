#pragma once
// What the files of the sale order form share: the grid's row model and the
// settings it reads.
#include <string>

#include "data/open.h"
#include "data/settings.h"
#include "platform/forms/area_rows.h"
#include "table/session.h"

namespace vemo::orders::saleorder {

// tmpbill's rows with the line's position in "SR.".
class sorder_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    if (field == "sr") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
};

namespace part {

// A text setting of printset; blank without the table.
inline std::string setting(table::session& s, const char* col) {
  return s.exists("printset") ? data::setting(s, "printset", col) : std::string();
}

}  // namespace part

}  // namespace vemo::orders::saleorder
