#pragma once
// The form "Balance Transfer to Next Year": carries the open year's account
// balances or item quantities into the next year's masters (data/yearend.h) and
// shows the list of what found no counterpart.
#include <memory>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class year_end;
}

namespace vemo::startup {

class yearend_form : public platform::form {
  Q_OBJECT

 public:
  yearend_form(platform::program& prog, services& sv);
  ~yearend_form() override;
  Ui::year_end& ui() { return *ui_; }
  // "Agree Tranfser".
  void agree();

 private:
  services& sv_;
  std::unique_ptr<Ui::year_end> ui_;
};

}  // namespace vemo::startup
