/*
 * Gathers the options of the item-wise sale list and turns them into one report run. The pick
 * handlers leave party and agent codes in the shared report variables and group and item marks in
 * the tables; run() stores the period there too, and request() combines all of this with the radio
 * buttons and tick boxes. The rows are collected in memory by itmlist_pass, over one year or two,
 * then written to a table and sent to the ticked outputs. The tables must be open before a pass,
 * so each change of year reopens them.
 */
#include "salesreports/sale/forms/itmlist.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/last_year.h"
#include "ui_itmlist.h"

namespace vemo::salesreports::sale {

using frame::checks;

itmlist_form::itmlist_form(platform::program& prog, table::session& s,
                           output::report_outputs out, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::itmlist>()),
      years_(*this, s) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The session's tables are closed and the shared report variables reset first, so that codes and
  // dates from an earlier form do not reach this run.
  s_.close_all();
  runtime::report_vars& r = ctx().report;
  r = runtime::report_vars{};
  open_tables();
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  for (QRadioButton* b : {u.grp1, u.item1, u.pty1, u.agt1, u.alpha, u.kind1}) b->setChecked(true);
  u.returns->setChecked(true);
  field(u.from, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v3, ui_->from); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid =
                   [this](Qt::Key) {
                     return frame::to_left(*this, checks::v3, ui_->from, ui_->to);
                   },
               .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { frame::mark_groups(*this, s_); });
  // Returning to all groups blanks the marks in grp_mst itself; the column is tested first because
  // the table may lack grp_yn.
  on_click(u.grp1, [this] {
    table::area& g = data::open(s_, "grp_mst");
    if (g.column("grp_yn") >= 0)
      g.scan([](table::area& x) { x.replace("grp_yn", table::value("")); });
  });
  on_click(u.item2, [this] { frame::mark_items(*this, s_); });
  on_click(u.pty2, [this] {
    const auto p = frame::pick_party(*this, s_);
    ctx().report.ptycd = p ? p->code : std::string();
    ctx().report.ptynm = p ? p->name : std::string();
    ui_->ptyname->setText(QString::fromStdString(ctx().report.ptynm));
  });
  on_click(u.pty1, [this] {
    ctx().report.ptycd.clear();
    ctx().report.ptynm.clear();
    ui_->ptyname->clear();
    table::area& a = data::open(s_, "actmst");
    if (a.column("select") >= 0)
      a.scan([](table::area& x) { x.replace("select", table::value("")); });
  });
  on_click(u.agt2, [this] {
    const auto p = frame::pick_agent(*this, s_);
    ctx().report.agtcd = p ? p->code : std::string();
    ctx().report.agtnm = p ? p->name : std::string();
    ui_->agtname->setText(QString::fromStdString(ctx().report.agtnm));
  });
  on_click(u.agt1, [this] {
    ctx().report.agtcd.clear();
    ctx().report.agtnm.clear();
    ui_->agtname->clear();
  });
  on_click(u.lastyear, [this] { last_year_ticked(); });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itmlist_form::~itmlist_form() = default;

// Runs at start and again after each change of year, so create_itemlst is also called each time.
void itmlist_form::open_tables() {
  for (const char* t : {"agtmst", "actmst", "items", "grp_mst", "billdata", "billmst",
                        "printset", "srmst", "srdata"})
    data::open_if_exists(s_, t);
  create_itemlst(s_);
}

// Ticking moves the session to the previous year and widens the period shown; clearing restores
// the open year's dates and tables. When to_last_year fails, the dates stay as they were.
void itmlist_form::last_year_ticked() {
  auto& u = *ui_;
  runtime::report_vars& r = ctx().report;
  if (u.lastyear->isChecked()) {
    if (!years_.to_last_year([this] { open_tables(); })) return;
    if (!ticked_once_) {
      // An open year starting in January to March belongs to the financial year begun the calendar
      // year before. A start in April 2024 gives first = 2024 and passes 2023 to fy_first; a start
      // in February 2024 gives 2023 and passes 2022.
      const int first = ctx().year.org_fdt.year() - (ctx().year.org_fdt.month() < 4 ? 1 : 0);
      r.dt = base::date::fy_first(first - 1);
      // The To date is taken from the field unless an earlier run has already stored one. Later
      // ticks skip this block and show whatever r.dt and r.dt1 then hold, including dates stored
      // by a run.
      if (r.dt1.empty()) r.dt1 = *output::typed_date(u.to);
      ticked_once_ = true;
    }
    output::show_date(u.from, r.dt);
    output::show_date(u.to, r.dt1);
    return;
  }
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, output::today_within(ctx().year.org_end));
  years_.to_this_year([this] { open_tables(); });
}

// The period comes from the report variables and not from the fields, so run() must store it
// before calling this.
itmlist_request itmlist_form::request() const {
  auto& u = *ui_;
  const runtime::report_vars& v = ctx().report;
  itmlist_request r;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  r.by = u.kind2->isChecked() ? grouping::group
         : u.kind3->isChecked() ? grouping::party
                                : grouping::item;
  r.group_marks = u.grp2->isChecked();
  r.item_marks = u.item2->isChecked();
  // A code picked earlier counts only while its selective button is on; otherwise an empty code is
  // passed.
  r.ptycd = u.pty2->isChecked() ? v.ptycd : std::string();
  r.agtcd = u.agt2->isChecked() ? v.agtcd : std::string();
  r.top_first = u.top->isChecked();
  r.add_tax = u.tax->isChecked();
  r.less_returns = u.returns->isChecked();
  r.mrp_avg = u.mrp->isChecked();
  return r;
}

void itmlist_form::run() {
  auto& u = *ui_;
  // Escape skips the checks on leaving a field, so both are repeated here before the typed dates
  // are dereferenced.
  if (!frame::from_left(*this, checks::v3, u.from) ||
      !frame::to_left(*this, checks::v3, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  const itmlist_request r = request();
  itmlist_rows rows;
  const bool two = u.lastyear->isChecked();
  if (two) {
    // The callback captures a single rows object, so what the passes gather ends up in one list. A
    // false result abandons the run before anything is written.
    if (!years_.both([&] { itmlist_pass(s_, r, rows); })) return;
    open_tables();
  } else {
    itmlist_pass(s_, r, rows);
  }
  table::area& list = write_itemlst(s_, r, rows);
  frame::send_ticked(*this, u.pdf, u.xls, list, out_,
                     {r.mrp_avg ? "itmlist" : "itemlist", "itemlist.pdf", "itemlist.xls",
                      "Item Wise Sale List", "itemlist"});
  if (two) close();
}

}  // namespace vemo::salesreports::sale
