#pragma once
// `bactstat` "Statement of Account", opened over a bill being entered (F7 of
// the sale forms): one account of the open year over a range with its running
// balance (ledger/books/bactstat.h, the cursor `ledger`), the other legs of the
// highlighted voucher, and optionally the voucher-detail lines. It reads through
// views of its own, and puts actmst back in its order and on its row after the
// pick list, the remarks and the account editor, so the bill form keeps its
// tables as they stood. "PRINT" runs the layout `actstat` (printer kind "L") or
// the text statement `act_new`; "PDF File" writes \xlsfile\actstate.pdf and
// shows it; "E-mail" mails it; the letter runs `bal_Conf`; "Multi Year
// Statement" opens `mulstat`. Screens built elsewhere open by name and do
// nothing until registered. Modal and maximised.
#include <memory>
#include <optional>
#include <string>

#include "ledger/books/bactstat.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class bactstat;
}

namespace vemo::ledger::books {

class bactstat : public platform::form {
  Q_OBJECT

 public:
  bactstat(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~bactstat() override;

  Ui::bactstat& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const statement_totals& totals() const { return totals_; }
  const std::string& account() const { return code_; }
  bool detail() const { return detail_; }

  // "ACCOUNT LIST": the pick list, then the account it stands on.
  void choose_account();
  // The account `code` taken and built.
  void take_account(const std::string& code);
  void view();
  void switch_detail();
  void show_panel();
  void print();
  void pdf();
  void mail();
  void export_xls();
  // The balance confirmation letter: the layout `bal_Conf` over `tmpbal` with
  // the balance of the last build; letter() prints it (after the printer
  // dialog) with "Print Comp.Stamp" ticked, else previews it.
  platform::report_document letter_doc();
  void letter();
  void pass_book();
  void notepad();
  void edit_account();
  void search();
  void print_setting();
  void multi_year();
  bool to_left();
  bool priorop_left();

 private:
  void enable();
  // The layout over `ledger` with the account's variables.
  platform::report_document statement_doc(bool phone);
  void write_pdf(const platform::report_document& doc);
  // `f` with actmst on the account and, afterwards, back in its order and on its row.
  void on_account_row(const std::function<void()>& f);

  table::session& s_;
  std::unique_ptr<Ui::bactstat> ui_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  statement_totals totals_;
  std::optional<bactstat_account> act_;
  std::string code_;
  bool detail_ = false;
  bool remarks_shown_ = false;
};

}  // namespace vemo::ledger::books
