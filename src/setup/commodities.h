#pragma once
// The commodity list `trade` of the VAT return: the pick cursor `tmpcomm`
// built from it, the next commodity code, additions and renames under the
// table's append lock, and the fill-up rule of the item link grid.
//
// `trade` is never created by the program: when it is missing, the forms say
// so (missing_trade) and open nothing.
#include <optional>
#include <string>
#include <vector>

#include "table/area.h"
#include "table/session.h"

namespace vemo::setup {

inline constexpr const char* missing_trade = "Commodity List (TRADE) Not Found";
inline constexpr const char* empty_text = "Empty Text Can not be Saved";
inline constexpr const char* codes_exhausted = "Commodity Code Exceeds Six Digits";

// `trade` opened by name, or null when the table does not exist.
table::area* open_trade(table::session& s);

// Makes (or empties and refills) the cursor `tmpcomm` from `trade`, in stored
// order, with the tags trad_name and comm_name. Null when `trade` is missing.
table::area* make_tmpcomm(table::session& s);

// The code a new commodity takes: the highest numeric code plus one, 1 for an
// empty list; nullopt past six digits.
std::optional<std::string> next_commodity_code(table::area& trade);

// The distinct trades of `trade` (code, name), by name.
std::vector<std::pair<std::string, std::string>> trades(table::area& trade);

// Adds a commodity under the append lock; its code, or nullopt when the codes
// are exhausted.
std::optional<std::string> add_commodity(table::area& trade, const std::string& trade_code,
                                         const std::string& trade_name,
                                         const std::string& commodity_name);
// Renames the commodity of `code` (its trade code stays); false when no row
// has that code.
bool rename_commodity(table::area& trade, const std::string& code, const std::string& trade_name,
                      const std::string& commodity_name);

// The row of `trade` whose comm_code is `code` (trimmed), made current; false
// when none.
bool find_commodity(table::area& trade, const std::string& code);

// The item link grid's "00": the rows (by position in the grid, `at` the cell's)
// that take the last stored commodity: `at` and each row above it without a
// commodity (`has_commodity` of a position), up to one that has one.
std::vector<int> fill_up_rows(int at, const std::vector<bool>& has_commodity);

}  // namespace vemo::setup
