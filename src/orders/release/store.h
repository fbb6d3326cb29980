#pragma once
// The advertisement release orders, without windows: rows of kind "R" of
// `saleret` with an empty party code and no `saletrn` lines (the older VAT
// proformas share the kind and carry both, and are never touched here). Numbers
// run through both: the highest of kind "R" + 1, and a number in use by either is
// refused. A save or a delete goes through the one document posting as one row.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::release {

inline constexpr const char* release_kind = "R";

inline constexpr const char* enter_number = "Enter Ro Number";
inline constexpr const char* number_exists = "This Ro Number Already Exist";
inline constexpr const char* enter_date = "Enter Ro Date";
inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* enter_company = "Enter Advtg. Company Name";
inline constexpr const char* enter_client = "Enter Client Name";
inline constexpr const char* number_not_found = "This Ro Number Not Found";

// The twelve text columns of an order, in the form's order.
inline constexpr std::array<const char*, 12> text_columns = {
    "im_bank1", "im_bank2", "c_name",   "c_add1",   "c_add2",   "c_town",
    "im_pty",   "im_ptyad1", "im_farm1", "im_farm2", "im_farm3", "im_remarks"};

struct release_order {
  long num = 0;
  base::date date;
  std::array<std::string, 12> texts;  // by text_columns
};

// Whether `saleret`'s current row is a release order.
bool is_release(table::session& s, table::area& saleret);
// The record numbers of the release orders, in stored order.
std::vector<uint32_t> release_rows(table::session& s);
// The release order of number `num`, 0 when none.
uint32_t find_release(table::session& s, long num);
// Whether a row of kind "R" (a release order or a VAT proforma) has number `num`.
bool number_taken(table::area& saleret, long num);
// The highest number of kind "R" + 1.
long next_number(table::area& saleret);

// The order in record `recno` (empty for 0).
release_order read_order(table::area& saleret, uint32_t recno);

// Stores `o`: adding (`recno` 0) appends a row, numbered o.num unless that is 0 or
// taken by now (then the highest of kind "R" + 1, drawn under saleret's append
// lock); editing replaces the number, the date and the twelve texts of release
// order `recno`, which must still be one. Returns the record stored. Throws
// base::failure when the posting fails (nothing written).
uint32_t save_release(table::session& s, uint32_t recno, const release_order& o,
                      table::filesystem& fs = table::disk());

// Removes release order `recno`; false when it is not one.
bool delete_release(table::session& s, uint32_t recno, table::filesystem& fs = table::disk());

}  // namespace vemo::orders::release
