/*
 * Twelve month buttons stand in an array with month n at index n - 1. A run reads the checked
 * month, the debit note choice and the financial year into a request, has the rows built from it,
 * and sends them with the two labels made for the same request to PDF, workbook or preview.
 */
#include "vat/taxes/forms/tds194q.h"

#include "output/forms/report_road.h"
#include "ui_tds194q.h"
#include "vat/taxes/tds194q.h"

namespace vemo::vat::taxes {

tds194q_form::tds194q_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::tds194q>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  months_ = {u.m01, u.m02, u.m03, u.m04, u.m05, u.m06, u.m07, u.m08, u.m09, u.m10, u.m11, u.m12};
  // Section 194Q applies from 1 July 2021, so the first quarter of that year is not offered.
  if (ctx().year.org_fy == "2021-2022")
    for (int m : {4, 5, 6}) month_option(m)->setEnabled(false);
  month_option(base::date::today().month())->setChecked(true);
  // Unticking leaves the other box alone, so both can be off; run() then previews.
  on_click(u.pdf, [this] {
    if (ui_->pdf->isChecked()) ui_->excel->setChecked(false);
  });
  on_click(u.excel, [this] {
    if (ui_->excel->isChecked()) ui_->pdf->setChecked(false);
  });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

tds194q_form::~tds194q_form() = default;

int tds194q_form::month() const {
  for (int m = 1; m <= 12; ++m)
    if (month_option(m)->isChecked()) return m;
  // With no button checked the current month is used.
  return base::date::today().month();
}

void tds194q_form::run() {
  q194_request r;
  r.month = month();
  r.less_notes = ui_->less_notes->isChecked();
  r.fy = ctx().year.org_fy;
  table::area& c = tds194q(s_, r);
  const q194_labels l = q194_months(r);
  const output::report_to to = ui_->pdf->isChecked()     ? output::report_to::pdf
                               : ui_->excel->isChecked() ? output::report_to::workbook
                                                         : output::report_to::preview;
  output::send_report(to, c, ctx(), out_,
                      {"tds194q", "tds194q.pdf", "tds194q.xls", windowTitle().toStdString(),
                       "tds194q"},
                      {{"P2", table::value(l.p2)}, {"P3", table::value(l.p3)}});
}

}  // namespace vemo::vat::taxes
