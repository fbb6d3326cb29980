/*
 * Gathers the ledger's routines into one call, adding the recovery routine itself and leaving the
 * rest to the books, finals, receipts and cheques.
 */
#include "ledger/forms/register.h"

#include "ledger/books/forms/register.h"
#include "ledger/finals/forms/drcr_register.h"
#include "ledger/finals/forms/final_register.h"
#include "ledger/journal.h"
#include "ledger/names.h"
#include "ledger/cheques/forms/cheques.h"
#include "ledger/receipts/forms/register.h"

namespace vemo::ledger {

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  // The routine keeps a reference to the session, which must therefore live as long as the routine
  // can be run.
  prog.forms().add_routine(names::postrecover, [&s](platform::program&, QWidget*) { recover(s); });
  books::register_names(prog, sv);
  finals::register_lists(prog, sv);
  receipts::register_names(prog, sv);
  cheques::register_names(prog, sv);
  finals::register_final_accounts(prog, sv);
}

}  // namespace vemo::ledger
