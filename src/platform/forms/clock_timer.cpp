#include "platform/forms/clock_timer.h"

#include "platform/forms/form.h"

namespace vemo::platform {

clock_timer::clock_timer(form* owner, std::function<void()> tick, std::chrono::milliseconds every)
    : QObject(owner) {
  timer_.setInterval(every);
  connect(&timer_, &QTimer::timeout, this, [this, owner, t = std::move(tick)] {
    if (busy_) return;  // a tick that shows a message does not pile up more ticks
    busy_ = true;
    owner->run(t);
    busy_ = false;
  });
  timer_.start();
}

}  // namespace vemo::platform
