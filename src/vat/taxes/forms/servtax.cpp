/*
 * Two modal screens for service tax. The first stores the four rates, fills a request from its
 * boxes, has the freight report written to a file and shows that file; the second takes the rows
 * of its chart from the session and sends them down the shared report road. In both, an exception
 * while the report is made becomes a message box and an empty result, and the form stays open for
 * another try.
 */
#include "vat/taxes/forms/servtax.h"

#include <QLineEdit>

#include "base/text.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/field_entry.h"
#include "ui_serrep.h"
#include "ui_servtax.h"
#include "vat/registers/forms/report_show.h"

namespace vemo::vat::taxes {

namespace {

// A box that yields no date gives the default date instead of stopping the run.
base::date typed(const QLineEdit* e) { return output::typed_date(e).value_or(base::date()); }
base::decimal number_in(const QLineEdit* e) { return base::decimal::val(e->text().toStdString()); }

}  // namespace

servtax_form::servtax_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::servtax>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.qtrl->setValidator(new platform::field_entry(platform::field_kind::upper, u.qtrl));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_tdt);
  u.qtrl->setText("Y");
  const service_rates r = read_rates(s_);
  const std::pair<QLineEdit*, const base::decimal*> rates[] = {
      {u.emp, &r.emp}, {u.ser, &r.ser}, {u.edu, &r.edu}, {u.sh, &r.sh}};
  for (auto [e, v] : rates) {
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
    // run() stores whatever these boxes hold, so a run with nothing retyped writes these two-place
    // values back.
    e->setText(QString::fromStdString(v->str(2)));
  }
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
  u.from->setFocus();
}

servtax_form::~servtax_form() = default;

std::string servtax_form::run(int psf) {
  auto& u = *ui_;
  try {
    // No rate is put into the request, so storing comes first; a failure here ends the run before
    // the report is started.
    store_rates(s_, {number_in(u.emp), number_in(u.ser), number_in(u.edu), number_in(u.sh)});
  } catch (const std::exception& e) {
    msg().box(e.what(), {}, runtime::buttons::ok);
    return {};
  }
  q_.fdt = typed(u.from);
  q_.tdt = typed(u.to);
  // Date is tested before party, and neither one checked gives 1; party alone gives 3.
  q_.choice = u.date->isChecked() ? 2 : u.party->isChecked() ? 3 : 1;
  q_.qtrl = base::upper(base::alltrim(u.qtrl->text().toStdString()));
  q_.psf = psf;
  std::string file;
  try {
    file = serrep(s_, ctx(), q_);
  } catch (const std::exception& e) {
    msg().box(e.what(), {}, runtime::buttons::ok);
    return {};
  }
  registers::show_report(prog(), s_, file, psf, {serrep_width + 2, false, 1}, this);
  return file;
}

serrep_form::serrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::serrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  on_click(u.screen, [this] { serrep1('S'); });
  on_click(u.print, [this] { serrep1('P'); });
  on_click(u.pdf, [this] { serrep1('D'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.screen->setFocus();
}

serrep_form::~serrep_form() = default;

// The printer is reached through the preview's print.
std::string serrep_form::serrep1(char how) {
  const auto& y = ctx().year;
  try {
    table::area& c = serrep1_rows(s_, ctx());
    // Only 'D' goes to the PDF; 'S', 'P' and any other letter open the preview. TDT is org_end
    // when that is set, else org_tdt.
    return output::send_report(how == 'D' ? output::report_to::pdf : output::report_to::preview, c,
                               ctx(), out_, {"serrep1", "serrep1.pdf", "", "Service Tax Chart"},
                               {{"FDT", table::value(y.org_fdt)},
                                {"TDT", table::value(y.org_end.empty() ? y.org_tdt : y.org_end)}});
  } catch (const std::exception& e) {
    msg().box(e.what(), {}, runtime::buttons::ok);
    return {};
  }
}

}  // namespace vemo::vat::taxes
