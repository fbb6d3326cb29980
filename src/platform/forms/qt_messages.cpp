#include "platform/forms/qt_messages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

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

// A small frameless window that takes no focus, centred on the screen.
std::unique_ptr<QLabel> note_window(const QString& text, QWidget* parent = nullptr) {
  auto label = std::make_unique<QLabel>(text, parent);
  label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus);
  label->setAttribute(Qt::WA_ShowWithoutActivating);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setMargin(12);
  label->adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen())
    label->move(s->availableGeometry().center() - label->rect().center());
  return label;
}

}  // namespace

qt_messages::qt_messages(QString title) : title_(std::move(title)) {}

qt_messages::~qt_messages() = default;

void qt_messages::alert(std::string_view line1, std::string_view line2) {
  QString text = qs(line1);
  if (!line2.empty()) text += "\n" + qs(line2);
  QMessageBox box(QMessageBox::Information, title_, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

choice qt_messages::show_box(std::string_view text, std::string_view title, runtime::buttons set,
                             runtime::icon sign, choice preselected) {
  QMessageBox box(qt_icon(sign), title.empty() ? title_ : qs(title), qs(text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  for (choice c : runtime::choices(set)) box.addButton(standard(c));
  box.setDefaultButton(standard(preselected));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (choice c : runtime::choices(set))
    if (clicked && box.button(standard(c)) == clicked) return c;
  // Closed without a button (not possible when the box has an escape button).
  return runtime::choices(set).back();
}

void qt_messages::wait(std::string_view text) {
  wait_ = note_window(qs(text));
  wait_->show();
}

void qt_messages::wait_done() { wait_.reset(); }

void qt_messages::notice(std::string_view text, std::chrono::milliseconds shown_for) {
  // Owned by the active window, if any, so that it goes with it.
  QLabel* note = note_window(qs(text), QApplication::activeWindow()).release();
  note->setAttribute(Qt::WA_DeleteOnClose);
  note->show();
  QTimer::singleShot(shown_for, note, &QWidget::close);
}

}  // namespace vemo::platform
