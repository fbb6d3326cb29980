/*
 * Shows two lines of text in a small modal box, sized to its content and centred on the primary
 * screen. The message interface builds such a box for each alert over the active form, or hands
 * the alert to its base class while it has no program.
 */
#include "common/forms/alert.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ui_alert.h"

namespace vemo::common {

alert::alert(platform::program& prog, std::string_view line1, std::string_view line2,
             QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::alert>()) {
  ui_->setupUi(this);
  setModal(true);
  // A string_view need not end in a zero byte, so the length is passed along.
  ui_->line1->setText(QString::fromUtf8(line1.data(), static_cast<qsizetype>(line1.size())));
  ui_->line2->setText(QString::fromUtf8(line2.data(), static_cast<qsizetype>(line2.size())));
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->close->setFocus();
  // A line wider than a window is given (two thirds of the screen, as adjustSize
  // gives) goes on below, whole.
  if (QScreen* screen = QApplication::primaryScreen()) {
    // On a screen 1920 wide this is 1280 - 40 = 1240 pixels.
    const int most = screen->availableGeometry().width() * 2 / 3 - 40;
    for (QLabel* l : {ui_->line1, ui_->line2})
      if (l->sizeHint().width() > most) {
        l->setWordWrap(true);
        l->setMinimumWidth(most);
      }
  }
  // The size must be settled before the move, which centres by the window's own rectangle.
  adjustSize();
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

alert::~alert() = default;

void form_messages::alert(std::string_view line1, std::string_view line2) {
  if (!prog_) return qt_messages::alert(line1, line2);
  common::alert box(*prog_, line1, line2, prog_->active_form());
  box.launch();
}

}  // namespace vemo::common
