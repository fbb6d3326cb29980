/*
 * Edits the caller's three farmer lines in a modal dialog, converting them from table bytes for
 * display and back when it closes.
 */
#include "gst/sales/forms/farmar.h"

#include <QPushButton>

#include "platform/forms/table_text.h"
#include "ui_farmar.h"

namespace vemo::gst {

farmar::farmar(platform::program& prog, farmer_lines lines, QWidget* parent)
    : form(prog, parent), lines_(lines), ui_(std::make_unique<Ui::farmar>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.farm1->setText(platform::shown(lines_.farm1, lines_.cp));
  u.farm2->setText(platform::shown(lines_.farm2, lines_.cp));
  u.farm3->setText(platform::shown(lines_.farm3, lines_.cp));
  on_click(u.close, [this] { close_dialog(); });
  set_cancel(u.close);
}

farmar::~farmar() = default;

void farmar::close_dialog() {
  auto& u = *ui_;
  // These are references to the caller's strings, which must outlive the dialog. They are written
  // before accept so that the caller finds them updated.
  lines_.farm1 = platform::stored(u.farm1->text(), lines_.cp);
  lines_.farm2 = platform::stored(u.farm2->text(), lines_.cp);
  lines_.farm3 = platform::stored(u.farm3->text(), lines_.cp);
  accept();
}

}  // namespace vemo::gst
