#include "platform/forms/qt_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace vemo::platform {

namespace {

using runtime::choice;

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QMessageBox::StandardButton standard(choice c) {
  switch (c) {
    case choice::ok:
      return QMessageBox::Ok;
    case choice::cancel:
      return QMessageBox::Cancel;
    case choice::abort:
      return QMessageBox::Abort;
    case choice::retry:
      return QMessageBox::Retry;
    case choice::ignore:
      return QMessageBox::Ignore;
    case choice::yes:
      return QMessageBox::Yes;
    case choice::no:
      return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon qt_icon(runtime::icon sign) {
  switch (sign) {
    case runtime::icon::none:
      return QMessageBox::NoIcon;
    case runtime::icon::stop:
      return QMessageBox::Critical;
    case runtime::icon::question:
      return QMessageBox::Question;
    case runtime::icon::warning:
      return QMessageBox::Warning;
    case runtime::icon::information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// A small frameless window that takes no focus: the wait message in the
// middle of the screen, notices in its upper part, so that neither hides a
// message box (centred over the active window).
std::unique_ptr<QLabel> note_window() {
  auto label = std::make_unique<QLabel>();
  label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus);
  label->setAttribute(Qt::WA_ShowWithoutActivating);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setMargin(12);
  return label;
}

// Shows `label` with `text` at once, painted before the work that follows
// (which may run without an event loop).
void show_now(QLabel& label, const QString& text, bool upper) {
  label.setText(text);
  label.adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    QPoint at = area.center() - label.rect().center();
    if (upper) at.setY(area.top() + area.height() / 6);
    label.move(at);
  }
  label.show();
  label.raise();
  // A window system maps the window a moment later: until it is exposed a paint
  // shows nothing, and the work after this may hold the event loop for long.
  QElapsedTimer waited;
  waited.start();
  while (label.windowHandle() && !label.windowHandle()->isExposed() && waited.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QThread::msleep(2);
  }
  label.repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Moves the notices that `box` would cover above it (below when there is no room).
void clear_of(const QWidget& box, const std::vector<QPointer<QLabel>>& notes) {
  const QRect b = box.frameGeometry();
  for (const QPointer<QLabel>& n : notes) {
    if (!n || !n->isVisible() || !n->frameGeometry().intersects(b)) continue;
    int y = b.top() - n->frameGeometry().height() - 8;
    if (y < 0) y = b.bottom() + 8;
    n->move(n->x(), y);
  }
}

// Runs `box` modally, notices kept clear of it once it is up.
void exec_clear(QMessageBox& box, std::vector<QPointer<QLabel>>& notes) {
  std::erase_if(notes, [](const QPointer<QLabel>& n) { return n.isNull(); });
  QTimer::singleShot(0, &box, [&box, &notes] { clear_of(box, notes); });
  box.exec();
}

}  // namespace

qt_messages::qt_messages(QString title) : title_(std::move(title)) {}

qt_messages::~qt_messages() = default;

void qt_messages::alert(std::string_view line1, std::string_view line2) {
  QString text = qs(line1);
  if (!line2.empty()) text += "\n" + qs(line2);
  QMessageBox box(QMessageBox::Information, title_, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  exec_clear(box, notices_);
}

choice qt_messages::show_box(std::string_view text, std::string_view title, runtime::buttons set,
                             runtime::icon sign, choice preselected) {
  QMessageBox box(qt_icon(sign), title.empty() ? title_ : qs(title), qs(text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  for (choice c : runtime::choices(set)) box.addButton(standard(c));
  box.setDefaultButton(standard(preselected));
  exec_clear(box, notices_);
  QAbstractButton* clicked = box.clickedButton();
  for (choice c : runtime::choices(set))
    if (clicked && box.button(standard(c)) == clicked) return c;
  // Closed without a button (not possible when the box has an escape button).
  return runtime::choices(set).back();
}

void qt_messages::wait(std::string_view text) {
  if (!wait_) wait_ = note_window();
  show_now(*wait_, qs(text), false);
}

void qt_messages::wait_done() { wait_.reset(); }

void qt_messages::notice(std::string_view text, std::chrono::milliseconds shown_for) {
  // A window of its own: it stays its time although the form that showed it
  // closes at once (a save that closes its form).
  QLabel* note = note_window().release();
  note->setAttribute(Qt::WA_DeleteOnClose);
  show_now(*note, qs(text), true);
  notices_.emplace_back(note);
  QTimer::singleShot(shown_for, note, &QWidget::close);
}

}  // namespace vemo::platform
