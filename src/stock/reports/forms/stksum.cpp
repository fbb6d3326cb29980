/*
 * Takes period, valuation, stock option, group and kind from a dialog and opens the summary grid
 * on them. The constructor resets the shared report fields, the group and kind buttons write to
 * them on a click, and `view()` fills in the rest. Nothing is passed to the grid directly, so the
 * context must be complete before `open` is called.
 */
#include "stock/reports/forms/stksum.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "stock/names.h"
#include "stock/reports/forms/stkrep.h"
#include "ui_stksum.h"

namespace vemo::stock::reports {

stksum_form::stksum_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::stksum>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, output::today_within(ctx().year.org_end));
  u.val5->setChecked(true);
  u.opt3->setChecked(true);
  u.grp1->setChecked(true);
  u.kind1->setChecked(true);
  // These fields outlive the form that set them, so a group or caption from an earlier report is
  // cleared here.
  runtime::report_vars& o = ctx().report;
  o.grpcd.clear();
  o.grpnm.clear();
  o.hdrcap.clear();
  o.grpwise = o.grpwise1 = false;
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { pick_group(*this, s_); });
  // `view()` sets choice4 but not these two flags; they come from the constructor and these
  // clicks.
  on_click(u.kind2, [this] { ctx().report.grpwise = ctx().report.grpwise1 = true; });
  on_click(u.kind1, [this] { ctx().report.grpwise = ctx().report.grpwise1 = false; });
  on_click(u.view, [this] { view(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

stksum_form::~stksum_form() = default;

bool stksum_form::from_left() {
  // Null stands for an accepted date, any other result is the message itself.
  const char* refusal = output::from_refusal(ui_->from);
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

bool stksum_form::to_left() {
  const char* refusal = output::to_refusal(ui_->from, ui_->to, "Invalid Date Range ");
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void stksum_form::view() {
  // Esc can leave a box untested, so empty dates and a reversed range are stopped here before the
  // dereferences below.
  if (!from_left() || !to_left()) return;
  auto& u = *ui_;
  runtime::report_vars& o = ctx().report;
  ctx().doc.fdt = *output::typed_date(u.from);
  ctx().doc.tdt = *output::typed_date(u.to);
  const QRadioButton* vals[] = {u.val1, u.val2, u.val3, u.val4, u.val5, u.val6};
  // The position plus one is the stored number: val6 is index 5 and gives choice 6.
  for (int i = 0; i < 6; ++i)
    if (vals[i]->isChecked()) o.choice = i + 1;
  const QRadioButton* opts[] = {u.opt1, u.opt2, u.opt3, u.opt4, u.opt5};
  for (int i = 0; i < 5; ++i)
    if (opts[i]->isChecked()) o.choice2 = i + 1;
  o.grp = o.choice3 = u.grp2->isChecked() ? 2 : 1;
  o.choice4 = u.kind2->isChecked() ? 2 : u.kind3->isChecked() ? 3 : 1;
  // With all groups chosen, a group picked earlier must not stay behind in the context.
  if (o.grp == 1) {
    o.grpcd.clear();
    o.grpnm.clear();
  }
  ctx().output.psf = "S";
  data::open_if_exists(s_, "printset");
  // `find` gives null when no stk is open; otherwise a filter left by an earlier view is removed.
  if (table::area* stk = s_.find("stk")) stk->clear_filter();
  prog().forms().open(names::stklgr1, this);
}

}  // namespace vemo::stock::reports
