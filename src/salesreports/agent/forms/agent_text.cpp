/*
 * Builds one modal option form for six agent reports, with the kind deciding which tables are
 * opened and which controls exist. The agent and party buttons write their choice straight into
 * r_, while the dates and the tick box are read only when run() starts. run() then calls the
 * report for the kind, gets back a file and hands it to frame::show_text. It does not close the
 * form, so r_ carries the last choices into the next run.
 */
#include "salesreports/agent/forms/agent_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "runtime/wait.h"
#include "salesreports/agent/forms/agent_popup.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/forms/text_output.h"

namespace vemo::salesreports::agent {

using frame::checks;

namespace {

// Creates both buttons with the box as parent, which makes them exclusive within it, so the agent
// and party pairs do not affect each other. All starts checked; the request is not touched here.
QGroupBox* pair_of(const char* title, QWidget* parent, QRadioButton*& first,
                   QRadioButton*& second) {
  auto* box = new QGroupBox(title, parent);
  auto* l = new QHBoxLayout(box);
  first = new QRadioButton("Selective", box);
  second = new QRadioButton("All", box);
  l->addWidget(first);
  l->addWidget(second);
  second->setChecked(true);
  return box;
}

}  // namespace

agent_text_form::agent_text_form(platform::program& prog, table::session& s, agent_text kind,
                                 QWidget* parent)
    : form(prog, parent), s_(s), kind_(kind) {
  setModal(true);
  const bool bags_back = kind == agent_text::agtrep7, period = kind != agent_text::agtrep2;
  // Indexed by the enum's value, so the order must match agent_text: agtrep4 has value 2 and takes
  // "Agent Sale Report".
  static const char* const titles[] = {"Agent  Party List",     "Agent Bag Commision Report",
                                       "Agent Sale Report",     "Agent Adjustment Report",
                                       "Agent Discount Report", "Agent Bag Return Report"};
  setWindowTitle(titles[static_cast<int>(kind)]);
  // Closing comes first because it would also close the tables opened below.
  s_.close_all();
  for (const char* t : {"agtmst", "actmst"}) data::open_if_exists(s_, t);
  if (kind == agent_text::agtrep4)
    for (const char* t : {"items", "billdata", "billmst", "bagretn"}) data::open_if_exists(s_, t);
  if (kind == agent_text::agtrep5 || kind == agent_text::agtrep6)
    data::open_if_exists(s_, "billmst");
  if (bags_back)
    for (const char* t : {"billmst", "bagretn"}) data::open_if_exists(s_, t);
  // Only agtrep7 starts with 2, the value a click on All stores; the other kinds hold 0 until an
  // agent button is clicked.
  r_.choice = bags_back ? 2 : 0;
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from_, to_);
  g->addWidget(pair_of("Agent ", this, selective, all), 1, 0, 1, 2);
  if (bags_back) {
    g->addWidget(pair_of("Party", this, party_selective, party_all), 1, 2, 1, 2);
  } else if (kind == agent_text::agtrep3 || kind == agent_text::agtrep4) {
    tick = new QCheckBox(kind == agent_text::agtrep3 ? "Calculate Commision" : "Show Item Detail",
                         this);
    g->addWidget(tick, 1, 2, 1, 2);
  }
  screen = frame::plain_button("&Screen", this);
  print = frame::plain_button("&Print", this);
  close_button = frame::plain_button("&Close", this);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {screen, print, close_button}) row->addWidget(b);
  g->addLayout(row, 2, 0, 1, 4);
  // The tab order goes from the agent buttons to the control beside them, or to Screen when there
  // is none.
  QWidget* after = bags_back ? static_cast<QWidget*>(party_selective)
                   : tick    ? static_cast<QWidget*>(tick)
                             : screen;
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{from_, to_},
                      {to_, selective},
                      {selective, after},
                      {after, screen},
                      {screen, print},
                      {print, close_button}})
    setTabOrder(a, b);
  frame::show_period(*this, frame::defaults::A, from_, to_);
  // For agtrep2 the date boxes are hidden, not removed, so run() can still read them.
  if (!period)  // the period row: its labels and boxes
    for (int c = 0; c < g->columnCount(); ++c)
      if (QLayoutItem* item = g->itemAtPosition(0, c); item && item->widget())
        item->widget()->hide();
  field(from_, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v5, from_); },
                .skip_valid_on_escape = true});
  field(to_, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v5, from_, to_); },
              .skip_valid_on_escape = true});
  on_click(selective, [this] { selective_agent(); });
  on_click(all, [this] { r_.choice = 2; });
  if (bags_back) {
    on_click(party_selective, [this] { selective_party(); });
    // This also drops the party code picked before, whereas All for agents changes only the choice
    // and leaves agtcd as it was.
    on_click(party_all, [this] {
      r_.actcd.clear();
      r_.choice2 = 2;
    });
  }
  on_click(screen, [this] { run(true); });
  on_click(print, [this] { run(false); });
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  (period ? static_cast<QWidget*>(from_) : selective)->setFocus();
}

void agent_text_form::selective_agent() {
  // agent_popup leaves agtmst on the taken record, so the code can be read from the current row.
  // Without a taken agent the code becomes empty, yet choice is still set to 1.
  const auto taken = agent_popup(*this, s_);
  table::area* agt = s_.find("agtmst");
  r_.agtcd = taken && agt ? agt->text("agt_code") : std::string();
  r_.choice = 1;
}

void agent_text_form::selective_party() {
  const auto p = frame::pick_party(*this, s_);
  r_.actcd = p ? p->code : std::string();
  r_.choice2 = 1;
}

void agent_text_form::run(bool screen) {
  r_.screen = screen;
  // A box from which no date can be read gives the report an empty date.
  r_.fdt = output::typed_date(from_).value_or(base::date());
  r_.tdt = output::typed_date(to_).value_or(base::date());
  // tick stays null for the kinds without a tick box.
  r_.com = tick && tick->isChecked();
  std::filesystem::path file;
  {
    // The inner block destroys the wait scope before show_text runs; file is declared outside so
    // that it outlives the block.
    runtime::wait_scope wait(msg(), "Please Wait Report Under Process.....");
    switch (kind_) {
      case agent_text::agtrep2:
        file = agtrep2(s_, ctx(), r_);
        break;
      case agent_text::agtrep3:
        file = agtrep3(s_, ctx(), r_);
        break;
      case agent_text::agtrep4:
        file = agtrep4(s_, ctx(), r_);
        break;
      case agent_text::agtrep5:
        file = agtrep5(s_, ctx(), r_, false);
        break;
      case agent_text::agtrep6:
        // agtrep5 and agtrep6 share one report function; the last argument tells them apart.
        file = agtrep5(s_, ctx(), r_, true);
        break;
      case agent_text::agtrep7:
        file = agtrep7(s_, ctx(), r_);
        break;
    }
  }
  frame::text_road road;
  road.width = 128;
  road.font = kind_ == agent_text::agtrep2 ? 12 : 13;
  frame::show_text(*this, s_, file, road, screen);
}

}  // namespace vemo::salesreports::agent
