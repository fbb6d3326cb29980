/*
 * Looks up a delivery challan when the number box is left and holds it in found_; only import()
 * copies it to the caller's result_, so Exit or a number of 0 leaves the result as it was.
 */
#include "stock/entry/forms/imchl.h"

#include "base/text.h"
#include "data/settings.h"
#include "ui_imchl.h"

namespace vemo::stock {

imchl::imchl(platform::program& prog, table::session& s, std::optional<entry::challan>& result,
             QWidget* parent)
    : form(prog, parent), s_(s), result_(result), ui_(std::make_unique<Ui::imchl>()) {
  ui_->setupUi(this);
  setModal(true);
  folder_ = data::setting(s_, "printset", "othpath");
  ui_->from->setText(QString::fromStdString(folder_));
  ui_->chlno->setText("0");
  field(ui_->chlno, {.valid = [this](Qt::Key k) { return chlno_left(k); }, .skip_valid_on_escape = true});
  on_click(ui_->import_, [this] { import(); });
  on_click(ui_->exit, [this] { reject(); });
  set_cancel(ui_->exit);
}

imchl::~imchl() = default;

bool imchl::chlno_left(Qt::Key) {
  const long n = ui_->chlno->text().trimmed().toLong();
  if (n == 0) {
    reject();
    return true;
  }
  // Also empties found_ when nothing is found, so import() cannot hand over the challan of an
  // earlier number.
  found_ = entry::other_challan(s_, folder_, n);
  if (!found_) {
    msg().alert(entry::challan_missing);
    return false;
  }
  ui_->chlno->setText(QString::number(found_->num));
  ui_->dated->setText(QString::fromStdString(found_->date.empty() ? "" : found_->date.dmy()));
  return true;
}

void imchl::import() {
  if (!found_ && !chlno_left(no_key)) return;
  // With the number 0, chlno_left() returns true although the form is already rejected and found_
  // is empty.
  if (!found_) return;
  result_ = found_;
  accept();
}

}  // namespace vemo::stock
