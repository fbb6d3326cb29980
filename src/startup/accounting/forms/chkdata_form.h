#pragma once
// The form "Check Invoice & Purchase With Accounts": runs the bills against
// vouchers check (data/billchk.h) into the message list `alert` and opens the error
// list form `err` on it. A second run adds its lines below the first's.
#include <memory>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class chkdata;
}

namespace vemo::startup {

class chkdata_form : public platform::form {
  Q_OBJECT

 public:
  chkdata_form(platform::program& prog, services& sv);
  ~chkdata_form() override;
  Ui::chkdata& ui() { return *ui_; }
  // "Run Checking".
  void run_checking();

 private:
  services& sv_;
  std::unique_ptr<Ui::chkdata> ui_;
};

}  // namespace vemo::startup
