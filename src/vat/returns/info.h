#pragma once
// The quarter information kept in vat15: the columns the form "VAT INFORMATION"
// shows, and storing them into the quarter's row. No widgets.
#include <cstdint>
#include <vector>

#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

// The payment lines of a quarter, in the form's order: per month the VAT 90 %
// challan, the MC. 10 % challan and the CST cheque.
struct payment_line {
  const char *number, *date, *bank, *branch, *amount;  // branch nullptr: none (CST)
};
const std::vector<payment_line>& payment_lines();

// The quarter's deposit: amount1 to amount6 and chqrs, chqrs1, chqrs2 of the
// current row (0 at the end of the table).
base::decimal quarter_deposit(const table::area& vat15);

// Stores `values` into vat15's row `recno` (0: a row is appended) with its
// quarter set to `quarter`, through the one document posting; only the columns
// whose value differs from what the row holds are written. Returns the row's
// record number and leaves it current.
uint32_t store_quarter_info(table::session& s, uint32_t recno, int quarter,
                            const table::changes& values, table::filesystem& fs = table::disk());

}  // namespace vemo::vat
