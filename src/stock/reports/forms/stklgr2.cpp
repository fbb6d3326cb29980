/*
 * Shows the stock summary split into cases and loose quantity, with drills to a group's items and
 * to an item's ledger. stksum2 fills stk, bind_rows gives the grid a model for it, and refresh
 * computes view_ and the case total from the filter box and the report choices. Because the name
 * filter is part of refresh, it stays in force through a change of order or level and counts in
 * the numbers and totals. The ledger is opened directly through show_ledger, so this form
 * positions the items table itself beforehand.
 */
#include "stock/reports/forms/stklgr2.h"

#include <QApplication>
#include <QHeaderView>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "stock/names.h"
#include "stock/reports/export.h"
#include "stock/reports/forms/grid_part.h"
#include "stock/reports/forms/stkrep2.h"
#include "stock/reports/stksum2.h"
#include "ui_stklgr2.h"

namespace vemo::stock::reports {

using base::alltrim;
using base::decimal;

namespace {

// Index of stkqty in columns_, counted from 0; keep the two in step when the columns change.
constexpr int stock_column = 9;

// A field holding something other than a number counts as zero, so sums and sign tests can run
// over rows where the field has no numeric value.
decimal number(const table::area& a, const char* col) {
  const table::value v = a.get(col);
  return v.type() == table::value::kind::number ? v.number() : decimal();
}

}  // namespace

stklgr2::stklgr2(platform::program& prog, table::session& s, output::report_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stklgr2>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  // The To box gets date entry here; enter later reads both boxes through typed_date.
  u.to->setValidator(new platform::field_entry(platform::field_kind::date, u.to));
  u.byname->setChecked(true);
  on_click(u.byname, [this] { refresh(); });
  on_click(u.byshort, [this] { refresh(); });
  field(u.filter, {.valid = [this](Qt::Key) {
          filter_left();
          return true;
        }});
  // No type-ahead while the filter box, or a form opened over this one, has the focus.
  focus_ =
      QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (seek_) seek_->focus_moved(now, *this, ui_->filter);
      });
  on_click(u.print, [this] { print(); });
  on_click(u.excel, [this] { excel(); });
  link(u.quick, names::menu);
  on_click(u.close, [this] { close_level(); });
  set_cancel(u.close);
  // Both callbacks look stk up when called, as each run replaces it. A record that is not in view
  // gives no valid row, and the selection then stays.
  seek_ = std::make_unique<common::incremental_seek>(
      prog, [this] { return s_.find("stk"); },
      [this] {
        table::area& a = stk();
        const int row = a.eof() ? -1 : model_->row_of(a.recno());
        if (row >= 0) grid_->setCurrentIndex(model_->index(row, grid_->currentIndex().column()));
      });

  // The cursor and the grid must exist before bind_rows, and the model and seek_ before refresh.
  run_summary();
  grid_ = new drill_grid([this] { run([this] { enter(); }); }, u.grid_place);
  u.rows_layout->addWidget(grid_);
  bind_rows();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  refresh();
}

// Must happen before the members are destroyed: the signal comes from qApp, which is still alive
// then, and its handler uses seek_ and ui_.
stklgr2::~stklgr2() { QObject::disconnect(focus_); }

table::area& stklgr2::stk() {
  table::area* a = s_.find("stk");
  if (!a) throw base::failure("The cursor stk is not open");
  return *a;
}

void stklgr2::bind_rows() {
  // Each run makes stk anew: the model follows it.
  stock_rows* old = model_;
  model_ = new stock_rows(stk(), view_.rows, this);
  model_->red_fields = {"iname", "stkqty"};
  model_->red = [](const table::area& a) { return number(a, "stkqty").sign() < 0; };
  model_->red_size = 12;
  // The columns don't depend on the level shown, so later binds reuse the first list.
  if (columns_.empty()) {
    columns_ = {{"S.No.", "sno", false, 5},
                {"Short Code", "nick", false, 10},
                {"Item Description", "iname", false, 34},
                {"Op.Qty", "opqty", false, 11},
                {"Purchase", "purqty", false, 11},
                {"Sale", "saleqty", false, 11},
                {"Packing/Case", "packing", false, 10},
                {"Case stk", "stkcase", false, 8},
                {"Loose", "loose", false, 9},
                {"Stock ", "stkqty", false, 12},
                {"Rate", "rate", false, 10},
                {"Value", "stkval", false, 12}};
  }
  grid_->bind(model_, columns_);
  // The grid already has the new model at this point. Deletion waits for the event loop because
  // the drill may have been started by the grid itself.
  if (old) old->deleteLater();
}

void stklgr2::run_summary() {
  runtime::wait_scope wait(msg(), "Please Wait ........");
  stksum2(s_, ctx());
}

void stklgr2::refresh() {
  auto& u = *ui_;
  runtime::report_vars& o = ctx().report;
  if (o.choice3 == 1) o.grpnm.clear();
  // With choice2 at 1, rows whose stock, cases and loose quantity add up to zero are left out. A
  // row with 0, 0 and 0 disappears, while 24, 2 and 0 gives 26 and stays. With another choice just
  // the name filter decides.
  const bool running = o.choice2 == 1;
  const std::string text = platform::stored(u.filter->text(), platform::codepage_of(stk()));
  const bool filtered = !alltrim(text).empty();
  view_ = number_rows(
      stk(), u.byshort->isChecked() ? "nick" : "iname",
      [running, filtered, text](const table::area& a) {
        if (running && (number(a, "stkqty") + number(a, "stkcase") + number(a, "loose")).is_zero())
          return false;
        return !filtered || name_holds(a, text);
      });
  // Summed from zero on each refresh over the rows in view, so it obeys the same filters as the
  // other totals.
  cases_ = decimal();
  {
    // The walk moves stk from record to record. The guard looks after the current place, and the
    // inner block ends it before the model and the grid are refreshed.
    table::place_kept kept(stk());
    for (uint32_t r : view_.rows) {
      stk().go(r);
      cases_ += number(stk(), "stkcase");
    }
  }
  const stock_totals& t = view_.totals;
  u.totop->setText(QString::fromStdString(t.opqty.str(3)));
  u.totpur->setText(QString::fromStdString(t.purqty.str(3)));
  u.totsale->setText(QString::fromStdString(t.saleqty.str(3)));
  u.totcase->setText(QString::fromStdString(cases_.str(2)));
  u.totcls->setText(QString::fromStdString(t.stkqty.str(3)));
  u.totval->setText(QString::fromStdString(t.stkval.str(2)));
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

void stklgr2::filter_left() { refresh(); }

void stklgr2::enter() {
  const QModelIndex at = grid_->currentIndex();
  // No current row, or one the model can't go to, ends the drill before the context is changed.
  if (!at.isValid() || !model_->go(at.row())) return;
  runtime::context& c = ctx();
  table::area& a = stk();
  const std::string tag = alltrim(a.text("tag"));
  if (tag == "I") {
    const uint32_t here = a.recno();
    // Either date is taken over when it can be read and is not empty; otherwise the context keeps
    // its own. The new period remains after the ledger closes and shows in the boxes at the next
    // refresh.
    if (const auto f = output::typed_date(ui_->from); f && !f->empty()) c.doc.fdt = *f;
    if (const auto to = output::typed_date(ui_->to); to && !to->empty()) c.doc.tdt = *to;
    // Restores the two choices on each way out of the branch, so the next stksum2 run sees the
    // summary's values and not the ledger's.
    struct restore {
      runtime::report_vars& o;
      int c1, c2;
      ~restore() {
        o.choice1 = c1;
        o.choice2 = c2;
      }
    } back{c.report, c.report.choice1, c.report.choice2};
    c.report.choice1 = 1;
    c.report.choice2 = 2;
    c.doc.preop = "Y";
    c.output.psf = "S";
    // The ledger is to start on this item. A filter left on items could hide the record, and the
    // seek by icode needs the item_code order, so both are set before it.
    table::area& items = data::open(s_, "items");
    items.clear_filter();
    data::set_order(items, "item_code");
    items.seek(a.get("icode"));
    seek_->setkey(0);
    // Switches type-ahead on again even if the ledger throws. On the normal path this happens when
    // the branch ends, after stk has been selected and returned to its row.
    struct keys_back {
      common::incremental_seek& k;
      ~keys_back() { k.setkey(1); }
    } keys{*seek_};
    show_ledger(prog(), s_, out_, this);
    s_.select("stk");
    a.go(here);
  } else if (tag == "G") {
    const std::string code = alltrim(a.text("icode"));
    // When the group isn't found, code and name are both emptied, so no half-set group reaches
    // stksum2.
    const std::optional<std::string> group = group_name_of(s_, code);
    c.report.grp = 2;
    c.report.grpcd = group ? code : std::string();
    c.report.grpnm = group.value_or(std::string());
    c.output.psf = "S";
    c.report.grpwise1 = false;
    c.report.choice4 = 1;
    run_summary();
    bind_rows();
    refresh();
  }
}

void stklgr2::close_level() {
  if (back_to_groups(ctx())) {
    run_summary();
    // Cleared after the run but before refresh, which would otherwise write the name of the group
    // just left into the group label.
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
    bind_rows();
    refresh();
    return;
  }
  // Type-ahead is switched off before closing, so it no longer takes keys for this form's cursor.
  seek_->setkey(0);
  close();
}

// pdf is fixed at false here, so the print box alone varies the output. The rows passed are those
// in view, after the name filter.
void stklgr2::print() {
  print_shown(stk(), view_.rows, ctx(), out_, {"stksum2", "stksum2.pdf", "STOCK SUMMARY REPORT"},
              ui_->prnchoice->isChecked(), false, this);
}

void stklgr2::excel() {
  const std::string file = xls_file("Stocksum2.xlsx");
  msg().notice("Please Export to actxls");
  stock_packing_workbook(stk(), view_.rows, ctx(), workbook_template(), file);
  // Opening the finished workbook is optional and depends on the outputs given to the constructor.
  if (out_.show) out_.show(file);
}

}  // namespace vemo::stock::reports
