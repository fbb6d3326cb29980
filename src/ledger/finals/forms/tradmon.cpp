/*
 * Leads from a gross profit percentage to the trading figures of the months, and from there to one
 * month's two-sided account. Leaving the percentage box computes the months, writes them to the
 * cursor `fintmp` and shows the grid; Enter on a row writes that month's sides to `bstrada` and
 * `bstradl` and opens the second form. That form is handed no month: it reads the current row of
 * `fintmp` and those two cursors while it is built, so they must be filled and positioned first.
 */
#include "ledger/finals/forms/tradmon.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/cursors.h"
#include "ledger/finals/final_names.h"
#include "ledger/names.h"
#include "ledger/rows.h"
#include "output/forms/leaser.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_traddet.h"
#include "ui_tradmon.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::finals {

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}

// Enter on a cell goes to the form; other keys move as in every grid.
class enter_grid : public platform::grid {
 public:
  enter_grid(QWidget* parent, std::function<void(int, int)> enter)
      : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Return and the keypad's Enter count alike. Without a current cell the key falls through to
    // the base grid, so `enter_` gets a real row and column.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
      enter_(currentIndex().row(), currentIndex().column());
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void(int, int)> enter_;
};

// Amounts right-aligned with two decimals, blank when 0 in `blank_zero`.
class amount_rows : public platform::area_rows {
 public:
  // `blank_zero` is false for the months, where 0 shows as 0.00, and true for the two-sided
  // account, where the shorter side is filled up with empty rows whose amount is 0.
  amount_rows(table::area& a, bool blank_zero, QObject* parent)
      : area_rows(a, parent), blank_zero_(blank_zero) {}
  QString text(int row, const QString& field) const override {
    table::value v;
    try {
      v = value_at(row, field);
    } catch (const table::table_error&) {
      // A failed read leaves the cell blank instead of letting the exception out into the view's
      // painting.
      return {};
    }
    if (v.type() == table::value::kind::number)
      return blank_zero_ && v.number().is_zero() ? QString() : q(v.number().str(2));
    return area_rows::text(row, field);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::TextAlignmentRole && index.isValid()) {
      const table::value v = value_at(index.row(), column(index.column()).field);
      if (v.type() == table::value::kind::number)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return area_rows::data(index, role);
  }

 private:
  bool blank_zero_;
};

// The focus kept in the columns `allowed`: the nearest one, on a tie the one the
// move went toward.
void keep_in_columns(platform::grid* g, std::vector<int> allowed) {
  // The connection belongs to the grid's present selection model, and Qt gives a view a new one
  // when its model is set, so this is called after `bind`. `allowed` must not be empty, as
  // `front()` is taken from it.
  QObject::connect(g->selectionModel(), &QItemSelectionModel::currentChanged, g,
                   [g, allowed](const QModelIndex& now, const QModelIndex& before) {
                     if (!now.isValid()) return;
                     const int c = now.column();
                     if (std::find(allowed.begin(), allowed.end(), c) != allowed.end()) return;
                     const bool rightward = before.isValid() && c > before.column();
                     int to = allowed.front();
                     for (int a : allowed) {
                       const int d = std::abs(a - c), best = std::abs(to - c);
                       // With columns 1 and 3 allowed, a move from 1 to 2 is a tie and goes on to
                       // 3, while a move from 3 to 2 ends on 1.
                       if (d < best || (d == best && rightward && a > to)) to = a;
                     }
                     // This raises `currentChanged` once more; the column is then an allowed one
                     // and the handler returns at the top, which ends the recursion.
                     g->setCurrentIndex(g->model()->index(now.row(), to));
                   });
}

print_heading heading_of(const runtime::context& ctx) {
  print_heading h;
  h.org_name = ctx.company.org_name;
  h.org_add1 = ctx.company.org_add1;
  h.org_add2 = ctx.company.org_add2;
  h.org_add3 = ctx.company.org_add3;
  h.org_ptr = ctx.year.org_ptr;
  h.codes = printer_codes();
  return h;
}

// Place of "Closing Stock" in the column list that `show_months` binds, counted from 0; the two
// have to change together.
constexpr int closing_column = 6;

}  // namespace

// ---- tradmon

tradmon::tradmon(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::tradmon>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  const options o = read_options(s);
  u.bgp->setValidator(new platform::field_entry(platform::field_kind::number, u.bgp));
  u.bgp->setText(o.bgp.is_zero() ? QString() : q(o.bgp.str(2)));
  field(u.bgp, {.valid = [this](Qt::Key k) { return bgp_left(k); }, .skip_valid_on_escape = true});
  // Both cursors are made empty here, so they exist before a percentage has been accepted. The
  // grid stays hidden until `show_months` has rows for it.
  empty_montrad(s);
  fill_fintmp(s, {});
  grid_ = new enter_grid(this, [this](int row, int) { run([&] { enter(row); }); });
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  u.grid_place->addWidget(grid_);
  grid_->hide();
  setTabOrder(u.bgp, grid_);
  setTabOrder(grid_, u.print);
  on_click(u.print, [this] { print(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.bgp->setFocus();
}

tradmon::~tradmon() = default;

// Esc passes unchecked and changes nothing, so the form can be left without a percentage. Text
// that is no number is refused just like 0.
bool tradmon::bgp_left(Qt::Key left_by) {
  if (left_by == Qt::Key_Escape) return true;
  const auto n = platform::field_entry::number_of(ui_->bgp->text().trimmed());
  if (!n || n->is_zero()) {
    msg().alert("Enter G.P%", "");
    return false;
  }
  table::session& s = sv_.session;
  pct_ = *n;
  // Storing the percentage is optional: without the table, a record in it or the column `bgp`, the
  // months are still computed from `pct_`.
  if (table::area* b = open_table_if_exists(s, "bsheet", table::disk())) {
    b->go_top();
    if (!b->eof() && b->column("bgp") >= 0) {
      b->replace("bgp", pct_);
      b->flush();
    }
  }
  const runtime::context& c = ctx();
  // The books are read again each time the box is accepted, so the months follow the current
  // postings as well as the new percentage.
  months_ = month_summary(month_books(s), {c.year.org_fdt, c.year.org_end, c.year.org_fy}, pct_);
  fill_fintmp(s, months_);
  show_months();
  return true;
}

void tradmon::show_months() {
  table::area& f = sv_.session.select("fintmp");
  f.go_top();
  // `fill_fintmp` has just made the cursor anew, so the model over the former one is replaced. On
  // the first call `model_` is null and the delete does nothing.
  delete model_;
  model_ = new amount_rows(f, false, this);
  grid_->bind(model_, {{"Month", "mnth", false, 14},
                       {"Opening Stock", "opstk", false, 13},
                       {"Sales", "sale", false, 13},
                       {"Purchases", "pur", false, 13},
                       {"Trading A/c", "trad", false, 13},
                       {"Gross Profit", "gpf", false, 13},
                       {"Closing Stock", "clsstk", false, 13}});
  keep_in_columns(grid_, {closing_column});
  grid_->show();
  grid_->setCurrentIndex(model_->index(0, closing_column));
}

// `go` puts `fintmp` on the chosen row, which is what `current_month` reads here and again in the
// constructor of `traddet`. The sides have to be written before the form is opened. Before the
// first accepted percentage there is no model, and the call returns at once.
void tradmon::enter(int row) {
  if (!model_ || !model_->go(row)) return;
  table::session& s = sv_.session;
  const month_row m = current_month(s);
  fill_month_sides(s, month_detail_of(month_books(s), m, pct_));
  if (prog().forms().has(names::traddet)) prog().forms().open(names::traddet, this);
  grid_->setFocus();
}

void tradmon::print() {
  const print_heading h = heading_of(ctx());
  // The text file is written for every printer setting, even when "L" then shows the layout
  // preview instead.
  const std::string file = mon_trad(h, months_, ctx().company.org_prn);
  if (base::trim(ctx().year.org_ptr) != "L") {
    output::print_report_file(prog(), file, this);
    return;
  }
  auto layout_file = platform::find_layout(platform::layout_folder(), "montrad");
  if (!layout_file) throw base::failure("The report layout montrad is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*layout_file);
  platform::report_input in;
  in.cursor = &sv_.session.select("fintmp");
  in.cursor->go_top();
  in.variables["org_name"] = base::rtrim(ctx().company.org_name);
  platform::report_document doc = platform::run_report(layout, in);
  platform::preview_report(doc, "Monthly Trading A/c", this);
}

// ---- traddet

traddet::traddet(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::traddet>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  const month_row m = current_month(s);
  // One call fills the cursor `montrad`, which the totals and the grid below read, and writes the
  // text file whose path `print` uses later.
  file_ = montrad(s, heading_of(ctx()), read_month_sides(s), m, ctx().company.org_prn);
  u.heading->setText(q("TRADING A/C FOR MONTH OF " + m.mnth));
  table::area& c = s.select("montrad");
  decimal ass, lib;
  c.scan([&](table::area& r) {
    ass += r.get("assamt").number();
    lib += r.get("libamt").number();
  });
  u.t_ass->setText(q(ass.str(2)));
  u.t_lib->setText(q(lib.str(2)));
  // The scan for the totals has moved the cursor, so it goes back to the top before the model is
  // laid over it.
  c.go_top();
  grid_ = new enter_grid(this, [this](int row, int col) { run([&] { enter(row, col); }); });
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  u.grid_place->addWidget(grid_);
  model_ = new amount_rows(c, true, this);
  grid_->bind(model_, {{"Particulars", "ass", false, 35},
                       {"Amount", "assamt", false, 13},
                       {"Particulars", "lib", false, 35},
                       {"Amount", "libamt", false, 13}});
  // Only the two amount columns can hold the focus, so the column passed to `enter` tells which
  // side's account is meant.
  keep_in_columns(grid_, {1, 3});
  if (model_->row_total() > 0) grid_->setCurrentIndex(model_->index(0, 1));
  on_click(u.print, [this] { print(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  grid_->setFocus();
}

traddet::~traddet() = default;

// Opening stock, gross profit, closing stock and the filler rows of the shorter side carry no
// account code, so Enter does nothing on them. For the others the period is the whole financial
// year, not the month on show.
void traddet::enter(int row, int column) {
  if (!model_->go(row)) return;
  const std::string code =
      base::rtrim(sv_.session.select("montrad").text(column == 3 ? "libac" : "assac"));
  if (code.empty()) return;
  auto& doc = ctx().doc;
  doc.actcd = code;
  doc.fdt = ctx().year.org_fdt;
  doc.tdt = ctx().year.org_end;
  data::create_actdet(sv_.session);
  if (prog().forms().has(ledger::names::actdet))
    prog().forms().open(ledger::names::actdet, this, {code, doc.fdt, doc.tdt});
  grid_->setFocus();
}

void traddet::print() { output::print_report_file(prog(), file_, this); }

}  // namespace vemo::ledger::finals
