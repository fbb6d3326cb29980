#pragma once
// The purchase list `gpurlist` without windows: the list cursor `salelst` of the
// GST purchases (kind "G") or purchase orders ("O") of a period, for every party
// or one, with its totals, the item lines of each document and the not-posted
// check, and the answer the list leaves for the entry form.
//
// One walk of `purmst` by `imdate` (newest first on screen, oldest first when
// printed); lines by `idccdt` (party and date), checked by serial and kind, or
// by bill number for orders; the not-posted check reads the period's "PV" legs
// in one run of `vou_trn`'s `vtypdtno` into a set of serials. Needs purmst,
// purdata, actmst, items and vou_trn open or openable. Writes no table; every
// listing lifts purmst's filter and leaves it in entry-date order.
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::purchase {

struct purchase_list_request {
  std::string vr = "G";   // "G" purchases, "O" orders
  base::date from, to;    // both included
  bool items = false;     // item lines under each document (itmdet)
  bool printing = false;  // prnbtn 1: oldest first
  std::string party;      // the party listing: this account only, numvr, no posted test
};

struct purchase_list_totals {
  int docs = 0;
  base::decimal sale, sgst, cgst, igst, agst, netamt;
};

struct purchase_list_result {
  purchase_list_totals totals;
  // The rows of salelst whose postact is "N", in list order (the cursor notpost).
  std::vector<uint32_t> not_posted;
};

// `salelst` made anew, empty, in the purchase list's layout, its tags `date` and
// `bdt` not active.
table::area& create_purchase_list(table::session& s);

// purmst's tag `imdate` (made when the folder's index lacks it).
table::order& purmst_by_date(table::area& pm);

// The entry dates of the first and last document of the kind by `imdate`
// (empty without documents).
std::pair<base::date, base::date> purchase_period(table::session& s, const std::string& vr);

// Empties salelst (made when missing) and fills it; the cursor stands on its
// first row, in the order the rows were added. Its tags take the rows when an
// order by them is asked for (order_purchase_list).
purchase_list_result build_purchase_list(table::session& s, const runtime::context& ctx,
                                         const purchase_list_request& r);

// salelst in the order of its tag `date` or `bdt`, the tags built over its rows.
void order_purchase_list(table::area& salelst, const char* tag);

// The cursor `notpost` made from the rows of salelst with postact "N", and the
// popup's lines "Not Post in Accounts Books": bill number in 16, "|", entry date,
// "|", party in 40, " | ", net amount in 12 with 2 decimals.
std::vector<std::string> not_posted_lines(table::session& s);

// The list's answer from the current row of salelst: its serial (0 on an item
// line or an empty list); purmst is put on that document (ctx.doc.num the serial).
long choose_listed(table::session& s, runtime::context& ctx);

// Moves salelst to the row of the not-posted line `k` (0 based) of the last
// listing and chooses it.
long choose_not_posted(table::session& s, runtime::context& ctx, const purchase_list_result& res,
                       size_t k);

// The Party header of the grid, by the item mode.
inline const char* party_header(bool items) {
  return items ? "PARTY NAME              QTY          RATE" : "PARTY NAME ";
}

inline constexpr const char* not_posted_title = "Not Post in Accounts Books";
inline constexpr const char* itc_legend = "Color Change Indicate ITC Claim in Another Month";
// The notice when the cursor enters the Net Amount of a row with an ITC date.
std::string itc_notice(const table::area& salelst);

}  // namespace vemo::gst::purchase
