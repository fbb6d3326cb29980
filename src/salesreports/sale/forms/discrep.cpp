/*
 * Collects a period and an item group, has the discount report written as a text file, and then
 * shows or prints that file. The group choice lives in ctx().report, where grp is 2 for all groups
 * and 1 for a single one; the click handlers keep it current and run() reads it. The choice
 * therefore survives from one run to the next while the form is open.
 */
#include "salesreports/sale/forms/discrep.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/forms/text_output.h"
#include "salesreports/sale/forms/group_pick.h"
#include "ui_discrep.h"

namespace vemo::salesreports::sale {

using frame::checks;

discrep_form::discrep_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::discrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"actmst", "items", "grp_mst", "billdata", "billmst"})
    data::open_if_exists(s_, t);
  // find gives null when the table could not be opened, so the order is set only if it is there.
  if (table::area* bm = s_.find("billmst")) data::set_order(*bm, "imvrnum");
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  u.grp1->setChecked(true);
  ctx().report.grp = 2;
  ctx().report.grpcd.clear();
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to,
        {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, ui_->from, ui_->to); },
         .skip_valid_on_escape = true});
  on_click(u.grp1, [this] {
    ctx().report.grp = 2;
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
    ui_->grpname->clear();
  });
  // The old group is cleared before the popup opens, so cancelling leaves the code, the name and
  // the shown text empty.
  on_click(u.grp2, [this] {
    runtime::report_vars& v = ctx().report;
    v.grp = 1;
    v.grpcd.clear();
    v.grpnm.clear();
    if (const auto g = pick_group(*this, s_)) {
      v.grpcd = g->code;
      v.grpnm = g->name;
    }
    ui_->grpname->setText(QString::fromStdString(v.grpnm));
  });
  on_click(u.screen, [this] { run(true); });
  on_click(u.print, [this] { run(false); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

discrep_form::~discrep_form() = default;

void discrep_form::run(bool screen) {
  auto& u = *ui_;
  if (!frame::from_left(*this, checks::v1, u.from) ||
      !frame::to_left(*this, checks::v1, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  // The code is passed only when grp is 1; an empty code is also what the all-groups choice sends.
  const discrep_request r{v.dt, v.dt1, screen, v.grp == 1 ? v.grpcd : std::string(), v.grpnm};
  const auto file = discrep_report(s_, ctx(), r);
  frame::show_text(*this, s_, file, discrep_road(), screen);
}

}  // namespace vemo::salesreports::sale
