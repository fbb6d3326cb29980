/*
 * Builds two sale report dialogs in code instead of from a designer file. Each constructor resets
 * the shared report variables, opens its tables, creates the widgets and then wires them, and the
 * "Selective" buttons open the lists where parties or groups are marked. run() checks the period
 * again, gathers the choices in a request, mirrors the dates in the report variables and sends the
 * resulting table out. In the bill-wise form the button pressed names the output; in the item-wise
 * form a radio button does.
 */
#include "salesreports/analysis/forms/ptysale.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "runtime/wait.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::analysis {

using frame::checks;

namespace {

// Makes a titled box of radio buttons and stores each new button through the address given for it.
// Both lists must be equally long, since the captions are stepped through without a bound. The
// first button starts checked: {&all, &selective} leaves "All" on. Qt makes radio buttons of one
// parent exclusive, so each box holds its own choice.
QGroupBox* options(const char* title, QWidget* parent, std::initializer_list<QRadioButton**> bs,
                   std::initializer_list<const char*> captions) {
  auto* box = new QGroupBox(title, parent);
  auto* l = new QHBoxLayout(box);
  auto c = captions.begin();
  for (QRadioButton** b : bs) {
    *b = new QRadioButton(*c++, box);
    l->addWidget(*b);
  }
  (**bs.begin())->setChecked(true);
  return box;
}

}  // namespace

ptysale_form::ptysale_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setWindowTitle("Party wise Bill Wise Sale");
  ctx().report = runtime::report_vars{};
  for (const char* t : {"actmst", "billmst"}) data::open_if_exists(s_, t);
  auto* g = new QGridLayout(this);
  // The widget members have no value until period_row, options and plain_button fill them, so the
  // tab order and the click handlers must come after these calls.
  frame::period_row(g, this, from_, to_);
  g->addWidget(options("Party", this, {&all, &selective}, {"All", "Selective"}), 1, 0, 1, 2);
  g->addWidget(options("Type", this, {&sale_value, &net_bill}, {"Sale Value", "Net Bill"}), 1, 2, 1, 2);
  screen = frame::plain_button("&Screen", this);
  pdf = frame::plain_button("&PDF", this);
  excel = frame::plain_button("&Excel", this);
  close_ = frame::plain_button("&Close", this);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {screen, pdf, excel, close_}) row->addWidget(b);
  g->addLayout(row, 2, 0, 1, 4);
  // Each pair links one widget to the next, giving From, To, "All", "Sale Value" and then the
  // buttons. The first pair spells out its type because the loop takes the element type of the
  // braced list from it.
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_}, {to_, all}, {all, sale_value},
                      {sale_value, screen}, {screen, pdf}, {pdf, excel}, {excel, close_}})
    setTabOrder(a, b);
  frame::show_period(*this, frame::defaults::A, from_, to_);
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, from_, to_); },
              .skip_valid_on_escape = true});
  // The message about the marking key comes first, as the list opens right after it. run() later
  // looks only at whether this button is checked.
  on_click(selective, [this] {
    msg().box(select_message, "", runtime::buttons::ok);
    frame::mark_parties(*this, s_);
  });
  on_click(screen, [this] { run(output::report_to::preview); });
  on_click(pdf, [this] { run(output::report_to::pdf); });
  on_click(excel, [this] { run(output::report_to::workbook); });
  on_click(close_, [this] { close(); });
  set_cancel(close_);
  from_->setFocus();
}

void ptysale_form::run(output::report_to to) {
  // The boxes skip their checks on Escape, so the period is checked here before typed_date is
  // dereferenced.
  if (!frame::from_left(*this, checks::v1, from_) || !frame::to_left(*this, checks::v1, from_, to_)) return;
  ptysale_request r;
  r.dt1 = *output::typed_date(from_);
  r.dt2 = *output::typed_date(to_);
  // 1 is the first button of a box and 2 the second, so "Selective" with "Sale Value" gives opt1 2
  // and opt2 1.
  r.opt1 = selective->isChecked() ? 2 : 1;
  r.opt2 = net_bill->isChecked() ? 2 : 1;
  // The names shift by one: the request's dt1 is the start and goes to report.dt, and its dt2 is
  // the end and goes to report.dt1.
  ctx().report.dt = r.dt1;
  ctx().report.dt1 = r.dt2;
  // One letter tells the layout where it is going: D for PDF, E for the workbook, S for the
  // screen.
  const char* psf = to == output::report_to::pdf ? "D" : to == output::report_to::workbook ? "E" : "S";
  table::area& list = party_bills(s_, r);
  // The choices also travel as named values: "Selective" and "Net Bill" sent to PDF give OPT1 2,
  // OPT2 2 and PSF D.
  output::send_report(to, list, ctx(), out_,
                      {"ptysale", "ptysale.pdf", "ptysale.xls", "Party wise Bill Wise Sale"},
                      {{"DT1", table::value(r.dt1)}, {"DT2", table::value(r.dt2)},
                       {"OPT1", table::value(base::decimal(r.opt1))},
                       {"OPT2", table::value(base::decimal(r.opt2))}, {"PSF", table::value(psf)}});
}

ptyqty_form::ptyqty_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Party Wise Item Wise Sale");
  ctx().report = runtime::report_vars{};
  for (const char* t : {"actmst", "items", "grp_mst", "billdata"}) data::open_if_exists(s_, t);
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  g->addWidget(options("Party", this, {&pty_all, &pty_selective}, {"All", "Selective"}), 1, 0, 1, 2);
  g->addWidget(options("ITEM GROUP", this, {&grp_all, &grp_selective}, {"All", "Selective"}), 1, 2, 1, 2);
  // These buttons only record the output; nothing runs until "Print Preview" is clicked, whichever
  // of them is checked.
  g->addWidget(options("", this, {&preview, &pdf, &excel}, {"Preview", "PDF", "Excel"}), 2, 0, 1, 4);
  print_ = frame::plain_button("&Print Preview", this);
  close_ = frame::plain_button("&Close", this);
  g->addWidget(print_, 3, 0, 1, 2);
  g->addWidget(close_, 3, 2, 1, 2);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_}, {to_, pty_all}, {pty_all, grp_all},
                      {grp_all, preview}, {preview, print_}, {print_, close_}})
    setTabOrder(a, b);
  frame::show_period(*this, frame::defaults::A, from_, to_);
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v2, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v2, from_, to_); },
              .skip_valid_on_escape = true});
  on_click(pty_selective, [this] {
    msg().box(select_message, "", runtime::buttons::ok);
    frame::mark_parties(*this, s_);
  });
  // mark_groups takes the message as an argument, so no box is shown here beforehand as there is
  // for the parties.
  on_click(grp_selective, [this] { frame::mark_groups(*this, s_, select_message); });
  on_click(print_, [this] { run(); });
  on_click(close_, [this] { close(); });
  set_cancel(close_);
  from_->setFocus();
}

void ptyqty_form::run() {
  if (!frame::from_left(*this, checks::v2, from_) || !frame::to_left(*this, checks::v2, from_, to_)) return;
  ptyqty_request r;
  r.dt = *output::typed_date(from_);
  r.dt1 = *output::typed_date(to_);
  // Only the two flags go into the request; the marks themselves are made through the session by
  // the "Selective" clicks.
  r.marked_parties = pty_selective->isChecked();
  r.marked_groups = grp_selective->isChecked();
  ctx().report.dt = r.dt;
  ctx().report.dt1 = r.dt1;
  // The pointer outlives the block, so the wait message is gone by the time the output begins.
  table::area* list = nullptr;
  {
    runtime::wait_scope wait(msg(), "Please Wait ......... ");
    list = &party_item_months(s_, r);
  }
  // With neither PDF nor Excel checked, the output is the preview, which is also the choice at
  // opening.
  const output::report_to to = pdf->isChecked()     ? output::report_to::pdf
                               : excel->isChecked() ? output::report_to::workbook
                                                    : output::report_to::preview;
  output::send_report(to, *list, ctx(), out_,
                      {"ptyqty", "ptyqty.pdf", "ptyqty.xls", "Party Wise Item Wise Sale"});
}

}  // namespace vemo::salesreports::analysis
