/*
 * Takes the options of the packing-wise summary from a dialog and opens its grid on them. Defaults
 * are set in the constructor, clicks on group and kind change the shared report fields straight
 * away, and `view()` writes dates and choices before opening the grid, which reads them from the
 * context.
 */
#include "stock/reports/forms/stksum1.h"

#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "stock/names.h"
#include "stock/reports/forms/stkrep.h"
#include "ui_stksum1.h"

namespace vemo::stock::reports {

stksum1::stksum1(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::stksum1>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  const auto& y = ctx().year;
  output::show_date(u.from, y.org_fdt);
  // A year without an end date gives its start date in both boxes.
  output::show_date(u.to, y.org_tdt.empty() ? y.org_fdt : y.org_tdt);
  u.val5->setChecked(true);
  u.opt1->setChecked(true);
  u.grp1->setChecked(true);
  u.kind1->setChecked(true);
  // The context is shared between forms, so the group and kind of an earlier report are reset to
  // match the buttons checked above.
  runtime::report_vars& o = ctx().report;
  o.grpcd.clear();
  o.grpnm.clear();
  o.choice3 = 1;
  o.grpwise = o.grpwise1 = false;
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  // The picked code and name land in the context, not in this form; `view()` clears them again if
  // all groups is checked by then.
  on_click(u.grp2, [this] { pick_group(*this, s_); });
  on_click(u.kind2, [this] { ctx().report.grpwise = ctx().report.grpwise1 = true; });
  on_click(u.kind1, [this] { ctx().report.grpwise = ctx().report.grpwise1 = false; });
  on_click(u.view, [this] { view(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

stksum1::~stksum1() = default;

bool stksum1::from_left() {
  const char* refusal = output::from_refusal(ui_->from);
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

bool stksum1::to_left() {
  // Both boxes go in, since an end date is judged against the start; null means accepted.
  const char* refusal = output::to_refusal(ui_->from, ui_->to, "Invalid Date Range ");
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void stksum1::view() {
  auto& u = *ui_;
  // The range is checked on the To box alone: a From date moved past it stands.
  const auto f = output::typed_date(u.from);
  const auto t = output::typed_date(u.to);
  // An Esc can leave a box empty, so each date is tested for having a value and for not being
  // empty before it is dereferenced.
  if (!f || f->empty() || !t || t->empty()) {
    msg().box("Enter Date", "", runtime::buttons::ok);
    return;
  }
  runtime::report_vars& o = ctx().report;
  ctx().doc.fdt = *f;
  ctx().doc.tdt = *t;
  const QRadioButton* vals[] = {u.val1, u.val2, u.val3, u.val4, u.val5};
  // The number is the position plus one: val5, the default, gives choice 5.
  for (int i = 0; i < 5; ++i)
    if (vals[i]->isChecked()) o.choice = i + 1;
  const QRadioButton* opts[] = {u.opt1, u.opt2, u.opt3, u.opt4};
  for (int i = 0; i < 4; ++i)
    if (opts[i]->isChecked()) o.choice2 = i + 1;
  // grp and choice3 carry the same answer: 2 for a picked group, 1 for all.
  o.grp = o.choice3 = u.grp2->isChecked() ? 2 : 1;
  o.choice4 = u.kind2->isChecked() ? 2 : 1;
  if (o.grp == 1) {
    o.grpcd.clear();
    o.grpnm.clear();
  }
  ctx().output.psf = "S";
  // Removes a filter left on stk by an earlier view; there is nothing to do when stk is not open.
  if (table::area* stk = s_.find("stk")) stk->clear_filter();
  prog().forms().open(names::stklgr2, this);
}

}  // namespace vemo::stock::reports
