/*
 * Shows the stock summary in a grid with opening, purchase, sale and closing figures, and drills
 * from groups to items to an item's ledger. stksum fills stk, bind_rows attaches a new model, and
 * refresh builds view_ with at most one restriction, either an HSN code or a GST rate. The name
 * filter works differently: it thins out view_.rows afterwards and leaves the numbers and totals
 * alone. Each change of level sets the report variables first, then runs the summary, binds and
 * refreshes, in that order.
 */
#include "stock/reports/forms/stklgr1.h"

#include <QApplication>
#include <QHeaderView>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "stock/names.h"
#include "stock/reports/bsheet.h"
#include "stock/reports/export.h"
#include "stock/reports/forms/grid_part.h"
#include "stock/reports/stkrep4.h"
#include "stock/reports/stksum.h"
#include "ui_stklgr1.h"

namespace vemo::stock::reports {

using base::alltrim;
using base::decimal;

namespace {

QString cell(const table::area& a, const char* col) {
  return platform::shown(base::rtrim(a.get(col).text()), a.codepage());
}

// Position of stkunt in columns_, counted from 0. It must follow when columns are added or moved,
// since refresh, the filter and the top and bottom buttons all select by it.
constexpr int stock_column = 8;

}  // namespace

stklgr1::stklgr1(platform::program& prog, table::session& s, output::report_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stklgr1>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  u.to->setValidator(new platform::field_entry(platform::field_kind::date, u.to));
  u.byname->setChecked(true);
  on_click(u.byname, [this] { refresh(); });
  on_click(u.byshort, [this] { refresh(); });
  // Goes through by_gst and not straight to refresh, because a rate has to be picked first.
  on_click(u.bygst, [this] { by_gst(); });
  on_click(u.hsnfilter, [this] { hsn_filter(); });
  field(u.filter, {.valid = [this](Qt::Key) {
          filter_left();
          return true;
        }});
  // No type-ahead while the filter box, or a form opened over this one, has the focus.
  focus_ =
      QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (seek_) seek_->focus_moved(now, *this, ui_->filter);
      });
  on_click(u.print, [this] { print(false); });
  on_click(u.pdf, [this] { print(true); });
  on_click(u.excel, [this] { excel(); });
  on_click(u.bsheet, [this] { send_to_bsheet(); });
  on_click(u.gotop, [this] {
    if (!view_.rows.empty()) grid_->setCurrentIndex(model_->index(0, stock_column));
  });
  // The last row is the row count less one: 40 rows give index 39. Without the check an empty view
  // would ask for row -1.
  on_click(u.gobottom, [this] {
    if (!view_.rows.empty())
      grid_->setCurrentIndex(model_->index(static_cast<int>(view_.rows.size()) - 1, stock_column));
  });
  on_click(u.close, [this] { close_level(); });
  set_cancel(u.close);
  // The cursor is fetched by name at each use, so the seek keeps working after a drill has rebuilt
  // stk. A hit outside the rows in view leaves the selection alone.
  seek_ = std::make_unique<common::incremental_seek>(
      prog, [this] { return s_.find("stk"); },
      [this] {
        table::area& a = stk();
        const int row = a.eof() ? -1 : model_->row_of(a.recno());
        if (row >= 0) grid_->setCurrentIndex(model_->index(row, grid_->currentIndex().column()));
      });

  // bind_rows uses both the cursor and the grid, so they come first. seek_ must exist by now too,
  // because refresh ends by switching it on.
  run_summary();
  grid_ = new drill_grid([this] { run([this] { enter(); }); }, u.grid_place);
  u.rows_layout->addWidget(grid_);
  bind_rows();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  refresh();
}

// The application object lives on after the form. Without this, a focus change while the child
// widgets are destroyed could run the lambda when ui_ and seek_ are already gone.
stklgr1::~stklgr1() { QObject::disconnect(focus_); }

// Looks the cursor up afresh, since run_summary replaces it; a reference held across a run would
// go stale.
table::area& stklgr1::stk() {
  table::area* a = s_.find("stk");
  if (!a) throw base::failure("The cursor stk is not open");
  return *a;
}

void stklgr1::bind_rows() {
  // Each run makes stk anew: the model follows it.
  stock_rows* old = model_;
  model_ = new stock_rows(stk(), view_.rows, this);
  model_->columns["desc"] = [](const table::area& a) {
    return cell(a, "iname").trimmed() + " " + cell(a, "rem").trimmed();
  };
  // Quantity and unit share one computed column. That is why red_fields below names stkunt, while
  // the test for red still reads stkqty.
  model_->columns["stkunt"] = [](const table::area& a) {
    return QString::fromStdString(base::to_field(a.get("stkqty").number(), 12, 3)) + "   " +
           cell(a, "unt").trimmed();
  };
  model_->red_fields = {"desc", "stkunt"};
  model_->red = [](const table::area& a) { return a.get("stkqty").number().sign() < 0; };
  model_->red_size = 10;
  if (columns_.empty()) {
    columns_ = {{"S.No.", "sno", false, 5},
                {"Short Code", "nick", false, 10},
                {"Item Description", "desc", false, 34},
                {"HSN", "hsnnm", false, 9},
                {"GST%", "gstrt", false, 6},
                {"Op.Qty", "opqty", false, 11},
                {"Purchase", "purqty", false, 11},
                {"Sale", "saleqty", false, 11},
                {"Stock       UOM", "stkunt", false, 18},
                {"Rate", "rate", false, 10},
                {"Value", "stkval", false, 12}};
  }
  grid_->bind(model_, columns_);
  // A Qt view gets a new selection model when it is given another model, so this has to be
  // connected again after each bind. Besides updating the group label, go moves stk to the row
  // that became current.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& at, const QModelIndex&) {
       if (at.isValid() && model_->go(at.row())) ui_->grouplbl->setText(cell(stk(), "itmgrp"));
     });
  // Deleted later and not at once, because a drill may be running inside an event of the grid that
  // used this model.
  if (old) old->deleteLater();
}

void stklgr1::run_summary() {
  runtime::wait_scope wait(msg(), "Please Wait ........");
  stksum(s_, ctx());
}

void stklgr1::show_totals() {
  auto& u = *ui_;
  const stock_totals& t = view_.totals;
  u.totop->setText(QString::fromStdString(t.opqty.str(3)));
  u.totpur->setText(QString::fromStdString(t.purqty.str(3)));
  u.totsale->setText(QString::fromStdString(t.saleqty.str(3)));
  u.totcls->setText(QString::fromStdString(t.stkqty.str(3)));
  u.totval->setText(QString::fromStdString(t.stkval.str(2)));
}

void stklgr1::refresh() {
  auto& u = *ui_;
  runtime::report_vars& o = ctx().report;
  if (o.choice3 == 1 || o.grp == 1) o.grpnm.clear();
  std::function<bool(const table::area&)> keep;
  // The HSN code goes before the GST button: with both set, the rate is ignored for this one
  // refresh.
  if (hsn_) {
    // A copy, because hsn_ is reset before number_rows calls the test.
    const std::string code = *hsn_;
    keep = [code](const table::area& a) { return alltrim(a.get("hsnnm").text()) == code; };
  } else if (u.bygst->isChecked()) {
    // Compared as numbers and not as text, so the way the rate is written in the list need not
    // match the way the field is shown.
    const decimal rate = decimal::val(gst_);
    keep = [rate](const table::area& a) { return a.get("gstrt").number() == rate; };
  }
  // The HSN filter lasts for one refresh. Picking a code and then clicking the name order brings
  // back the rows of other codes.
  hsn_.reset();
  // Name order needs its button; short code order serves the other cases, the GST view included.
  view_ = number_rows(stk(), u.byname->isChecked() ? "iname" : "nick", keep);
  show_totals();
  output::show_date(u.from, ctx().doc.fdt);
  output::show_date(u.to, ctx().doc.tdt);
  u.grouplbl->setText(QString::fromStdString(alltrim(o.grpnm)));
  if (model_) {
    model_->refresh();
    if (!view_.rows.empty()) grid_->setCurrentIndex(model_->index(0, stock_column));
    grid_->setFocus();
  }
  seek_->setkey(1);
}

// The button is checked here as well because callers may pass a rate directly, and refresh looks
// at the button to decide whether gst_ applies. Cancelling the list keeps the earlier gst_ and
// still refreshes.
void stklgr1::by_gst(std::optional<std::string> rate) {
  ui_->bygst->setChecked(true);
  if (!rate) {
    std::vector<platform::choice> lines;
    for (const std::string& r : gst_rates()) lines.push_back({QString::fromStdString(r)});
    platform::choice_list list(prog(), "List of GST% ", lines, 0, this);
    const auto at = list.choose();
    if (at) rate = gst_rates()[static_cast<size_t>(*at)];
  }
  gst_ = rate.value_or(gst_);
  refresh();
}

void stklgr1::hsn_filter(std::optional<std::string> code) {
  if (!code) {
    // Kept in a local so that the chosen index refers to the very list that was shown.
    const std::vector<std::string> codes = hsn_codes(stk());
    std::vector<platform::choice> lines;
    for (const std::string& c : codes) lines.push_back({QString::fromStdString(c)});
    platform::choice_list list(prog(), "HSN CODE List  ", lines, 0, this);
    const auto at = list.choose();
    // Cancelling leaves the view as it is, unlike by_gst, which refreshes in either case.
    if (!at) return;
    code = codes[static_cast<size_t>(*at)];
  }
  // Trimmed because refresh compares it with the trimmed field; trailing blanks would match
  // nothing.
  hsn_ = alltrim(*code);
  refresh();
}

void stklgr1::filter_left() {
  const std::string text = platform::stored(ui_->filter->text(), platform::codepage_of(stk()));
  if (alltrim(text).empty()) {
    refresh();
    return;
  }
  // The numbers and totals stay those of the rows before the filter.
  view_.rows = name_filter(stk(), view_.rows, text);
  model_->refresh();
  seek_->setkey(1);
  if (!view_.rows.empty()) grid_->setCurrentIndex(model_->index(0, stock_column));
}

void stklgr1::enter() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || !model_->go(at.row())) return;
  runtime::context& c = ctx();
  // With choice4 at 3 the rows have no further level, so Enter does nothing for items and groups
  // alike.
  if (c.report.choice4 == 3) return;
  table::area& a = stk();
  const std::string tag = alltrim(a.text("tag"));
  if (tag == "I") {
    const uint32_t here = a.recno();
    // An unreadable or empty date leaves the period's end unchanged. A valid one stays in the
    // context after the ledger closes, as the guard below restores just the two choices.
    if (const auto to = output::typed_date(ui_->to); to && !to->empty()) c.doc.tdt = *to;
    const int c1 = c.report.choice1, c2 = c.report.choice2;
    // Holds the summary's choices while the ledger uses 1 and 2, and puts them back on leaving the
    // branch, an exception included.
    struct restore {
      runtime::report_vars& o;
      int c1, c2;
      ~restore() {
        o.choice1 = c1;
        o.choice2 = c2;
      }
    } back{c.report, c1, c2};
    c.report.choice1 = 1;
    c.report.choice2 = 2;
    c.doc.preop = "Y";
    c.output.psf = "S";
    mark_item(s_, a.text("icode"));
    // mark_item works on the session, so stk is made current again and returned to the drilled row
    // before the ledger starts. The same is done once it closes.
    s_.select("stk");
    a.go(here);
    seek_->setkey(0);
    prog().forms().open(names::stkrep4, this);
    seek_->setkey(1);
    s_.select("stk");
    a.go(here);
  } else if (tag == "G") {
    const std::string code = alltrim(a.text("icode"));
    const std::optional<std::string> group = group_name_of(s_, code);
    const bool found = group.has_value();
    const std::string name = group.value_or(std::string());
    c.report.grp = 2;
    // The code is kept when the group exists, even if its name is blank; it is cleared when no
    // such group is found.
    c.report.grpcd = found ? code : std::string();
    c.report.grpnm = name;
    c.report.grpwise1 = false;
    c.report.choice4 = 1;
    run_summary();
    bind_rows();
    refresh();
  }
}

// One press goes up one level: the summary is rebuilt for the groups and the form stays open. When
// there is no level to go back to, the form closes.
void stklgr1::close_level() {
  if (back_to_groups(ctx())) {
    run_summary();
    bind_rows();
    refresh();
    return;
  }
  seek_->setkey(0);
  close();
}

// Passes the rows in view, so what the name filter removed is not printed.
void stklgr1::print(bool pdf) {
  print_shown(stk(), view_.rows, ctx(), out_, {"stksum", "stksum.pdf", "STOCK SUMMARY REPORT"},
              ui_->prnchoice->isChecked(), pdf, this);
}

void stklgr1::excel() {
  const std::string file = xls_file("Stocksummary.xlsx");
  msg().notice("Please Export to actxls");
  stock_summary_workbook(stk(), view_.rows, ctx(), workbook_template(), file);
  if (out_.show) out_.show(file);
}

// The name filter doesn't change this amount, as it leaves the totals alone. An HSN code or a GST
// rate does, because refresh totals just the rows that pass.
void stklgr1::send_to_bsheet() { reports::send_to_bsheet(s_, view_.totals.stkval); }

}  // namespace vemo::stock::reports
