#pragma once
// A form being opened by name. Until it is made, shown and active, the keys
// typed at the window it is opened from (the user typing on while the form
// takes its time) are held, and go to the new form through the program's
// keyboard buffer once it is shown, not to the window it leaves. Keys typed at
// any other window (a message box the opening asks) reach it as usual.
//
// While a form opens, work that waits (a table another user holds) calls
// opening_busy(): once the opening has taken half a second, the program's wait
// message is shown, and ended when the form is made.
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

class QWidget;

namespace vemo::platform {

class form;
class program;

class opening : public QObject {
 public:
  // `caller`: the window opened from when no window is active (may be null).
  opening(program& p, QWidget* caller);
  ~opening() override;
  opening(const opening&) = delete;
  opening& operator=(const opening&) = delete;

  // The form made: the held keys go to it once it is shown; holding ends when
  // it is active (or gone). Ends the wait message. The object deletes itself.
  void made(form* f);
  // The opening failed: the held keys are dropped. The object deletes itself.
  void failed();

  // Test hook: the clock the half second is measured by (steady_clock by default).
  static void set_clock(std::function<std::chrono::milliseconds()> now);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct key {
    QKeyCombination combination;
    QString text;
  };
  friend void opening_busy();
  friend bool opening_holds(QObject* receiver, QEvent* e);
  void busy();
  bool holds(QObject* o, QEvent* e);
  void pass_on();
  void stop();
  void end_wait();

  program& prog_;
  QPointer<QWidget> from_;  // the window the keys were typed at
  QPointer<form> to_;
  std::vector<key> held_;
  std::chrono::milliseconds started_;
  bool waiting_ = false;
  bool made_ = false;
  bool ending_ = false;
  bool stopped_ = false;
  opening* outer_ = nullptr;
};

// Called by work that waits while a form opens (on the program's thread).
void opening_busy();
// For the application's delivery, before a form sees the event: true when an
// opening holds this key (or takes its end from this mouse press).
bool opening_holds(QObject* receiver, QEvent* e);

}  // namespace vemo::platform
