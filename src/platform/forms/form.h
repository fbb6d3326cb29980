#pragma once
// The base of every form: a window that holds its controls and its event
// logic, working on the program's context, messages and registry.
//
// Keys pressed in a form, in this order:
// - a wait_key() of the program takes the key;
// - program-wide hot keys, then the form's own hot keys (active while the form
//   is the one receiving keys, gone with it), whatever control has the focus;
// - Alt+letter clicks the visible, enabled button or label-button whose
//   caption marks that letter with '&' (after the current field's Valid);
// - Enter, Tab and Down (in a text box or on a button) move to the next
//   control of the tab order, Backtab and Up to the previous; on a button
//   Right and Left move too, and Enter clicks a push button. Enter in the
//   last field (only buttons follow it in the tab order) presses the form's
//   default button, when it has one (default_button.h). Grids, lists and
//   multi-line editors keep these keys;
// - Esc clicks the cancel button when the form has one (after the current
//   field's Valid, run with Qt::Key_Escape);
// - an Alt combination that none of these took types nothing; a full text
//   box takes no further character, except in place of a blank at the cursor
//   (the last place at the end); in a full date box a digit replaces the one
//   at the cursor (passing over the slashes).
// Entering a text box, except by the mouse, selects what it holds. A text box
// with entry rules (field_entry.h) cannot be left, except by Esc, while they
// refuse what it holds: the reason is shown. Read-only text boxes are passed
// over by Enter, Tab and the arrows.
// A field is a control registered with field(). Its Valid runs when the field
// is left by one of those keys or by a click on another control that takes
// the focus, and gets the key (no_key for a click); false keeps the focus in
// the field. Its When runs when the field would be entered: false skips it.
// Every handler runs through the exception boundary (boundary.h).
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "platform/forms/hot_keys.h"
#include "platform/forms/program.h"

#include <QAbstractButton>

class QLineEdit;
class QPushButton;

namespace vemo::platform {

class form : public QDialog {
  Q_OBJECT

 public:
  static constexpr Qt::Key no_key = Qt::Key(0);

  struct field_rules {
    std::function<bool(Qt::Key left_by)> valid;
    std::function<bool()> when;
    bool skip_valid_on_escape = false;  // leaving by Esc runs no Valid
    bool skip_valid_on_up = false;      // leaving by the Up arrow runs no Valid
  };

  // Modeless unless setModal(true); the registry opens it accordingly.
  explicit form(program& prog, QWidget* parent = nullptr);
  ~form() override;

  program& prog() const { return prog_; }
  runtime::context& ctx() const { return prog_.ctx(); }
  runtime::messages& msg() const { return prog_.msg(); }

  void field(QWidget* control, field_rules rules);
  void bind(QKeyCombination key, hot_keys::action what);
  void release(QKeyCombination key);
  // The button Esc presses. `always`: Esc, its access key and a click press it
  // without the focused field's Valid, so a refusing field never holds the user.
  void set_cancel(QAbstractButton* button, bool always = false) {
    cancel_ = button;
    cancel_always_ = always;
  }
  // Connects `signal` of `sender` to `handler`, run in the exception boundary.
  template <class Sender, class Signal, class Handler>
  void on(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this,
            [this, h = std::move(handler)](const auto&... a) { run([&] { h(a...); }); });
  }
  void on_click(QAbstractButton* button, std::function<void()> handler);
  // A button that opens the registered form or routine `name` (after
  // `prepare`); disabled while nothing is registered under that name.
  void link(QAbstractButton* button, target to, std::function<void()> prepare = {});
  // Runs `handler` in the exception boundary; false when it threw.
  bool run(const std::function<void()>& handler) const;

  // Moves the focus to the next (previous) control as the key `left_by` does:
  // false when the current field's Valid refused.
  bool move_focus(bool forward, Qt::Key left_by);

  void set_maximised(bool on) { maximised_ = on; }
  // A picture drawn over the whole form behind the controls; a file that
  // cannot be read leaves the form plain.
  void set_background(const QString& picture_file);
  // Shows the form in front, taking the keyboard: a modal one returns when it
  // is closed, and the window it left takes the keyboard again.
  void launch();

  // Called by platform::application for events aimed at this form's controls;
  // true when the event was used here.
  bool key_press(QKeyEvent* e);
  bool claims_shortcut(QKeyEvent* e) const;
  bool mouse_press(QWidget* target, bool double_click);
  void entered(QWidget* w, Qt::FocusReason why);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  field_rules* field_of(QWidget* w);
  QWidget* field_widget_of(QWidget* w) const;
  bool may_leave(Qt::Key left_by);
  bool enterable(QWidget* w);
  QWidget* neighbour(bool forward) const;
  QAbstractButton* access_button(QKeyCombination key) const;
  QPushButton* default_button() const;
  bool navigate(QKeyCombination key);
  bool types_nothing(QKeyEvent* e) const;
  bool overwrite_date(QKeyEvent* e);
  bool fill_blank(QKeyEvent* e);

  program& prog_;
  hot_keys keys_;
  struct field_entry {
    QPointer<QWidget> control;  // null once the control is gone
    field_rules rules;
  };
  std::map<QWidget*, field_entry> fields_;
  QPointer<QAbstractButton> cancel_;
  bool cancel_always_ = false;
  QPixmap background_;
  bool maximised_ = false;
};

// Turns what is typed into `edit` to capitals as it is typed, keeping the cursor.
void upper_as_typed(QLineEdit* edit);

}  // namespace vemo::platform
