#include "ledger/forms/register.h"

#include "ledger/journal.h"
#include "startup/names.h"

namespace vemo::ledger {

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  prog.forms().add_routine(startup::names::postrecover,
                           [&s](platform::program&, QWidget*) { recover(s); });
}

}  // namespace vemo::ledger
