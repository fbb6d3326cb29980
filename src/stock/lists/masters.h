#pragma once
// The item master and the group master as the stock lists read them: each
// once, items in name order (tag item_desc), groups in name order (tag
// group_name), filters cleared.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/decimal.h"
#include "table/session.h"

namespace vemo::stock::lists {

using base::decimal;

struct item_row {
  uint32_t recno = 0;
  std::string code, desc, size, shortnm, grpcd, showstk, hide, exl_col;  // trimmed
  decimal oqty, rate, rate2, rate4, mrp, min;
};

struct group_row {
  std::string code, name;  // trimmed
  decimal disc;            // disc_per
};

std::vector<item_row> items_by_name(table::session& s);
std::vector<group_row> groups_by_name(table::session& s);

// The groups a list covers: every group, or (a code given) the first group of
// that code alone.
std::vector<group_row> groups_chosen(table::session& s, const std::string& grpcd);

// The items of each group code, in the order of `items`, made in one pass.
class items_by_group {
 public:
  explicit items_by_group(const std::vector<item_row>& items);
  const std::vector<const item_row*>& of(const std::string& grpcd) const;
  // The same in item-code order (stable).
  std::vector<const item_row*> by_code(const std::string& grpcd) const;

 private:
  std::unordered_map<std::string, std::vector<const item_row*>> of_;
};

}  // namespace vemo::stock::lists
