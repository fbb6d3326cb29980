#pragma once
// The item code transfer: within a date range the lines of the chosen kinds of
// document, the stock rows and the stock entry lines of one item get another
// item's code, and both items' stock is recomputed. The masters, the opening
// stock, purchase-side notes (prdata), older sale orders (sodata), headers and
// vouchers keep the old code.
//
// Rows come by item tags, read within the range: idicdt on billdata, srdata
// ("Sale"), purdata ("Purchase"), chldata, podata ("Challan") and saletrn
// ("Performa"), mrticdt on mr_trn and stkicode on stkindet ("Stock"). Their
// record numbers are gathered before any code changes, since a change moves a
// row within those tags. The writes go through the document posting: every
// table changes or none, also when killed; updtstk then runs over both codes
// when the company keeps stock.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::stock::entry {

inline constexpr const char* old_code_empty = "Old Code Empty";
inline constexpr const char* new_code_empty = "New Code Empty";
inline constexpr const char* codes_same = "Both Code Never Same";
inline constexpr const char* transfer_locked = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* transfer_completed = "Item Transfer Completed....";
inline constexpr const char* out_of_financial_year = "Date is Out of Financial Year";
inline constexpr const char* invalid_range = "Invalid Date Range";
inline constexpr const char* item_transfer_undone =
    "The transfer was not made; the lines are as they were before.";
inline constexpr const char* item_transfer_undone_later =
    "The transfer was not made; it is undone when this year is opened again.";

struct item_transfer {
  std::string old_code, new_code;
  base::date from, to;
  bool sale = true, purchase = true, stock = true, challan = true, performa = true;
};

// One table's rows to recode.
struct transfer_part {
  std::string table, column;
  std::vector<uint32_t> rows;
};

// The record numbers the transfer would change, table by table in the order
// Sale, Purchase, Stock, Challan, Performa (tables that are missing left out).
std::vector<transfer_part> gather_item_transfer(table::session& s, const item_transfer& t,
                                                table::filesystem& fs = table::disk());

// Performs the transfer; the number of rows changed. Throws base::failure with
// old_code_empty, new_code_empty, codes_same, or transfer_locked (a sale or
// note line in a period locked for "SV", a purchase line in one locked for
// "PV"), each before any write.
int transfer_item(table::session& s, const runtime::context& ctx, const item_transfer& t,
                  table::filesystem& fs = table::disk());

}  // namespace vemo::stock::entry
