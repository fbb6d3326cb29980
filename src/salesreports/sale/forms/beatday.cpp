/*
 * Two modal dialogs collect a period, run their report on the shared session and hand the
 * resulting cursor to the preview. Each stores its dates in ctx().report before sending, because
 * the context goes along with the cursor. The beat-wise dialog also needs a salesman, whose name
 * is kept in slcode_ from the popup until the run. The day-wise dialog closes the session's tables
 * when it opens and limits the length of the period instead.
 */
#include "salesreports/sale/forms/beatday.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::sale {

using frame::checks;

// Report variables are reset before the period is shown, so nothing from an earlier report carries
// over. Preview starts disabled because slcode_ is still empty.
beatwise_form::beatwise_form(platform::program& prog, table::session& s, output::report_outputs out,
                             QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Beat Wise Sale Report");
  ctx().report = runtime::report_vars{};
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  select_ = frame::plain_button("Select Salesman", this);
  salesman_ = new QLineEdit(this);
  salesman_->setReadOnly(true);
  salesman_->setMinimumWidth(300);
  g->addWidget(select_, 1, 0, 1, 2);
  g->addWidget(salesman_, 1, 2, 1, 2);
  tday_ = new QLineEdit("0", this);
  tday_->setValidator(new QIntValidator(0, 999, tday_));
  tday_->setMaxLength(3);
  g->addWidget(new QLabel("Beat Day", this), 2, 0);
  g->addWidget(tday_, 2, 1);
  auto* type = new QGroupBox(this);
  auto* tl = new QHBoxLayout(type);
  credit = new QRadioButton("Credit", type);
  cash = new QRadioButton("Cash", type);
  both = new QRadioButton("Both", type);
  for (QRadioButton* b : {credit, cash, both}) tl->addWidget(b);
  credit->setChecked(true);
  g->addWidget(type, 3, 0, 1, 4);
  preview_ = frame::plain_button("&Preview", this);
  close_ = frame::plain_button("&Close", this);
  preview_->setEnabled(false);
  g->addWidget(preview_, 4, 0, 1, 2);
  g->addWidget(close_, 4, 2, 1, 2);
  // The pairs form one chain, each starting where the last ended, as setTabOrder needs; the order
  // of the pairs therefore matters.
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_}, {to_, select_}, {select_, tday_},
                      {tday_, credit}, {credit, preview_}, {preview_, close_}})
    setTabOrder(a, b);

  frame::show_period(*this, frame::defaults::D, from_, to_);
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v5, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v4, from_, to_); },
              .skip_valid_on_escape = true});
  on_click(select_, [this] { choose_salesman(); });
  on_click(preview_, [this] { run(); });
  on_click(close_, [this] { close(); });
  set_cancel(close_);
  from_->setFocus();
}

// The picked name itself is the key: it is stored in slcode_, shown, and later passed on as the
// request's salesman. Cancelling the popup returns early, so an earlier choice and the state of
// Preview stay as they were.
void beatwise_form::choose_salesman() {
  table::area& g = data::open(s_, "gp_mast");
  const auto name = frame::pick_value(*this, "Salesman List ", salesmen(s_), g);
  if (!name) return;
  slcode_ = *name;
  salesman_->setText(QString::fromStdString(slcode_));
  preview_->setEnabled(true);
  tday_->setFocus();
}

void beatwise_form::run() {
  if (slcode_.empty()) return;
  // The date checks are repeated here so that the run does not depend on the fields having been
  // validated on their own.
  if (!frame::from_left(*this, checks::v5, from_) || !frame::to_left(*this, checks::v4, from_, to_)) return;
  runtime::report_vars& v = ctx().report;
  v.dt = output::typed_date(from_).value_or(base::date());
  v.dt1 = output::typed_date(to_).value_or(base::date());
  beat_request r;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  r.salesman = slcode_;
  // The validator does not stop the field from being left empty; toLong then yields 0, the same as
  // the initial text.
  r.tday = tday_->text().trimmed().toLong();
  // Credit is what remains when neither of the other two buttons is checked.
  r.type = cash->isChecked() ? bill_type::cash : both->isChecked() ? bill_type::both : bill_type::credit;
  table::area& list = beat_sale(s_, r);
  // The salesman and the beat day are not among the report variables set above, so they travel as
  // extra named values.
  output::send_report(output::report_to::preview, list, ctx(), out_,
                      {"beatwise", "beatwise.pdf", "beatwise.xls", "Beat Wise Sale Report"},
                      {{"SLCODE", table::value(slcode_)},
                       {"TDAY", table::value(base::decimal(static_cast<long long>(r.tday)))}});
}

daysale_form::daysale_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Day Wise Sale");
  // Whatever the session had open is closed at this point, so areas obtained earlier must not be
  // used after this form is built. The two tables are opened only afterwards for that reason.
  s_.close_all();
  ctx().report = runtime::report_vars{};
  data::open_if_exists(s_, "actmst");
  data::open_if_exists(s_, "billmst");
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  print_ = frame::plain_button("&Print Preview", this);
  close_ = frame::plain_button("&Close", this);
  g->addWidget(print_, 1, 0, 1, 2);
  g->addWidget(close_, 1, 2, 1, 2);
  setTabOrder(from_, to_);
  setTabOrder(to_, print_);
  setTabOrder(print_, close_);
  frame::show_period(*this, frame::defaults::A, from_, to_);
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v4, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v4, from_, to_); },
              .skip_valid_on_escape = true});
  on_click(print_, [this] { run(); });
  on_click(close_, [this] { close(); });
  set_cancel(close_);
  from_->setFocus();
}

void daysale_form::run() {
  const base::date dt = output::typed_date(from_).value_or(base::date());
  const base::date dt1 = output::typed_date(to_).value_or(base::date());
  // Tested before anything is stored: a refused period leaves ctx().report untouched and the form
  // open for a correction.
  if (day_gap_too_long(dt, dt1)) {
    msg().box(day_gap_message, "", runtime::buttons::ok);
    return;
  }
  ctx().report.dt = dt;
  ctx().report.dt1 = dt1;
  const day_result res = day_sale(s_, dt, dt1);
  std::map<std::string, table::value> ad;
  // The names count from 1 while the array counts from 0, so res.ad[0] is sent as AD_1 and
  // res.ad[1] as AD_2.
  for (size_t k = 0; k < res.ad.size(); ++k) ad["AD_" + std::to_string(k + 1)] = table::value(res.ad[k]);
  output::send_report(output::report_to::preview, *res.cursor, ctx(), out_,
                      {"daysale", "daysale.pdf", "daysale.xls", "Day Wise Sale"}, ad);
}

}  // namespace vemo::salesreports::sale
