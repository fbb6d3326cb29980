#pragma once
// How every stock reader counts the rows of mr_trn.
//
// An item's rows are one prefix run of the item code in mrticdt (by date) or
// mrticst (by stock date): never a scan. Direction "I" (upper case) is inward;
// any other letter is outward. Quantities are exact decimals.
//   - stock as on a date: item_oqty + inward - outward of the rows dated on or
//     before it, every row counted ("NO" rows too);
//   - free goods in packs: free / item_pack rounded to 3 decimals half away from
//     zero, the free quantity itself when the pack is 0.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::stock {

enum class by { date, stock_date };

// One row as the counting rules see it.
struct stock_row {
  uint32_t recno = 0;
  base::date day;     // mrt_date, or mrt_stkdt by stock date; read only with up_to
  std::string io;     // mrt_io as stored, trimmed
  std::string sptag;  // mrt_sptag, trimmed
  std::string type;   // mrt_type, trimmed
  std::string vr;     // mrt_vr, trimmed
  base::decimal qty, free;
  bool inward() const { return io == "I"; }
};

// Calls fn for each live row of the item, in the order's key order. `up_to` ends
// the run after the rows dated on or before it (an empty date: every row).
void each_item_row(table::area& mr_trn, std::string_view code, by order,
                   const std::function<void(const stock_row&)>& fn, base::date up_to = {});

// Sums of all an item's rows: nothing passed over.
struct row_sums {
  base::decimal in, out;          // quantities
  base::decimal add, sale;        // the running totals item_add and item_sale they make
  base::decimal free_out, free_in;  // mrt_free of outward and inward rows
};
// `leaving`: record numbers left out (rows a posting removes).
row_sums item_sums(table::area& mr_trn, std::string_view code,
                   const std::set<uint32_t>& leaving = {});

// The item's stock as on `day`, given its opening quantity.
base::decimal stock_on(table::area& mr_trn, std::string_view code, const base::decimal& opening,
                       base::date day, by order = by::date);

// Free goods in packs.
base::decimal free_in_packs(const base::decimal& free, const base::decimal& pack);

}  // namespace vemo::stock
