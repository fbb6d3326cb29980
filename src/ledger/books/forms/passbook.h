#pragma once
// `passbook` "Bank Pass Book": the pass book of an account over a period
// (ledger/books/passbook.h, the cursor `led`) with its totals; "Print" previews
// the layout `passbook` over `led`. Modal and maximised.
#include <memory>

#include "ledger/books/names.h"
#include "ledger/books/passbook.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class passbook;
}

namespace vemo::ledger::books {

class passbook : public platform::form {
  Q_OBJECT

 public:
  passbook(platform::program& prog, table::session& s, const names::account_period& p,
           QWidget* parent = nullptr);
  ~passbook() override;

  Ui::passbook& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const passbook_totals& totals() const { return totals_; }
  void print();

 private:
  table::session& s_;
  std::unique_ptr<Ui::passbook> ui_;
  names::account_period p_;
  std::string name_;
  passbook_totals totals_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::ledger::books
