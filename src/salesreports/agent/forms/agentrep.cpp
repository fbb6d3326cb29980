/*
 * Puts up three modal option forms on one base that holds the period boxes, the agent choice and
 * the button wiring. Each form's constructor resets the report variables, opens the tables, builds
 * its controls and calls wire() last. The selecting buttons record the agent choice; a run gathers
 * it with the dates into a request, lets a report function build a result table and sends that
 * table out. The period is also copied into ctx().report before sending.
 */
#include "salesreports/agent/forms/agentrep.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/table_text.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::agent {

using frame::checks;

namespace {

// Creates the buttons through the addresses passed in, so the caller's members are set on return.
// Captions go by position and must be at least as many as the buttons. The shared parent box makes
// the buttons exclusive among themselves, and the first one starts checked.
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

// The period as the boxes stand: the run does not check them again.
base::date typed_or_empty(const QLineEdit* e) {
  return output::typed_date(e).value_or(base::date());
}

// Closes whatever the session has open first, so earlier areas and record positions do not carry
// over. Anything built from these tables, such as the agent list, has to come afterwards.
void open_tables(table::session& s) {
  s.close_all();
  for (const char* t : {"billmst", "agtmst", "actmst", "billdata", "items"})
    data::open_if_exists(s, t);
}

}  // namespace

// from_ and to_ stay null here; a derived constructor has frame::period_row create them before it
// calls wire().
agent_period_form::agent_period_form(platform::program& prog, table::session& s,
                                     output::report_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {}

// Call it once the date boxes and buttons exist, since it fills the dates and attaches the
// handlers at once. `pick` has to set choice_ to 1 itself. All sets only choice_, so a code or
// marks from an earlier selection stay in place.
void agent_period_form::wire(frame::defaults d, QAbstractButton* selective, QAbstractButton* all,
                             QPushButton* preview, QPushButton* close_button,
                             std::function<void()> pick, std::function<void()> run) {
  frame::show_period(*this, d, from_, to_);
  // Escape skips the check, so a user can leave the box with an unfinished date.
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v4, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v4, from_, to_); },
              .skip_valid_on_escape = true});
  on_click(selective, std::move(pick));
  on_click(all, [this] { choice_ = 2; });
  on_click(preview, std::move(run));
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  from_->setFocus();
}

agentrep_form::agentrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                             bool hypo, QWidget* parent)
    : agent_period_form(prog, s, std::move(out), parent), hypo_(hypo) {
  setModal(true);
  setWindowTitle(hypo ? "Hypothication Report" : "Agent Commision Report");
  // Fresh report variables keep values of an earlier report out of this one; run() fills in the
  // period.
  ctx().report = runtime::report_vars{};
  open_tables(s_);
  // The agent list is prepared now only if agtmst could be opened; selective_agents() asks for it
  // again when tmpagt is missing.
  if (s_.find("agtmst")) agent_list(s_);
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  g->addWidget(
      options(hypo ? "Hypo. A/c" : "Agent", this, {&all, &selective}, {"&All", "&Selective"}), 1, 0,
      1, 2);
  g->addWidget(options("Comm.On ", this, {&sale_amt, &bill_amount, &bill_qty},
                       {"Sale Amt.", "Bill Amount", "On Bill Qty."}),
               1, 2, 1, 2);
  item_detail = new QCheckBox("With Item Detail", this);
  pdf = new QCheckBox("Pdf Export", this);
  excel = new QCheckBox("Excel Export", this);
  auto* ticks = new QHBoxLayout;
  for (QCheckBox* b : {item_detail, pdf, excel}) ticks->addWidget(b);
  g->addLayout(ticks, 2, 0, 1, 4);
  preview = frame::plain_button("&Print Preview", this);
  close_button = frame::plain_button("&Close", this);
  g->addWidget(preview, 3, 0, 1, 2);
  g->addWidget(close_button, 3, 2, 1, 2);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, all},
                      {all, sale_amt},
                      {sale_amt, item_detail},
                      {item_detail, pdf},
                      {pdf, excel},
                      {excel, preview},
                      {preview, close_button}})
    setTabOrder(a, b);
  // Hiding the parent of sale_amt takes the whole "Comm.On " box with it. The controls still
  // exist, as the tab order above needs them, but run() does not read them for hypo.
  if (hypo)
    for (QWidget* w :
         {static_cast<QWidget*>(sale_amt->parentWidget()), static_cast<QWidget*>(item_detail)})
      w->hide();
  wire(frame::defaults::E, selective, all, preview, close_button, [this] { selective_agents(); },
       [this] { run(); });
}

void agentrep_form::selective_agents() {
  table::area* agents = s_.find("tmpagt");
  if (!agents) agents = &agent_list(s_);
  // The filter goes first so that the scan reaches the whole list; a filtered row would keep its
  // old mark. The popup thus opens with no agent marked, and marks from the last time are lost.
  agents->clear_filter();
  agents->scan([](table::area& a) { a.replace("sel", table::value("")); });
  frame::mark_popup(
      *this, agent_popup_title, *agents,
      [](table::area& a) { return platform::shown(base::padr(a.text("agt_name"), 35), a); }, true);
  // Set even when no agent was marked, so the next run still counts as selective.
  choice_ = 1;
}

void agentrep_form::run() {
  // The hypothecation run needs only the period and the selective flag, so it returns before the
  // basis and item detail are read.
  if (hypo_) {
    hyporep_request h{typed_or_empty(from_), typed_or_empty(to_), choice_ == 1};
    ctx().report.dt = h.from;
    ctx().report.dt1 = h.to;
    table::area& list = hypothecation(s_, h);
    frame::send_ticked(*this, pdf, excel, list, out_,
                       {"hyporep", "hyporepo.pdf", "hyporep.xls", "Hypothication Report"});
    return;
  }
  agentrep_request r;
  r.from = typed_or_empty(from_);
  r.to = typed_or_empty(to_);
  // Only the flag goes into the request here; the marks belong to the sel column of tmpagt.
  r.selected = choice_ == 1;
  // Sale amount is the fallback when neither other button is checked, and also the button checked
  // at the start.
  r.on = bill_qty->isChecked()      ? basis::bill_qty
         : bill_amount->isChecked() ? basis::bill_amount
                                    : basis::sale_amount;
  r.item_detail = item_detail->isChecked();
  // The list is built from the session and the request; dt and dt1 travel in the context instead
  // and must be set before the report is sent.
  ctx().report.dt = r.from;
  ctx().report.dt1 = r.to;
  table::area& list = agent_commission(s_, r);
  frame::send_ticked(*this, pdf, excel, list, out_,
                     {"agtcomm", "agtcomm.pdf", "agtcomm.xls", "Agent Commision Report"});
}

agtsale_form::agtsale_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : agent_period_form(prog, s, std::move(out), parent) {
  setModal(true);
  setWindowTitle("Agent Sale Report");
  ctx().report = runtime::report_vars{};
  open_tables(s_);
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  // All stands first, so it starts checked, in step with choice_ starting at 2.
  g->addWidget(options("Agent", this, {&all, &selective}, {"All", "Selective"}), 1, 0, 1, 2);
  g->addWidget(options("", this, {&sale_amt, &bill_amount}, {"Sale Amt.", "Bill Amount"}), 1, 2, 1,
               2);
  preview = frame::plain_button("&Print Preview", this);
  close_button = frame::plain_button("&Close", this);
  g->addWidget(preview, 2, 0, 1, 2);
  g->addWidget(close_button, 2, 2, 1, 2);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, all},
                      {all, sale_amt},
                      {sale_amt, preview},
                      {preview, close_button}})
    setTabOrder(a, b);
  wire(frame::defaults::A, selective, all, preview, close_button, [this] { selective_agent(); },
       [this] { run(); });
}

void agtsale_form::selective_agent() {
  // One agent is picked here, not a set of marks. Leaving the list without one empties the code
  // but still sets choice_ to 1.
  const auto p = frame::pick_agent(*this, s_);
  agtcode_ = p ? p->code : std::string();
  choice_ = 1;
}

void agtsale_form::run() {
  agtsale_request r;
  r.from = typed_or_empty(from_);
  r.to = typed_or_empty(to_);
  r.selected = choice_ == 1;
  // The code may remain from an earlier pick after All was clicked; selected is false then.
  r.agtcode = agtcode_;
  r.bill_amount = bill_amount->isChecked();
  ctx().report.dt = r.from;
  ctx().report.dt1 = r.to;
  table::area& list = agent_sale(s_, r);
  // This form has no export boxes, so the report goes straight to the preview.
  output::send_report(output::report_to::preview, list, ctx(), out_,
                      {"agtsale", "agtsale.pdf", "agtsale.xls", "Agent Sale Report"});
}

agtcomm_form::agtcomm_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : agent_period_form(prog, s, std::move(out), parent) {
  setModal(true);
  setWindowTitle("Agent Commision Report");
  ctx().report = runtime::report_vars{};
  open_tables(s_);
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  g->addWidget(new QLabel("Agent", this), 1, 0);
  // Here the choice is made with push buttons instead of radio buttons, so choice_ is what holds
  // it between clicks; it starts as all agents.
  selective = frame::plain_button("&Selective", this);
  all = frame::plain_button("&All", this);
  g->addWidget(selective, 1, 1);
  g->addWidget(all, 1, 2);
  pdf = new QCheckBox("Pdf Export", this);
  excel = new QCheckBox("Excel Export", this);
  g->addWidget(pdf, 2, 0, 1, 2);
  g->addWidget(excel, 2, 2, 1, 2);
  preview = frame::plain_button("Print &Preview", this);
  close_button = frame::plain_button("&Close", this);
  g->addWidget(preview, 3, 0, 1, 2);
  g->addWidget(close_button, 3, 2, 1, 2);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, selective},
                      {selective, all},
                      {all, pdf},
                      {pdf, excel},
                      {excel, preview},
                      {preview, close_button}})
    setTabOrder(a, b);
  wire(frame::defaults::D, selective, all, preview, close_button, [this] { selective_agent(); },
       [this] { run(); });
}

void agtcomm_form::selective_agent() {
  // As in agtsale_form, no pick means an empty code with choice_ at 1.
  const auto p = frame::pick_agent(*this, s_);
  agtcode_ = p ? p->code : std::string();
  choice_ = 1;
  by_name_ = true;  // the list leaves agtmst in name order
}

void agtcomm_form::run() {
  weight_commission_request r;
  r.from = typed_or_empty(from_);
  r.to = typed_or_empty(to_);
  r.selected = choice_ == 1;
  r.agtcode = agtcode_;
  // All does not reset by_name_: picking an agent and then clicking All gives selected false and
  // by_name true, while All without an earlier pick gives both false.
  r.by_name = by_name_;
  ctx().report.dt = r.from;
  ctx().report.dt1 = r.to;
  table::area& list = weight_commission(s_, r);
  // The layout is agtcomm1, but the PDF and Excel names are the same ones agentrep_form uses for
  // its commission report.
  frame::send_ticked(*this, pdf, excel, list, out_,
                     {"agtcomm1", "agtcomm.pdf", "agtcomm.xls", "Agent Commision Report"});
}

}  // namespace vemo::salesreports::agent
