/*
 * Queues typed keys and replays them as Qt press and release events, and can block in a nested
 * event loop until a key comes. The keyboard() overloads fill buffer_ and arm a zero timer;
 * deliver_one() sends one key and arms the next. wait_key() drains the same buffer first,
 * otherwise it leaves a callback in waiter_ for take_waited() to call.
 */
#include "platform/forms/program.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "platform/forms/form.h"

namespace vemo::platform {

program::program(runtime::context& ctx, runtime::messages& msg) : ctx_(ctx), msg_(msg) {}

void program::keyboard(QKeyCombination key) {
  buffer_.push_back({plain_key(key), {}});
  schedule_delivery();
}

void program::keyboard(QKeyCombination key, const QString& text) {
  buffer_.push_back({plain_key(key), text});
  schedule_delivery();
}

void program::keyboard(const QString& text) {
  for (QChar c : text) {
    // The key code comes from the upper-case letter while the text keeps its case: "a" gives
    // Qt::Key_A with text "a". Characters outside printable ASCII travel as text only.
    char16_t u = c.toUpper().unicode();
    Qt::Key key = u >= 0x20 && u < 0x7f ? Qt::Key(u) : Qt::Key_unknown;
    buffer_.push_back({QKeyCombination(key), QString(c)});
  }
  schedule_delivery();
}

void program::schedule_delivery() {
  // One timer at a time keeps delivery to a key per turn. With anchor_ as its context, a queued
  // shot is dropped when the program object goes.
  if (delivery_pending_ || buffer_.empty()) return;
  delivery_pending_ = true;
  QTimer::singleShot(0, &anchor_, [this] { deliver_one(); });
}

void program::deliver_one() {
  delivery_pending_ = false;
  form* f = active_form();
  if (buffer_.empty() || !f) return;  // shown() delivers when a form opens
  typed t = buffer_.front();
  buffer_.pop_front();
  // Scheduled before sending: a key that opens a modal form sends the next
  // key from that form's event loop, to that form.
  schedule_delivery();
  // The press may delete its target, for example by closing the form; the QPointer then turns null
  // and the release is skipped.
  QPointer<QWidget> target = f->focusWidget() ? f->focusWidget() : f;
  QKeyEvent press(QEvent::KeyPress, t.key.key(), t.key.keyboardModifiers(), t.text);
  QCoreApplication::sendEvent(target, &press);
  if (!target) return;
  QKeyEvent release(QEvent::KeyRelease, t.key.key(), t.key.keyboardModifiers(), t.text);
  QCoreApplication::sendEvent(target, &release);
}

std::optional<QKeyCombination> program::wait_key(std::chrono::milliseconds timeout) {
  if (!buffer_.empty()) {
    QKeyCombination k = buffer_.front().key;
    buffer_.pop_front();
    return k;
  }
  if (waiter_) throw std::logic_error("wait_key is already waiting");
  QEventLoop loop;
  std::optional<QKeyCombination> got;
  waiter_ = [&](QKeyCombination k) {
    got = k;
    loop.quit();
  };
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // A negative timeout starts no timer.
  if (timeout.count() >= 0) timer.start(timeout);
  loop.exec();
  waiter_ = nullptr;
  return got;
}

QKeyCombination program::wait_key() {
  // Without a limit the wait ends by a key, or with no key when the program quits.
  return wait_key(std::chrono::milliseconds(-1)).value_or(QKeyCombination());
}

bool program::take_waited(QKeyCombination key) {
  if (!waiter_) return false;
  // Emptied before the call, so a second key arriving before the loop ends is not taken.
  auto w = std::move(waiter_);
  waiter_ = nullptr;
  w(key);
  return true;
}

form* program::active_form() const { return open_.empty() ? nullptr : open_.back(); }

void program::shown(form* f) {
  // Removing it first keeps a form in open_ once, moved to the end when shown again.
  hidden(f);
  open_.push_back(f);
  schedule_delivery();
}

void program::hidden(form* f) { std::erase(open_, f); }

}  // namespace vemo::platform
