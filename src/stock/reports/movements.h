#pragma once
// An item's stock rows as the stock reports read them: one prefix run of the
// item code in mrticdt (movement date) or mrticst (stock date), each row with the
// columns the reports use. Rows whose stock date is empty get their movement date
// written into mrt_stkdt (a lasting fill, under each row's record lock) before
// they are counted, and are read with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::stock::reports {

struct movement {
  uint32_t recno = 0;
  long num = 0;            // mrt_num
  base::date date, stkdt;  // mrt_date, mrt_stkdt
  bool inward = false;     // mrt_io "I" (any case); every other row is outward
  std::string type;        // mrt_type, trimmed
  bool no = false;         // mrt_sptag "NO"
  bool x = false;          // mrt_stktag "X"
  base::decimal qty, free, rate, amt;
  std::string nart, idesc;  // trimmed; read only when asked
  std::string vr;           // mrt_vr, trimmed; read only when asked
};

enum class key { date, stock_date };

// The item's live rows in the order of the tag. `texts` reads the narration and
// the line description too.
std::vector<movement> item_movements(table::area& mr_trn, std::string_view code, key order,
                                     bool texts = false);
// The same into `rows` (emptied first), whose room is kept from item to item.
void item_movements(table::area& mr_trn, std::string_view code, key order, bool texts,
                    std::vector<movement>& rows);

// The rows in date and number order (mrtdtno), from the rows of one item.
std::vector<const movement*> by_date_and_number(const std::vector<movement>& rows);

}  // namespace vemo::stock::reports
