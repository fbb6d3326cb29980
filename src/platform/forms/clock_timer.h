#pragma once
// A timer of a form: runs its handler every interval (100 ms unless told)
// while the form lives, in the form's exception boundary.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vemo::platform {

class form;

class clock_timer : public QObject {
  Q_OBJECT

 public:
  // Starts at once; owned by `owner`.
  clock_timer(form* owner, std::function<void()> tick,
              std::chrono::milliseconds every = std::chrono::milliseconds(100));

  void start() { timer_.start(); }
  void stop() { timer_.stop(); }
  bool running() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  bool busy_ = false;
};

}  // namespace vemo::platform
