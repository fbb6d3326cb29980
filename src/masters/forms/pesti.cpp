/*
 * Copies the caller's four product details into edit boxes and, on save, back again, converting
 * between the program code page and Qt text. The dialog holds a reference, not a copy, so the
 * caller's struct must outlive it; edits stay in the widgets until save_close() runs.
 */
#include "masters/forms/pesti.h"

#include <QPushButton>

#include "platform/forms/table_text.h"
#include "ui_pesti.h"

namespace vemo::masters {

pesti::pesti(platform::program& prog, pesticide_details& details, QWidget* parent)
    : form(prog, parent), d_(details), ui_(std::make_unique<Ui::pesti>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const base::codepage cp = platform::program_codepage();
  for (auto [edit, text] : {std::pair{u.crop, &d_.item_crop},
                            {u.dise, &d_.item_dise},
                            {u.impby, &d_.item_impby},
                            {u.mktby, &d_.item_mktby}}) {
    platform::upper_as_typed(edit);
    edit->setText(platform::shown(*text, cp));
  }
  on_click(u.save, [this] { save_close(); });
  set_cancel(u.save);
}

pesti::~pesti() = default;

void pesti::save_close() {
  auto& u = *ui_;
  // Must be the code page the constructor decoded with, or non-ASCII text would come back changed.
  const base::codepage cp = platform::program_codepage();
  d_.item_crop = platform::stored(u.crop->text(), cp);
  d_.item_dise = platform::stored(u.dise->text(), cp);
  d_.item_impby = platform::stored(u.impby->text(), cp);
  d_.item_mktby = platform::stored(u.mktby->text(), cp);
  accept();
}

}  // namespace vemo::masters
