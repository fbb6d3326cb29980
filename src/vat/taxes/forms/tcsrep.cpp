/*
 * One form for two reports, told apart by the kind given at construction: titles and visible
 * choices differ, while the period checks and the way out are shared. A run checks both dates,
 * turns the buttons into a request, leaves the period in the context, has tdsrep() or tcsrep()
 * build the rows and sends them out under the layout name for that kind and request.
 */
#include "vat/taxes/forms/tcsrep.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "salesreports/frame/forms/option_part.h"
#include "ui_tcsrep.h"

namespace vemo::vat::taxes {

using salesreports::frame::checks;

namespace {

const salesreports::frame::wording year_words{"Date is out of financial Year"};

}  // namespace

tcsrep_form::tcsrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                         tax_kind k, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), kind_(k), ui_(std::make_unique<Ui::tcsrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool tds = kind_ == tax_kind::tds;
  setWindowTitle(tds ? "TDS Reports" : "TCS Reports");
  u.title->setText(tds ? "TDS Deducted on Purchae" : "TCS Deduct/Received");
  u.tcs_on->setTitle(tds ? "TDS On" : "TCS On");
  u.tcs_on->setVisible(!tds);
  u.basis->setVisible(!tds);
  // Opened only if it exists, so a data set without srmst still gets the form.
  data::open_if_exists(s_, "srmst");
  salesreports::frame::show_period(*this, salesreports::frame::defaults::A, u.from, u.to);
  (tds ? u.purchase : u.sale)->setChecked(true);
  u.summary->setChecked(true);
  u.taxable->setChecked(true);
  // Escape skips the check, so the user can cancel while the box holds a bad date.
  field(u.from, {.valid =
                     [this](Qt::Key) {
                       return salesreports::frame::from_left(*this, checks::v5, ui_->from,
                                                             year_words);
                     },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid =
                   [this](Qt::Key) {
                     return salesreports::frame::to_left(*this, checks::v5, ui_->from, ui_->to,
                                                         year_words);
                   },
               .skip_valid_on_escape = true});
  on_click(u.preview, [this] { run('S'); });
  on_click(u.xls, [this] { run('X'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

tcsrep_form::~tcsrep_form() = default;

void tcsrep_form::run(char pdx) {
  auto& u = *ui_;
  // A click on a button leaves no box by a key: the boxes are checked again.
  if (!salesreports::frame::from_left(*this, checks::v5, u.from, year_words) ||
      !salesreports::frame::to_left(*this, checks::v5, u.from, u.to, year_words))
    return;
  tcs_request r;
  // The dates are taken without a test: this relies on the checks above refusing a box that holds
  // no date.
  r.dt1 = *output::typed_date(u.from);
  r.dt2 = *output::typed_date(u.to);
  // TDS is 2 whatever the hidden sale and purchase buttons hold; for TCS, purchase gives 2 and
  // sale 1.
  r.sp = kind_ == tax_kind::tds || u.purchase->isChecked() ? 2 : 1;
  r.det = u.detail->isChecked() ? 2 : 1;
  r.ontxb = u.with_gst->isChecked() ? 2 : 1;
  // The names are one step apart: the request's dt1 is the context's dt, and its dt2 is the
  // context's dt1.
  ctx().report.dt = r.dt1;
  ctx().report.dt1 = r.dt2;
  table::area& c = kind_ == tax_kind::tds ? tdsrep(s_, r) : tcsrep(s_, r);
  const std::string layout = tax_layout(kind_, r);
  // 'S' and any other letter than 'X' or 'D' end in the preview.
  const output::report_to to = pdx == 'X'   ? output::report_to::workbook
                               : pdx == 'D' ? output::report_to::pdf
                                            : output::report_to::preview;
  output::send_report(to, c, ctx(), out_,
                      {layout, layout + ".pdf", layout + ".xls", windowTitle().toStdString(),
                       layout},
                      {{"HDR1", table::value(tax_heading(kind_, r))},
                       {"SP", table::value(base::decimal(r.sp))},
                       {"DET", table::value(base::decimal(r.det))}});
}

}  // namespace vemo::vat::taxes
