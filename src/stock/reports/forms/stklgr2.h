#pragma once
// `stklgr2` "STOCK SUMMARY REPORT", the grid of the packing-wise summary: runs
// `stksum2` when it opens and on each drill and return; shows stk by name or by
// short name, numbered and totalled in view (under "Running Stock" without the
// rows whose stock, cases and loose add up to 0); the name filter renumbers and
// retotals. Enter on an item row opens its stock ledger on the screen over the
// period of the boxes (the To box may be changed), on a group row the group's
// items; Close steps back to the group rows, then closes. "Print" (layout
// stksum2) and "Export to Xls" (Stocksum2.xlsx) take the rows in view; "Quick
// Menu" opens the quick menu over the grid.
#include <memory>
#include <vector>

#include "common/forms/setkey.h"
#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "stock/reports/grid.h"
#include "table/session.h"

namespace Ui {
class stklgr2;
}

namespace vemo::stock::reports {

class stock_rows;

class stklgr2 : public platform::form {
  Q_OBJECT
 public:
  stklgr2(platform::program& prog, table::session& s, output::report_outputs out,
          QWidget* parent = nullptr);
  ~stklgr2() override;
  Ui::stklgr2& ui() { return *ui_; }
  platform::grid& rows() { return *grid_; }
  const grid_rows& view() const { return view_; }
  const base::decimal& total_cases() const { return cases_; }
  common::incremental_seek& type_ahead() { return *seek_; }

  void refresh();
  void filter_left();
  void enter();
  void close_level();
  void print();
  void excel();

 private:
  void run_summary();
  table::area& stk();
  void bind_rows();

  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stklgr2> ui_;
  grid_rows view_;
  base::decimal cases_;
  stock_rows* model_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::vector<platform::grid_column> columns_;
  std::unique_ptr<common::incremental_seek> seek_;
  QMetaObject::Connection focus_;
};

}  // namespace vemo::stock::reports
