#pragma once
// `stklgr1` "STOCK SUMMARY REPORT", the grid of the stock summary: runs
// `stksum` when it opens and on each drill and return; shows stk by name, by
// short name, or by short name for one GST rate ("List of GST% "), or the rows
// of one HSN code ("HSN FILTER"), numbered and totalled in view; the name filter
// leaves the numbers and totals as they were. Enter on an item row opens its
// ledger over the period of the boxes (the To box may be changed), on a group
// row the group's items; Close steps back to the group totals, then closes.
// Print, PDF (layout stksum), Excel and "Send Stk to B.Sheet" take the rows in
// view.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/setkey.h"
#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "stock/reports/grid.h"
#include "table/session.h"

namespace Ui {
class stklgr1;
}

namespace vemo::stock::reports {

class stock_rows;

class stklgr1 : public platform::form {
  Q_OBJECT
 public:
  stklgr1(platform::program& prog, table::session& s, output::report_outputs out,
          QWidget* parent = nullptr);
  ~stklgr1() override;
  Ui::stklgr1& ui() { return *ui_; }
  platform::grid& rows() { return *grid_; }
  const grid_rows& view() const { return view_; }
  // The type-ahead on the current order (setkey).
  common::incremental_seek& type_ahead() { return *seek_; }

  void refresh();
  // "GST%" with the rate picked (nullopt asks through the list).
  void by_gst(std::optional<std::string> rate = std::nullopt);
  void hsn_filter(std::optional<std::string> code = std::nullopt);
  void filter_left();
  void enter();
  void close_level();
  void print(bool pdf);
  void excel();
  void send_to_bsheet();

 private:
  void run_summary();
  void show_totals();
  table::area& stk();
  void bind_rows();

  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stklgr1> ui_;
  grid_rows view_;
  std::string gst_;                 // the GST rate of "GST%"
  std::optional<std::string> hsn_;  // the HSN filter, for the next refresh
  stock_rows* model_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::vector<platform::grid_column> columns_;
  std::unique_ptr<common::incremental_seek> seek_;
  QMetaObject::Connection focus_;
};

}  // namespace vemo::stock::reports
