#pragma once
// A page frame: pages with captions on tabs; a page's controls are children
// of the widget add_page() returns. Controls of pages not shown are out of
// the tab order and of the access keys (form.h).
#include <QTabWidget>

namespace vemo::platform {

class page_frame : public QTabWidget {
  Q_OBJECT

 public:
  explicit page_frame(QWidget* parent = nullptr);

  QWidget* add_page(const QString& caption);
  QWidget* page(int i) const { return widget(i); }
  // A disabled page cannot be chosen.
  void set_page_enabled(int i, bool on) { setTabEnabled(i, on); }
  void set_caption(int i, const QString& caption) { setTabText(i, caption); }
};

}  // namespace vemo::platform
