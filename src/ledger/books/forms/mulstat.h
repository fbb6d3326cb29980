#pragma once
// `mulstat` "Multi Year Statement": the account of the statement of account
// over a number of earlier years of the company and the open year
// (ledger/books/mulstat.h), into the cursor `mulstat`, then the layout
// `mulstat` in the preview or, with "PDF FIle", written to
// \xlsfile\actstate.pdf and shown. The earlier year's tables stay open until the
// next "Preview" and are released when the form closes. Modal.
#include <memory>

#include "ledger/books/mulstat.h"
#include "ledger/books/names.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class mulstat;
}

namespace vemo::ledger::books {

class mulstat : public platform::form {
  Q_OBJECT

 public:
  mulstat(platform::program& prog, table::session& s, const names::statement_account& a,
          QWidget* parent = nullptr);
  ~mulstat() override;

  Ui::mulstat& ui() { return *ui_; }
  // "Preview": builds and outputs.
  void preview();

 private:
  table::session& s_;
  std::unique_ptr<Ui::mulstat> ui_;
  names::statement_account acct_;
  multi_statement run_;
};

}  // namespace vemo::ledger::books
