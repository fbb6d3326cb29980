#pragma once
// `findnm` "Find": asks for a party name, an invoice amount or a detail text.
// Opening sets `nm` and `desc` to 50 blanks and `amt` to 0; leaving a box that
// holds a value (not empty, not zero) closes the dialog at once, as "Close"
// (also Esc) does, handing the three boxes to `nm`, `amt` and `desc`.
#include <memory>

#include "platform/forms/form.h"

namespace Ui {
class findnm;
}

namespace vemo::common {

class findnm : public platform::form {
  Q_OBJECT

 public:
  explicit findnm(platform::program& prog, QWidget* parent = nullptr);
  ~findnm() override;
  Ui::findnm& ui() { return *ui_; }

  void close_find();  // "Close", Esc, a box left with a value

 private:
  std::unique_ptr<Ui::findnm> ui_;
  bool closed_ = false;
};

}  // namespace vemo::common
