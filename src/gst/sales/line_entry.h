#pragma once
// The cells of a GST sale line: finding the item typed in the Code cell,
// filling the current line of `tmpbill` from it (rates of the bill date, the
// sale type's split, rate list, party terms), the unit short forms, the rate
// from MRP, the stock refusal and the rate list of the rate cell. Qt-free; the
// entry form runs them from the grid's cells and paints the result.
//
// A line column the cursor lacks is not written; an item column the table
// lacks reads blank or 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

// What filling a line reads besides the line and its item.
struct line_env {
  std::string kind;    // `vr` of the bill
  base::date dt;       // document date
  std::string pcode;   // party code
  std::string agcode;  // the party's agent (`am_agcode`): the party rates' key under `kostel`
  int lst = 0;         // rate list of the header
  base::decimal lstdisc;
  bool adding = false;
  // Sale type (current invsetup row).
  std::string sc, igst_yn;
  bool own_account = false;  // `sale_ac` not empty
  base::decimal g_sgst, g_cgst, g_igst, g_agst;
  // Switches.
  bool quela = false, plywood = false, kostel = false, bags = false, col_pack = false,
       pesticide = false;
  bool org_stk = false, stk_neg = true;  // stk_neg false: "N", negative stock refused
  bool ondtstk = false, dup_item = false, multibar = false;
  bool miskor = false;
  base::decimal dollar, euro, pound;
  // A proforma, quotation or sale order line: the MRP on every pick and the quantity
  // kept; no foreign price or product details; the trade discount only under
  // `miskor`; the item's discount only on a line without quantity; the rate-list
  // discount to 2 decimals for every list.
  bool proforma = false;

  // The sale type from the current invsetup row and the switches of `printset`
  // (rows by upper-case column name); the header's values are set by the caller.
  static line_env of(const table::row& sale_type, const table::row& printset);
};

// Steps 1 and 2 of the lookup: the item by trimmed short code (tag
// `item_short`), else, for at most 4 characters, by code padded on the left
// with zeros (tag `item_code`). `items` stands on the item found; nullopt when
// none (a pick list decides then). The area's order is put back.
std::optional<uint32_t> find_item(table::area& items, std::string_view typed);

// Positions `items` in name order (tag `item_desc`) at the first name at or
// after the trimmed text (the first item for an empty text), for the pick list.
void position_for_pick(table::area& items, std::string_view typed);

// Whether the Code cell's text is a shortcut ("+", "++", "*", "ZZZZ", "/").
bool code_shortcut(std::string_view typed);

// A size text of the item `items` stands on (`item_size1`, `item_size`) that is
// exactly "0" trimmed stands for none: it is blanked in the item master.
void clear_zero_sizes(table::area& items);

// The party's terms for the item `items` stands on, from `pt_it_rt` when the
// session has it open: the row of party `by` and the item (tag `ptcdit`) gives
// its non-zero rate, rupee discount and discount %; without a row or a discount
// there, the first row of party `pcode` for the item's group gives its non-zero
// group discount. The table's order and row are put back.
struct party_terms {
  std::optional<base::decimal> rate, discrs, disc;
};
party_terms party_item_terms(table::session& s, const table::area& items, std::string_view by,
                             std::string_view pcode);

// Fills the current row of `lines` from the item `items` stands on: code, name,
// HSN always and the GST rates of the bill date by the sale type; for a new
// item (trimmed code other than `tmpicode`) also quantity 0, MRP, size, packing,
// weight, unit, foreign price, discounts, the rate list's rate and the party's
// terms from `pt_it_rt` (opened by the caller when present in the session).
// A size of "0" is blanked in the item master. Returns the stock caption
// (empty when the company keeps no stock).
std::string fill_line(table::session& s, table::area& lines, table::area& items, const line_env& e);

// The unit cell's short forms ("K" -> "KGS" ...); other text as typed, trimmed.
std::string unit_of(std::string_view typed);
// The proforma's: a unit that is exactly one of the letters P, K, M, F, L, D, S,
// Q, T, B, C becomes PCS, KGS, MTR, FT., LTR., DOZ., SET, SqFt, TONS, BAGS, CASE.
std::string pro_unit_of(std::string_view typed);
// Whether a unit (after the short forms) is one the cell takes: a code of the
// GST unit list (data/units.h) or a unit the short forms give ("FT.", "CASE"),
// or "BAGS", whose line takes the item's second rate.
bool unit_known(std::string_view unit);
inline constexpr const char* unit_list_title = "List of Unit AS List Given By GST Council) ";

// Oil mode's rate basis in the MRP cell: "B" (bags or tins) or "W" (weight), in
// either case; the basis in upper case, nullopt for any other text.
std::optional<std::string> rate_basis(std::string_view typed);
inline constexpr const char* bag_or_weight = "Rate Charge Bag/Tin or Weight  (B) or (W)";

// The rate from MRP less the P.F. %: ROUND((MRP - ROUND(MRP x pf / 100, 2)) x
// 100 / (100 + gst), 2); nullopt when pf or MRP is 0.
std::optional<base::decimal> rate_from_mrp(const base::decimal& mrp, const base::decimal& pf,
                                           const base::decimal& gst);

// The negative-stock refusal of the MRP and quantity cells: only while adding,
// in a company that keeps stock, with `stk_neg` "N", for a quantity not 0 above
// the item's stock.
bool stock_refused(const line_env& e, const base::decimal& qty, const base::decimal& stock);
inline constexpr const char* negative_stock = "-Ve Stock Billing Not Allow";

// The rate cell's list for a rate of -1: captions and values, " NONE" last
// (no value).
struct rate_choice {
  std::string text;
  std::optional<base::decimal> rate;
};
std::vector<rate_choice> rate_choices(const table::area& items);

// --- the Code cell's trade switches

// `multibar`: the items whose trimmed short code is the trimmed text, in
// short-code order (tag `item_short`); the area's order and row are put back.
std::vector<uint32_t> same_bar_code(table::area& items, std::string_view typed);
// A row of the "Same Bar Code List(": name (60), MRP (10, 2 decimals), first
// rate (10, 3 decimals) and stock (11, 3 decimals), joined by "| ".
std::string bar_code_row(const table::area& items);

// `ondtstk`: the stock of the item `items` stands on at the end of day `dt`:
// `item_oqty` plus the "I" and less the "O" quantities of its `mr_trn` rows
// dated on or before it (a seek on tag `mrticdt`, no scan of the table).
base::decimal stock_on_date(table::session& s, const table::area& items, const base::date& dt);
// With `ondtstk` "Y" in a company that keeps stock: that stock into the line's
// `ondstk` and its caption "ON DATE STOCK :" + name + three blanks + stock (10,
// 3 decimals); empty otherwise.
std::string on_date_stock(table::session& s, table::area& lines, const table::area& items,
                          const line_env& e);
// The quantity cell's refusal against the stock on the date: adding, stock kept,
// `stk_neg` "N", `ondtstk` "Y" and a quantity not 0 above the line's `ondstk`.
bool on_date_refused(const line_env& e, const base::decimal& qty, const base::decimal& ondstk);
inline constexpr const char* on_date_negative = "On Dated -Ve Stock Billing Not Allow";

// `dup_item`: whether another row of `lines` than the current one holds the
// item code (trimmed). The cursor's row is put back.
bool duplicate_item(table::area& lines, std::string_view code);
inline constexpr const char* item_entered = "This Item Aready Enter ";

// --- the quantity rules of the trade modes, as the cells apply them before the
// line is calculated (the calculation applies its own afterwards)

enum class rule_cell { code, detail, mrp, quantity, rate };
struct trade_modes {
  bool bags = false, col_pack = false, paint = false, footwear = false, miskor = false,
       gluto = false, item_disc = false, dorv = false;
  // From the switches of `printset` (rows by upper-case column name).
  static trade_modes of(const table::row& printset);
};
// Bags of a packing (`bags` with `col_pack`, and `footwear`), packing x bags
// (`paint`, in the size/detail cell), and the TD and CD amounts (`miskor`,
// `gluto`; in the quantity cell also `item_disc`), on the current row of `lines`.
void quantity_rules(table::area& lines, const trade_modes& m, rule_cell cell);
// `pelrome`: bags x weight + loose kg of the current line above the item's stock.
bool pelrome_short(const table::area& lines, const table::area& items);
inline constexpr const char* stock_less = "Stock Less Then Sale Qty ";

// The size/detail "*" list: the distinct non-empty earlier descriptions of the
// item for the party, in the order found: the stock rows' `mrt_idesc` (tag
// `mrtacic`) in a company that keeps stock, else the sale lines' `id_idesc`
// (tag `idccic` of billdata). The tables' orders and rows are put back.
// With `any_party` (the proforma's list) the item's descriptions for every party,
// by the item-and-date tags (`mrticdt`, `idicdt`).
std::vector<std::string> earlier_descriptions(table::session& s, std::string_view item,
                                              std::string_view party, bool stock_kept,
                                              bool any_party = false);

}  // namespace vemo::gst
