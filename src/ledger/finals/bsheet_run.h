#pragma once
// One run of the final accounts as the options forms start it: the options
// stored in bsheet, the work amounts cleared and written anew, `trad` (and for the
// balance sheet `final`, and `capsche` when the capital schedule is a page of its
// own), and the report "BSHEET.<org_prn>" written through the text report frame.
#include <optional>
#include <string>

#include "base/date.h"
#include "ledger/finals/trad.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::finals {

struct run_request {
  options opt;                // as the form shows them
  base::date dt;              // "AS ON"
  std::string td;             // "Trading A/c Heading"
  bool tdonly = false;        // "Only Trading A/c"
  bool balance_sheet = true;  // the balance-sheet form: final and capsche too
  bool printer = false;       // Print: the printer codes in the file
  bool report = true;         // false: no report file (a recompute)
};

struct run_result {
  run r;
  std::string file;  // the report file written (empty without one)
};

// The options as stored, the form's shown ones over them, saved; then the run.
run_result run_accounts(table::session& s, const runtime::context& ctx, const run_request& q,
                        const rates_dialog& rates = {}, table::filesystem& fs = table::disk());

// The heading columns of setup: trad_head (read) and tpl_head (written).
std::string trading_heading(table::session& s, table::filesystem& fs = table::disk());
void store_heading(table::session& s, const std::string& td, table::filesystem& fs = table::disk());

// The message of a balance sheet whose sides differ: two lines.
std::optional<std::pair<std::string, std::string>> not_tally_message(const run& r);

}  // namespace vemo::ledger::finals

namespace vemo::ledger::finals {

// The cursors of a run for its viewers: `alert` (note C(50)) and `bshdet`, made anew.
void fill_cursors(table::session& s, const run& r);

}  // namespace vemo::ledger::finals
