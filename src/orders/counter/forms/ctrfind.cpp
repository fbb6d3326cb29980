/*
 * Asks for a memo number and answers through the table: the row billmst is left on is the result,
 * so a caller must read it before moving billmst.
 */
#include "orders/counter/forms/ctrfind.h"

#include "orders/counter/ctrlist.h"
#include "orders/counter/memos.h"
#include "platform/forms/field_entry.h"
#include "ui_ctrfind.h"

namespace vemo::orders::counter {

ctrfind::ctrfind(platform::program& prog, table::session& s, std::string kind, QWidget* parent)
    : form(prog, parent), s_(s), kind_(std::move(kind)), ui_(std::make_unique<Ui::ctrfind>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  rules->set_width(5, 0);
  u.num->setValidator(rules);
  u.num->setText("0");
  // A click on Close leaves the box without a search.
  field(u.num, {.valid = [this](Qt::Key k) { return k == no_key || number_left(); },
                .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

ctrfind::~ctrfind() = default;

// Three outcomes: found closes the dialog, not found tells the user and keeps the box, and
// neither, when no search was made, lets the focus go with the dialog still open.
bool ctrfind::number_left() {
  const long n =
      static_cast<long>(platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll());
  const find_result r = find_memo(memo_table(s_), kind_, n);
  if (r.found) {
    accept();
    return true;
  }
  if (!r.not_found) return true;
  msg().box(invoice_not_found, "", runtime::buttons::ok);
  return false;
}

}  // namespace vemo::orders::counter
