#pragma once
// The utilities menu "UTILITIES": re-indexing, balance recompute, the balance
// transfer to the next year, the backup, user administration and the company
// profile, opened by name, and the voucher header rebuild ("RE-NUMBERING"). No
// button checks rights or asks for a confirmation; three buttons are inert. Esc
// chooses "EXIT".
#include <memory>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class util;
}

namespace vemo::startup {

class util : public platform::form {
  Q_OBJECT

 public:
  util(platform::program& prog, services& sv);
  ~util() override;
  Ui::util& ui() { return *ui_; }

  void renumbering();
  void company_profile();

 private:
  services& sv_;
  std::unique_ptr<Ui::util> ui_;
};

// The window title of the accounting forms: product, 61 blanks, [company] [year].
QString accounting_title(const runtime::context& ctx);

}  // namespace vemo::startup
