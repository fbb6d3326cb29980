/*
 * Searches for a typed note number when its box is left and hands the outcome back through the
 * position of srmst and the shared ctx().doc.num.
 */
#include "gst/notes/forms/findret.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "gst/notes/header.h"
#include "platform/forms/field_entry.h"
#include "ui_findret.h"

namespace vemo::gst::notes {

findret::findret(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::findret>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.vr->setText(QString::fromStdString(base::alltrim(ctx().doc.vr)));
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  rules->set_width(5, 0);
  u.num->setValidator(rules);
  // The starting 0 lets the box be left without a search.
  u.num->setText("0");
  field(u.num, {.valid = [this](Qt::Key) { return number_left(); }, .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

findret::~findret() = default;

bool findret::number_left() {
  // Text that gives no number counts as 0.
  const long n = platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll();
  if (n == 0) return true;
  long last = 0;
  if (find_number(s_, base::alltrim(ctx().doc.vr), n, last)) {
    ctx().doc.num = n;
    accept();
    return true;
  }
  // find_number() has filled `last` on the miss; returning true below still lets the focus move
  // on.
  ctx().doc.num = last;
  msg().box(note_not_found, "", runtime::buttons::ok);
  return true;
}

}  // namespace vemo::gst::notes
