/*
 * Modal form that collects a period, party and item marks and an optional item group, then hands
 * them to pitlist_report and shows the text file it returns. The constructor opens the tables on
 * the shared session and wires the buttons. The group picker leaves its result in grpcd_, and run
 * reads that together with the radio buttons. Nothing is reported until both dates pass their
 * checks.
 */
#include "salesreports/sale/forms/pitlist.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/forms/text_output.h"
#include "salesreports/sale/forms/group_pick.h"
#include "ui_pitlist.h"

namespace vemo::salesreports::sale {

using frame::checks;

pitlist_form::pitlist_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::pitlist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The session is shared with other forms, so it is emptied before this form opens its own five
  // tables.
  s_.close_all();
  for (const char* t : {"actmst", "items", "grp_mst", "billdata", "billmst"})
    data::open_if_exists(s_, t);
  if (table::area* bm = s_.find("billmst")) data::set_order(*bm, "imvrnum");
  frame::show_period(*this, frame::defaults::B, u.from, u.to);
  for (QRadioButton* b : {u.pty1, u.item1, u.grp1}) b->setChecked(true);
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to,
        {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, ui_->from, ui_->to); },
         .skip_valid_on_escape = true});
  on_click(u.pty2, [this] { frame::mark_parties(*this, s_); });
  on_click(u.item2, [this] { frame::mark_items(*this, s_, nullptr, true); });
  // Going back to this choice must drop the earlier pick, because run passes grpcd_ on whatever
  // button is checked.
  on_click(u.grp1, [this] {
    grpcd_.clear();
    ui_->grpname->clear();
  });
  on_click(u.grp2, [this] { pick_group(); });
  on_click(u.screen, [this] { run(true); });
  on_click(u.print, [this] { run(false); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

pitlist_form::~pitlist_form() = default;

// Leaving the picker without a group empties both code and name, the same state that a click on
// grp1 gives.
void pitlist_form::pick_group() {
  const auto g = sale::pick_group(*this, s_);
  grpcd_ = g ? g->code : std::string();
  ui_->grpname->setText(QString::fromStdString(g ? g->name : std::string()));
}

void pitlist_form::run(bool screen) {
  auto& u = *ui_;
  // Both checks run again here and must come first: the typed dates below are dereferenced without
  // a test of their own.
  if (!frame::from_left(*this, checks::v1, u.from) ||
      !frame::to_left(*this, checks::v1, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  v.choice1 = u.pty2->isChecked() ? 2 : 1;
  v.choice2 = u.item2->isChecked() ? 2 : 1;
  v.grpcd = grpcd_;
  pitlist_request r{v.dt, v.dt1, screen, u.pty2->isChecked(), u.item2->isChecked(), grpcd_};
  const auto file = pitlist_report(s_, ctx(), r);
  frame::show_text(*this, s_, file, pitlist_road(), screen);
}

}  // namespace vemo::salesreports::sale
