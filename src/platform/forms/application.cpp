#include "platform/forms/application.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/boundary.h"
#include "platform/forms/form.h"
#include "platform/forms/opening.h"

namespace vemo::platform {

namespace {
form* form_of(QObject* receiver) {
  auto* w = qobject_cast<QWidget*>(receiver);
  return w ? qobject_cast<form*>(w->window()) : nullptr;
}
// The form an event is for: the window of its widget, or of the first widget
// among the receiver's owners (a timer or model of the form).
form* owning_form(QObject* receiver) {
  for (QObject* o = receiver; o; o = o->parent())
    if (auto* w = qobject_cast<QWidget*>(o)) return qobject_cast<form*>(w->window());
  return nullptr;
}
// The control that takes the keys of `f` while a modal form of its program is
// open over it: a key typed while that form opens (the window manager has not
// given it the keyboard yet) is for it. Null when nothing is open over `f`.
QWidget* opened_over(form* f) {
  form* top = f->prog().active_form();
  if (!top || top == f || !top->isVisible() || QApplication::activeModalWidget() != top)
    return nullptr;
  return top->focusWidget() ? top->focusWidget() : top;
}
}  // namespace

application::application(int& argc, char** argv) : QApplication(argc, argv) {}

application& application::ensure() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "vemo";
    static char* argv[] = {name, nullptr};
    new application(argc, argv);  // lives as long as the process
  }
  auto* app = qobject_cast<application*>(QCoreApplication::instance());
  if (!app) throw std::logic_error("the running QApplication is not vemo::platform::application");
  return *app;
}

bool application::notify(QObject* receiver, QEvent* e) {
  try {
    return deliver(receiver, e);
  } catch (...) {
    const auto again = [thrown = std::current_exception()] { std::rethrow_exception(thrown); };
    form* f = owning_form(receiver);
    runtime::messages* to = f ? &f->msg() : msg_;
    // A failure while one is shown (a paint under the message box failing
    // again) goes to the error stream, not into a box over the box.
    if (to && !showing_) {
      showing_ = true;
      guarded(*to, again);
      showing_ = false;
    } else {
      try {
        again();
      } catch (const std::exception& x) {
        std::fprintf(stderr, "%s\n", x.what());
      } catch (...) {
        std::fprintf(stderr, "Unexpected error\n");
      }
    }
  }
  return false;
}

bool application::deliver(QObject* receiver, QEvent* e) {
  // Keys typed at a window while a form opened from it is made go to that form.
  if (opening_holds(receiver, e)) return true;
  switch (e->type()) {
    case QEvent::ShortcutOverride:
      if (form* f = form_of(receiver); f && f->claims_shortcut(static_cast<QKeyEvent*>(e))) {
        e->accept();  // delivered as a key press, to key_press()
        return true;
      }
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (form* f = form_of(receiver)) {
        if (QWidget* to = opened_over(f)) {
          QCoreApplication::sendEvent(to, e);
          return true;
        }
        if (e->type() == QEvent::KeyPress && f->key_press(static_cast<QKeyEvent*>(e))) return true;
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (form* f = form_of(receiver);
          f &&
          f->mouse_press(static_cast<QWidget*>(receiver), e->type() == QEvent::MouseButtonDblClick))
        return true;
      break;
    case QEvent::FocusIn:
      if (form* f = form_of(receiver)) {
        const bool used = QApplication::notify(receiver, e);
        f->entered(static_cast<QWidget*>(receiver), static_cast<QFocusEvent*>(e)->reason());
        return used;
      }
      break;
    default:
      break;
  }
  return QApplication::notify(receiver, e);
}

}  // namespace vemo::platform
