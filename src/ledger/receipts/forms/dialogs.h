#pragma once
// The receipt form's three dialogs: `pendpay` "Pending Payment Bill Wise" over an
// allocation list (ledger/receipts/allocation.h), `recname` "Received From" (the
// payer's name and address) and `findrec` "Find By No.".
#include <memory>

#include "ledger/receipts/allocation.h"
#include "platform/forms/grid.h"
#include "platform/forms/line_dialog.h"
#include "table/area.h"

namespace Ui {
class pendpay;
class recname;
class findrec;
}  // namespace Ui

namespace vemo::ledger::receipts {

// The bills and the list as grid rows.
class bill_rows;
class allocation_rows;

class pendpay : public platform::line_dialog_of<Ui::pendpay> {
  Q_OBJECT
 public:
  // Over an opened list; `pty` is the party text shown at the top.
  pendpay(platform::program& prog, allocation_list& list, const QString& pty,
          QWidget* parent = nullptr);
  ~pendpay() override;

  // Enter in "Intt." of bill row b.
  void allocate(int b);
  // The highlighted allocation goes; the cursor back in "Intt." of the bills.
  void remove_current();
  // "Save  & exit" (also Esc): the warning when the total is not the amount.
  void save_exit();
  void show_totals();
  platform::grid* bills_grid() const;
  platform::grid* list_grid() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  allocation_list& list_;
  std::unique_ptr<bill_rows> bills_;
  std::unique_ptr<allocation_rows> rows_;
};

class recname : public platform::line_dialog_of<Ui::recname> {
  Q_OBJECT
 public:
  // Shows the payer of `r`; "Close" (also Esc) copies the fields back into it.
  recname(platform::program& prog, receipt& r, QWidget* parent = nullptr);
  ~recname() override;

 private:
  receipt& r_;
};

class findrec : public platform::line_dialog_of<Ui::findrec> {
  Q_OBJECT
 public:
  findrec(platform::program& prog, table::area& rec_mst, QWidget* parent = nullptr);
  ~findrec() override;
  bool kind_left();
  bool rno_left();
  bool manual_left();
  // The rec_mst row found; 0 when nothing matched.
  uint32_t found() const { return found_; }

 private:
  table::area& m_;
  uint32_t found_ = 0;
};

}  // namespace vemo::ledger::receipts
