#pragma once
// `cb` "CASH BOOK": the options of the cash book (ledger/books/cashbook.h), none
// of them checked; "SCREEN" shows the book in "REPORT VIEWER", "PRINT" prints
// it, "FILE" opens it in the editor. Modal; stays open until "EXIT" (Esc).
#include <memory>

#include "ledger/books/cashbook.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class cb;
}

namespace vemo::ledger::books {

class cb : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table, opens actmst and vou_trn and makes the cursor cb.
  cb(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~cb() override;
  Ui::cb& ui() { return *ui_; }

  // The fields as the options of a run.
  cash_book_options options() const;
  // A run with the output `psf`: 'S', 'P' or 'F'.
  void run(char psf);

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::cb> ui_;
};

}  // namespace vemo::ledger::books
