#pragma once
// `itemrate` "item Rate Change Module": the whole of `items` as one grid,
// each cell written to the item's row when it is left, with the cell rules of
// rate_grid.h; the filters by group, HSN or rate; the year tools (year_tools.h),
// their progress on the program's transient message line, taken down before
// each question; the HSN check; and the dialogs over the items in view (dialogs.h):
// `itembulk`, `fillhsn`, `chggst` (Ctrl+G), `plist` and `chgrate`. F1 finds an
// item through the item pick list, F9 deletes the current item when no
// document uses it (`delitem`).
//
// Opened from the item master, which leaves `items` open with no filter and
// the unit cursor `uom` built. "Exit" removes the filter.
#include <memory>
#include <string>

#include "masters/itemtools/rate_grid.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class itemrate;
}

namespace vemo::masters::itemtools {

inline constexpr const char* pricelist_xlsx = "\\xlsfile\\pricelist.xlsx";

class item_rows : public platform::area_rows {
  Q_OBJECT

 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;
  // Set by a Valid that wrote the row itself.
  bool written = false;
};

class itemrate : public platform::form {
  Q_OBJECT

 public:
  itemrate(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~itemrate() override;

  // Runs again after the filters, the order options and the tools.
  void initialise();
  // "Preview": the items in view, in the grid's order, in the layout `itemprn`;
  // with the tick also written to "\xlsfile\pricelist.xlsx".
  void preview();
  void all_groups();
  void selective_group();
  void validate_hsn();
  void stock_transfer();
  void update_master();
  void delete_item();

  // Cell rules: false keeps the cell open.
  bool hsn_left(int row, const QString& typed);
  void group_left(int row, const QString& typed);
  void unit_left(int row, const QString& typed);
  void sgst_left(int row, const QString& typed);
  void purrate_left(int row, const QString& typed);
  void opval_left(int row, const QString& typed);

  grid_filter& filter() { return filter_; }
  const std::string& fill_code() const { return fill_; }
  item_rows& rows() { return *rows_; }
  Ui::itemrate& ui() { return *ui_; }

 protected:
  void done(int r) override;

 private:
  bool year_tool(bool transfer);
  // Writes `typed` into `field` of `row` first (the edit would store it after).
  bool store(int row, const char* field, const QString& typed);

  table::session& s_;
  table::area& items_;
  std::unique_ptr<Ui::itemrate> ui_;
  item_rows* rows_ = nullptr;
  grid_filter filter_;
  std::string fill_;
  bool op_lock_ = false;
};

}  // namespace vemo::masters::itemtools
