/*
 * Builds two modal report windows in code and turns what the user picks into a request. Each
 * constructor empties the session's tables, lays out the widgets and hooks up the checks and
 * clicks; run then fills the request, has pending_bills or party_agents build the list, and passes
 * that list to frame::send_ticked with the two export boxes. Chosen codes live in members for the
 * query, while ctx().report holds the period, codes and names of the current report.
 */
#include "salesreports/agent/forms/pending.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "salesreports/agent/forms/agent_popup.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::agent {

using frame::checks;

namespace {

// close_all comes first, so an area pointer or reference obtained before this call must not be
// used after it. Each table is opened only if it exists, which is why later code tests what find
// returns.
void open_tables(table::session& s, std::initializer_list<const char*> more) {
  s.close_all();
  for (const char* t : more) data::open_if_exists(s, t);
  for (const char* t : {"billdata", "items"}) data::open_if_exists(s, t);
}

// Hands the two buttons back through reference parameters so the form can keep them as members. Qt
// makes radio buttons with the same parent exclude each other, so a box of its own keeps the Party
// choice independent of the Agent choice.
QGroupBox* all_or_selective(const char* title, QWidget* parent, QRadioButton*& all,
                            QRadioButton*& sel) {
  auto* box = new QGroupBox(title, parent);
  auto* l = new QHBoxLayout(box);
  all = new QRadioButton("All", box);
  sel = new QRadioButton("Selective", box);
  l->addWidget(all);
  l->addWidget(sel);
  all->setChecked(true);
  return box;
}

// Text that is not a date yields the empty date instead of stopping the run.
base::date typed_or_empty(const QLineEdit* e) {
  return output::typed_date(e).value_or(base::date());
}

// The rules hold the form by reference and the inputs by pointer, so they must not outlive the
// form they are installed on.
void period_checks(platform::form& f, QLineEdit* from, QLineEdit* to) {
  f.field(from, {.valid = [&f, from](Qt::Key) { return frame::from_left(f, checks::v4, from); },
                 .skip_valid_on_escape = true});
  f.field(to, {.valid = [&f, from, to](Qt::Key) { return frame::to_left(f, checks::v4, from, to); },
               .skip_valid_on_escape = true});
}

}  // namespace

agtbill_form::agtbill_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Agent Wise Pending Payment");
  // Starts the report variables afresh so that a code or name picked for an earlier report does
  // not carry over.
  ctx().report = runtime::report_vars{};
  open_tables(s_, {"billmst", "rec_det", "actmst", "agtmst", "printset"});
  auto* g = new QGridLayout(this);
  // Sets from_ and to_, which hold no usable pointer until this call; the tab order, default
  // period and checks below depend on them.
  frame::period_row(g, this, from_, to_);
  selective = frame::plain_button("&Selective", this);
  agent_name = new QLabel("Agent", this);
  g->addWidget(selective, 1, 0);
  g->addWidget(agent_name, 1, 1, 1, 3);
  g->addWidget(new QLabel("Col.Day", this), 2, 0);
  colday = new QLineEdit(this);
  colday->setMaxLength(10);
  g->addWidget(colday, 2, 1);
  pdf = new QCheckBox("Pdf Export", this);
  excel = new QCheckBox("Excel Export", this);
  g->addWidget(pdf, 3, 0, 1, 2);
  g->addWidget(excel, 3, 2, 1, 2);
  preview = frame::plain_button("&Print Preview", this);
  close_button = frame::plain_button("&Close", this);
  g->addWidget(preview, 4, 0, 1, 2);
  g->addWidget(close_button, 4, 2, 1, 2);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, selective},
                      {selective, colday},
                      {colday, pdf},
                      {pdf, excel},
                      {excel, preview},
                      {preview, close_button}})
    setTabOrder(a, b);
  frame::show_period(*this, frame::defaults::A, from_, to_);
  period_checks(*this, from_, to_);
  field(colday, {.valid =
                     [this](Qt::Key) {
                       day_left();
                       return true;
                     },
                 .skip_valid_on_escape = true});
  on_click(selective, [this] { selective_agent(); });
  on_click(preview, [this] { run(); });
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  from_->setFocus();
}

// A successful popup leaves agtmst on the chosen row, and the code and name are read from there.
// Closing the popup without a choice returns early and keeps the agent picked before.
void agtbill_form::selective_agent() {
  if (!agent_popup(*this, s_, agent_master_title)) return;
  table::area& agt = *s_.find("agtmst");
  agtcode_ = agt.text("agt_code");
  ctx().report.agtcd = agtcode_;
  ctx().report.agtnm = agt.text("agt_name");
  agent_name->setText(platform::shown(ctx().report.agtnm, agt));
  colday->setFocus();
}

// The popup opens on the entry equal to the present text, or on the first when none matches. The
// answer is an index into collection_days, so `days` must be filled in the same order as that
// array. Closing it without a choice leaves the text alone.
void agtbill_form::day_left() {
  std::vector<platform::choice> days;
  int at = 0;
  const QString now = colday->text().trimmed();
  for (int i = 0; i < 8; ++i) {
    days.push_back({collection_days[i]});
    if (now == collection_days[i]) at = i;
  }
  platform::choice_list list(prog(), "", days, at, this);
  if (const auto taken = list.choose()) colday->setText(collection_days[*taken]);
}

// Both the day and the agent are required, and the day is asked for first. pending_bills compares
// them exactly, so an empty value could not stand for "all" here.
void agtbill_form::run() {
  const std::string day = base::alltrim(colday->text().toStdString());
  if (day.empty()) {
    msg().box(select_day, "", runtime::buttons::ok);
    return;
  }
  if (agtcode_.empty()) {
    msg().box(enter_salesman, "", runtime::buttons::ok);
    return;
  }
  agtbill_request r;
  r.from = typed_or_empty(from_);
  r.to = typed_or_empty(to_);
  r.agtcode = agtcode_;
  r.colday = day;
  // Bill series take part in matching receipts only when the first printset row has "Y" in mul_sr;
  // a missing table, column or row leaves the request's default. The former position of printset
  // is restored at the end of the block.
  if (table::area* ps = s_.find("printset"); ps && ps->column("mul_sr") >= 0) {
    table::place_kept kept(*ps);
    ps->go_top();
    r.series = !ps->eof() && ps->text("mul_sr") == "Y";
  }
  ctx().report.dt = r.from;
  ctx().report.dt1 = r.to;
  // The list belongs to the session, so the reference stays good only until tmpcomm is closed or
  // rebuilt.
  table::area& list = pending_bills(s_, r);
  frame::send_ticked(*this, pdf, excel, list, out_,
                     {"agtbill", "agtbill.pdf", "agtbill.xls", "Agent Wise Pending Payment"});
}

ptyagt_form::ptyagt_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)) {
  setModal(true);
  setWindowTitle("Party Wise Agent Wise Report");
  // Clears the shared report variables for this window before anything is chosen.
  ctx().report = runtime::report_vars{};
  open_tables(s_, {"billmst", "actmst", "agtmst"});
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  g->addWidget(all_or_selective("Party", this, party_all, party_selective), 1, 0, 1, 2);
  g->addWidget(all_or_selective("Agent", this, agent_all, agent_selective), 1, 2, 1, 2);
  pdf = new QCheckBox("Pdf Export", this);
  excel = new QCheckBox("Excel Export", this);
  g->addWidget(pdf, 2, 0, 1, 2);
  g->addWidget(excel, 2, 2, 1, 2);
  preview = frame::plain_button("&Print Preview", this);
  close_button = frame::plain_button("&Close", this);
  g->addWidget(preview, 3, 0, 1, 2);
  g->addWidget(close_button, 3, 2, 1, 2);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, party_all},
                      {party_all, agent_all},
                      {agent_all, pdf},
                      {pdf, excel},
                      {excel, preview},
                      {preview, close_button}})
    setTabOrder(a, b);
  frame::show_period(*this, frame::defaults::D, from_, to_);
  period_checks(*this, from_, to_);
  on_click(party_selective, [this] { selective_party(); });
  // Returning to "All" forgets the picked code, so a later "Selective" starts without it unless a
  // new pick is made.
  on_click(party_all, [this] { actcd_.clear(); });
  on_click(agent_selective, [this] { selective_agent(); });
  on_click(agent_all, [this] { agtcd_.clear(); });
  on_click(preview, [this] { run(); });
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  from_->setFocus();
}

// Leaving the picker without a choice empties the party code and name, whereas selective_agent
// keeps its earlier choice. party_agents reads an empty code as no restriction.
void ptyagt_form::selective_party() {
  const auto p = frame::pick_party(*this, s_);
  actcd_ = p ? p->code : std::string();
  ctx().report.ptycd = actcd_;
  ctx().report.ptynm = p ? p->name : std::string();
}

void ptyagt_form::selective_agent() {
  if (!agent_popup(*this, s_, agent_master_title)) return;
  table::area& agt = *s_.find("agtmst");
  agtcd_ = agt.text("agt_code");
  ctx().report.agtcd = agtcd_;
  ctx().report.agtnm = agt.text("agt_name");
}

void ptyagt_form::run() {
  ptyagt_request r;
  r.from = typed_or_empty(from_);
  r.to = typed_or_empty(to_);
  // The radio button decides whether a held code counts: with "All" checked an empty code is sent
  // whatever the member contains.
  r.actcd = party_selective->isChecked() ? actcd_ : std::string();
  r.agtcd = agent_selective->isChecked() ? agtcd_ : std::string();
  ctx().report.dt = r.from;
  ctx().report.dt1 = r.to;
  table::area& list = party_agents(s_, r);
  frame::send_ticked(*this, pdf, excel, list, out_,
                     {"ptyagt", "ptyagt.pdf", "ptyagt.xls", "Party Wise Agent Wise Report"});
}

}  // namespace vemo::salesreports::agent
