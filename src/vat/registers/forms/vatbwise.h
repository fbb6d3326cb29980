#pragma once
// `vatbwise` "Sale A/c Wise" and its twin `vatpwise` "purchase A/c Wise": the
// period (the quarter of stamp.vatqtr, any dates accepted), the account from the
// setup's sale (purchase) accounts through the search list, "All" or
// "Selective" (one party through the search list over actmst), "Screen" and
// "Print" running the register, enabled once an account and a choice are taken.
// "Exit" (Esc) closes; the form stays open between runs.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/registers/vatbwise.h"

namespace Ui {
class vatbwise;
}

namespace vemo::vat::registers {

class vatbwise : public platform::form {
  Q_OBJECT
 public:
  vatbwise(platform::program& prog, table::session& s, register_kind kind,
           QWidget* parent = nullptr);
  ~vatbwise() override;
  Ui::vatbwise& ui() { return *ui_; }

  // The account field left: the search list over the setup's accounts.
  bool account_left();
  void all();
  void selective();
  const account_register_request& choice() const { return q_; }
  // 1 screen, 2 printer; returns the file written (empty while nothing is chosen).
  std::string run(int psf);

 private:
  void enable();
  table::session& s_;
  register_kind kind_;
  std::unique_ptr<Ui::vatbwise> ui_;
  account_register_request q_;
};

}  // namespace vemo::vat::registers
