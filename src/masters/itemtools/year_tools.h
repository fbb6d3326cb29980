#pragma once
// The two year tools of the item rate grid over last year's `items` and
// `mr_trn` (the folder "<org_code>\<first year - 1>\"): the transfer of last
// year's closing stock into this year's opening stock, and the copy of the
// item heads this year lacks. Both work on the whole of this year's `items`
// (its filter is removed) and read last year's tables under the aliases
// `lyitems` and `lymr_trn`, closed again at the end.
//
// Each of last year's items, in code order, is matched in this year's table:
// the same code and trimmed name, else the first item in code order with the
// same trimmed name that has no opening yet (the transfer: none given in this
// run; the update: a stored `item_oqty` of 0). An unmatched item is offered
// for creation ("Are You Sure To Create Item " and its name); Yes appends last
// year's row under a new code by the item code rule.
//
// The transfer computes every item's new opening first and then writes it
// (or 0 for an item last year does not give one) with one replace per item:
// a run stopped part-way leaves each item with its old or its new opening,
// and a second run gives the result of one whole run. An item whose
// `showstk` is "N" gets 0. The closing stock of every item is then
// recomputed from its new opening (ledger's updtstk), with the tables open.
//
// The run echoes its progress through `show`: the heading of the created
// items and its line of dashes, "ITEM NAME : " and the name of each of last
// year's items as it is reached, and each created item's line. Names are the
// tables' bytes, trimmed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::masters::itemtools {

enum class year_tool { transfer, update };

using progress = std::function<void(std::string_view)>;

inline constexpr const char* created_heading = "FOLLOWIND UNMATCHED ITEMS HEADS CREATED IN ";

struct year_result {
  // Set when the run stopped before changing anything: the message shown.
  std::optional<std::string> refused;
  // The lines of the created items: serial (3 wide), name, closing quantity
  // (10 wide, 2 decimals).
  std::vector<std::string> created;
};

// Runs `tool` with last year's folder `last_year` (Windows style, relative to
// the program folder; empty when the year is unknown). A missing folder or
// table stops it with a message and nothing changed.
year_result carry_from_last_year(table::session& s, const std::string& last_year, year_tool tool,
                                 runtime::messages& msg, const progress& show = {});

// The created lines as the report view cursor `cb` (`narr` C(100)).
void fill_cb(table::session& s, const std::vector<std::string>& lines);

}  // namespace vemo::masters::itemtools
