#pragma once
// What the accounting menus prepare before they open a form of another
// subsystem: tables put on a row (opened and ordered through data/open.h), the
// empty work cursors the form fills, and the columns a menu adds to a table that
// lacks them. Failures (a table missing, exclusive use refused) are table_errors
// naming the table.
#include <string>
#include <string_view>
#include <vector>

#include "data/schema/schema.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::startup {

table::area& on_last(table::area& a);
table::area& on_first(table::area& a);

// Adds each column the table lacks (tested on a shared reading first).
void ensure_columns(table::session& s, std::string_view table,
                    const std::vector<data::column>& cols);

// The empty cursor `ledger` of the trial balance (tag `name`; its amounts N(15,2)
// hold a balance beyond 999999999.99 whole), and `zoom`.
table::area& create_ledger(table::session& s);
table::area& create_zoom(table::session& s);
// The entry cursor `qctmp` of the quick entries, holding one row whose sr is 1.
enum class quick { cash, journal, sale_purchase };
table::area& create_qctmp(table::session& s, quick kind);

// The advance-tax challan table: it_dep created in the year folder when no it_dep
// is found, its name1 column added when missing, then opened shared on its first row.
table::area& prepare_it_dep(table::session& s, std::string_view year_folder);

// Window title of the accounting side: the product title, the blanks, then
// "[company] [year]", in the bytes of the company globals (the program code page).
std::string accounting_title(const runtime::context& ctx, std::string_view product, int blanks);

}  // namespace vemo::startup
