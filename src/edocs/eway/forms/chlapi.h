#pragma once
// "CHALLAN EWAY API": the e-way provider form of the challan current in `chlmst`,
// the invoice's provider form (its layout, login, token) with the challan's
// options: the body "Chlapi.json" of the challan's folder, `im_eway` 20 wide, the
// cancel of challans. Opened only by `ewaychl` after it wrote the body. It closes
// by itself after a generate or a cancel.
#include <memory>

#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ewayapi;
}

namespace vemo::edocs {

class chlapi : public platform::form {
  Q_OBJECT
 public:
  chlapi(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~chlapi() override;
  Ui::ewayapi& ui() { return *ui_; }

  void edit_account();
  void new_token();
  void upload();
  void cancel();
  void save_particulars(const char* notice);

 private:
  std::unique_ptr<Ui::ewayapi> ui_;
  platform::services& sv_;
  table::session& s_;
};

}  // namespace vemo::edocs
