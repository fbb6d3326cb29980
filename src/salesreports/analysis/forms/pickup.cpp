/*
 * Lists the pickups of one route over a short period, arranged by party or by item, and sends them
 * to the preview, a PDF or a workbook. The route is an agent record: choose_route puts its code
 * and name in the shared report variables, and run reads them from there. The constructor resets
 * those variables and disables Preview, so a route must be picked first. After the output, run may
 * show a message about what the report left out.
 */
#include "salesreports/analysis/forms/pickup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "salesreports/analysis/pickup.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::analysis {

using frame::checks;

pickup_form::pickup_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Route Wise Pickup Report");
  s_.close_all();
  for (const char* t : {"actmst", "billmst", "billdata", "items", "agtmst"})
    data::open_if_exists(s_, t);
  ctx().report = runtime::report_vars{};
  // 2 stands for the item-wise arrangement and agrees with item_party being ticked below; run sets
  // it again from the buttons.
  ctx().report.choice1 = 2;
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  selective_ = frame::plain_button("&Selective", this);
  route_ = new QLabel("Route", this);
  route_->setMinimumWidth(300);
  g->addWidget(selective_, 1, 0, 1, 2);
  g->addWidget(route_, 1, 2, 1, 2);
  auto* how = new QGroupBox(this);
  auto* hl = new QHBoxLayout(how);
  party_item = new QRadioButton("PartyWise-Item Wise", how);
  item_party = new QRadioButton("Item Wise-Party Wise", how);
  hl->addWidget(party_item);
  hl->addWidget(item_party);
  item_party->setChecked(true);
  g->addWidget(how, 2, 0, 1, 4);
  legal = new QCheckBox("Legal Page", this);
  legal->setChecked(true);
  pdf = new QCheckBox("Pdf Export", this);
  xls = new QCheckBox("Excel Export", this);
  g->addWidget(legal, 3, 0);
  g->addWidget(pdf, 3, 1);
  g->addWidget(xls, 3, 2);
  preview_ = frame::plain_button("Print &Preview", this);
  close_ = frame::plain_button("&Close", this);
  preview_->setEnabled(false);
  g->addWidget(preview_, 4, 0, 1, 2);
  g->addWidget(close_, 4, 2, 1, 2);
  // The chain follows the rows on screen, and each pair begins with the widget that ended the one
  // before.
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, selective_},
                      {selective_, party_item},
                      {party_item, item_party},
                      {item_party, legal},
                      {legal, pdf},
                      {pdf, xls},
                      {xls, preview_},
                      {preview_, close_}})
    setTabOrder(a, b);

  frame::show_period(*this, frame::defaults::D, from_, to_);
  // Each date is checked as its field is left, and Escape skips the check so that the form can
  // still be closed with a bad date.
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v4, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v4, from_, to_); },
              .skip_valid_on_escape = true});
  on_click(selective_, [this] { choose_route(); });
  on_click(preview_, [this] { run(); });
  on_click(close_, [this] { close(); });
  set_cancel(close_);
  from_->setFocus();
}

void pickup_form::choose_route() {
  const auto p = frame::pick_agent(*this, s_);
  // Without a choice the earlier route stays in force, and Preview keeps its state.
  if (!p) return;
  ctx().report.agtcd = p->code;
  ctx().report.agtnm = p->name;
  route_->setText(QString::fromStdString(p->name));
  preview_->setEnabled(true);
  preview_->setFocus();
}

void pickup_form::run() {
  // run is public, so the disabled button alone does not ensure a route; with no code nothing is
  // computed.
  if (ctx().report.agtcd.empty()) return;
  // A box without a readable date gives a default-constructed date, so there is always a value to
  // pass to the day test.
  const base::date dt = output::typed_date(from_).value_or(base::date());
  const base::date dt1 = output::typed_date(to_).value_or(base::date());
  // The length of the period is tested before the report variables are changed or the route is
  // read, so a refusal leaves both as they were.
  if (pick_days_too_many(dt, dt1)) {
    msg().box(pick_day_message, "", runtime::buttons::ok);
    return;
  }
  runtime::report_vars& v = ctx().report;
  v.dt = dt;
  v.dt1 = dt1;
  // The number must match the values of pick_arrangement, because the next line casts it straight
  // to that type.
  v.choice1 = party_item->isChecked() ? 1 : 2;
  const auto how = static_cast<pick_arrangement>(v.choice1);
  const pickup_result res = route_pickup(s_, dt, dt1, v.agtcd, how);
  std::map<std::string, table::value> more = {{"AGTNM", table::value(v.agtnm)}};
  // The layout's names count from 1 while the vector counts from 0: ad[0] is passed as AD_1 and
  // ad[1] as AD_2.
  for (size_t k = 0; k < res.ad.size(); ++k)
    more["AD_" + std::to_string(k + 1)] = table::value(res.ad[k]);
  // The legal page tick changes only the layout; the file names and the title are the same for
  // both.
  const output::report_target what{legal->isChecked() ? "picksal2" : "picksale", "pickup.pdf",
                                   "pickup.xls", "Route Wise Pickup Report"};
  // The preview appears only when no export is ticked. With both ticked, the PDF is written first
  // and then the workbook, from the same cursor.
  if (!pdf->isChecked() && !xls->isChecked())
    output::send_report(output::report_to::preview, *res.cursor, ctx(), out_, what, more);
  if (pdf->isChecked())
    output::send_report(output::report_to::pdf, *res.cursor, ctx(), out_, what, more);
  if (xls->isChecked())
    output::send_report(output::report_to::workbook, *res.cursor, ctx(), out_, what, more);
  // The message waits until the output is done and is skipped when its text is empty.
  const std::string note = pick_left_out_message(res, how);
  if (!note.empty()) msg().box(note, "", runtime::buttons::ok);
}

}  // namespace vemo::salesreports::analysis
