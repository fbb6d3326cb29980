/*
 * Looks up the typed number in `somst` and passes the result on through ctx().doc.num and the
 * position of that table. number_left does the search when the box is left, and its answer decides
 * whether the focus may go.
 */
#include "orders/saleorder/forms/findso.h"

#include "data/open.h"
#include "orders/saleorder/store.h"
#include "platform/forms/field_entry.h"
#include "ui_findso.h"

namespace vemo::orders::saleorder {

findso::findso(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::findso>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.vr->setText(QString::fromStdString(ctx().doc.vr.empty() ? order_kind : ctx().doc.vr));
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  rules->set_width(5, 0);
  u.num->setValidator(rules);
  u.num->setText("0");
  // Leaving without a key, as by a mouse click, passes without a search, so the test for no_key
  // has to come first.
  field(u.num, {.valid = [this](Qt::Key k) { return k == no_key || number_left(); },
                .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

findso::~findso() = default;

bool findso::number_left() {
  const long n =
      static_cast<long>(platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll());
  if (n == 0) return true;
  const found f = find_number(data::open(s_, "somst"), n);
  ctx().doc.num = f.num;
  if (f.found) {
    accept();
    return true;
  }
  msg().box(order_not_found, "", runtime::buttons::ok);
  return false;
}

}  // namespace vemo::orders::saleorder
