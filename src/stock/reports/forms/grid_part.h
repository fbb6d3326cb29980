#pragma once
// What the stock grids and the item ledger share: the row model over a list of
// record numbers with computed columns and red rows, the grid whose Enter runs
// the form's drill, the outputs and the export file names.
#include <QKeyEvent>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "output/forms/report_outputs.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/grid.h"
#include "platform/report_render.h"
#include "runtime/context.h"

namespace vemo::stock::reports {

// Rows in view (record numbers held by the form), computed text columns, and a
// red, larger font on the listed fields of rows that `red` picks.
class stock_rows : public platform::area_rows {
 public:
  using computed = std::function<QString(const table::area&)>;
  stock_rows(table::area& a, const std::vector<uint32_t>& view, QObject* parent)
      : area_rows(
            a, [&view]() -> const std::vector<uint32_t>& { return view; }, parent) {}

  std::map<QString, computed> columns;  // by field name
  std::vector<QString> red_fields;
  std::function<bool(const table::area&)> red;
  int normal_size = 9, red_size = 13;
  std::vector<QString> blank_zero;  // number fields shown blank when 0

  QString text(int row, const QString& field) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  bool row_red(int row) const;
};

// Enter on a row runs `enter` in the form's boundary.
class drill_grid : public platform::grid {
 public:
  drill_grid(std::function<void()> enter, QWidget* parent)
      : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      enter_();
      e->accept();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void()> enter_;
};

// \xlsfile\<name>, its folder made when missing.
std::string xls_file(const std::string& name);

// The layout `name` run over `cursor` from its first row with the company's
// and the report's variables.
platform::report_document stock_report(const std::string& name, table::area& cursor,
                                       const runtime::context& ctx);

// The rows `shown` of `cursor` through the layout `name`: printed (asking for
// the printer) when `to_printer`, else written as \xlsfile\<pdf_name> and shown
// when `pdf`, else previewed under `title`.
struct stock_print {
  std::string layout, pdf_name, title;
};
void print_shown(table::area& cursor, const std::vector<uint32_t>& shown,
                 const runtime::context& ctx, const output::report_outputs& out,
                 const stock_print& what, bool to_printer, bool pdf, QWidget* parent);

}  // namespace vemo::stock::reports
