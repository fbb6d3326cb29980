/*
 * Compares the sales of one month with the year before, by item group or by party according to
 * kind_, and sends the list to the preview, a workbook or a PDF. The widgets are built in code,
 * and kind_ selects the tables, titles and file names. The typed month passes through month_shown,
 * which keeps the label and both heading texts in step. run repeats that step before it computes,
 * so the headings do not depend on the field having been left.
 */
#include "salesreports/analysis/forms/grpcomp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_road.h"
#include "runtime/wait.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/last_year.h"

namespace vemo::salesreports::analysis {

grpcomp_form::grpcomp_form(platform::program& prog, table::session& s, output::report_outputs out,
                           comparison kind, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), kind_(kind) {
  setModal(true);
  const bool group = kind_ == comparison::group;
  setWindowTitle(group ? "Group Wise Sale Comparision" : "Party Wise Sale Comparision");
  // The session is emptied and the report variables reset before this form's tables are opened and
  // its cursor is created.
  s_.close_all();
  ctx().report = runtime::report_vars{};
  for (const char* t : group ? std::vector<const char*>{"billdata", "grp_mst", "items"}
                             : std::vector<const char*>{"actmst", "billmst"})
    data::open_if_exists(s_, t);
  create_grpcomp(s_);

  auto* g = new QGridLayout(this);
  month = new QLineEdit(this);
  month->setMaxLength(2);
  month->setValidator(new QIntValidator(0, 99, month));
  month_label = new QLabel("month", this);
  g->addWidget(new QLabel("Enter Month", this), 0, 0);
  g->addWidget(month, 0, 1);
  g->addWidget(month_label, 0, 2);
  pdf = new QCheckBox("For PDF Click and press Preview", this);
  xls = new QCheckBox("For XLS Click and press Preview", this);
  g->addWidget(pdf, 1, 0, 1, 3);
  g->addWidget(xls, 2, 0, 1, 3);
  preview = frame::plain_button("&Preview", this);
  close_button = frame::plain_button("&Close", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(preview);
  buttons->addWidget(close_button);
  g->addLayout(buttons, 3, 0, 1, 3);

  const base::date today = base::date::today();
  // The default is the month before today's: in July it gives 6, and in January it wraps round to
  // 12 instead of giving 0.
  month->setText(QString::number(today.month() == 1 ? 12 : today.month() - 1));
  // The same refresh runs on entering and on leaving the field, and both answer true, so neither
  // one holds the user back.
  field(month, {.valid =
                    [this](Qt::Key) {
                      month_shown();
                      return true;
                    },
                .when =
                    [this] {
                      month_shown();
                      return true;
                    }});
  on_click(preview, [this] { run(); });
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  month->setFocus();
}

// Gives 0 when the box is blank or does not hold a number, so callers need no separate failure
// case.
int grpcomp_form::month_typed() const {
  bool ok = false;
  const int m = month->text().trimmed().toInt(&ok);
  return ok ? m : 0;
}

void grpcomp_form::month_shown() {
  // When the month has no heading, the label and lmonnm_ keep their earlier texts. monnm_ is then
  // copied from the label, so the report heading is the same as the text on screen.
  if (const auto h = heading_of(month_typed(), ctx().year.org_fy)) {
    month_label->setText(QString::fromStdString(h->monnm));
    lmonnm_ = h->lmonnm;
  }
  monnm_ = month_label->text().toStdString();
}

void grpcomp_form::run() {
  month_shown();
  const bool group = kind_ == comparison::group;
  comparison_request r{kind_, month_typed(), frame::last_year(ctx(), s_)};
  table::area* list = nullptr;
  msg().wait("Please Wait ....... Report in Progress .......");
  // The wait message is taken down before the exception travels on; without this it would stay on
  // the screen after a failed run.
  try {
    list = &month_comparison(s_, r);
  } catch (...) {
    msg().wait_done();
    throw;
  }
  msg().wait("Completed ......");
  msg().wait_done();
  const std::string stem = group ? "grpcomp" : "ptycomp";
  const output::report_target what{
      stem, stem + ".pdf", stem + ".xls",
      group ? "Group Wise Sale Comparision" : "Party Wise Sale Comparision", stem};
  const std::map<std::string, table::value> heads = {{"MONNM", table::value(monnm_)},
                                                     {"LMONNM", table::value(lmonnm_)}};
  // The preview is shown only when neither box is ticked, and it ends the run.
  if (!pdf->isChecked() && !xls->isChecked()) {
    output::send_report(output::report_to::preview, *list, ctx(), out_, what, heads);
    return;
  }
  // The two boxes are tested separately, so with both ticked the workbook is written first and the
  // PDF second, from the same list computed once.
  if (xls->isChecked())
    output::send_report(output::report_to::workbook, *list, ctx(), out_, what, heads);
  if (pdf->isChecked())
    output::send_report(output::report_to::pdf, *list, ctx(), out_, what, heads);
}

}  // namespace vemo::salesreports::analysis
