/*
 * Two option forms that filter despatched bills by period, by parties and by one transporter or
 * salesman, then send the resulting list to the preview, PDF or workbook. Each constructor closes
 * the session's tables and opens its own set, so a form takes over the session it is given. The
 * transporter is held in the form, while the salesman is held in the shared report variables; an
 * empty value in either stands for all. Both runs check the period first and read the dates back
 * from the report variables.
 */
#include "salesreports/analysis/forms/despatch.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/table_text.h"
#include "salesreports/analysis/despatch.h"
#include "salesreports/frame/forms/option_part.h"
#include "ui_desprep.h"
#include "ui_ptydesp.h"

namespace vemo::salesreports::analysis {

using frame::checks;

namespace {

// The period boxes of both forms: defaults B, checks 1.
template <class U>
void period_of(platform::form& f, U& u) {
  frame::show_period(f, frame::defaults::B, u.from, u.to);
  frame::period_fields(f, checks::v1, u.from, u.to);
}

// The one row of a popup of `shown` texts over `a` in its order: its record.
std::optional<uint32_t> pick_row(platform::form& f, const QString& title, table::area& a,
                                 const std::function<std::string(table::area&)>& shown) {
  // texts and rows are filled in step, so the position of a text is also the position of its
  // record number.
  std::vector<std::string> texts;
  std::vector<uint32_t> rows;
  a.scan([&](table::area& x) {
    texts.push_back(shown(x));
    rows.push_back(x.recno());
  });
  const auto chosen = frame::pick_value(f, title, texts, a);
  if (!chosen) return std::nullopt;
  // The popup returns a text, not a position, so the text is searched for again with trailing
  // blanks ignored: "ABC  " matches "ABC". When two rows show the same text, the first in the
  // table's current order is returned.
  for (size_t i = 0; i < texts.size(); ++i)
    if (base::rtrim(texts[i]) == base::rtrim(*chosen)) return rows[i];
  return std::nullopt;
}

// The output names both forms share; each run copies this and fills in its own layout and title,
// leaving the constant as it is.
const output::report_target desp_files{"", "desprep.pdf", "desprep.xls", "", "desprep"};

}  // namespace

ptydesp_form::ptydesp_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::ptydesp>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"actmst", "billmst", "billdata", "items", "tpt_mast"})
    data::open_if_exists(s_, t);
  period_of(*this, u);
  u.pty1->setChecked(true);
  u.tpt1->setChecked(true);
  on_click(u.pty2, [this] { frame::mark_parties(*this, s_); });
  on_click(u.tpt2, [this] { pick_transport(); });
  // run passes tpt_ on without looking at the tpt1 and tpt2 buttons, so going back to all
  // transporters has to empty it here.
  on_click(u.tpt1, [this] {
    tpt_.clear();
    ui_->tptname->clear();
  });
  on_click(u.preview, [this] { run(output::report_to::preview); });
  on_click(u.pdf, [this] { run(output::report_to::pdf); });
  on_click(u.excel, [this] { run(output::report_to::workbook); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

ptydesp_form::~ptydesp_form() = default;

void ptydesp_form::pick_transport() {
  table::area* t = data::open_if_exists(s_, "tpt_mast");
  if (!t) return;
  // The order is set before pick_row scans the table, so the popup lists the transporters in it.
  data::set_order(*t, "tptname");
  const auto row = pick_row(*this, "Transport Name ", *t, [](table::area& x) {
    return base::rtrim(x.text("tpt_name")) + " " + base::rtrim(x.text("tpt_gstin"));
  });
  if (!row) return;
  // The scan has moved the record pointer, so the chosen record is made current again before its
  // name is read.
  t->go(*row);
  tpt_ = base::alltrim(t->text("tpt_name"));
  ui_->tptname->setText(platform::shown(tpt_, *t));
}

void ptydesp_form::run(output::report_to to) {
  auto& u = *ui_;
  // A refused period ends the run before any table is read; an accepted one has its dates in
  // ctx().report, where the next lines take them.
  if (!frame::take_period(*this, checks::v1, u.from, u.to)) return;
  runtime::report_vars& v = ctx().report;
  table::area& list = ptydesp_report(s_, v.dt, v.dt1, u.pty2->isChecked(), tpt_);
  output::report_target what = desp_files;
  what.layout = "ptydesp";
  what.title = "Party wise Transport Report";
  // The layout receives the transporter's name as TPT, which is empty when all are reported.
  output::send_report(to, list, ctx(), out_, what, {{"TPT", table::value(tpt_)}});
}

desprep_form::desprep_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::desprep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  // The report variables outlive a form, so they are reset here; otherwise a salesman code left by
  // an earlier report would still narrow this one.
  ctx().report = runtime::report_vars{};
  for (const char* t : {"actmst", "billmst", "billdata", "items", "agtmst"})
    data::open_if_exists(s_, t);
  period_of(*this, u);
  u.pty1->setChecked(true);
  u.agt1->setChecked(true);
  on_click(u.pty2, [this] { frame::mark_parties(*this, s_); });
  on_click(u.agt2, [this] { pick_salesman(); });
  // Both code and name must go, since run filters on the code held in the report variables and not
  // on the button.
  on_click(u.agt1, [this] {
    ctx().report.agtcd.clear();
    ctx().report.agtnm.clear();
    ui_->agtname->clear();
  });
  on_click(u.preview, [this] { run(output::report_to::preview); });
  on_click(u.pdf, [this] { run(output::report_to::pdf); });
  on_click(u.excel, [this] { run(output::report_to::workbook); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

desprep_form::~desprep_form() = default;

void desprep_form::pick_salesman() {
  table::area* a = data::open_if_exists(s_, "agtmst");
  if (!a) return;
  data::set_order(*a, "agt_name");
  const auto row = pick_row(*this, "List of Agent", *a,
                            [](table::area& x) { return base::rtrim(x.text("agt_name")); });
  // Closing the popup without a choice keeps the salesman taken before, if there was one.
  if (!row) return;
  a->go(*row);
  ctx().report.agtcd = base::alltrim(a->text("agt_code"));
  ctx().report.agtnm = base::alltrim(a->text("agt_name"));
  ui_->agtname->setText(platform::shown(ctx().report.agtnm, *a));
}

void desprep_form::run(output::report_to to) {
  auto& u = *ui_;
  if (!frame::take_period(*this, checks::v1, u.from, u.to)) return;
  runtime::report_vars& v = ctx().report;
  // pty2 decides whether the marked parties limit the list; agtcd, filled by pick_salesman, is the
  // other filter.
  table::area& list = desprep_report(s_, v.dt, v.dt1, u.pty2->isChecked(), v.agtcd);
  output::report_target what = desp_files;
  what.layout = "desprep";
  what.title = "Salesman Wise Report";
  output::send_report(to, list, ctx(), out_, what);
}

}  // namespace vemo::salesreports::analysis
