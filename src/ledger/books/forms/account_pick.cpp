/*
 * Turns a typed account name into a chosen account. The current record of actmst carries the
 * choice, first from the nearest seek and then from wherever the account list leaves it.
 */
#include "ledger/books/forms/account_pick.h"

#include "base/text.h"
#include "data/open.h"
#include "ledger/balance.h"
#include "ledger/books/names.h"
#include "ledger/books/recon.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::books {

std::optional<picked_account> pick_account(platform::form& f, table::session& s, QLineEdit* field,
                                           QLabel* balance) {
  table::area& act = data::open(s, "actmst");
  const std::string typed = base::rtrim(platform::stored(field->text(), act));
  data::set_order(act, "act_name");
  act.seek(table::value(typed), true);
  if (f.prog().forms().has(names::actlst)) f.prog().forms().open(names::actlst, &f, typed);
  // Past the end of actmst there is no account to take, so doc.actcd, the field and the label keep
  // what they held.
  if (act.eof()) return std::nullopt;
  picked_account a{act.text("am_code"), act.text("am_name", table::trimmed::right)};
  f.ctx().doc.actcd = a.code;
  field->setText(platform::shown(a.name, act));
  balance->setText(QString::fromStdString(
      balance_label(balance_of(s, a.code, {}, closing_legs::counted).closing())));
  return a;
}

}  // namespace vemo::ledger::books
