/*
 * Serves two party-wise reports with one dialog, told apart by the party_report value fixed at
 * construction. That value decides the title, the cursor created at opening, the check on the "To"
 * date and, in run(), the report that fills the list and the layout and file names. The "To" box
 * and run() go through to_left(), so both apply the same rule.
 */
#include "salesreports/analysis/forms/ptyndisc.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "salesreports/analysis/frtrep.h"
#include "salesreports/analysis/ptyndisc.h"
#include "salesreports/frame/forms/option_part.h"
#include "ui_ptyndisc.h"

namespace vemo::salesreports::analysis {

using frame::checks;

// Without a kind, the form is the net discount report; the other constructor does all the work.
ptyndisc_form::ptyndisc_form(platform::program& prog, table::session& s, output::report_outputs out,
                             QWidget* parent)
    : ptyndisc_form(prog, s, std::move(out), party_report::ptyndisc, parent) {}

ptyndisc_form::ptyndisc_form(platform::program& prog, table::session& s, output::report_outputs out,
                             party_report k, QWidget* parent)
    : form(prog, parent),
      k_(k),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::ptyndisc>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  if (k_ == party_report::frtrep) setWindowTitle("Party Wise Freight  Report");
  s_.close_all();
  for (const char* t : {"actmst", "billmst"}) data::open_if_exists(s_, t);
  // The cursor has to suit the report that run() starts later, and both choices rest on k_, which
  // nothing here changes after construction.
  if (k_ == party_report::frtrep)
    create_freight_cursor(s_);
  else
    create_tmpcomm(s_);
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v4, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

ptyndisc_form::~ptyndisc_form() = default;

// Only this check depends on the kind: frtrep uses v5 and ptyndisc v4, while "From" is held to v4
// for both.
bool ptyndisc_form::to_left() {
  // The freight report refuses a "To" outside the year.
  return frame::to_left(*this, k_ == party_report::frtrep ? checks::v5 : checks::v4, ui_->from,
                        ui_->to);
}

void ptyndisc_form::run() {
  auto& u = *ui_;
  // A refused "From" ends the run before "To" is looked at. Both are repeated here because Escape
  // skips them in the boxes, and the dates below are dereferenced without a test.
  if (!frame::from_left(*this, checks::v4, u.from) || !to_left()) return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  if (k_ == party_report::frtrep) {
    // The two tick boxes are handed over as widgets, so send_ticked, not this method, decides the
    // outputs.
    frame::send_ticked(
        *this, u.pdf, u.xls, frtrep_report(s_, v.dt, v.dt1), out_,
        {"frtrep", "frtrep.pdf", "frtrep.xls", "Party Wise Freight  Report", "frtrep"});
    return;
  }
  table::area& list = ptyndisc_pass(s_, v.dt, v.dt1);
  frame::send_ticked(
      *this, u.pdf, u.xls, list, out_,
      {"ptyndisc", "ptyndisc.pdf", "ptyndisc.xls", "Party Wise Net Disc Report", "ptyndisc"});
}

}  // namespace vemo::salesreports::analysis
