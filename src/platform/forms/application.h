#pragma once
// The program's QApplication. It hands the keys and mouse presses aimed at a
// form's controls to that form first (form::key_press, form::mouse_press), so
// that hot keys, Enter, Esc, access keys and Valid work the same whichever
// control has the focus, and for keys from the keyboard buffer too.
// Forms work only under this application class.
#include <QApplication>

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
};

}  // namespace vemo::platform
