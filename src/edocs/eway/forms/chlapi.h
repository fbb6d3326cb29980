#pragma once
// "CHALLAN EWAY API": the e-way provider form on the challan current in `chlmst`,
// the invoice's provider form with the challan's options: the body "Chlapi.json"
// of the challan's folder, `im_eway` 20 wide, the cancel of challans. Opened only
// by `ewaychl` after it wrote the body. It closes by itself after a generate or a
// cancel.
#include "edocs/eway/forms/ewayapi.h"

namespace vemo::edocs {

class chlapi : public ewayapi {
  Q_OBJECT
 public:
  chlapi(platform::program& prog, platform::services& sv, QWidget* parent = nullptr)
      : ewayapi(prog, sv, eway_doc::challan, parent) {}
};

}  // namespace vemo::edocs
