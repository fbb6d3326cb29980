#pragma once
// The save of an account: the row, its search key `am_ptynew` and, for an
// audited company, the audit row. A new account takes its code again under the
// table's append lock, so two users saving at once never share a code; when
// the code shown was taken meanwhile the next free one is used and the user is
// told. A changed account is found again by code (tag `act_code`); when
// another user deleted it, "Account Not Found" and nothing is written.
// `actmst` is left in code order on the saved row.
#include <optional>
#include <string>

#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

struct saved_account {
  std::string code;
  bool code_changed = false;  // a new account got another code than shown
  bool audited = false;
};

// `values`: the columns to write by name (names that are no column are
// skipped; `am_code` and `am_ptynew` are set here).
std::optional<saved_account> save_account(table::session& s, table::area& actmst,
                                          const runtime::context& ctx, runtime::messages& msg,
                                          const table::row& values, bool add,
                                          const std::string& code);

}  // namespace vemo::masters
