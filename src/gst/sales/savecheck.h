#pragma once
// The checks of F3 Save on the entry form, in their order: the first that fails
// gives its message, how it is shown and where the focus goes, and F3 Save ends
// with the entry as it was (the item-code check blanks the code it names).
// Qt-free: the entry form shows the refusal and moves the focus.
#include <cstdint>
#include <optional>
#include <string>

#include "base/decimal.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

// The entry form's totals row under the grid.
struct entry_totals {
  base::decimal taxable, tsgst, tcgst, tigst, taddl;
};

// The totals row of the lines in `tmpbill` (the additional cess with the extra cess).
entry_totals totals_of(table::area& tmpbill);

// Canteen-member mode (printset `qmc` "Y"): the member's monthly limit
// `qmc_limit` and `lmt`, what was billed to the member in the month (0 when
// modifying or when the agent field was not passed).
struct canteen_limit {
  base::decimal qmc_limit, lmt;
};

enum class save_focus { unchanged, date, number, sale_type, party, place_of_supply, line_code };

struct save_refusal {
  enum class style { box, alert, question };
  int check = 0;  // 1 to 12, in the order they run; 13 (the place of supply) after 5
  std::string message;
  style shown = style::box;
  save_focus focus = save_focus::unchanged;
  uint32_t line = 0;  // line_code: the record of `tmpbill` whose code was blanked
};

// The first check that fails, or nullopt when all pass. `entered` holds the
// header members as F3 Save copies them from the fields (IM_DATE, IM_NUM,
// IM_SLTYPE, IM_CCODE, IM_BC, IM_AGCODE, IM_POS by upper-case column name; an
// IM_POS given empty is refused). Reads
// printset `qmc`, the current row of `invsetup` (`sc`) and the first "SV" row
// of `lock`. The item-code check blanks the code of the line it names. The
// cash question (check 12) is returned as a refusal of style question; Yes to
// it lets the save go on. Without `bill_checks` (a document that posts nothing)
// only the date, number, sale type, party, year, lock, cash-party and item-code
// checks run.
std::optional<save_refusal> save_check(table::session& s, const runtime::context& ctx,
                                       const table::row& entered, table::area& tmpbill,
                                       const entry_totals& totals, const canteen_limit& member,
                                       bool bill_checks = true);

// Runs the checks and shows the refusal through `msg`; nullopt when the save
// goes on (every check passed, or Yes to the cash question), else the refusal
// whose focus the form applies.
std::optional<save_refusal> save_checks(table::session& s, const runtime::context& ctx,
                                        runtime::messages& msg, const table::row& entered,
                                        table::area& tmpbill, const entry_totals& totals,
                                        const canteen_limit& member, bool bill_checks = true);

}  // namespace vemo::gst
