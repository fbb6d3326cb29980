#pragma once
// The form "FINANCIAL YEAR": a new year of the company it was opened for. Only
// Enter in the year field makes the year; Esc enables and presses "Exit".
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class fin_year;
}

namespace vemo::startup {

class fin_year : public platform::form {
  Q_OBJECT

 public:
  fin_year(platform::program& prog, services& sv, std::string org_code);
  ~fin_year() override;
  Ui::fin_year& ui() { return *ui_; }
  // Enter in the year field: false (the cursor stays) when refused.
  bool enter_year();

 private:
  services& sv_;
  std::string org_code_;
  std::unique_ptr<Ui::fin_year> ui_;
};

}  // namespace vemo::startup
