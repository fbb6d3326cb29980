#pragma once
// The messages interface in windows: alerts and message boxes as modal
// message boxes over the active window, the wait message and notices as small
// frameless windows that take no focus, painted at once (the work that follows
// may run without an event loop). A notice stays its time, also when the form
// that showed it closes, and moves out of the way of a message box.
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "runtime/messages.h"

class QLabel;

namespace vemo::platform {

class qt_messages : public runtime::messages {
 public:
  // `title` is used where a box is given none.
  explicit qt_messages(QString title = "VEMO+");
  ~qt_messages() override;

  void alert(std::string_view line1, std::string_view line2 = {}) override;
  void wait(std::string_view text) override;
  void wait_done() override;
  void notice(std::string_view text,
              std::chrono::milliseconds shown_for = std::chrono::seconds(2)) override;

 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override;

 private:
  QString title_;
  std::unique_ptr<QLabel> wait_;
  std::vector<QPointer<QLabel>> notices_;  // kept clear of the message boxes
};

}  // namespace vemo::platform
