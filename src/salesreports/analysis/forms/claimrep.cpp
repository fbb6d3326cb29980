/*
 * Asks for a period, a group and a trade percentage, then writes the claim report as text for the
 * viewer or the printer. Both output buttons start disabled and take_group alone enables them, so
 * a run started from a button has a group code in grp_. The constructor opens no tables;
 * open_claim_tables must have run on the same session before the form is used.
 */
#include "salesreports/analysis/forms/claimrep.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "salesreports/analysis/td_rep.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/forms/text_output.h"
#include "ui_claimrep.h"

namespace vemo::salesreports::analysis {

using frame::checks;

void open_claim_tables(table::session& s) {
  s.close_all();
  for (const char* t : {"actmst", "items", "grp_mst", "billdata", "billmst"})
    data::open_if_exists(s, t);
  // billmst may have stayed closed if its file does not exist, so the order is set only when find
  // returns an area.
  if (table::area* bm = s.find("billmst")) data::set_order(*bm, "imvrnum");
}

claimrep_form::claimrep_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::claimrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  frame::show_period(*this, frame::defaults::B, u.from, u.to);
  u.td->setText("0.00");
  for (QPushButton* b : {u.screen, u.print}) b->setEnabled(false);
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to,
        {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, ui_->from, ui_->to); },
         .skip_valid_on_escape = true});
  field(u.grp, {.valid =
                    [this](Qt::Key) {
                      // The answer is true even when no group was taken, so the user can leave the
                      // field; the disabled buttons hold back the report instead.
                      take_group();
                      return true;
                    },
                .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run(true); });
  on_click(u.print, [this] { run(false); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

claimrep_form::~claimrep_form() = default;

void claimrep_form::take_group() {
  table::area& g = data::open(s_, "grp_mst");
  data::set_order(g, "group_name");
  g.go_top();
  if (!prog().forms().has(common::names::grplst)) return;
  prog().forms().open(common::names::grplst, this,
                      common::search_args{"group_name", ui_->grp->text().toStdString()});
  // With no row to stand on, the group taken earlier and the state of the buttons stay as they
  // were.
  if (g.eof()) return;
  grp_ = base::alltrim(g.text("group_code"));
  // The box now shows the group code in place of the text used for the search; the name goes
  // beside it.
  ui_->grp->setText(QString::fromStdString(grp_));
  ui_->grpnm->setText(QString::fromStdString(base::alltrim(g.text("group_name"))));
  for (QPushButton* b : {ui_->screen, ui_->print}) b->setEnabled(true);
}

void claimrep_form::run(bool screen) {
  auto& u = *ui_;
  // Both checks come before the dates are dereferenced below, because run is public and can be
  // called without the fields having been left.
  if (!frame::from_left(*this, checks::v1, u.from) ||
      !frame::to_left(*this, checks::v1, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  v.grpcd = grp_;
  v.grpnm = u.grpnm->text().toStdString();
  const clm_rep_request r{v.dt, v.dt1, screen,
                          base::decimal::val(base::alltrim(u.td->text().toStdString())), grp_};
  const auto file = clm_rep_report(s_, ctx(), r);
  frame::show_text(*this, s_, file, clm_rep_road(), screen, frame::text_viewer::cbdisplay);
}

}  // namespace vemo::salesreports::analysis
