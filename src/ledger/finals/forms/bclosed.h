#pragma once
// `bclosed` "Books Closed": the closing journal 9999 of the chosen date, written
// by Proceed and removed by Delete (ledger/finals/bclosed.h). Proceed and Delete
// wait for a date inside the year.
#include <memory>

#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class bclosed;
}

namespace vemo::ledger::finals {

class bclosed : public platform::form {
  Q_OBJECT
 public:
  bclosed(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~bclosed() override;
  Ui::bclosed& ui() { return *ui_; }

  bool day_left(Qt::Key left_by);
  void proceed();
  void remove();

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::bclosed> ui_;
};

}  // namespace vemo::ledger::finals
