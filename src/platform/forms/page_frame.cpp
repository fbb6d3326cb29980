#include "platform/forms/page_frame.h"

namespace vemo::platform {

page_frame::page_frame(QWidget* parent) : QTabWidget(parent) {}

QWidget* page_frame::add_page(const QString& caption) {
  auto* page = new QWidget(this);
  addTab(page, caption);
  return page;
}

}  // namespace vemo::platform
