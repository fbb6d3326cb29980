#pragma once
// The cell rules of the item rate grid `itemrate` over `items`, and its
// checks over the whole table: the HSN length and the "00" fill upwards, the
// group of a row, the HSN list check and the filters by group, HSN or rate.
// The grid writes one row at a time; these rules work on the row on which
// `items` stands, in the table's present order and filter.
#include <optional>
#include <string>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters::itemtools {

inline constexpr const char* wrong_hsn_length =
    "Wrong HSN Code ..... HSN code must be 2,4,6,8 digit";
// A typed HSN code: refused (odd trimmed length 1 to 9, other than "00"),
// the fill code ("00"), empty, or a code to keep.
enum class hsn_typed { refused, fill, empty, code };
hsn_typed classify_hsn(const std::string& typed);

// "00" on the current row: the current row and each row above it with an
// empty `hsn` take `fill`, up to a row that holds a code or the first row;
// `items` is left on the row it stood on. An empty `fill` only empties the
// current row. The number of rows filled.
int fill_hsn_upwards(table::area& items, const std::string& fill);

// The group cell left: a group code unknown to `grp_mst` is cleared; a known
// one writes its code and name again. True when `item_grpnm` is empty, so the
// group list should open.
bool group_left(table::session& s, table::area& items);
// The group taken from the list: its code and name into the item.
void take_group(table::area& items, const std::string& code, const std::string& name);

// The unit cell left empty takes the first three characters of the unit line.
void take_unit(table::area& items, const std::string& unit_line);

// "Validate HSN/Sac Code": the cursor `alert` (`note` C(100)) gets "Wrong HSN : "
// with the stored code, " - " and the trimmed name, once per distinct pair of
// code and name among all items with an HSN, whatever the filter, for a code
// `hsn_sac` does not hold. `hsn_sac` is opened when needed and closed again
// when it was not open. nullopt: every code is in the list; an empty or
// missing `hsn_sac` gives "HSN List Empty" and no lines.
struct hsn_result {
  int wrong = 0;
  std::optional<std::string> message;  // "All HSN OK" or "HSN List Empty"
};
hsn_result check_hsn(table::session& s, table::area& items);

// The grid's filter: a group (`grpcd`), else an HSN code, else an IGST rate;
// all blank: none. Leaves `items` in `by_code` or name order on its first row.
struct grid_filter {
  std::string grpcd, hsncd;
  base::decimal gstrt;
};
void apply_filter(table::area& items, const grid_filter& f, bool by_code);

// The two year labels' year: "2023-2024" for `org_fy` "2024-2025".
std::string last_year_label(const std::string& org_fy);

}  // namespace vemo::masters::itemtools
