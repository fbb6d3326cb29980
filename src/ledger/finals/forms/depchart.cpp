/*
 * Shows the rows of the cursor depchart in a modal grid with column totals and leads from an asset
 * to its account statement. The constructor sees to it that the cursor exists and builds the grid
 * once; set_up then rewinds the cursor, binds a fresh model and fills the totals. Printing runs
 * over that same cursor, so it ends in set_up again. Enter is caught in the grid class before the
 * base grid can use it for movement, and reaches the form as a row number.
 */
#include "ledger/finals/forms/depchart.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/cursors.h"
#include "ledger/finals/depchart.h"
#include "ledger/names.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_render.h"
#include "ui_depchart.h"

namespace vemo::ledger::finals {

namespace {

// Zero-based place of "W.D.V" in the column list bound in set_up; a column added before it there
// must move this number too.
constexpr int wdv_column = 10;

// Enter on a row goes to the form; other keys move as in every grid.
class chart_grid : public platform::grid {
 public:
  chart_grid(QWidget* parent, std::function<void(int)> enter)
      : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Without a current cell there is no row to open, so Enter then falls through to the base
    // grid.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
      enter_(currentIndex().row());
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void(int)> enter_;
};

// Amounts right-aligned with two decimals, the rate too; text trimmed.
class chart_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    table::value v;
    // A field the cursor cannot deliver gives an empty cell instead of an exception inside the
    // painting of the grid.
    try {
      v = value_at(row, field);
    } catch (const table::table_error&) {
      return {};
    }
    // The serial number is shown whole and other numbers with two decimals: 3 in sn reads "3",
    // 1250.5 in op reads "1250.50".
    if (v.type() == table::value::kind::number)
      return QString::fromStdString(field == "sn" ? v.number().str(0) : v.number().str(2));
    return area_rows::text(row, field);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Column 1 is "Particulars", the one text column; it keeps the alignment of the base class.
    if (role == Qt::TextAlignmentRole && index.isValid() && index.column() != 1)
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return area_rows::data(index, role);
  }
};

QString amount(const decimal& x) { return QString::fromStdString(x.str(2)); }

}  // namespace

depchart::depchart(platform::program& prog, platform::services& sv, base::date dt, QWidget* parent)
    : form(prog, parent), sv_(sv), dt_(dt), ui_(std::make_unique<Ui::depchart>()) {
  ui_->setupUi(this);
  setModal(true);
  // If no chart has been run yet, an empty cursor is made, so that the select in set_up finds one.
  if (!sv_.session.used("depchart")) empty_depchart(sv_.session);
  ui_->heading->setText(QString::fromStdString("DEPRICIATION CHART AS ON " + dt_.dmy()));
  grid_ = new chart_grid(this, [this](int row) { run([&] { enter(row); }); });
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  ui_->grid_place->addWidget(grid_);
  on_click(ui_->print, [this] { print(); });
  on_click(ui_->exit, [this] { close(); });
  set_cancel(ui_->exit);
  set_up();
}

depchart::~depchart() = default;

void depchart::set_up() {
  table::area& d = sv_.session.select("depchart");
  d.go_top();
  // The old model would otherwise live on as a child of the form after each print. On the first
  // call the pointer is null and the delete does nothing.
  delete model_;
  model_ = new chart_rows(d, this);
  grid_->bind(model_, {{"SN", "sn", false, 4},
                       {"Particulars", "asset", false, 30},
                       {"Opening", "op", false, 12},
                       {"Add.BF", "addbf", false, 12},
                       {"Add.AF", "addaf", false, 12},
                       {"Total", "asstot", false, 12},
                       {"Sale", "sl", false, 12},
                       {"Total", "asstot1", false, 12},
                       {"Dep%", "dep_rt", false, 6},
                       {"Dep.Amt", "depamt", false, 12},
                       {"W.D.V", "wdv", false, 12}});
  // Only the W.D.V column takes the focus.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (!now.isValid()) return;
            // Moving to the W.D.V cell raises this signal a second time; that call finds the right
            // column and shows the asset, so this one returns.
            if (now.column() != wdv_column) {
              grid_->setCurrentIndex(model_->index(now.row(), wdv_column));
              return;
            }
            show_asset(now.row());
          });
  const chart_totals t = totals_of(d);
  auto& u = *ui_;
  u.t_op->setText(amount(t.op));
  u.t_addbf->setText(amount(t.addbf));
  u.t_addaf->setText(amount(t.addaf));
  u.t_asstot->setText(amount(t.asstot));
  u.t_sl->setText(amount(t.sl));
  u.t_asstot1->setText(amount(t.asstot1));
  u.t_depamt->setText(amount(t.depamt));
  u.t_wdv->setText(amount(t.wdv));
  u.asset->clear();
  // With an empty chart no cell becomes current and the asset's name stays cleared, so Enter has
  // nothing to act on.
  if (model_->row_total() > 0) {
    grid_->setCurrentIndex(model_->index(0, wdv_column));
    show_asset(0);
  }
  grid_->setFocus();
}

void depchart::show_asset(int row) { ui_->asset->setText(model_->text(row, "asset")); }

void depchart::enter(int row) {
  // Puts the cursor on the record of this row; the code below is read from that record.
  if (!model_->go(row)) return;
  const std::string code = base::rtrim(sv_.session.select("depchart").text("code"));
  // A row with a blank code has no account behind it and opens nothing.
  if (code.empty()) return;
  auto& doc = ctx().doc;
  // The account and its date range go into the shared document state as well as into the arguments
  // of the form opened below.
  doc.actcd = code;
  doc.fdt = ctx().year.org_fdt;
  doc.tdt = dt_;
  data::create_actdet(sv_.session);
  if (prog().forms().has(names::actdet))
    prog().forms().open(names::actdet, this, {code, doc.fdt, doc.tdt});
  grid_->setFocus();
}

void depchart::print() {
  auto file = platform::find_layout(platform::layout_folder(), "depchart");
  // Thrown before the cursor is touched, so the chart on screen keeps its place when the layout is
  // missing.
  if (!file) throw base::failure("The report layout depchart is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*file);
  platform::report_input in;
  in.cursor = &sv_.session.select("depchart");
  in.cursor->go_top();
  in.variables["dt"] = dt_;
  in.variables["org_name"] = base::rtrim(ctx().company.org_name);
  platform::report_document doc = platform::run_report(layout, in);
  platform::preview_report(doc, "Depriciation Chart", this);
  // The report has moved the cursor under the grid; setting up again rewinds it and returns the
  // focus to the first row.
  set_up();
}

}  // namespace vemo::ledger::finals
