/*
 * Runs one dialog for two party and item lists; the group_list kind picks the window title, the
 * output name and the kind put in the request. Opening it reopens the tables and blanks the group,
 * and picking a group stores it in the shared report variables and enables the three output
 * buttons. A button calls run(), which checks the dates, copies the choices into those variables,
 * has pitlist1_pass build the list and hands it to send_report.
 */
#include "salesreports/analysis/forms/pitlist1.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/forms/group_pick.h"
#include "ui_pitlist1.h"

namespace vemo::salesreports::analysis {

using frame::checks;

pitlist1_form::pitlist1_form(platform::program& prog, table::session& s, output::report_outputs out,
                             group_list kind, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      kind_(kind),
      ui_(std::make_unique<Ui::pitlist1>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  if (kind_ == group_list::discount) setWindowTitle("Party Wise Item Wise Discount");
  s_.close_all();
  for (const char* t : {"actmst", "items", "grp_mst", "billdata", "billmst"})
    data::open_if_exists(s_, t);
  // The order can be set only on an open area, and find gives null when billmst was not opened
  // above.
  if (table::area* bm = s_.find("billmst")) data::set_order(*bm, "imvrnum");
  runtime::report_vars& v = ctx().report;
  // Blanks of 4 and 35 characters replace any group left in the shared variables by an earlier
  // report.
  v.grpcd = std::string(4, ' ');
  v.grpnm = std::string(35, ' ');
  frame::show_period(*this, frame::defaults::B, u.from, u.to);
  for (QRadioButton* b : {u.pty1, u.item1}) b->setChecked(true);
  for (QPushButton* b : {u.screen, u.excel, u.pdf}) b->setEnabled(false);
  // Escape skips the check, so the user can leave the box even with a refused date in it.
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to,
        {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, ui_->from, ui_->to); },
         .skip_valid_on_escape = true});
  on_click(u.pty2, [this] { frame::mark_parties(*this, s_); });
  on_click(u.item2, [this] { frame::mark_items(*this, s_, nullptr, true); });
  on_click(u.select_group, [this] {
    // Leaving the popup without a choice keeps the earlier group and the state of the buttons.
    const auto g = sale::pick_group(*this, s_);
    if (!g) return;
    ctx().report.grpcd = g->code;
    ctx().report.grpnm = g->name;
    ui_->grpname->setText(QString::fromStdString(g->name));
    for (QPushButton* b : {ui_->screen, ui_->excel, ui_->pdf}) b->setEnabled(true);
  });
  using output::report_to;
  on_click(u.screen, [this] { run(report_to::preview); });
  on_click(u.excel, [this] { run(report_to::workbook); });
  on_click(u.pdf, [this] { run(report_to::pdf); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

pitlist1_form::~pitlist1_form() = default;

void pitlist1_form::run(output::report_to to) {
  auto& u = *ui_;
  // Both checks run again because Escape can skip them in the boxes; the dereferences of
  // typed_date below rely on their passing.
  if (!frame::from_left(*this, checks::v1, u.from) ||
      !frame::to_left(*this, checks::v1, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  // 2 means marked records only and 1 means all: with pty2 and item1 chosen, choice1 is 2 and
  // choice2 is 1, so the request carries true, then false.
  v.choice1 = u.pty2->isChecked() ? 2 : 1;
  v.choice2 = u.item2->isChecked() ? 2 : 1;
  const pitlist1_request r{v.dt, v.dt1, kind_, v.choice1 == 2, v.choice2 == 2, v.grpcd, v.grpnm};
  table::area& list = pitlist1_pass(s_, r);
  const std::string name = kind_ == group_list::sale ? "pitlist1" : "pitlist2";
  output::send_report(to, list, ctx(), out_,
                      {name, name + ".pdf", name + ".xls", windowTitle().toStdString(), name});
}

}  // namespace vemo::salesreports::analysis
