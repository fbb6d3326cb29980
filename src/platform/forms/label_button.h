#pragma once
// A label that acts as a button: its caption drawn as text, a hand pointer,
// red while the mouse is over it. Being a QAbstractButton it has clicked(),
// an access key marked with '&' in its caption (Alt+letter, see form.h) and
// a tool tip. It takes no focus, so clicking it leaves the current field as is.
#include <QAbstractButton>

namespace vemo::platform {

class label_button : public QAbstractButton {
  Q_OBJECT

 public:
  explicit label_button(QWidget* parent = nullptr);
  explicit label_button(const QString& caption, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace vemo::platform
