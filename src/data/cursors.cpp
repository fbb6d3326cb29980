#include "data/cursors.h"

#include "data/schema/schema.h"

namespace vemo::data {

table::area& create_actdet(table::session& s) {
  return s.create_cursor(
      "actdet",
      layout({{"narr", 'C', 120}, {"vou_no", 'N', 6}, {"vou_date", 'D'}, {"vou_type", 'C', 2}}));
}

}  // namespace vemo::data
