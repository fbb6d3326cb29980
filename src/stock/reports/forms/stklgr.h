#pragma once
// `stklgr` "Stock Report", the grid of the stock list: runs `stkrep1` when it
// opens, shows stk in the order "Name Wise", "Short Wise" or "Code Wise" with
// the rows numbered and totalled in view, the name filter (which lowers the
// totals), the drills (an item's ledger, a group's items, Close back to the
// group totals), the layout stkrep1 to preview, printer or PDF, the workbook,
// "Send Stk to B.Sheet" and the quick menu.
#include <memory>
#include <vector>

#include "common/forms/setkey.h"
#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "stock/reports/grid.h"
#include "table/session.h"

namespace Ui {
class stklgr;
}

namespace vemo::stock::reports {

class stock_rows;

class stklgr : public platform::form {
  Q_OBJECT
 public:
  stklgr(platform::program& prog, table::session& s, output::report_outputs out,
         QWidget* parent = nullptr);
  ~stklgr() override;
  Ui::stklgr& ui() { return *ui_; }
  platform::grid& rows() { return *grid_; }
  const grid_rows& view() const { return view_; }
  // The type-ahead on the current order (setkey).
  common::incremental_seek& type_ahead() { return *seek_; }

  void refresh();
  void filter_left();
  // Enter on the current row.
  void enter();
  void close_level();
  void print(bool pdf);
  void excel();
  void send_to_bsheet();

 private:
  void run_list();
  table::area& stk();
  void bind_rows();

  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stklgr> ui_;
  grid_rows view_;
  stock_rows* model_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::vector<platform::grid_column> columns_;
  std::unique_ptr<common::incremental_seek> seek_;
  QMetaObject::Connection focus_;
};

}  // namespace vemo::stock::reports
