#pragma once
// `quickac` "Quick A/c Statement": a small modal form that opens the account
// pick list at once and closes itself; for an account chosen (not left with
// Esc) it then shows the statement `actdet` from org_fdt to the last voucher
// date (ledger/books/quickac.h). The public fdt and tdt are org_fdt and org_tdt
// while it is open, and `accode` the account chosen.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class quickac;
}

namespace vemo::ledger::books {

class quickac : public platform::form {
  Q_OBJECT

 public:
  quickac(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~quickac() override;

  Ui::quickac& ui() { return *ui_; }
  const std::string& accode() const { return accode_; }
  // The pick list, the form closed, then the statement of the account chosen.
  void choose();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  table::session& s_;
  std::unique_ptr<Ui::quickac> ui_;
  std::string accode_;
  bool started_ = false;
};

}  // namespace vemo::ledger::books
