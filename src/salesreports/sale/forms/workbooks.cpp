/*
 * Two forms that write sale data to Excel workbooks from templates: an item and party list, and a
 * sale tracking book with an optional second workbook by party. Both share the period checks,
 * which run when a date box is left and again at the start of a run. A run builds its data from
 * the session's tables, writes the file under a wait message, then passes its path to the show
 * callback if there is one.
 */
#include "salesreports/sale/forms/workbooks.h"

#include "data/open.h"
#include "data/settings.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "runtime/wait.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/itmpty.h"
#include "salesreports/sale/tracking.h"
#include "stock/names.h"
#include "ui_itmpty.h"
#include "ui_tracking.h"

namespace vemo::salesreports::sale {

using frame::checks;

namespace {

const frame::wording out_of_range{"Date is Out of Range"};

// The period boxes checked by variant 5 in the wording of these forms.
template <class U>
void period_checks(platform::form& f, U& u) {
  // A template, since the two generated Ui types have no common base but both have from and to.
  // The handlers keep references to the form and its Ui object; the form owns the latter, so they
  // stay valid as long as its fields do.
  f.field(
      u.from,
      {.valid = [&f, &u](Qt::Key) { return frame::from_left(f, checks::v5, u.from, out_of_range); },
       .skip_valid_on_escape = true});
  f.field(u.to, {.valid =
                     [&f, &u](Qt::Key) {
                       return frame::to_left(f, checks::v5, u.from, u.to, out_of_range);
                     },
                 .skip_valid_on_escape = true});
}

template <class U>
bool period_ok(platform::form& f, U& u) {
  // The second check is skipped when the first fails, so the user deals with one date at a time.
  // Callers dereference the typed dates only after this returns true.
  return frame::from_left(f, checks::v5, u.from, out_of_range) &&
         frame::to_left(f, checks::v5, u.from, u.to, out_of_range);
}

}  // namespace

itmpty_form::itmpty_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::itmpty>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"billdata", "actmst", "items"}) data::open_if_exists(s_, t);
  frame::show_period(*this, frame::defaults::D, u.from, u.to);
  period_checks(*this, u);
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itmpty_form::~itmpty_form() = default;

void itmpty_form::run() {
  auto& u = *ui_;
  if (!period_ok(*this, u)) return;
  const base::date from = *output::typed_date(u.from), to = *output::typed_date(u.to);
  const std::string file = output::xls_file("Stocklist.xlsx");
  {
    // The scope ends before the file is shown, so the wait message covers only the building and
    // writing.
    runtime::wait_scope wait(msg(), "Please Export to actxls");
    itmpty_workbook(itmpty_report(s_, from, to), ctx(), from, to, itmpty_template(), file);
  }
  if (out_.show) out_.show(file);
}

tracking_form::tracking_form(platform::program& prog, table::session& s, output::report_outputs out,
                             QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::tracking>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"actmst", "items", "billmst", "billdata", "printset"})
    data::open_if_exists(s_, t);
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  period_checks(*this, u);
  // The column form may not be registered in this program. The button is then disabled, and
  // column_setting repeats the test for callers that do not come through the button.
  u.columns->setEnabled(prog.forms().has(stock::names::itemxcol));
  on_click(u.excel, [this] { run(); });
  on_click(u.columns, [this] { column_setting(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

tracking_form::~tracking_form() = default;

void tracking_form::run() {
  auto& u = *ui_;
  if (!period_ok(*this, u)) return;
  const base::date from = *output::typed_date(u.from), to = *output::typed_date(u.to);
  ctx().report.dt = from;
  ctx().report.dt1 = to;
  // Only the exact value "Y" turns on the party part; it affects both the report and the second
  // workbook.
  const bool parties = data::setting(s_, "printset", "qestrun") == "Y";
  // Both workbooks are written from this one result, so the tables are read once and the two files
  // agree.
  const tracking_book book = tracking_report(s_, from, to, parties);
  const std::string bills = output::xls_file("Saletrack.xlsx");
  {
    runtime::wait_scope wait(msg(), "Please Export to actxls");
    tracking_bill_workbook(book, ctx(), from, tracking_template(), bills);
  }
  if (out_.show) out_.show(bills);
  if (parties) {
    const std::string file = output::xls_file("monreport.xlsx");
    {
      runtime::wait_scope wait(msg(), "Please Export to Sale xls");
      tracking_party_workbook(book, monreport_template(), file);
    }
    if (out_.show) out_.show(file);
  }
  // Comes last, so the workbooks are already written when the user is told what could not be
  // placed; an empty message means nothing to tell.
  if (const std::string m = unplaced_message(book); !m.empty())
    msg().box(m, "", runtime::buttons::ok);
}

void tracking_form::column_setting() {
  if (!prog().forms().has(stock::names::itemxcol)) return;
  // The items table is opened, put in item_desc order and moved to its first record before the
  // column form opens on the same session.
  table::area& it = data::open(s_, "items");
  data::set_order(it, "item_desc");
  it.go_top();
  prog().forms().open(stock::names::itemxcol, this);
}

}  // namespace vemo::salesreports::sale
