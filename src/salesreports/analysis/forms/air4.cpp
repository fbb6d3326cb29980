/*
 * Runs three report dialogs. Each constructor closes what the session has open, opens its tables
 * and binds the buttons; a click on an output button calls run, which reads the fields, has the
 * report build its cursor and sends that cursor to the output. In the exporep and flexrep forms
 * the dates pass through ctx().report on their way to the report.
 */
#include "salesreports/analysis/forms/air4.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/table_text.h"
#include "salesreports/analysis/air4.h"
#include "salesreports/frame/forms/option_part.h"
#include "ui_airbill.h"
#include "ui_exporep.h"
#include "ui_flexrep.h"

namespace vemo::salesreports::analysis {

using frame::checks;

airbill_form::airbill_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::airbill>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"actmst", "billmst"}) data::open_if_exists(s_, t);
  u.amount->setText("200000.00");
  u.net->setChecked(true);
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

// Defined here, where ui_airbill.h makes Ui::airbill a complete type, which the unique_ptr needs
// to delete it; the same holds for the two destructors below.
airbill_form::~airbill_form() = default;

void airbill_form::run() {
  auto& u = *ui_;
  const base::decimal threshold = base::decimal::val(u.amount->text().trimmed().toStdString());
  // An amount of 0 ends the run before any cursor is rebuilt, and the field gets the focus for
  // another try.
  if (threshold.is_zero()) {
    msg().box(enter_amount, "", runtime::buttons::ok);
    u.amount->setFocus();
    return;
  }
  table::area& list = airbill_report(s_, threshold, u.without_tax->isChecked());
  // The threshold goes along as FNDAMT, since the rows of overamt hold only the totals.
  output::send_report(output::report_to::preview, list, ctx(), out_,
                      {"overamt", "overamt.pdf", "overamt.xls", "AIR-4 Report", "overamt"},
                      {{"FNDAMT", table::value(threshold)}});
}

exporep_form::exporep_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::exporep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"actmst", "billmst", "invsetup"}) data::open_if_exists(s_, t);
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  frame::period_fields(*this, checks::v4, u.from, u.to);
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

exporep_form::~exporep_form() = default;

void exporep_form::run() {
  auto& u = *ui_;
  if (!frame::take_period(*this, checks::v4, u.from, u.to)) return;
  // Read after take_period has accepted the fields, as the report gets its dates from here.
  runtime::report_vars& v = ctx().report;
  table::area& list = exporep_report(s_, v.dt, v.dt1);
  frame::send_ticked(
      *this, u.pdf, u.xls, list, out_,
      {"exporep", "exporep.pdf", "exporep.xls", "Export Report Dury,RODTEP,ROSCTL", "exporep"});
}

flexrep_form::flexrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::flexrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  // Cleared before show_period, so that a party or period left by an earlier report does not carry
  // over into this form.
  ctx().report = runtime::report_vars{};
  for (const char* t : {"actmst", "billdata", "items"}) data::open_if_exists(s_, t);
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  u.pty1->setChecked(true);
  on_click(u.pty2, [this] {
    const auto p = frame::pick_party(*this, s_);
    // When nothing is picked the code becomes blank, and flexrep_report then takes every party.
    ctx().report.ptycd = p ? p->code : std::string();
    ctx().report.ptynm = p ? p->name : std::string();
    ui_->ptyname->setText(platform::shown(ctx().report.ptynm, data::open(s_, "actmst")));
  });
  on_click(u.pty1, [this] {
    ctx().report.ptycd.clear();
    ctx().report.ptynm.clear();
    ui_->ptyname->setText("ALL Party ");
  });
  on_click(u.preview, [this] { run('S'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.excel, [this] { run('E'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
}

flexrep_form::~flexrep_form() = default;

void flexrep_form::run(char mode) {
  auto& u = *ui_;
  const auto from = output::typed_date(u.from), to = output::typed_date(u.to);
  runtime::report_vars& v = ctx().report;
  v.dt = from ? *from : base::date();
  v.dt1 = to ? *to : base::date();
  // The stored party counts only while pty2 is checked. A size over the limit throws here, before
  // anything is sent.
  table::area& list =
      flexrep_report(s_, v.dt, v.dt1, u.pty2->isChecked() ? v.ptycd : std::string());
  const output::report_target what{"flexrep", "Flexrep.pdf", "Flexrep.xls", "Size Wise Report",
                                   "flexrep"};
  // The preview comes first in each mode; D adds the PDF and E the workbook afterwards.
  output::send_report(output::report_to::preview, list, ctx(), out_, what);
  if (mode == 'D') output::send_report(output::report_to::pdf, list, ctx(), out_, what);
  if (mode == 'E') output::send_report(output::report_to::workbook, list, ctx(), out_, what);
}

}  // namespace vemo::salesreports::analysis
