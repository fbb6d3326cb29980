/*
 * Option form for three ranked sale summaries, where kind_ decides which controls exist, which
 * pass reads the bills and which layout prints. Controls a kind does not use stay null, and later
 * code tests for that. A run checks the options and dates, settles which year's tables are open,
 * marks the groups, fills the result table and sends it out. years_ swaps the session between the
 * previous and the open year, calling open_tables for each.
 */
#include "salesreports/sale/forms/topsale.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "runtime/wait.h"
#include "salesreports/analysis/grpptsum.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/last_year.h"
#include "salesreports/sale/grpsale.h"
#include "salesreports/sale/ptytop.h"

namespace vemo::salesreports::sale {

using frame::checks;

namespace {

// The grpptsum case breaks out to the final return, so the function returns a title on every path
// while the switch still names each kind.
const char* title_of(top_report k) {
  switch (k) {
    case top_report::grpsale:
      return "Group Wise Sale Summary";
    case top_report::ptytop:
      return "Party Wise Item Wise Sale List";
    case top_report::grpptsum:
      break;
  }
  return "Group Wise Party Wise Sale Summary";
}

// Hands the two buttons back through its reference parameters. Each pair has its own box as
// parent, and Qt makes radio buttons exclusive among siblings, so a party choice does not disturb
// the group choice.
QGroupBox* options(const char* title, QWidget* parent, QRadioButton*& first, QRadioButton*& second,
                   const char* a = "All", const char* b = "Selective") {
  auto* box = new QGroupBox(title, parent);
  auto* l = new QHBoxLayout(box);
  first = new QRadioButton(a, box);
  second = new QRadioButton(b, box);
  l->addWidget(first);
  l->addWidget(second);
  first->setChecked(true);
  return box;
}

}  // namespace

top_sale_form::top_sale_form(platform::program& prog, table::session& s, output::report_outputs out,
                             top_report kind, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), kind_(kind), years_(*this, s) {
  setModal(true);
  setWindowTitle(title_of(kind_));
  // Starts from blank report variables, so nothing set by an earlier report reaches this layout.
  ctx().report = runtime::report_vars{};
  s_.close_all();
  open_tables();
  auto* g = new QGridLayout(this);
  frame::period_row(g, this, from, to);
  int row = 1;
  if (kind_ == top_report::grpsale) {
    QRadioButton* detail = nullptr;
    g->addWidget(options("", this, summary, detail, "Summary", "Detail"), row++, 0, 1, 4);
    // The second button is created but hidden, which leaves the first one checked for the life of
    // the form.
    detail->hide();
  } else {
    g->addWidget(options("Party", this, pty_all, pty_selective), row++, 0, 1, 4);
  }
  g->addWidget(options("ITEM GROUP", this, grp_all, grp_selective), row++, 0, 1, 4);
  g->addWidget(
      new QLabel("For Selective Press Alt+T for select/Unselect Party /Item when list Open", this),
      row++, 0, 1, 4);
  pdf = new QCheckBox("Make PDF(Click and  Press Preview)", this);
  xls = new QCheckBox(kind_ == top_report::ptytop ? "Make Excel Form (Click and Press Preview)"
                                                  : "Make Excell Form (Click and Press Preview)",
                      this);
  g->addWidget(pdf, row++, 0, 1, 4);
  g->addWidget(xls, row++, 0, 1, 4);
  // For grpptsum lastyear stays null, and run then takes the one-year path.
  if (kind_ != top_report::grpptsum) {
    lastyear = new QCheckBox(kind_ == top_report::ptytop ? "Report From Last Year and Current Year"
                                                         : "Report With Last Year and Current Year",
                             this);
    g->addWidget(lastyear, row++, 0, 1, 4);
  }
  preview = frame::plain_button("&Preview", this);
  close_button = frame::plain_button("&Close", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(preview);
  buttons->addWidget(close_button);
  g->addLayout(buttons, row, 0, 1, 4);

  frame::show_period(*this, frame::defaults::A, from, to);
  field(from, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, from); },
               .skip_valid_on_escape = true});
  field(to, {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, from, to); },
             .skip_valid_on_escape = true});
  // pty_selective is null for grpsale, hence the test before wiring it.
  if (pty_selective) on_click(pty_selective, [this] { frame::mark_parties(*this, s_); });
  on_click(grp_selective, [this] { frame::mark_groups(*this, s_, nullptr); });
  if (lastyear) on_click(lastyear, [this] { last_year_ticked(); });
  on_click(preview, [this] { run(); });
  on_click(close_button, [this] { close(); });
  set_cancel(close_button);
  from->setFocus();
}

top_sale_form::~top_sale_form() = default;

// Also serves as the callback of years_, so it must open everything a pass reads, and it makes
// topitem anew in the shape the kind needs.
void top_sale_form::open_tables() {
  for (const char* t : {"actmst", "items", "grp_mst", "billdata"}) data::open_if_exists(s_, t);
  if (table::area* bm = data::open_if_exists(s_, "billmst")) data::set_order(*bm, "imvrnum");
  create_topitem(s_, kind_ == top_report::grpptsum);
}

void top_sale_form::last_year_ticked() {
  if (lastyear->isChecked()) {
    // If the switch to the previous year does not succeed, the dates are left as they were.
    if (!years_.to_last_year([this] { open_tables(); })) return;
    // Finds the April in which the open year began. An open year starting 1 April 2024 gives first
    // = 2024, so the period ends on 31 March 2024 and starts with the financial year of 2023. A
    // start in January 2025 lies before April and also gives 2024.
    const int first = ctx().year.org_fdt.year() - (ctx().year.org_fdt.month() < 4 ? 1 : 0);
    output::show_date(from, base::date::fy_first(first - 1));
    output::show_date(to, base::date(first, 3, 31));
    return;
  }
  output::show_date(from, ctx().year.org_fdt);
  output::show_date(to, output::today_within(ctx().year.org_end));
  years_.to_this_year([this] { open_tables(); });
}

void top_sale_form::pass(top_rows& rows) {
  runtime::report_vars& v = ctx().report;
  if (kind_ == top_report::grpsale) {
    grpsale_pass(s_, {v.dt, v.dt1, grp_selective->isChecked()}, rows);
    return;
  }
  party_sale_pass(s_, {v.dt, v.dt1, pty_selective->isChecked()}, rows);
}

void top_sale_form::run() {
  if (!frame::ticked_allowed(*this, pdf, xls, frame::both_ticked::refused)) return;
  if (!frame::from_left(*this, checks::v1, from) || !frame::to_left(*this, checks::v1, from, to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(from);
  v.dt1 = *output::typed_date(to);
  // The party buttons may be null, so the pointer is tested first; a kind without them reports 1,
  // meaning all.
  v.choice1 = pty_selective && pty_selective->isChecked() ? 2 : 1;
  v.choice2 = grp_selective->isChecked() ? 2 : 1;
  const bool two = lastyear && lastyear->isChecked();
  // Tested before any table is switched, so a missing previous year ends the run with the session
  // as it was.
  if (two && frame::last_year(ctx(), s_).empty()) {
    msg().box(frame::last_year_missing, "", runtime::buttons::ok);
    return;
  }
  if (!two) {
    // A one-year run of a form with the previous-year box shows the default end again.
    if (lastyear) output::show_date(to, output::today_within(ctx().year.org_end));
    years_.to_this_year([this] { open_tables(); });
  }
  // "All" groups: every group of the year read is taken.
  const bool all_groups = kind_ != top_report::grpsale && grp_all->isChecked();
  // Marks live in the grp_mst that is open now, so this comes after the year has been settled
  // above.
  if (all_groups) mark_all_groups(data::open(s_, "grp_mst"));
  table::area* list = nullptr;
  if (kind_ == top_report::grpptsum) {
    runtime::wait_scope wait(msg(), "Party Name : ");
    const analysis::grpptsum_result r = analysis::grpptsum(s_, {v.dt, v.dt1, v.choice1 == 2});
    v.grpnm = r.grpnm;
    list = r.topitem;
  } else {
    // Declared outside the passes so that a two-year run gathers both years into the same rows
    // before anything is written.
    top_rows rows;
    {
      runtime::wait_scope wait(msg(), kind_ == top_report::grpsale ? "Group " : "Party Name : ");
      if (two)
        years_.both([&] {
          // Each year has its own grp_mst, so "All" has to be marked again for the tables just
          // opened.
          if (all_groups) mark_all_groups(data::open(s_, "grp_mst"));
          pass(rows);
        });
      else
        pass(rows);
    }
    if (kind_ == top_report::grpsale) {
      v.grpcd.clear();
      v.grpnm.clear();
    } else {
      v.grpnm = marked_group_names(data::open(s_, "grp_mst"));
    }
    list = &write_topitem(s_, rows);
  }
  const char* stem = kind_ == top_report::grpsale  ? "grpsale"
                     : kind_ == top_report::ptytop ? "TOPITEM"
                                                   : "grpptsum";
  // The ptytop files are named TOPITEM while its layout is looked up in lower case; for the other
  // kinds the stem serves as both.
  const std::string layout = kind_ == top_report::ptytop ? "topitem" : stem;
  frame::send_ticked(
      *this, pdf, xls, *list, out_,
      {layout, std::string(stem) + ".pdf", std::string(stem) + ".xls", title_of(kind_), layout});
}

}  // namespace vemo::salesreports::sale
