/*
 * Collects two account codes, a date range and a side, then hands them to transfer_codes() as one
 * request. The code boxes go through pick_account(), which leaves `actmst` on the account found,
 * and the date boxes are held to the financial year as they are left. A side has to be chosen
 * before the transfer can run, because `side_` starts at zero and both the "Ok" button and
 * transfer() depend on it.
 */
#include "masters/forms/act_trf.h"

#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "masters/forms/account_pick.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_act_trf.h"

namespace vemo::masters {

namespace {

std::optional<base::date> date_of(const QLineEdit* e) {
  return platform::typed_date(e);
}

QString dmy(base::date d) { return QString::fromStdString(d.dmy()); }

}  // namespace

act_trf::act_trf(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::act_trf>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.oldcode, u.newcode}) platform::upper_as_typed(e);
  u.fromdt->setText(dmy(ctx().year.org_fdt));
  u.todt->setText(dmy(ctx().year.org_tdt));
  // Both code checks return true whatever the look-up found, so a code box does not hold the
  // focus.
  field(u.oldcode,
        {.valid = [this](Qt::Key) { return old_left(), true; }, .skip_valid_on_escape = true});
  field(u.newcode,
        {.valid = [this](Qt::Key) { return new_left(), true; }, .skip_valid_on_escape = true});
  for (QLineEdit* e : {u.fromdt, u.todt}) platform::make_date_box(e);
  field(u.fromdt, {.valid = [this](Qt::Key k) { return date_left(false, k); }});
  field(u.todt, {.valid = [this](Qt::Key k) { return date_left(true, k); }});
  on_click(u.debit, [this] { choose_side('D'); });
  on_click(u.credit, [this] { choose_side('C'); });
  on_click(u.both, [this] { choose_side('A'); });
  on_click(u.ok, [this] { transfer(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.ok->setEnabled(false);
  u.oldcode->setFocus();
}

act_trf::~act_trf() = default;

void act_trf::old_left() {
  auto& u = *ui_;
  const std::string typed = base::alltrim(u.oldcode->text().toStdString());
  if (typed.empty()) {
    u.oldcode->clear();
    u.oldname->clear();
    return;
  }
  // When no account comes back, the typed text and the name shown before both stay.
  if (auto a = pick_account(prog(), s_, this, typed)) {
    u.oldcode->setText(QString::fromStdString(a->first));
    u.oldname->setText(platform::shown(a->second, *s_.find("actmst")));
  }
}

void act_trf::new_left() {
  auto& u = *ui_;
  const std::string typed = base::alltrim(u.newcode->text().toStdString());
  // Unlike the old code, an empty new code asks for the pick list instead of clearing the boxes.
  if (auto a = pick_account(prog(), s_, this, typed, typed.empty())) {
    u.newcode->setText(QString::fromStdString(a->first));
    u.newname->setText(platform::shown(a->second, *s_.find("actmst")));
  }
}

bool act_trf::date_left(bool to, Qt::Key k) {
  if (k == Qt::Key_Escape) return true;
  const auto& y = ctx().year;
  const auto d = date_of(to ? ui_->todt : ui_->fromdt);
  // The last day allowed is `org_end`, while the end box starts at `org_tdt`; both limits are
  // inclusive.
  if (!d || *d < y.org_fdt || *d > y.org_end) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  // The order of the two dates is tested as the end box is left; equal dates pass, giving a range
  // of one day.
  if (to) {
    const auto from = date_of(ui_->fromdt);
    if (from && *d < *from) {
      msg().box("Invalid Date Range", "", runtime::buttons::ok);
      return false;
    }
  }
  return true;
}

void act_trf::choose_side(char side) {
  side_ = side;
  ui_->ok->setEnabled(true);
  ui_->ok->setFocus();
}

bool act_trf::transfer() {
  if (!side_) return false;
  auto& u = *ui_;
  transfer_request r;
  r.old_code = base::alltrim(u.oldcode->text().toStdString());
  r.new_code = base::alltrim(u.newcode->text().toStdString());
  // A date box that can't be read goes into the request as a default-constructed date.
  r.from = date_of(u.fromdt).value_or(base::date());
  r.to = date_of(u.todt).value_or(base::date());
  r.side = side_;
  try {
    transfer_codes(s_, r);
  } catch (const base::failure& e) {
    // A failure leaves the form open with its boxes as typed, so the user can correct them and
    // press "Ok" again.
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  msg().notice(transfer_done);
  accept();
  return true;
}

}  // namespace vemo::masters
