#pragma once
// `anyact` "Any Company Any Year Account Statement": a company from `company`,
// one of its years from `fin_year`, and an account of that year from `lastlst`
// give the account's whole ledger there (ledger/books/anyact.h, the cursor
// `tmp2`) with its totals and the other legs of the highlighted voucher; the
// open company and year stay as they are. "Print", "PDF" and "E-mail" run
// `multiact` (layout `anystat1`) once an account is shown. A year whose tables
// cannot be opened is named in a message and stays unchosen. Modal, maximised.
#include <memory>
#include <string>

#include "ledger/books/anyact.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class anyact;
}

namespace vemo::ledger::books {

class anyact : public platform::form {
  Q_OBJECT

 public:
  anyact(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~anyact() override;

  Ui::anyact& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const std::string& account() const { return code_; }

  void choose_company();
  void choose_year();
  // The company `code` and its year `org_fy` taken as the lists would.
  void take_company(const std::string& code, const std::string& name);
  bool take_year(const std::string& org_fy);
  void choose_account();
  void take_account();
  void show_panel();
  // "P" preview, "D" PDF shown, "E" PDF mailed.
  void output(char how);
  platform::report_document statement_doc();
  void enter_line();

 private:
  void enable();

  table::session& s_;
  std::unique_ptr<Ui::anyact> ui_;
  any_year year_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::string comp_code_, org_fy_, code_;
  base::date ofdt_, otdt_;
};

}  // namespace vemo::ledger::books
