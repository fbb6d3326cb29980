#pragma once
// The rules of a challan line in `tmpsale`, without windows: what a line takes from
// its item (detail, unit, HSN, GST rate by date and kind, the rate list's rate and
// the party's rate), its amount and GST, the unit short forms, and the line
// dialogs' quantities (weight per bag, saw size).
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::orders::challan {

using base::decimal;

// What taking an item reads besides the line and its item.
struct line_env {
  std::string kind;       // `vr`: C, G, J or R
  base::date dt;          // the challan's date
  std::string pcode;      // "Party Code"
  bool show_gst = false;  // "Show GST Y/N" is "Y"
  int rate_list = 0;      // `chlrtlist` of printset
};

// The rate of rate list `list` of the item `items` stands on: 1 item_rate, 2
// item_rate2, 3 item_rate3, 4 item_rate5, 5 item_mrp, 6 item_rate4; 0 otherwise.
decimal list_rate(const table::area& items, int list);

// The party's rate of an item: `it_rate` of the row of `party_rates` (pt_it_rt, by
// tag ptcdit) for the party and item code; none without such a row.
std::optional<decimal> party_rate(table::area* party_rates, std::string_view pcode,
                                  std::string_view code);

// The current line of `lines` takes the item `items` stands on: code, name, unit
// and HSN always; the detail (item_size) and the rate (rate list, then the party's
// it_rate in `party_rates` by tag ptcdit, when given) only when the item differs
// from `old_code`, the code the cell held when entered. Kinds G, J and R take the
// GST rate of the date (sgst + cgst after 21/09/2025, osgst + ocgst until then);
// kind C keeps the line's; with GST not shown the rate is 0.
void take_item(table::area& lines, const table::area& items, table::area* party_rates,
               const line_env& e, std::string_view old_code);

// Quantity x rate less the discount %, each step to the paisa.
decimal line_amount(const decimal& qty, const decimal& rate, const decimal& disc);
// The GST of an amount at `rate` %: within the state two equal halves of
// amount x rate / 2 / 100, else amount x rate / 100, to the paisa (halves away
// from zero).
decimal line_gst(const decimal& amount, const decimal& rate, bool within_state);
// Whether the place of supply is the company's state (the first two characters of
// "P.O.S" and of `org_gstin`).
bool within_state(std::string_view pos, std::string_view org_gstin);
// id_amt and id_taxamt of the current line.
void work_line(table::area& lines, bool within);

// The unit cell: a single letter's short form ("B" BAG, "R" CRAT, ...); other text
// as typed, in upper case.
std::string unit_of(std::string_view typed);

// The weight box of `weight`: the line's id_wgt, else the item's packing.
decimal weight_proposal(const table::area& lines, const table::area& items);
// Stores the weight per bag; a weight other than 0 makes the quantity weight x bags.
void take_weight(table::area& lines, const decimal& wgt);

// `chlsaw` on leaving "Pcs" or on Close: the sizes and pieces stored; when L x B x H
// is not 0 the quantity (L x B x H to 4 decimals) / 144 x pieces to 3 decimals and
// the unit "Sqft"; with `size_text` the size text in id_idesc2.
void take_saw(table::area& lines, const decimal& l, const decimal& b, const decimal& h,
              const decimal& pcs, bool size_text);

// `jobiss`: the job number and date of a kind R line.
void take_job(table::area& lines, long job_no, const base::date& job_dt);

// Bar Code: the sticker cursor `barstk` (with the one-row `tmpbar`) made afresh,
// one row per line of `lines`: code, name + detail, the quantity as the number of
// stickers; for an item of the master also the unit and, with `from_master`, its
// M.R.P. and rate, else the line's rate.
table::area& challan_stickers(table::session& s, table::area& lines, table::area* items,
                              bool from_master);

}  // namespace vemo::orders::challan
