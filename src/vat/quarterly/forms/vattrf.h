#pragma once
// The transfer of the period's tax balances ("VAT TRANSFER ENTRIES"): the
// accounts to move with their "YN" marks, the transfer account and date, and
// "Post", which writes the one journal voucher (transfer.h). "Close" (also Esc)
// posts nothing.
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"
#include "vat/quarterly/transfer.h"

namespace Ui {
class vattrf;
}

namespace vemo::vat::quarterly {

class vattrf : public platform::form {
  Q_OBJECT

 public:
  // `rows` (tmptrf) stay the caller's: the marks typed are kept in them.
  vattrf(platform::program& prog, table::session& s, std::vector<transfer_row>& rows, date tdt,
         QWidget* parent = nullptr);
  ~vattrf() override;
  Ui::vattrf& ui() const { return *ui_; }
  platform::grid* list() const { return list_; }
  void post();
  bool code_left(Qt::Key by);
  bool date_left(Qt::Key by);
  long long posted() const { return posted_; }

 private:
  void enable_post();

  table::session& s_;
  std::unique_ptr<Ui::vattrf> ui_;
  std::vector<transfer_row>& rows_;
  platform::grid* list_ = nullptr;
  std::unique_ptr<platform::row_model> model_;
  long long posted_ = 0;
};

}  // namespace vemo::vat::quarterly
