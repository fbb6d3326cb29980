#pragma once
// The quarters of the VAT return and their rows of vat15: the quarter's dates in
// the open year, the checks of the launcher's boxes, and finding or appending the
// one row of a quarter. No widgets.
//
// vat15.quarter may be a number or the digit as text (older templates keep it
// C(10)); a row belongs to quarter q when its value reads as q, so a quarter is
// found whichever way it was stored and never gets a second row.
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

struct period {
  base::date from, to;
};

// 1 to 4 for a text or number reading as one of them, 0 otherwise.
int quarter_number(std::string_view text);
// The dates of quarter `q` (1-4) of the year `org_fy` ("2008-2009"): April to June,
// July to September, October to December of the first year, January to March of
// the second. Throws base::failure when the year cannot be read.
period quarter_period(std::string_view org_fy, int q);

// The quarter the launcher proposes: stamp.vatqtr when it holds 1-4, else 1.
int proposed_quarter(table::session& s);

// The refusal of each box of the launcher (empty when it is accepted).
std::string quarter_refusal(std::string_view text);
std::string from_refusal(const runtime::context& ctx, base::date from);
std::string to_refusal(const runtime::context& ctx, base::date from, base::date to);
// The three switches: "Y" or "N" (either case) pass, anything else gets `message`.
std::string switch_refusal(std::string_view text, std::string_view message);
inline constexpr const char* goods_return_refusal = "Show Goods Return in Form   Enter Y or N";
inline constexpr const char* surcharge_refusal = "Adjust Sur,Charge in Vat Return Enter Y or N";
inline constexpr const char* from_lock_refusal = "Return From Lock Data Y or N";

// The value `quarter` holds for quarter q in this table: the digit as text, or
// the number.
table::value quarter_value(const table::area& vat15, int q);

// Makes the row of quarter q current (in the order of tag quarter, when the table
// has it): true when found; false leaves vat15 at its end.
bool find_quarter(table::area& vat15, int q);

// Finds the row of quarter q, appending it with its quarter set when there is
// none (through the one document posting); the row is left current.
void find_or_append_quarter(table::session& s, int q, table::filesystem& fs = table::disk());

}  // namespace vemo::vat
