#pragma once
// `act_new`, the text statement of one account for a printer fed with text and
// ESC/P codes: STAT_ACT.<org_prn> in the report folder, through the text report
// frame, written anew on every call. Pages of a 12-line heading (the company, the
// page number, the period and the account), broken once the line counter reaches
// 60 after an entry, with carried and brought forward blocks; a separator line
// after every `line_spc` entries (setup); the total block after the last entry.
// An account with neither opening nor legs in the period gives a file of one form
// feed. The opening comes from the one balance routine (book-closing legs
// counted). Amounts take 12 characters with two decimals, in full when longer
// (the line then widens).
//
// `vtmod`, the hook of the report screens that could change a voucher, changes
// nothing and returns at once.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct text_statement_request {
  std::string code;
  base::date from, to;
  bool opening = true;  // the prior-opening letter "Y"
};

// Writes the statement and returns the file.
std::filesystem::path write_act_new(table::session& s, const runtime::context& ctx,
                                    const text_statement_request& r);

// act_new: the statement written, then copied unchanged to the printer through
// the raw print command of ctx.output. A printer that cannot be reached is named
// through `msg`; the file stays.
std::filesystem::path act_new(table::session& s, const runtime::context& ctx,
                              runtime::messages& msg, const text_statement_request& r);

inline void vtmod() {}

}  // namespace vemo::ledger::books
