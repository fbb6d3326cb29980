#pragma once
// An item's stock rows as the stock reports read them: one prefix run of the
// item code in mrticdt (movement date) or mrticst (stock date), each row with the
// columns the reports use. Rows whose stock date is empty are read with their
// movement date in it, which is written into mrt_stkdt too (a lasting fill, under
// each row's record lock).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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

// The columns of a row that a reading may pass over (left 0 in each movement),
// and whether the rows of one day must stand in the tag's order (without it they
// stand by record number).
struct movement_needs {
  bool num = true, rate = true, free = true, day_order = true;
};

// The item's live rows in the order of the tag. `texts` reads the narration and
// the line description too.
std::vector<movement> item_movements(table::area& mr_trn, std::string_view code, key order,
                                     bool texts = false);
// The same into `rows` (emptied first), whose room is kept from item to item.
void item_movements(table::area& mr_trn, std::string_view code, key order, bool texts,
                    std::vector<movement>& rows);

// The reading of item_movements with the columns of mr_trn looked up once, for
// the many items of one run (the table's layout must not change meanwhile).
class movement_reader {
 public:
  explicit movement_reader(table::area& mr_trn);
  ~movement_reader();
  movement_reader(const movement_reader&) = delete;
  movement_reader& operator=(const movement_reader&) = delete;
  void read(std::string_view code, key order, bool texts, std::vector<movement>& rows);
  // The rows of each of `codes` by movement date, as read() gives them without
  // the texts and the columns not in `needs`: fn(i, rows) for codes[i], once for
  // each, in no set order. The rows are read in one pass of the table; fn runs
  // under its read hold (it must not change mr_trn), on a large table on several
  // threads at once for different codes (it must touch nothing another call
  // touches), and the lasting fill of the rows is written after.
  void read_each(const std::vector<std::string>& codes, const movement_needs& needs,
                 const std::function<void(size_t, std::span<const movement>)>& fn);

 private:
  struct columns;
  table::area& mr_;
  std::unique_ptr<columns> c_;  // looked up on the first read
};

// The rows in date and number order (mrtdtno), from the rows of one item.
std::vector<const movement*> by_date_and_number(std::span<const movement> rows);

}  // namespace vemo::stock::reports
