#pragma once
// `cashrpt` "CASH IN HAND": the period of cash in hand (ledger/books/cashrpt.h);
// "SCREEN" shows it in "Show Detail " at font size 14, "PRINT" prints it.
// Modeless; stays open until "EXIT" (Esc).
#include <memory>

#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class cashrpt;
}

namespace vemo::ledger::books {

class cashrpt : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table, opens actmst and vou_trn and makes the cursor cb.
  cashrpt(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~cashrpt() override;
  Ui::cashrpt& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  // Sets fdt, tdt and psf, runs cbrpt and, for 'S', shows the report.
  void run(char psf);

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::cashrpt> ui_;
};

// The program `cbrpt` over the public fdt, tdt and psf: writes the report,
// makes the cursor cb anew (narr C(120)) from it, and prints it for "P".
void run_cbrpt(platform::program& prog, platform::services& sv, QWidget* caller);

}  // namespace vemo::ledger::books
