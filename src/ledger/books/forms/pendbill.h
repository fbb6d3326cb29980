#pragma once
// `pendbill` "Pending Payment Bill Wise": a party's open bills
// (ledger/books/pendpay.h, the cursor `pendbill`) with their totals. Ticking
// "Show With Last Yr.Detail" builds the list again with the previous year's
// open bills ("Previous Year Not Exist" when that year is missing, and the list
// stays); unticking changes nothing. "Print" previews the layout `pendbill`.
// Nothing is written. Modal.
#include <memory>

#include "ledger/books/names.h"
#include "ledger/books/pendpay.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class pendbill;
}

namespace vemo::ledger::books {

class pendbill : public platform::form {
  Q_OBJECT

 public:
  pendbill(platform::program& prog, table::session& s, const names::pending_bills& b,
           QWidget* parent = nullptr);
  ~pendbill() override;

  Ui::pendbill& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const pending_totals& totals() const { return totals_; }
  void last_year(bool ticked);
  void print();

 private:
  void show_list();

  table::session& s_;
  std::unique_ptr<Ui::pendbill> ui_;
  pending_request r_;
  pending_totals totals_;
  year_tables years_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::ledger::books
