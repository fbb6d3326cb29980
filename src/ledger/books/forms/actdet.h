#pragma once
// `actdet`, the screen ledger "ACCOUNT STATEMENT" of one account over a period:
// it builds the ledger (ledger/books/actdet.h) into the cursors `actdet` and
// `tmplgr` when it opens and shows the display lines with the totals, the name
// and the period. A line with a voucher shows the voucher's other legs below
// the grid; Enter on it opens the voucher in voucher entry and builds the ledger
// again on return. "Print" runs the layout `actstat` over `tmplgr`. "Next Year"
// and "Prior Year" show the account's ledger in the next or previous year's
// folder (`mulyear`, ledger/books/mulyear.h). Opened with an empty code it takes the
// account `actcd`, and without dates the year's org_fdt to its end org_end
// (org_tdt, or today, in a year without one).
#include <memory>

#include "ledger/books/actdet.h"
#include "ledger/books/mulyear.h"
#include "ledger/books/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class actdet;
}

namespace vemo::ledger::books {

class actdet : public platform::form {
  Q_OBJECT

 public:
  actdet(platform::program& prog, table::session& s, const names::account_period& p,
         QWidget* parent = nullptr);
  ~actdet() override;

  Ui::actdet& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const statement& built() const { return st_; }

  // Enter on the current line: its voucher in voucher entry, then the ledger again.
  void open_voucher();
  void print();
  // The other-legs panel of the current line.
  void show_panel();
  // "Next Year" ('A') and "Prior Year" ('P').
  void other_year(char direction);

 private:
  void build();

  table::session& s_;
  std::unique_ptr<Ui::actdet> ui_;
  std::string code_;
  base::date from_, to_;
  statement st_;
  std::unique_ptr<multi_year> years_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::ledger::books
