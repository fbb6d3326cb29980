#pragma once
// `chqreg` "CHEQUE REGISTER": the period, the kind ("Issue" or "Collect", fixed
// once chosen) and the bank, picked from the accounts of bank natures; "SCREEN"
// shows the register (ledger/books/chqrpt.h) in "Show Detail " at font size 13,
// "PRINT" prints it. Both do nothing until a kind and a bank are chosen.
// Modeless; Esc is "EXIT".
#include <memory>

#include "ledger/books/chqrpt.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class chqreg;
}

namespace vemo::ledger::books {

class chqreg : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table, opens actmst and vou_trn and makes the cursor cb.
  chqreg(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~chqreg() override;
  Ui::chqreg& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  // "Issue" (1) or "Collect" (2): the kind, then the bank from the pick list.
  void choose(int choice);
  void run(char psf);
  const cheque_options& options() const { return o_; }

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::chqreg> ui_;
  cheque_options o_;
};

}  // namespace vemo::ledger::books
