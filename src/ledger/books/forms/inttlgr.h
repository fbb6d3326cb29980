#pragma once
// `inttlgr` "Interest Ledger": one account's legs over a period with the days and
// the interest on the running balance (ledger/books/inttlgr.h), on the voucher or
// the clearing dates. "Screen" shows INTTLGR.<org_prn> in cbdisplay, "Print"
// prints it; both wait for an account and a basis. Neither dates nor the rate are
// checked. Modal; stays open until "Exit" (Esc).
#include <memory>
#include <string>

#include "ledger/books/inttlgr.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class inttlgr;
}

namespace vemo::ledger::books {

class inttlgr : public platform::form {
  Q_OBJECT
 public:
  inttlgr(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~inttlgr() override;
  Ui::inttlgr& ui() { return *ui_; }

  bool account_left();
  inttlgr_options options() const;
  const std::string& account() const { return actcd_; }
  // 1 screen, 2 printer.
  void run(int psf);

 private:
  void enable();
  platform::services& sv_;
  std::unique_ptr<Ui::inttlgr> ui_;
  std::string actcd_;
};

}  // namespace vemo::ledger::books
