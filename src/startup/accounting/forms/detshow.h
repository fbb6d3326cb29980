#pragma once
// The detail list "Detail " of a status panel figure: the rows of the cursor
// `detail` (code, name, town, amount) under the title ctx.status.detcap, with their total
// (none for the negative cash list), a print through the report layout `listprn`,
// and Enter on a row's amount opening the statement of the row's account for
// ctx.doc.fdt to ctx.doc.tdt (through "actdet", when it is registered).
#include <memory>

#include "base/decimal.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "startup/forms/services.h"

namespace Ui {
class detshow;
}

namespace vemo::startup {

inline constexpr const char* negative_cash_title = "-Ve Cash In Hand Detail";

// Grid rows over the visible rows of a cursor in its order; "recno" is the row's
// record number, amounts show as the panel's figures, other fields are text
// columns, shown trimmed.
class detail_rows : public platform::area_rows {
  Q_OBJECT
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override;
  QVariant data(const QModelIndex& index, int role) const override;
};

class detshow : public platform::form {
  Q_OBJECT

 public:
  detshow(platform::program& prog, services& sv);
  ~detshow() override;

  Ui::detshow& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }
  detail_rows* model() const { return model_; }
  QString caption() const;
  QString total_text() const;

  // Enter on the amount of grid row `row`.
  void enter(int row);
  // "Print": the list through the layout listprn in the report preview.
  void print();

 private:
  services& sv_;
  std::unique_ptr<Ui::detshow> ui_;
  platform::grid* grid_;
  detail_rows* model_;
};

}  // namespace vemo::startup
