/*
 * Copies five rates of the row current in `items` into edit boxes when the form is built, and
 * writes all five back in one replace on saving. One table of box and column pairs drives both
 * directions. No record number is kept, so the save goes to the row current at that moment; the
 * caller must leave `items` where it stood.
 */
#include "masters/itemtools/forms/itmrate.h"

#include <utility>

#include "data/open.h"
#include "masters/itemtools/common.h"
#include "platform/forms/table_text.h"
#include "ui_itmrate.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::value;

namespace {

// The boxes and their columns.
std::pair<QLineEdit*, const char*> boxes(Ui::itmrate& u, int i) {
  // Both loops count to 5 over this array: a pair added here needs both bounds raised, and a
  // larger index would read past its end.
  const std::pair<QLineEdit*, const char*> all[] = {{u.rate1, "item_rate"},
                                                    {u.rate2, "item_rate2"},
                                                    {u.rate3, "item_rate3"},
                                                    {u.mrp, "item_mrp"},
                                                    {u.purrate, "item_rate4"}};
  return all[i];
}

}  // namespace

itmrate::itmrate(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::itmrate>()) {
  ui_->setupUi(this);
  setModal(true);
  table::area& items = data::open(s_, "items");
  ui_->iname->setText(platform::shown(text_of(items, "item_desc"), items));
  for (int i = 0; i < 5; ++i) {
    auto [box, col] = boxes(*ui_, i);
    box->setText(QString::fromStdString(number_of(items, col).str()));
  }
  on_click(ui_->save, [this] { save(); });
  on_click(ui_->cancel, [this] { reject(); });
  set_cancel(ui_->cancel);
}

itmrate::~itmrate() = default;

void itmrate::save() {
  table::area& items = data::open(s_, "items");
  // At end of file there is no row to write, and the form still closes as accepted.
  if (!items.eof()) {
    table::changes c;
    for (int i = 0; i < 5; ++i) {
      auto [box, col] = boxes(*ui_, i);
      c.emplace_back(col, value(decimal::val(box->text().trimmed().toStdString())));
    }
    items.replace(c);
  }
  accept();
}

}  // namespace vemo::masters::itemtools
