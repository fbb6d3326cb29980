#pragma once
// The log-off form "Logoff" of the accounting main form: select another company,
// quit, resume (also Esc), or back up all companies (the routine "backall",
// disabled while it is not registered). Modeless, over the main form.
#include <memory>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class logoff;
}

namespace vemo::startup {

class logoff : public platform::form {
  Q_OBJECT

 public:
  // `main` is the accounting main form the log-off form is opened from (may be null).
  logoff(platform::program& prog, services& sv, QWidget* main);
  ~logoff() override;

  Ui::logoff& ui() { return *ui_; }

  // "Select Company": closes this form and the main form, opens "start".
  void select_company();
  // "Quit Software": closes every table and ends the event loop.
  void quit_software();

 private:
  void close_main();
  services& sv_;
  QWidget* main_;
  std::unique_ptr<Ui::logoff> ui_;
};

}  // namespace vemo::startup
