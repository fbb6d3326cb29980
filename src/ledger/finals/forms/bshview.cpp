/*
 * Shows the two sides of a finished run in one grid, as balance sheet or as trading account, and
 * opens the detail behind an amount. The rows come from the cursor bshdet; show_current reloads
 * them, picks those of the current view and rebuilds the grid's model. Enter on an amount goes by
 * the row's code to a statement, a list or the depreciation chart. Each of these ends in
 * recompute, which works the figures out again and redraws, with rowno_ keeping the user's place
 * by record number.
 */
#include "ledger/finals/forms/bshview.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "base/failure.h"
#include "base/text.h"
#include "data/cursors.h"
#include "ledger/books/names.h"
#include "ledger/finals/bsheet_run.h"
#include "ledger/finals/depchart.h"
#include "ledger/finals/forms/gpdepint.h"
#include "ledger/finals/zoom_names.h"
#include "ledger/names.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_bshview.h"

namespace vemo::ledger::finals {

namespace {

// Column positions counted from 0 in the list given to grid_->bind in show_current. A column added
// or moved there must be matched here and in the other places that use column numbers.
constexpr int left_amount = 3, right_amount = 6;

// Enter in an "Amount" column goes to the form; other keys move as in every grid,
// and the row current after each is reported to `keyed`.
class sheet_grid : public platform::grid {
 public:
  sheet_grid(QWidget* parent, std::function<void(int, bool)> enter, std::function<void(int)> keyed)
      : grid(parent), enter_(std::move(enter)), keyed_(std::move(keyed)) {}

 protected:
  // Enter is handled before the base class sees it, so it does not move the cell. For other keys
  // the base class moves first, and keyed_ then gets the new row. A mouse click does not pass
  // through here; its row is remembered once Enter is pressed on it.
  void keyPressEvent(QKeyEvent* e) override {
    const QModelIndex at = currentIndex();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && at.isValid()) {
      enter_(at.row(), at.column() == left_amount);
      return;
    }
    grid::keyPressEvent(e);
    if (currentIndex().isValid()) keyed_(currentIndex().row());
  }

 private:
  std::function<void(int, bool)> enter_;
  std::function<void(int)> keyed_;
};

// Amounts of zero blank; text trimmed on the right.
class sheet_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    table::value v;
    // A field that cannot be read gives a blank cell instead of passing the exception on.
    try {
      v = value_at(row, field);
    } catch (const table::table_error&) {
      return {};
    }
    if (v.type() == table::value::kind::number)
      return v.number().is_zero() ? QString() : QString::fromStdString(v.number().str(2));
    return area_rows::text(row, field);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Columns 1 and 4 hold the names and keep the base alignment; the rest are figures.
    if (role == Qt::TextAlignmentRole && index.isValid() && index.column() != 1 &&
        index.column() != 4)
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return area_rows::data(index, role);
  }
};

// Unlike the grid cells, the totals write a zero out.
QString amount(const decimal& x) { return QString::fromStdString(x.str(2)); }

}  // namespace

bshview::bshview(platform::program& prog, platform::services& sv, names::sheet_run sr,
                 QWidget* parent)
    : form(prog, parent),
      sv_(sv),
      bsdt_(sr.dt),
      bstk_(sr.bstk),
      ui_(std::make_unique<Ui::bshview>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  ctx().doc.preop = "Y";
  grid_ = new sheet_grid(
      this, [this](int row, bool left) { run([&] { enter(row, left); }); },
      [this](int row) {
        // Record number 0 stands for no record and leaves the remembered place alone.
        if (const uint32_t recno = model_->recno(row)) rowno_ = recno;
      });
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  u.grid_place->addWidget(grid_);
  // Without an earlier run there is no bshdet to select, so an empty run creates it.
  if (!sv_.session.used("bshdet")) fill_cursors(sv_.session, finals::run{});
  total_the_cursor(sv_.session);
  on_click(u.balance_sheet, [this] { show_view(sheet_view::balance_sheet); });
  on_click(u.trading_pl, [this] { show_view(sheet_view::trading); });
  on_click(u.fixed_asset, [this] { fixed_asset(); });
  on_click(u.cap_schedule, [] {});
  on_click(u.print, [this] { print(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  const bool lists = prog.forms().has(finals::names::bsdrcr);
  u.dr_list->setEnabled(lists);
  u.cr_list->setEnabled(lists);
  on_click(u.dr_list, [this] { party_list("D"); });
  on_click(u.cr_list, [this] { party_list("C"); });
  u.selective->setEnabled(prog.forms().has(books::names::nature));
  on_click(u.selective, [this] {
    const auto n = this->prog().forms().open(books::names::nature, this, std::string("0200"));
    if (n) nature_list(n->code, n->name);
  });
  u.fixed_asset->setEnabled(prog.forms().has(names::depchart));
  // Comes last, as it needs the grid and the totals of the cursor in place.
  show_view(sheet_view::balance_sheet);
}

bshview::~bshview() = default;

std::string bshview::title() {
  if (view_ == sheet_view::balance_sheet) return sheet_title(bsdt_);
  return trading_title(bsdt_, trading_heading(sv_.session));
}

void bshview::show_view(sheet_view v) {
  view_ = v;
  show_current();
}

// Redraws everything from the session and can be called at any time after the grid exists. The
// order matters: rows_ and shown_ are filled before the model that reads shown_, and the model is
// bound before a cell is made current.
void bshview::show_current() {
  auto& u = *ui_;
  table::session& s = sv_.session;
  rows_ = bshdet_rows(s);
  shown_.clear();
  // Indexes into rows_ start at 0 and record numbers at 1, so rows_[4] is record 5.
  for (size_t i : shown_rows(rows_, view_)) shown_.push_back(static_cast<uint32_t>(i + 1));
  const options o = read_options(s);
  const bool sheet = view_ == sheet_view::balance_sheet;
  u.title->setText(QString::fromStdString(title()));
  // The model has the form as its parent, so without this delete each redraw would leave an old
  // one alive until the form closes.
  delete model_;
  model_ = new sheet_rows(
      s.select("bshdet"), [this]() -> const std::vector<uint32_t>& { return shown_; }, this);
  grid_->bind(model_,
              {{"Last Yr.Fig", "alyfig", false, 12},
               {sheet ? "L I A B I L I T I E S" : "P A R T I C U L A R S", "aname", false, 35},
               {"Detail", "adet", false, 12},
               {"Amount", "aamt", false, 12},
               {sheet ? "A S S E T S" : "P A R T I C U L A R S", "lname", false, 35},
               {"Detail", "ldet", false, 12},
               {"Amount", "lamt", false, 12},
               {"Last Yr.Fig", "llyfig", false, 12}});
  // Qt gives a view a new selection model along with a new model, so this connection has to be
  // made after each bind.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (!now.isValid()) return;
            // Setting the index raises this signal again; the second call finds an amount column
            // and stops there.
            if (now.column() != left_amount && now.column() != right_amount)
              grid_->setCurrentIndex(model_->index(
                  now.row(), now.column() < right_amount - 1 ? left_amount : right_amount));
          });
  const bool lastfig = yes(o.lastfig);
  grid_->setColumnHidden(0, !lastfig);
  grid_->setColumnHidden(7, !lastfig);
  // The two name columns take the width the window has beyond the figures.
  for (int c : {1, 4}) grid_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  if (!lastfig) {
    QFont f = grid_->font();
    f.setPointSize(10);
    grid_->setFont(f);
  }
  const view_totals t = totals_of(rows_, view_, o);
  u.left_total->setText(amount(t.left));
  u.right_total->setText(amount(t.right));
  // The totals show for the balance sheet alone, while the difference shows in either view
  // whenever it has a caption.
  u.left_total->setVisible(sheet);
  u.right_total->setVisible(sheet);
  u.difference->setText(QString::fromStdString(t.caption));
  u.difference->setVisible(!t.caption.empty());
  // The remembered record may not belong to this view; row_of is then negative and the first row
  // is taken. With no rows at all, no cell is made current.
  int row = model_->row_of(rowno_);
  if (row < 0 && model_->row_total() > 0) row = 0;
  if (row >= 0) grid_->setCurrentIndex(model_->index(row, left_amount));
  grid_->setFocus();
}

// Uses the date and closing stock the form was opened with. The detail methods call it after their
// forms return, so that changes made there reach the figures.
void bshview::recompute() {
  finals::recompute(sv_.session, ctx(), bsdt_, bstk_, fill_information(prog(), sv_.session, this));
  show_current();
}

// The side matters for some codes: FIX opens the chart only from the right and UNSC the loan list
// only from the left, while SDC and SDD work from both. A row without a code does nothing, and a
// code not caught by these tests is taken as an account.
void bshview::enter(int row, bool left) {
  const uint32_t recno = model_->recno(row);
  if (recno == 0) return;
  rowno_ = recno;
  const bshdet_row& r = rows_.at(recno - 1);
  // A copy is needed, not a reference into the row: the calls below end in show_current, which
  // replaces rows_ and would leave r dangling.
  const std::string code = base::alltrim(left ? r.acode : r.lcode);
  if (code.empty()) return;
  if (!left && code == "FIX") {
    fixed_asset();
    return;
  }
  if (left && code == "UNSC") {
    nature_list("0501", "Unsecured Loans");
    return;
  }
  if (code == "SDC" || code == "SDD") {
    if (prog().forms().has(finals::names::bsdrcr)) party_list(code == "SDD" ? "D" : "C");
    return;
  }
  statement(code);
  grid_->setCurrentIndex(model_->index(std::max(0, model_->row_of(rowno_)), right_amount));
}

// The statement runs from the first day of the year to the sheet's date. The actdet cursor is
// created before the form opens, and the sheet is recomputed even if that form is not registered.
void bshview::statement(const std::string& code) {
  auto& doc = ctx().doc;
  doc.actcd = code;
  doc.preop = "Y";
  doc.act_cash = 1;
  doc.fdt = ctx().year.org_fdt;
  doc.tdt = bsdt_;
  data::create_actdet(sv_.session);
  if (prog().forms().has(ledger::names::actdet))
    prog().forms().open(ledger::names::actdet, this, {code, doc.fdt, doc.tdt});
  recompute();
}

// Serves both the Selective button and the unsecured loans row. The detail cursor and its caption
// must be ready before detshow opens, as that form lists what the cursor holds.
void bshview::nature_list(const std::string& type, const std::string& nature_name) {
  auto& doc = ctx().doc;
  doc.fdt = ctx().year.org_fdt;
  doc.tdt = bsdt_;
  doc.preop = "Y";
  fill_detail(sv_.session, selective_list(sv_.session, type, bsdt_));
  ctx().status.detcap = selective_title(nature_name, bsdt_);
  if (prog().forms().has(names::detshow)) prog().forms().open(names::detshow, this);
  recompute();
}

// Side "D" lists debtors and any other value creditors. Opening bsdrcr is not guarded here, so
// callers must know it is registered: the buttons are disabled without it, and enter tests for it.
void bshview::party_list(const std::string& side) {
  auto& doc = ctx().doc;
  doc.showdet = 1;
  doc.preop = "Y";
  doc.fdt = ctx().year.org_fdt;
  doc.tdt = bsdt_;
  fill_detail(sv_.session, {});  // the cursor the list goes into
  prog().forms().open(finals::names::bsdrcr, this, finals::names::bsdrcr_args{side, bsdt_});
  ctx().status.detcap =
      (side == "D" ? "Sundry Debtors List AS ON " : "Sundry Creditors List AS ON ") + bsdt_.dmy();
  if (prog().forms().has(names::detshow)) prog().forms().open(names::detshow, this);
  recompute();
}

void bshview::fixed_asset() {
  const options o = read_options(sv_.session);
  chart_switches sw;
  sw.dt = bsdt_;
  // Exactly one of the two switches is on: a stored pdep of "Y" gives depr true and actdep false.
  sw.depr = yes(o.pdep);
  sw.actdep = !sw.depr;
  run_chart(sv_.session, ctx(), sw, false);
  if (prog().forms().has(names::depchart)) prog().forms().open(names::depchart, this, bsdt_);
  recompute();
}

// Prints the view on screen from the rows already loaded, with no new run of the engine. The view
// also picks the layout, "bsheet" or "trading", and a layout that is not found raises a failure
// before the print cursor is filled.
void bshview::print() {
  const bool sheet = view_ == sheet_view::balance_sheet;
  const char* name = sheet ? "bsheet" : "trading";
  auto file = platform::find_layout(platform::layout_folder(), name);
  if (!file)
    throw base::failure(std::string("The report layout ") + name + " is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*file);
  platform::report_input in;
  // Only a pointer to the cursor is held, so the cursor must stay open until run_report has
  // finished.
  in.cursor = &fill_print_cursor(sv_.session, print_rows(rows_, view_));
  in.variables["title"] = title();
  in.variables["org_name"] = base::rtrim(ctx().company.org_name);
  in.variables["bsdt"] = bsdt_;
  platform::report_document doc = platform::run_report(layout, in);
  platform::preview_report(doc, sheet ? "Balance Sheet" : "Trading & PL", this);
  show_current();
}

}  // namespace vemo::ledger::finals
