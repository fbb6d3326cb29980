/*
 * Collects the options of the stock list in a dialog and passes them to the grid through the
 * program's shared context. The constructor sets the defaults, clicks on group and kind write to
 * `ctx().report` at once, and `screen()` reads the buttons again before it opens the grid, so the
 * buttons have the last word. `pick_group` is a free function that the other stock option forms
 * call too.
 */
#include "stock/reports/forms/stkrep.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "stock/names.h"
#include "ui_stkrep.h"

namespace vemo::stock::reports {

// The list hands nothing back here: the choice is the row grp_mst stands on when `open` returns.
// With no list registered that is the first group by name; on an empty table `eof()` gives a blank
// code and name.
void pick_group(platform::form& f, table::session& s) {
  table::area& grp = data::open(s, "grp_mst");
  grp.clear_filter();
  data::set_order(grp, "group_name");
  grp.go_top();
  if (f.prog().forms().has(common::names::grplst))
    f.prog().forms().open(common::names::grplst, &f, common::search_args{"group_name", ""});
  runtime::report_vars& o = f.ctx().report;
  o.grpcd = grp.eof() ? std::string() : base::alltrim(grp.text("group_code"));
  o.grpnm = grp.eof() ? std::string() : base::alltrim(grp.text("group_name"));
}

stkrep::stkrep(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::stkrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  data::open_if_exists(s_, "printset");
  u.tdt->setValidator(new platform::field_entry(platform::field_kind::date, u.tdt));
  const auto& y = ctx().year;
  output::show_date(u.tdt, y.org_tdt.empty() ? y.org_fdt : y.org_tdt);
  u.val5->setChecked(true);
  u.opt1->setChecked(true);
  u.grp1->setChecked(true);
  u.kind1->setChecked(true);
  runtime::report_vars& o = ctx().report;
  o.grpcd.clear();
  o.grpnm.clear();
  o.grpwise = o.grpwise1 = false;
  field(u.tdt, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { selective_group(); });
  on_click(u.grp1, [this] {
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
  });
  on_click(u.kind2, [this] { ctx().report.grpwise = ctx().report.grpwise1 = true; });
  on_click(u.kind1, [this] { ctx().report.grpwise = ctx().report.grpwise1 = false; });
  on_click(u.screen, [this] { screen(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

stkrep::~stkrep() = default;

bool stkrep::date_left() {
  // Two cases are refused: no value at all, and a value that is an empty date.
  const auto d = output::typed_date(ui_->tdt);
  if (d && !d->empty()) return true;
  msg().box("Enter Date", "", runtime::buttons::ok);
  return false;
}

void stkrep::selective_group() { pick_group(*this, s_); }

void stkrep::screen() {
  // Esc skips the test on the box, so it is repeated here; the dereference of `typed_date` below
  // needs a value.
  if (!date_left()) return;
  auto& u = *ui_;
  runtime::report_vars& o = ctx().report;
  ctx().doc.tdt = *output::typed_date(u.tdt);
  const QRadioButton* vals[] = {u.val1, u.val2, u.val3, u.val4, u.val5};
  // Button positions become numbers from 1: val5 is index 4 and gives choice 5.
  for (int i = 0; i < 5; ++i)
    if (vals[i]->isChecked()) o.choice = i + 1;
  const QRadioButton* opts[] = {u.opt1, u.opt2, u.opt3, u.opt4, u.opt5, u.opt6};
  for (int i = 0; i < 6; ++i)
    if (opts[i]->isChecked()) o.choice2 = i + 1;
  o.grp = o.choice3 = u.grp2->isChecked() ? 2 : 1;
  o.choice4 = u.kind2->isChecked() ? 2 : 1;
  // Both flags start equal; `back_to_groups` takes grpwise without grpwise1 to mean that the grid
  // is inside a group.
  o.grpwise = o.grpwise1 = o.choice4 == 2;
  if (o.grp == 1) {
    o.grpcd.clear();
    o.grpnm.clear();
  }
  ctx().output.psf = "S";
  if (table::area* stk = s_.find("stk")) stk->clear_filter();
  prog().forms().open(names::stklgr, this);
}

}  // namespace vemo::stock::reports
