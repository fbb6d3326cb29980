#pragma once
// `recstat` "Reconcilation Statement": the statement of the account that the
// reconciliation chose, as on a date (ledger/books/recon.h `rec_stat`);
// "Screen" shows it in "Show Detail " at font size 12, "Print" prints it.
// Modeless; Esc is "Exit".
#include <memory>

#include "ledger/books/names.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class recstat;
}

namespace vemo::ledger::books {

class recstat : public platform::form {
  Q_OBJECT
 public:
  recstat(platform::program& prog, platform::services& sv, const names::recon_account& a,
          QWidget* parent = nullptr);
  ~recstat() override;
  Ui::recstat& ui() { return *ui_; }

  bool ason_left();
  // Mode 1 screen, 2 printer.
  void run(int mode);

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::recstat> ui_;
  names::recon_account account_;
};

}  // namespace vemo::ledger::books
