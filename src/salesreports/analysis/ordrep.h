#pragma once
// The sale order report into `itemlst` (tags itemnm, itemqty): a period's
// booked sale order lines (sodata, each item's run of its code; headers from
// one read of somst) per item (items in name order), per item group or per
// party (accounts in name order, those without any order header skipped),
// ordered by quantity (largest first) or by name and numbered into srn.
// A line's value is id_amt less the header's bill discounts (for items that
// take them), minus id_netdisc when that leaves 0, with tax and surcharge at
// the header's im_tax (with mul_tax "Y": the line's GST rates per item, its
// id_tax per group or party). Its quantity is free when it is worth nothing:
// by its value per item and party, by id_amt per group. Group and party rows
// sum each item's whole packs; item rows get theirs from the row's packing.
#include <functional>
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

enum class order_grouping { item = 1, group, party };

struct ordrep_request {
  base::date dt, dt1;
  order_grouping by = order_grouping::item;
  std::string grpcd;        // "Group" Selective: that group alone
  bool item_marks = false;  // "Item" Selective: the items marked it_sel "Y"
  std::string ptycd;        // "Party" Selective: that party's lines alone
  std::string agtcd;        // "Agent" Selective: lines of that agent's orders
  bool top_first = false;   // "Top Sale Item First", else "Alphabatically"
  bool add_tax = false;
};

// `progress` is told each account's name of the party grouping, then
// "Completed.....".
table::area& order_report(table::session& s, const ordrep_request& r,
                          const std::function<void(const std::string&)>& progress = {});

}  // namespace vemo::salesreports::analysis
