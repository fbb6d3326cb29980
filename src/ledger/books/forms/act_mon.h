#pragma once
// `act_mon` "A/c Comparision": the month-wise balances of one nature
// (ledger/books/act_mon.h) in a grid over tmpexp with the totals under it. Enter
// in "A/c Head" or a month opens the account's statement (actdet) for the year
// to the last voucher date or for that month. "Print" previews the layout
// act_mon, "PDF" writes it to \xlsfile\Mnthbal.pdf, "EXCEL" writes tmpexp to
// \xlsfile\Mnthbal.xlsx; "Quick Menu" opens the quick menu. Modal, maximised.
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class act_mon;
}

namespace vemo::platform {
class area_rows;
class grid;
}  // namespace vemo::platform

namespace vemo::ledger::books {

class act_mon : public platform::form {
  Q_OBJECT
 public:
  act_mon(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~act_mon() override;
  Ui::act_mon& ui() { return *ui_; }
  platform::grid& grid() { return *grid_; }

  // "Select Nature A/c": the chooser, then the list.
  void select_nature();
  // The list built anew for the nature; nothing without one.
  void refresh();
  // Enter on the current cell.
  void open_cell();
  void print();
  void pdf();
  void excel();
  const std::string& nature() const { return am_type_; }

 private:
  void shown();
  table::session& s_;
  std::unique_ptr<Ui::act_mon> ui_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::string am_type_, am_natu_, cyr_, lyr_;  // the nature; the years of the layout
};

}  // namespace vemo::ledger::books
