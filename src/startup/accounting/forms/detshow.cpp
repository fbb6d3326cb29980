/*
 * Shows the rows of the cursor `detail` in a grid with their total, prints them, and opens an
 * account's statement from a row. The grid, the total and the print all read the same cursor, so
 * code that moves through it puts it back on the first row. The title, the dates and the chosen
 * account travel through the shared context, not through the form's own fields.
 */
#include "startup/accounting/forms/detshow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/cursors.h"
#include "platform/report_render.h"
#include "startup/names.h"
#include "startup/accounting/prepare.h"
#include "startup/accounting/status.h"
#include "platform/forms/report_paint.h"
#include "ui_detshow.h"

namespace vemo::startup {

namespace {

// Enter on a row goes to the form; other keys move as in every grid.
class detail_grid : public platform::grid {
 public:
  detail_grid(QWidget* parent, std::function<void(int)> enter)
      : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Enter without a valid current cell, as in an empty list, falls through to the usual grid
    // handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
      enter_(currentIndex().row());
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void(int)> enter_;
};

}  // namespace

QString detail_rows::text(int row, const QString& field) const {
  if (field == "recno") {
    // Record number 0 stands for no row and is shown blank.
    const uint32_t r = recno(row);
    return r == 0 ? QString() : QString::number(r);
  }
  table::value v;
  try {
    // A field that cannot be read shows as an empty cell instead of letting the exception escape
    // into Qt's painting code.
    v = value_at(row, field);
  } catch (const table::table_error&) {
    return {};
  }
  if (v.type() == table::value::kind::number)
    return QString::fromStdString(amount12(v.number())).trimmed();
  return v.type() == table::value::kind::text ? area_rows::text(row, field) : QString();
}

QVariant detail_rows::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.isValid() && column(index.column()).field == "amount")
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return area_rows::data(index, role);
}

detshow::detshow(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::detshow>()) {
  setModal(true);
  ui_->setupUi(this);
  // A `detail` already in use is shown as it stands; otherwise one is created here, so the grid
  // has a cursor to bind to.
  table::area& detail =
      sv_.session.used("detail") ? sv_.session.select("detail") : create_detail(sv_.session);
  ui_->title->setText(platform::shown(ctx().status.detcap, platform::program_codepage()));

  grid_ = new detail_grid(this, [this](int row) { run([&] { enter(row); }); });
  model_ = new detail_rows(detail, this);
  grid_->bind(model_, {{"S.No.", "recno", false, 6},
                       {"Particulars", "name", false, 40},
                       {"Town", "town", false, 20},
                       {"Amount", "amount", false, 14}});
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  // Keeps the current cell in the amount column, number 3. Setting the index fires this signal
  // again, but then the column is 3 and the handler stops. Clicking the name in row 5 thus ends on
  // the amount of row 5.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid() && now.column() != 3)
              grid_->setCurrentIndex(model_->index(now.row(), 3));
          });
  ui_->grid_place->addWidget(grid_);

  base::decimal sum;
  // For the negative cash list the scan is skipped and the sum stays zero, so the total shows
  // whatever `amount12` gives for zero.
  if (ctx().status.detcap != negative_cash_title)
    detail.scan([&](table::area& r) { sum += r.get("amount").number(); });
  detail.go_top();
  ui_->total->setText(QString::fromStdString(amount12(sum)));
  on_click(ui_->print_button, [this] { print(); });
  on_click(ui_->exit_button, [this] { close(); });
  set_cancel(ui_->exit_button);
  if (model_->row_total() > 0) grid_->setCurrentIndex(model_->index(0, 3));
  grid_->setFocus();
}

detshow::~detshow() = default;

QString detshow::caption() const { return ui_->title->text(); }

QString detshow::total_text() const { return ui_->total->text(); }

void detshow::enter(int row) {
  // Moves the cursor to the grid row first, because the code is then read from the cursor's
  // current row. A row that cannot be reached, or one with a blank code, opens nothing.
  if (!model_->go(row)) return;
  std::string code = sv_.session.select("detail").get("code").text();
  if (base::rtrim(code).empty()) return;
  // The account is put in the context and the cursor for the statement is made before the form
  // opens. The code is passed on untrimmed; trimming serves just the blank test.
  ctx().doc.actcd = code;
  data::create_actdet(sv_.session);
  if (prog().forms().has(names::actdet))
    prog().forms().open(names::actdet, this, {code, ctx().doc.fdt, ctx().doc.tdt});
  grid_->setFocus();
}

void detshow::print() {
  auto file = platform::find_layout(platform::layout_folder(), "listprn");
  if (!file) throw base::failure("The report layout listprn is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*file);
  platform::report_input in;
  in.cursor = &sv_.session.select("detail");
  in.variables["detcap"] = ctx().status.detcap;
  in.variables["org_name"] = base::rtrim(ctx().company.org_name);
  in.variables["fdt"] = ctx().doc.fdt;
  in.variables["tdt"] = ctx().doc.tdt;
  platform::report_document doc = platform::run_report(layout, in);
  // Puts the list back on its first row once the report has been built and before the preview
  // opens.
  in.cursor->go_top();
  platform::preview_report(doc, base::rtrim(ctx().status.detcap), this);
}

}  // namespace vemo::startup
