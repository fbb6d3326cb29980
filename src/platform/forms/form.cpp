#include "platform/forms/form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "platform/boundary.h"
#include "platform/forms/default_button.h"
#include "platform/forms/field_entry.h"

namespace vemo::platform {

namespace {

template <class T>
T* ancestor(QWidget* w, const QWidget* top) {
  for (; w && w != top; w = w->parentWidget())
    if (auto* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

// Controls that keep Enter, Tab and the arrows for themselves.
bool keeps_keys(QWidget* w, const QWidget* top) {
  return ancestor<QAbstractItemView>(w, top) || ancestor<QPlainTextEdit>(w, top) ||
         ancestor<QTextEdit>(w, top);
}

bool is_text_box(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
         !qobject_cast<QComboBox*>(w->parentWidget());
}

bool is_push_button(QWidget* w) {
  return qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) &&
         !qobject_cast<QRadioButton*>(w);
}

// Buttons whose arrow keys move the focus (radio buttons keep them for their group).
bool is_arrow_button(QWidget* w) {
  return qobject_cast<QAbstractButton*>(w) && !qobject_cast<QRadioButton*>(w);
}

bool is_modifier(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

form::form(program& prog, QWidget* parent) : QDialog(parent), prog_(prog) {
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
}

form::~form() { prog_.hidden(this); }

void form::field(QWidget* control, field_rules rules) {
  fields_[control] = {control, std::move(rules)};
}

void form::bind(QKeyCombination key, hot_keys::action what) { keys_.bind(key, std::move(what)); }

void form::release(QKeyCombination key) { keys_.release(key); }

void form::on_click(QAbstractButton* button, std::function<void()> handler) {
  on(button, &QAbstractButton::clicked, [h = std::move(handler)](bool) { h(); });
}

void form::link(QAbstractButton* button, target to, std::function<void()> prepare) {
  button->setEnabled(prog_.forms().has(to.text()));
  on_click(button, [this, to = std::move(to), prepare = std::move(prepare)] {
    if (prepare) prepare();
    to.open(prog_.forms(), this);
  });
}

bool form::run(const std::function<void()>& handler) const { return guarded(msg(), handler); }

void form::set_background(const QString& picture_file) {
  background_ = QPixmap(picture_file);
  update();
}

void form::launch() {
  if (maximised_) setWindowState(windowState() | Qt::WindowMaximized);
  if (!isModal()) {
    show();
    raise();
    activateWindow();
    return;
  }
  // The window it leaves takes the keyboard again when it closes.
  QPointer<QWidget> before = QApplication::activeWindow();
  if (!before && parentWidget()) before = parentWidget()->window();
  exec();
  if (before && before != this && before->isVisible()) {
    before->raise();
    before->activateWindow();
  }
}

void form::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (background_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(rect(), background_);
}

void form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  prog_.shown(this);
}

void form::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (!e->spontaneous()) prog_.hidden(this);
}

void form::keyPressEvent(QKeyEvent* e) {
  // Enter and Esc are handled by key_press(); what reaches the dialog here
  // (from a control that ignored it) must not press a default button or close.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      e->accept();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

form::field_rules* form::field_of(QWidget* w) {
  QWidget* f = field_widget_of(w);
  return f ? &fields_[f].rules : nullptr;
}

QWidget* form::field_widget_of(QWidget* w) const {
  for (; w && w != this; w = w->parentWidget())
    if (auto it = fields_.find(w); it != fields_.end() && it->second.control == w) return w;
  return nullptr;
}

bool form::may_leave(Qt::Key left_by) {
  // What the entry rules of a text box refuse keeps the focus (Esc leaves).
  auto* edit = qobject_cast<QLineEdit*>(focusWidget());
  const platform::field_entry* rules = entry_of(edit);
  // A date box is left with its date whole ("281226" as 28/12/2026).
  if (rules && rules->kind() == platform::field_kind::date && !edit->isReadOnly() &&
      left_by != Qt::Key_Escape)
    if (const QString whole = platform::field_entry::whole_date(edit->text()); whole != edit->text())
      edit->setText(whole);
  if (rules && !edit->isReadOnly() && left_by != Qt::Key_Escape)
    if (const QString why = rules->refusal(edit->text()); !why.isEmpty()) {
      run([&] { msg().alert(why.toStdString()); });
      return false;
    }
  field_rules* f = field_of(focusWidget());
  if (!f || !f->valid) return true;
  if (left_by == Qt::Key_Escape && f->skip_valid_on_escape) return true;
  if (left_by == Qt::Key_Up && f->skip_valid_on_up) return true;
  bool ok = false;
  auto valid = f->valid;  // the Valid may change the form's fields
  run([&] { ok = valid(left_by); });
  return ok;
}

bool form::enterable(QWidget* w) {
  field_rules* f = field_of(w);
  if (!f || !f->when) return true;
  bool ok = false;
  auto when = f->when;
  run([&] { ok = when(); });
  return ok;
}

QWidget* form::neighbour(bool forward) const {
  QWidget* start = focusWidget() ? focusWidget() : const_cast<form*>(this);
  QWidget* w = start;
  for (;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == start) return nullptr;
    if (w == this || w->window() != this) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) continue;
    if (!w->isEnabled() || !w->isVisibleTo(this)) continue;
    if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) continue;
    if (!const_cast<form*>(this)->enterable(w)) continue;
    return w;
  }
}

bool form::move_focus(bool forward, Qt::Key left_by) {
  if (!may_leave(left_by)) return false;
  if (QWidget* next = neighbour(forward))
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

QAbstractButton* form::access_button(QKeyCombination key) const {
  if (key.keyboardModifiers() != Qt::AltModifier) return nullptr;
  const QKeySequence want(key);
  for (auto* b : findChildren<QAbstractButton*>()) {
    if (b->window() != this || !b->isEnabled() || !b->isVisibleTo(this)) continue;
    if (QKeySequence::mnemonic(b->text()) == want) return b;
  }
  return nullptr;
}

namespace {
constexpr const char* default_property = "vemo_default_button";
}  // namespace

void set_default(form& f, QPushButton* button) {
  f.setProperty(default_property, QVariant::fromValue(static_cast<QObject*>(button)));
}

QPushButton* form::default_button() const {
  // Compared, never followed: the button named may be gone.
  const QObject* named = property(default_property).value<QObject*>();
  if (!named) return nullptr;
  for (auto* b : findChildren<QPushButton*>())
    if (b == named && b->window() == this && b->isEnabled() && b->isVisibleTo(this)) return b;
  return nullptr;
}

bool form::claims_shortcut(QKeyEvent* e) const {
  QKeyCombination key = plain_key(e->keyCombination());
  return prog_.keys().bound(key) || keys_.bound(key) || access_button(key);
}

bool form::key_press(QKeyEvent* e) {
  QKeyCombination key = plain_key(e->keyCombination());
  if (is_modifier(key.key())) return false;
  prog_.note_key(key);
  if (prog_.take_waited(key)) return true;
  if (auto action = prog_.keys().find(key)) {
    run(action);
    return true;
  }
  if (auto action = keys_.find(key)) {
    run(action);
    return true;
  }
  if (QAbstractButton* b = access_button(key)) {
    QPointer<QAbstractButton> alive(b);
    if ((b == cancel_ && cancel_always_) || (may_leave(key.key()) && alive)) b->click();
    return true;
  }
  return navigate(key) || types_nothing(e) || overwrite_date(e) || fill_blank(e);
}

bool form::types_nothing(QKeyEvent* e) const {
  // An Alt combination that nothing above took is not typed (a text box would
  // take Alt+letter as the letter). AltGr, which types on some keyboards, stays.
  const Qt::KeyboardModifiers mods = e->modifiers();
  return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::GroupSwitchModifier)) &&
         !e->text().isEmpty();
}

bool form::overwrite_date(QKeyEvent* e) {
  // A digit typed into a full date box replaces the digit at the cursor (the
  // slashes passed over), as in a dd/mm/yyyy mask.
  auto* edit = qobject_cast<QLineEdit*>(focusWidget());
  const platform::field_entry* rules = entry_of(edit);
  if (!rules || rules->kind() != field_kind::date || edit->isReadOnly() || edit->hasSelectedText())
    return false;
  if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  if (e->text().size() != 1 || !e->text()[0].isDigit()) return false;
  const QString text = edit->text();
  if (text.size() < 10) return false;
  int at = edit->cursorPosition();
  while (at < text.size() && text[at] == '/') ++at;
  if (at >= text.size()) return true;  // full to its end: nothing more
  edit->setSelection(at, 1);
  QKeyEvent typed(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
  QCoreApplication::sendEvent(edit, &typed);
  int next = edit->cursorPosition();
  while (next < edit->text().size() && edit->text()[next] == '/') ++next;
  edit->setCursorPosition(next);
  return true;
}

bool form::fill_blank(QKeyEvent* e) {
  // A character typed into a full text box takes the place of a blank at the
  // cursor (the last place at the end); over any other character it is lost.
  auto* edit = qobject_cast<QLineEdit*>(focusWidget());
  if (!edit || edit->isReadOnly() || edit->hasSelectedText()) return false;
  if (e->text().isEmpty() || !e->text()[0].isPrint()) return false;
  if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  if (edit->maxLength() <= 0 || edit->text().size() < edit->maxLength()) return false;
  const int at = std::min<int>(edit->cursorPosition(), static_cast<int>(edit->text().size()) - 1);
  if (at < 0 || edit->text()[at] != ' ') return false;  // the box refuses it itself
  edit->setSelection(at, 1);
  QKeyEvent typed(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
  QCoreApplication::sendEvent(edit, &typed);
  return true;
}

void form::entered(QWidget* w, Qt::FocusReason why) {
  // Entering a text box by the keyboard or from code selects what it holds,
  // so that typing replaces it.
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (!edit || edit->window() != this || edit->isReadOnly() || !is_text_box(edit)) return;
  if (why == Qt::MouseFocusReason || why == Qt::PopupFocusReason ||
      why == Qt::ActiveWindowFocusReason)
    return;
  edit->selectAll();
}

bool form::navigate(QKeyCombination key) {
  QWidget* cur = focusWidget();
  const Qt::KeyboardModifiers mods = key.keyboardModifiers();
  const bool plain = mods == Qt::NoModifier;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!plain || keeps_keys(cur, this)) return false;
      if (is_push_button(cur)) {
        static_cast<QAbstractButton*>(cur)->click();
        return true;
      }
      if (QPointer<QPushButton> ok = default_button()) {
        QWidget* next = neighbour(true);
        if (!next || is_push_button(next)) {
          if (may_leave(Qt::Key_Return) && ok) ok->click();
          return true;
        }
      }
      move_focus(true, Qt::Key_Return);
      return true;
    case Qt::Key_Tab:
      if (!plain || keeps_keys(cur, this)) return false;
      move_focus(true, Qt::Key_Tab);
      return true;
    case Qt::Key_Backtab:
      if (keeps_keys(cur, this)) return false;
      move_focus(false, Qt::Key_Backtab);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!plain || keeps_keys(cur, this) || !(is_text_box(cur) || is_arrow_button(cur)))
        return false;
      move_focus(key.key() == Qt::Key_Down, key.key());
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (!plain || !is_arrow_button(cur)) return false;
      move_focus(key.key() == Qt::Key_Right, key.key());
      return true;
    case Qt::Key_Escape: {
      if (!plain) return false;
      // An editor open in a grid cell takes Esc to cancel the edit.
      auto* view = ancestor<QAbstractItemView>(cur, this);
      if (view && cur != view) return false;
      QPointer<QAbstractButton> cancel = cancel_;
      if (!cancel || !cancel->isEnabled() || !cancel->isVisibleTo(this)) return true;
      if (cancel_always_ || (may_leave(Qt::Key_Escape) && cancel))
        cancel->click();  // the Valid may remove it
      return true;
    }
    default:
      return false;
  }
}

bool form::mouse_press(QWidget* target, bool double_click) {
  QWidget* t = target;
  while (t && t != this && !(t->focusPolicy() & Qt::ClickFocus)) t = t->parentWidget();
  QWidget* cur = focusWidget();
  if (!t || t == this || !cur || t->window() != this) return false;
  QWidget* from = field_widget_of(cur) ? field_widget_of(cur) : cur;
  if (from == t || from->isAncestorOf(t) || t->isAncestorOf(cur)) return false;
  // The press before a double click was refused (or the focus would have
  // moved): refuse the double click too, without asking again.
  if (double_click) return true;
  if (cancel_always_ && t == cancel_) return false;
  if (!may_leave(no_key)) return true;
  return !enterable(t);
}

void upper_as_typed(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const int at = edit->cursorPosition();
    edit->setText(t.toUpper());
    edit->setCursorPosition(at);
  });
}

}  // namespace vemo::platform
