/*
 * Collects the quarter, dates and switches of a return and passes them on through ctx.vat. Each
 * box has a check that runs on leaving it, and choose_quarter turns a quarter into dates and a
 * current vat15 row. The three actions differ in what they hand over: ok sets the whole context,
 * edit_info just the quarter, and lock the dates alone.
 */
#include "vat/returns/forms/vattax.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "startup/names.h"
#include "ui_vattax.h"
#include "vat/names.h"
#include "vat/returns/lock.h"

namespace vemo::vat {

vattax::vattax(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vattax>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  for (QLineEdit* e : {u.from_date, u.to_date})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  for (QLineEdit* e : {u.retn, u.adjsur, u.lck}) platform::upper_as_typed(e);

  u.quarter->setText(QString::number(proposed_quarter(s_)));
  u.retn->setText("Y");
  u.adjsur->setText("Y");
  u.lck->setText("N");

  field(u.quarter, {.valid = [this](Qt::Key) { return quarter_left(); },
                    .when =
                        [this] {
                          // Entering refreshes the dates and row if the quarter is acceptable. It
                          // returns true regardless, so a bad quarter can still be reached and
                          // corrected.
                          if (quarter_refusal(ui_->quarter->text().toStdString()).empty())
                            choose_quarter();
                          return true;
                        },
                    .skip_valid_on_escape = true});
  field(u.from_date, {.valid = [this](Qt::Key) { return from_left(); },
                      .skip_valid_on_escape = true});
  field(u.to_date, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  field(u.retn, {.valid = [this](Qt::Key) { return switch_left(ui_->retn, goods_return_refusal); },
                 .skip_valid_on_escape = true});
  field(u.adjsur,
        {.valid = [this](Qt::Key) { return switch_left(ui_->adjsur, surcharge_refusal); },
         .skip_valid_on_escape = true});
  field(u.lck, {.valid = [this](Qt::Key) { return switch_left(ui_->lck, from_lock_refusal); },
                .skip_valid_on_escape = true});

  on_click(u.ok, [this] { ok(); });
  on_click(u.edit_info, [this] { edit_info(); });
  on_click(u.lock_return, [this] { lock(); });
  on_click(u.exit_button, [this] { close(); });
  set_cancel(u.exit_button);
  // ok() and edit_info() open their forms without asking whether they are registered, so the
  // buttons are disabled here instead.
  u.ok->setEnabled(prog.forms().has(names::vatform));
  u.edit_info->setEnabled(prog.forms().has(startup::names::vatinfo));

  if (prog.forms().has(names::vatcheck)) {
    prog.forms().open(names::vatcheck, this, std::string("S"));
    prog.forms().open(names::vatcheck, this, std::string("P"));
  }
  run([this] { choose_quarter(); });
  u.quarter->setFocus();
}

vattax::~vattax() = default;

int vattax::quarter() const { return quarter_number(ui_->quarter->text().toStdString()); }

void vattax::refuse(const std::string& message) const {
  msg().box(message, {}, runtime::buttons::ok);
}

bool vattax::typed(QLineEdit* box, base::date& out) const {
  const auto d = output::typed_date(box);
  if (!d) {
    refuse(box->text().trimmed().toStdString() + " is not a date");
    return false;
  }
  out = *d;
  return true;
}

void vattax::choose_quarter() {
  const int q = quarter();
  // 0 stands for no usable quarter; the dates and the current row then stay as they are.
  if (q == 0) return;
  const period p = quarter_period(ctx().year.org_fy, q);
  // Dates typed by hand are overwritten whenever the quarter box is entered or left with a valid
  // quarter, so narrowing the period has to come afterwards.
  output::show_date(ui_->from_date, p.from);
  output::show_date(ui_->to_date, p.to);
  find_or_append_quarter(s_, q);
}

bool vattax::quarter_left() {
  const std::string refusal = quarter_refusal(ui_->quarter->text().toStdString());
  if (!refusal.empty()) {
    refuse(refusal);
    return false;
  }
  choose_quarter();
  return true;
}

bool vattax::from_left() {
  base::date from;
  if (!typed(ui_->from_date, from)) return false;
  const std::string refusal = from_refusal(ctx(), from);
  if (!refusal.empty()) refuse(refusal);
  return refusal.empty();
}

bool vattax::to_left() {
  base::date from, to;
  if (!typed(ui_->to_date, to)) return false;
  // From is read without a message, since its own check reports a bad date. If it holds none,
  // to_refusal receives a default date.
  const auto f = output::typed_date(ui_->from_date);
  if (f) from = *f;
  const std::string refusal = to_refusal(ctx(), from, to);
  if (!refusal.empty()) refuse(refusal);
  return refusal.empty();
}

bool vattax::switch_left(QLineEdit* box, const char* refusal) {
  const std::string r = switch_refusal(box->text().toStdString(), refusal);
  if (!r.empty()) refuse(r);
  return r.empty();
}

// Both dates are parsed before anything is assigned, so a bad one leaves the context untouched.
// The exception also stops the calling action before it opens a form or locks. The return's dates
// and the document's dates are set to the same period.
void vattax::take_context() {
  runtime::vat_return_vars& v = ctx().vat;
  base::date from, to;
  if (!typed(ui_->from_date, from) || !typed(ui_->to_date, to))
    throw base::failure("Enter the dates of the return");
  v.fdt = from;
  v.tdt = to;
  ctx().doc.fdt = from;
  ctx().doc.tdt = to;
}

void vattax::ok() {
  take_context();
  runtime::vat_return_vars& v = ctx().vat;
  // The forms menu starts in screen mode; its Print changes psf for one run and puts it back to 1.
  v.psf = 1;
  v.lck = base::upper(ui_->lck->text().trimmed().toStdString());
  v.retn = base::upper(ui_->retn->text().trimmed().toStdString());
  v.adjsur = base::upper(ui_->adjsur->text().trimmed().toStdString());
  v.cqtr = quarter();
  prog().forms().open(names::vatform, this);
}

void vattax::edit_info() {
  ctx().vat.cqtr = quarter();
  // The quarter's row, current for the information form.
  if (ctx().vat.cqtr != 0) find_or_append_quarter(s_, ctx().vat.cqtr);
  prog().forms().open(startup::names::vatinfo, this);
}

void vattax::lock() {
  // The period locked is the one now in the boxes, which may be shorter than the quarter. The
  // switches are not taken over, so the context keeps their earlier values.
  take_context();
  lock_return(s_, msg(), {ctx().vat.fdt, ctx().vat.tdt});
}

}  // namespace vemo::vat
