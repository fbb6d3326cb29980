/*
 * Builds the item-wise sale or purchase report for one group or all, over the open year or with
 * the previous year added. The pick handlers and take_period fill the shared report variables;
 * run() turns them into a request, lets itmslpr_pass gather rows in memory, then writes one table
 * and sends it out. A two-year run goes through two_years() and must reopen the tables afterwards.
 */
#include "salesreports/sale/forms/itmslpr.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/last_year.h"
#include "salesreports/sale/forms/group_pick.h"
#include "ui_itmslpr.h"

namespace vemo::salesreports::sale {

using frame::checks;

itmslpr_form::itmslpr_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::itmslpr>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  ctx().report = runtime::report_vars{};
  open_tables();
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  u.sale->setChecked(true);
  u.grp1->setChecked(true);
  frame::period_fields(*this, checks::v1, u.from, u.to);
  on_click(u.grp2, [this] {
    // A cancelled pick empties the code and name, so the report then runs with no group code
    // although the selective button is on.
    const auto g = pick_group(*this, s_);
    ctx().report.grpcd = g ? g->code : std::string();
    ctx().report.grpnm = g ? g->name : std::string();
    ui_->grpname->setText(platform::shown(ctx().report.grpnm, data::open(s_, "grp_mst")));
  });
  on_click(u.grp1, [this] {
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
    ui_->grpname->clear();
  });
  on_click(u.lastyear, [this] { last_year_ticked(); });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itmslpr_form::~itmslpr_form() = default;

void itmslpr_form::open_tables() {
  for (const char* t :
       {"billdata", "billmst", "actmst", "items", "purdata", "purmst", "printset", "grp_mst"})
    data::open_if_exists(s_, t);
}

// Changes the dates shown and nothing else; the tables of the previous year are not touched until
// run(). If that year is not found, a message appears and the dates stay.
void itmslpr_form::last_year_ticked() {
  auto& u = *ui_;
  if (u.lastyear->isChecked()) {
    if (frame::last_year(ctx(), s_).empty()) {
      msg().box(frame::last_year_missing, "", runtime::buttons::ok);
      return;
    }
    // With an open year starting in 2024, From is set from fy_first(2023) and To becomes 31 March
    // 2024.
    const int first = ctx().year.org_fdt.fy_start_year();
    output::show_date(u.from, base::date::fy_first(first - 1));
    output::show_date(u.to, base::date(first, 3, 31));
    return;
  }
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, output::today_within(ctx().year.org_end));
}

void itmslpr_form::run() {
  auto& u = *ui_;
  // Output ticks are tested before the period, so a refused combination stops the run before any
  // table is read.
  if (!frame::ticked_allowed(*this, u.pdf, u.xls, frame::both_ticked::refused)) return;
  if (!frame::take_period(*this, checks::v1, u.from, u.to)) return;
  runtime::report_vars& v = ctx().report;
  // The previous year is looked up again because the box can remain ticked after the missing-year
  // message; the run then covers one year.
  const bool two = u.lastyear->isChecked() && !frame::last_year(ctx(), s_).empty();
  itmslpr_request r;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  r.purchase = u.purchase->isChecked();
  r.grpcd = u.grp2->isChecked() ? v.grpcd : std::string();
  // Rows live outside the wait block and are shared by the passes, so both years are written as
  // one list.
  std::vector<itmslpr_row> rows;
  {
    runtime::wait_scope wait(msg(), "ITEM : ");
    if (two) {
      frame::two_years(*this, s_, [&] { itmslpr_pass(s_, r, rows); });
      open_tables();
    } else {
      itmslpr_pass(s_, r, rows);
    }
  }
  table::area& list = write_itmslpr(s_, rows);
  frame::send_ticked(*this, u.pdf, u.xls, list, out_,
                     {"itmslpr", "ITEMREP.pdf", "ITEMREP.xls",
                      "ITEM WISE PARTY WISE SALE/Purchase REPORT", "itmslpr"},
                     frame::both_ticked::refused,
                     {{"REPHEAD", table::value(itmslpr_heading(r))},
                      {"PRNFOOT", table::value(true)},
                      {"CHECK3", table::value(two ? 1 : 0)}});
}

}  // namespace vemo::salesreports::sale
