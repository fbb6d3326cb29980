#pragma once
// `ledger` "LEDGER BOOK PRINTING": the options of the ledger book
// (ledger/books/lgrprt.h). It opens with every field and output off and the
// focus on "COMPLETE"; an order button turns them on and the other orders off
// ("GROUP" asks the nature, "CITY WISE" and "STATE WISE" the place). "SCREEN"
// shows the book in showdet (Enter opens an entry's voucher), "PRINT" prints it,
// "FILE" opens it in the editor. Modeless; "EXIT" (Esc) closes it.
#include <memory>

#include "ledger/books/lgrprt.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ledger;
}

namespace vemo::ledger::books {

class ledger : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table, opens actmst, vou_trn, setup and lgr_type, makes cb.
  ledger(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~ledger() override;
  Ui::ledger& ui() { return *ui_; }

  // An order button: 1 complete ... 5 user define.
  void order(int choice);
  ledger_options options() const;
  void run(char psf);
  const ledger_book& last() const { return last_; }

 private:
  bool letter_left(QLineEdit* e, char field);
  platform::services& sv_;
  std::unique_ptr<Ui::ledger> ui_;
  int choice_ = 0;
  std::string am_type_ = "0200", place_;
  ledger_book last_;
};

}  // namespace vemo::ledger::books
