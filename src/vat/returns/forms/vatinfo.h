#pragma once
// The quarter information `vatinfo` ("VAT INFORMATION"): the figures, the nine
// payment lines and the receipts of the vat15 row of quarter ctx.vat.cqtr (the
// row its opener made current; none: the boxes start empty and Save appends
// it). A quarter outside 1 to 4 (the main form passes a blank stamp.vatqtr)
// works on quarter 1, whose row it finds itself. No box is validated beyond its
// kind. "Save" stores the boxes and closes, and is the cancel button, so Esc
// saves; the close box leaves without saving.
#include <cstdint>
#include <memory>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class vatinfo;
}

namespace vemo::vat {

class vatinfo : public platform::form {
  Q_OBJECT

 public:
  vatinfo(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatinfo() override;

  Ui::vatinfo& ui() const { return *ui_; }
  int quarter() const { return quarter_; }

  void save();

 private:
  table::session& s_;
  std::unique_ptr<Ui::vatinfo> ui_;
  platform::binder boxes_;
  int quarter_ = 1;
  uint32_t row_ = 0;  // the row shown; 0: none yet
};

}  // namespace vemo::vat
