#pragma once
// `pesti` "Pesticide & Fertilizer Detail": edits the four product details of
// the item in hand, held by the item master until it saves the item. The
// boxes take capitals; "Save & Close" (also Esc) writes them back and closes.
#include <memory>
#include <string>

#include "platform/forms/form.h"

namespace Ui {
class pesti;
}

namespace vemo::masters {

struct pesticide_details {
  std::string item_crop, item_dise, item_impby, item_mktby;  // program code page
};

// Not bound: the fields are the caller's pesticide details, not a row.
class pesti : public platform::form {
  Q_OBJECT

 public:
  pesti(platform::program& prog, pesticide_details& details, QWidget* parent = nullptr);
  ~pesti() override;

  void save_close();
  Ui::pesti& ui() { return *ui_; }

 private:
  pesticide_details& d_;
  std::unique_ptr<Ui::pesti> ui_;
};

}  // namespace vemo::masters
