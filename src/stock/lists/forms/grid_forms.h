#pragma once
// The two grids the stock lists open over a master, each modal and centred,
// each edit written straight into its row under the row's record lock, "Save &
// Exit" (also Esc) closing it:
//   grpsetup  "Group Discount Setup": grp_mst as the caller left it open
//             (group-name order) from its first row; "Code" and "Group Name"
//             read-only, "Disc %" (disc_per) editable, the focus starting there;
//   itemxcol  "ITEM EXCEL COLUMN SETTING": items in name order; the item and
//             its size read-only, exl_col editable (upper case, at most two
//             characters).
#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class grpsetup;
class itemxcol;
}  // namespace Ui

namespace vemo::stock::lists {

class locked_rows;

class grpsetup : public platform::form {
  Q_OBJECT
 public:
  grpsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~grpsetup() override;
  Ui::grpsetup& ui() { return *ui_; }
  platform::grid& rows() { return *grid_; }

 private:
  std::unique_ptr<Ui::grpsetup> ui_;
  std::unique_ptr<locked_rows> model_;
  platform::grid* grid_;
};

class itemxcol : public platform::form {
  Q_OBJECT
 public:
  itemxcol(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~itemxcol() override;
  Ui::itemxcol& ui() { return *ui_; }
  platform::grid& rows() { return *grid_; }

 private:
  std::unique_ptr<Ui::itemxcol> ui_;
  std::unique_ptr<locked_rows> model_;
  platform::grid* grid_;
};

}  // namespace vemo::stock::lists
