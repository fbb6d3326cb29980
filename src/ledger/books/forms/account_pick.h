#pragma once
// The "A/c" field of the delay and interest ledger forms: on leaving it the
// account master is sought by the typed name (nearest) and the account list
// opens on it; the account it leaves actmst on is taken, also after Esc: its name
// fills the field and the label shows its balance over the year.
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct picked_account {
  std::string code, name;  // name trimmed
};

std::optional<picked_account> pick_account(platform::form& f, table::session& s, QLineEdit* field,
                                           QLabel* balance);

}  // namespace vemo::ledger::books
