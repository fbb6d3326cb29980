#pragma once
// "EWAY API": the e-way provider form of the sale invoice current in `billmst`:
// token, generate from the bill's request body and cancel, on the e-way account
// of `setup2` (password and token shown masked, stored protected). It closes by
// itself after a generate or a cancel.
//
// `cndnapi` is the same form on the sale note current in `srmst` ("EWAY
// Credit/Debit API"): the note's body and folder, the web cancel; `pnoteapi`
// on the purchase debit note current in `prmst` ("Purchase DR/CR Note API");
// `chlapi` on the challan current in `chlmst`.
#include <memory>

#include "edocs/eway/note_requests.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ewayapi;
}

namespace vemo::edocs {

class ewayapi : public platform::form {
  Q_OBJECT
 public:
  ewayapi(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ewayapi(platform::program& prog, platform::services& sv, eway_doc doc, QWidget* parent = nullptr);
  ~ewayapi() override;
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
  eway_doc doc_ = eway_doc::bill;
};

}  // namespace vemo::edocs
