#pragma once
// The monthly VAT-16 and annual VAT-20 screens' rules: a month's quarter, place
// and label, the vat15 columns of each place, and the year's eight figures kept
// in the one record of vat20. No widgets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/returns/info.h"

namespace vemo::vat {

// The month VAT-16 proposes on `today`: the calendar month before it.
int proposed_month(base::date today);

// A month of the open year: its quarter (April to June the 1st ... January to
// March the 4th), its place in the quarter (1 to 3) and its label, the name and
// the year ("DECEMBER-2024"; January to March take the second year of `org_fy`).
struct month_place {
  int quarter = 0;
  int place = 0;
  std::string label;
};
// Nothing outside 1 to 12. Throws base::failure when org_fy cannot be read.
std::optional<month_place> month_of(std::string_view org_fy, int month);
inline constexpr const char* month_refusal = "Enter Month 1-12";

// The vat15 columns of a place: credit brought forward, notional credit, and the
// VAT 90 % and MC. 10 % challans (places 1, 2, 3: challans 1 and 2, 3 and 4, 5
// and 6).
struct month_columns {
  const char* itc_bf;
  const char* itc_non;
  const payment_line* vat;
  const payment_line* mc;
};
month_columns columns_of(int place);

// The figures of VAT-20 in the screen's order: the vat20 column and its caption.
struct annual_figure {
  const char* column;
  const char* caption;
};
const std::vector<annual_figure>& annual_figures();

// itc_bf of quarter 1's vat15 row, 0 when there is none; vat15's row stays.
base::decimal first_quarter_itc(table::session& s);

// The stored figures of vat20's first record (zeros when the table is empty or
// lacks a column), in annual_figures() order.
std::vector<base::decimal> stored_annual(table::session& s);

// Stores the figures (annual_figures() order) into vat20's first record, one
// appended when the table is empty, through the one document posting.
void store_annual(table::session& s, const std::vector<base::decimal>& figures,
                  table::filesystem& fs = table::disk());

}  // namespace vemo::vat
