#pragma once
// The program's QApplication. It hands the keys and mouse presses aimed at a
// form's controls to that form first (form::key_press, form::mouse_press), so
// that hot keys, Enter, Esc, access keys and Valid work the same whichever
// control has the focus, and for keys from the keyboard buffer too.
// Forms work only under this application class.
//
// It is also the last exception boundary: what any event handler throws (a
// key, close or paint handler, a timer, a slot), in the main event loop or a
// modal window's, is shown through the messages interface of the form the
// event was aimed at (else of the program's, set by report_to) and goes no
// further: the program goes on, on the form it came from.
#include <QApplication>

#include "runtime/messages.h"

namespace vemo::platform {

class application : public QApplication {
  Q_OBJECT

 public:
  application(int& argc, char** argv);

  // The running application; for tests, one is made (with no arguments) when
  // there is none yet. Throws std::logic_error when another kind of
  // QCoreApplication is running.
  static application& ensure();

  bool notify(QObject* receiver, QEvent* e) override;

  // The messages a failure outside every form is shown through (none: the
  // standard error stream, as for a failure while another one is shown).
  void report_to(runtime::messages* msg) { msg_ = msg; }

 private:
  bool deliver(QObject* receiver, QEvent* e);

  runtime::messages* msg_ = nullptr;
  bool showing_ = false;  // a failure's message is up
};

}  // namespace vemo::platform
