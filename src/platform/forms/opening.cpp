#include "platform/forms/opening.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/program.h"

namespace vemo::platform {

namespace {

using std::chrono::milliseconds;

milliseconds steady_now() {
  return std::chrono::duration_cast<milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

std::function<milliseconds()>& now_fn() {
  static std::function<milliseconds()> now = steady_now;
  return now;
}

constexpr milliseconds wait_after{500};
constexpr const char* wait_text = "Please Wait ......";

opening* innermost = nullptr;
std::vector<opening*>& live() {
  static std::vector<opening*> all;  // in the order made
  return all;
}

bool is_key(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

}  // namespace

void opening::set_clock(std::function<milliseconds()> now) {
  if (now)
    now_fn() = std::move(now);
  else
    now_fn() = steady_now;
}

opening::opening(program& p, QWidget* caller)
    : prog_(p),
      from_(QApplication::activeWindow() ? QApplication::activeWindow()
            : caller                     ? caller->window()
                                         : nullptr),
      started_(now_fn()()),
      outer_(innermost) {
  innermost = this;
  live().push_back(this);
}

opening::~opening() {
  if (innermost == this) innermost = outer_;
  std::erase(live(), this);
  end_wait();
}

void opening::made(form* f) {
  end_wait();
  if (innermost == this) innermost = outer_;
  made_ = true;
  to_ = f;
  if (!f || !from_ || f == from_.data()) return stop();
  f->installEventFilter(this);
  if (f->isVisible()) pass_on();
}

void opening::failed() {
  end_wait();
  held_.clear();
  delete this;
}

bool opening::eventFilter(QObject* o, QEvent* e) {
  if (stopped_ || !to_ || o != to_.data()) return false;
  switch (e->type()) {
    case QEvent::Show:
      pass_on();
      break;
    case QEvent::Hide:
      stop();
      break;
    case QEvent::WindowActivate:
      // Keys read before the activation, in the same turn, are still held.
      if (!ending_) {
        ending_ = true;
        QTimer::singleShot(0, this, [this] { stop(); });
      }
      break;
    default:
      break;
  }
  return false;
}

bool opening::holds(QObject* o, QEvent* e) {
  if (stopped_) return false;
  if (made_ && !to_) {  // the form is gone
    stop();
    return false;
  }
  if (!o->isWidgetType() || !from_ || static_cast<QWidget*>(o)->window() != from_.data())
    return false;
  // The user back at the window left, by the mouse: its keys are its own again.
  if (e->type() == QEvent::MouseButtonPress) {
    if (to_ && to_->isVisible()) stop();
    return false;
  }
  if (!is_key(e->type())) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (e->type() == QEvent::ShortcutOverride) {
    k->accept();  // no shortcut of the window left acts on it
    return true;
  }
  if (e->type() == QEvent::KeyPress) held_.push_back({k->keyCombination(), k->text()});
  pass_on();
  return true;
}

void opening::pass_on() {
  if (!to_ || !to_->isVisible()) return;
  for (const key& k : held_) prog_.keyboard(k.combination, k.text);
  held_.clear();
}

void opening::stop() {
  if (stopped_) return;
  stopped_ = true;
  pass_on();
  if (to_) to_->removeEventFilter(this);
  deleteLater();
}

void opening::busy() {
  if (waiting_ || made_ || now_fn()() - started_ < wait_after) return;
  waiting_ = true;
  prog_.msg().wait(wait_text);
}

void opening::end_wait() {
  if (!waiting_) return;
  waiting_ = false;
  prog_.msg().wait_done();
}

void opening_busy() {
  if (innermost) innermost->busy();
}

bool opening_holds(QObject* receiver, QEvent* e) {
  const QEvent::Type t = e->type();
  if (!is_key(t) && t != QEvent::MouseButtonPress) return false;
  const std::vector<opening*> all = live();  // a stop may end one meanwhile
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->holds(receiver, e)) return true;
  return false;
}

}  // namespace vemo::platform
