#pragma once
// The message routine `alert` and its form "Message Box": a heading
// "Message", the two lines as given (no trimming, no splitting) and "Close",
// which is also Esc. Modal, centred; the caller goes on when it is closed.
//
// form_messages is the program's messages interface with alerts in this
// form; boxes, waits and notices are those of qt_messages. Until attach()
// gives it the program, alerts fall back to qt_messages.
#include <memory>
#include <string_view>

#include "platform/forms/form.h"
#include "platform/forms/qt_messages.h"

namespace Ui {
class alert;
}

namespace vemo::common {

class alert : public platform::form {
  Q_OBJECT

 public:
  alert(platform::program& prog, std::string_view line1, std::string_view line2,
        QWidget* parent = nullptr);
  ~alert() override;
  Ui::alert& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::alert> ui_;
};

class form_messages : public platform::qt_messages {
 public:
  using qt_messages::qt_messages;
  void attach(platform::program& prog) { prog_ = &prog; }
  void alert(std::string_view line1, std::string_view line2 = {}) override;

 private:
  platform::program* prog_ = nullptr;
};

}  // namespace vemo::common
