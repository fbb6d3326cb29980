#include "startup/accounting/forms/detshow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "base/paths.h"
#include "base/text.h"
#include "platform/forms/report_paint.h"
#include "startup/accounting/prepare.h"
#include "startup/accounting/status.h"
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

detail_rows::detail_rows(table::area& cursor, QObject* parent)
    : row_model(parent), cursor_(cursor) {
  reload();
}

void detail_rows::reload() {
  recnos_.clear();
  uint32_t keep = cursor_.recno();
  cursor_.scan([&](table::area& r) { recnos_.push_back(r.recno()); });
  if (keep >= 1 && keep <= cursor_.reccount()) cursor_.go(keep);
  refresh();
}

QString detail_rows::text(int row, const QString& field) const {
  if (!go(row)) return {};
  if (field == "recno") return QString::number(cursor_.recno());
  table::value v = cursor_.get(field.toStdString());
  if (v.type() == table::value::kind::number)
    return QString::fromStdString(amount12(v.number())).trimmed();
  return shown(base::rtrim(v.type() == table::value::kind::text ? v.text() : std::string()));
}

QVariant detail_rows::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.isValid() && column(index.column()).field == "amount")
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return row_model::data(index, role);
}

bool detail_rows::go(int row) const {
  if (row < 0 || row >= row_total()) return false;
  cursor_.go(recnos_[size_t(row)]);
  return true;
}

detshow::detshow(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::detshow>()) {
  setModal(true);
  ui_->setupUi(this);
  table::area& detail =
      sv_.session.used("detail") ? sv_.session.select("detail") : create_detail(sv_.session);
  title_ = ui_->title;
  title_->setText(shown(ctx().detcap));
  total_ = ui_->total;
  print_ = ui_->print_button;
  exit_ = ui_->exit_button;

  grid_ = new detail_grid(this, [this](int row) { run([&] { enter(row); }); });
  model_ = new detail_rows(detail, this);
  grid_->bind(model_, {{"S.No.", "recno", false, 6},
                       {"Particulars", "name", false, 40},
                       {"Town", "town", false, 20},
                       {"Amount", "amount", false, 14}});
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid() && now.column() != 3)
              grid_->setCurrentIndex(model_->index(now.row(), 3));
          });
  ui_->grid_place->addWidget(grid_);

  base::decimal sum;
  if (ctx().detcap != negative_cash_title)
    detail.scan([&](table::area& r) { sum += r.get("amount").number(); });
  detail.go_top();
  total_->setText(QString::fromStdString(amount12(sum)));
  on_click(print_, [this] { print(); });
  on_click(exit_, [this] { close(); });
  set_cancel(exit_);
  if (model_->row_total() > 0) grid_->setCurrentIndex(model_->index(0, 3));
  grid_->setFocus();
}

detshow::~detshow() = default;

QString detshow::caption() const { return title_->text(); }

void detshow::enter(int row) {
  if (!model_->go(row)) return;
  std::string code = sv_.session.select("detail").get("code").text();
  if (base::rtrim(code).empty()) return;
  ctx().actcd = code;
  create_actdet(sv_.session);
  if (prog().forms().has("actdet"))
    prog().forms().open("actdet", this, {code, ctx().fdt, ctx().tdt});
  grid_->setFocus();
}

void detshow::print() {
  auto file = platform::find_layout(platform::layout_folder(), "listprn");
  if (!file) throw table::table_error("The report layout listprn is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*file);
  platform::report_input in;
  in.cursor = &sv_.session.select("detail");
  in.variables["detcap"] = ctx().detcap;
  in.variables["org_name"] = base::rtrim(ctx().org_name);
  in.variables["fdt"] = ctx().fdt;
  in.variables["tdt"] = ctx().tdt;
  platform::report_document doc = platform::run_report(layout, in);
  in.cursor->go_top();
  platform::preview_report(doc, base::rtrim(ctx().detcap), this);
}

}  // namespace vemo::startup
