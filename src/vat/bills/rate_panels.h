#pragma once
// The rate panels beside the VAT bill's line grid: `lastrate`, the earlier sale
// lines of the line's item to the party (billdata by tag idccic, highest bill
// number first), and `lastpur`, the earlier purchases of the item from any
// supplier (purdata by tag idicdt, newest first). When this year gives fewer
// than two rows, the previous year's table of `last_year` (a folder, see
// gst::dialogs::last_year_folder) is read the same way and its rows appended.
// The cursors are made by the bill form; a column they lack is not written.
#include <cstddef>
#include <string>
#include <string_view>

#include "table/session.h"

namespace vemo::vat {

// `lastrate` emptied and filled; the number of rows. `lines`: the table of
// the earlier lines (the sale returns' `srdata`, of every kind, for a return),
// and of the previous year's when `last_year` is not empty.
size_t fill_sale_panel(table::session& s, std::string_view icode, std::string_view pcode,
                       const std::string& last_year, const std::string& lines = "billdata");
// `lastpur` emptied and filled; the number of rows.
size_t fill_purchase_panel(table::session& s, std::string_view icode, const std::string& last_year);

}  // namespace vemo::vat
