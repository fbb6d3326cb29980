/*
 * Summarises one order of one party over a period, sending the result to the preview, a PDF or a
 * workbook. The choices build on each other: choose_party sets the party code, choose_order lists
 * that party's order numbers, and a chosen order enables Preview. run then hands the period, party
 * and order to order_summary. Since the constructor closes the session's tables and resets the
 * report variables, nothing from an earlier report carries over.
 */
#include "salesreports/analysis/forms/ordersum.h"

#include <QGridLayout>

#include "base/text.h"
#include "data/open.h"
#include "salesreports/analysis/ordersum.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::analysis {

using frame::checks;

ordersum_form::ordersum_form(platform::program& prog, table::session& s, output::report_outputs out,
                             QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Group Wise Party Wise  Summary");
  s_.close_all();
  for (const char* t : {"actmst", "items", "grp_mst", "billdata", "billmst"})
    data::open_if_exists(s_, t);
  // The order can be set only if billmst was really opened, hence the find.
  if (table::area* bm = s_.find("billmst")) data::set_order(*bm, "imvrnum");
  ctx().report = runtime::report_vars{};
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  party_select = frame::plain_button("Select", this);
  party = new QLabel("Party", this);
  party->setMinimumWidth(360);
  order_select = frame::plain_button("Select", this);
  order = new QLabel("Order", this);
  g->addWidget(party_select, 1, 0);
  g->addWidget(party, 1, 1, 1, 3);
  g->addWidget(order_select, 2, 0);
  g->addWidget(order, 2, 1, 1, 3);
  pdf = new QCheckBox("Make PDF(Click and  Press Preview)", this);
  xls = new QCheckBox("Make Excell Form (Click and Press Preview)", this);
  g->addWidget(pdf, 3, 0, 1, 4);
  g->addWidget(xls, 4, 0, 1, 4);
  preview = frame::plain_button("&Preview", this);
  close_button = frame::plain_button("&Close", this);
  // Stays off until choose_order has an order number to report on.
  preview->setEnabled(false);
  g->addWidget(preview, 5, 0, 1, 2);
  g->addWidget(close_button, 5, 2, 1, 2);
  // Each pair starts where the one before ended, giving one unbroken tab chain; a new widget has
  // to be inserted into both neighbouring pairs.
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, party_select},
                      {party_select, order_select},
                      {order_select, pdf},
                      {pdf, xls},
                      {xls, preview},
                      {preview, close_button}})
    setTabOrder(a, b);
  frame::show_period(*this, frame::defaults::A, from_, to_);
  frame::period_fields(*this, checks::v1, from_, to_);
  on_click(party_select, [this] { choose_party(); });
  on_click(order_select, [this] { choose_order(); });
  on_click(preview, [this] { run(); });
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  from_->setFocus();
}

void ordersum_form::choose_party() {
  const auto p = frame::pick_party(*this, s_);
  if (!p) return;
  pcd_ = p->code;
  table::area& act = data::open(s_, "actmst");
  // The town is read from the current record of actmst, so this relies on pick_party leaving the
  // table on the chosen party. Name "A" with town "B" becomes "A , B".
  pnm_ = p->name + " , " + base::alltrim(act.text("am_town"));
  party->setText(QString::fromStdString(pnm_));
}

void ordersum_form::choose_order() {
  // Before a party is chosen, pcd_ is still its initial four blanks and is passed on as such.
  table::area& orders = party_orders(s_, pcd_);
  std::vector<std::string> values;
  // Only trailing blanks are cut for the list, while the kept number loses them on both sides: "
  // 12 " is listed as " 12" and stored as "12".
  orders.scan([&](table::area& a) { values.push_back(a.text("im_order", table::trimmed::right)); });
  const auto chosen = frame::pick_value(*this, order_list_title, values, orders);
  // Leaving the list without a choice empties ordnm_, which turns Preview off again even if an
  // order had been chosen before.
  ordnm_ = chosen ? base::alltrim(*chosen) : std::string();
  preview->setEnabled(!ordnm_.empty());
  if (ordnm_.empty()) return;
  order->setText(QString::fromStdString(ordnm_));
  preview->setFocus();
}

void ordersum_form::run() {
  // The tick boxes are tested first, so a refused pair of ticks stops the run before the summary
  // is computed.
  if (!frame::ticked_allowed(*this, pdf, xls, frame::both_ticked::refused)) return;
  if (!frame::take_period(*this, checks::v1, from_, to_)) return;
  const runtime::report_vars& v = ctx().report;
  table::area& list = order_summary(s_, {v.dt, v.dt1, pcd_, pnm_, ordnm_});
  // The same both_ticked rule is given here as in the test above; the two must be changed
  // together.
  frame::send_ticked(
      *this, pdf, xls, list, out_,
      {"ordnum", "ord-sale.pdf", "ord-sale.xls", "Party Wise Order Wise Sale Summary"},
      frame::both_ticked::refused, {{"PNM", table::value(pnm_)}, {"ORDNM", table::value(ordnm_)}});
}

}  // namespace vemo::salesreports::analysis
