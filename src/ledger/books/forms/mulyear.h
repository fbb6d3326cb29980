#pragma once
// `mulyear` "Multi Year Statement": the ledger of an account in another year's
// folder, over the cursor mulyr that a step of ledger/books/mulyear.h filled,
// with its sums, the year and the other-legs panel from that year's tables.
// "Next Year" or "Prior Year" (by the direction) steps one year further;
// "Print" runs the layout `mulyr` in preview; "Close" (Esc) releases the other
// year's tables. Modal and maximised.
#include <memory>

#include "ledger/books/mulyear.h"
#include "ledger/books/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class mulyear;
}

namespace vemo::ledger::books {

class mulyear : public platform::form {
  Q_OBJECT

 public:
  mulyear(platform::program& prog, table::session& s, const names::year_look& look,
          QWidget* parent = nullptr);
  ~mulyear() override;

  Ui::mulyear& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const multi_year& years() const { return years_; }

  void step();
  void print();
  void show_panel();

 private:
  void show_year();

  table::session& s_;
  std::unique_ptr<Ui::mulyear> ui_;
  multi_year years_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

// A calling screen's step shown: the screen `mulyear` over the year `y` reached,
// then `y` back on the open year. Nothing when `mulyr` is empty (the year
// stays looked at) or the screen is not registered.
void open_years(platform::program& prog, table::session& s, multi_year& y, QWidget* caller);

}  // namespace vemo::ledger::books
