/*
 * Asks for one item code and hands the answer back as the position of the caller's own item table,
 * with found() telling whether to use it. The caller must therefore expect the table to have moved
 * and its order to have changed.
 */
#include "masters/forms/itemcopy.h"

#include <QPushButton>

#include "data/open.h"
#include "masters/item.h"
#include "platform/forms/table_text.h"
#include "ui_itemcopy.h"

namespace vemo::masters {

itemcopy::itemcopy(platform::program& prog, table::area& items, QWidget* parent)
    : form(prog, parent), items_(items), ui_(std::make_unique<Ui::itemcopy>()) {
  ui_->setupUi(this);
  setModal(true);
  platform::upper_as_typed(ui_->code);
  field(ui_->code, {.valid = [this](Qt::Key k) {
          code_left(k);
          return true;
        }});
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
}

itemcopy::~itemcopy() = default;

void itemcopy::code_left(Qt::Key k) {
  // Leaves `found_` false and the table where it was.
  if (k == Qt::Key_Escape) return reject();
  const std::string code = padded_code(platform::stored(ui_->code->text(), items_));
  // A filter could hide the item from the seek.
  items_.clear_filter();
  data::set_order(items_, "item_code");
  found_ = items_.seek(table::value(code));
  if (!found_) msg().notice("ITEM CODE NOT FOUND");
  accept();
}

}  // namespace vemo::masters
