#pragma once
// `act_stat` "Statement of Account": an account picked from the account list
// and a period give its ledger with a running balance (ledger/books/statement.h,
// the cursor `ledger`), optionally with the item lines of each bill and note
// under its leg. Enter on a line opens its voucher (or, for "SL" and "SR", the
// document view `invview`) and the statement is built again on the same row.
// "PRINT" runs the layout `actstat` (printer kind "L") or the text statement
// `act_new`; "PDF File" writes \xlsfile\actstate.pdf and shows it; "Next Year"
// and "Prior Year" show the account's ledger in another year (`mulyear`). The
// buttons for screens built elsewhere open them by name and stay disabled until
// they are registered. Modal and maximised.
#include <memory>
#include <string>

#include "ledger/books/mulyear.h"
#include "ledger/books/statement.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class act_stat;
}

namespace vemo::ledger::books {

class act_stat : public platform::form {
  Q_OBJECT

 public:
  act_stat(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~act_stat() override;

  Ui::act_stat& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const statement_totals& totals() const { return totals_; }
  const std::string& account() const { return code_; }

  // "ACCOUNT LIST": the pick list, then the account it stands on.
  void choose_account();
  // The account on which actmst stands taken (refused when blocked).
  void take_account();
  void view();
  // The row ledger stands on highlighted (after a search).
  void show_current();
  // The To date set to `to` and View run again (the direct entry's refresh).
  void run_to(base::date to);
  void switch_items();
  // Enter on the current row.
  void open_line();
  void print();
  void pdf();
  void other_year(char direction);
  void notepad();
  void show_panel();
  bool to_left();
  bool priorop_left();

 private:
  void enable();
  void open_named(const char* name);
  void pass_book();
  // The pending bills of the side: 'R' receivable, 'P' payable.
  void pending(char side);
  // "Export XLS" ("L") and "E-mail" ("LX"): the workbook of the statement.
  void export_xls(const char* how);

  table::session& s_;
  std::unique_ptr<Ui::act_stat> ui_;
  table::area* ledger_ = nullptr;  // the cursor `ledger` this form made
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::unique_ptr<multi_year> years_;
  statement_totals totals_;
  std::string code_, name_, town_, nature_;
  bool items_ = true;
  bool showmes_ = true;
  int rcc_ = 0;
};

}  // namespace vemo::ledger::books
