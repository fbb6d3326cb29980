#pragma once
// `pisinfo` "Purchase information": the five header rates of an inter-state VAT
// purchase (the two bill discounts im_disc2 and im_disc3, the abatement im_shrt,
// the excise rate im_exrt and the CST rate im_edurt), on the purchase form's header
// row. "Close", and Escape with it, stores all five as typed, with no check.
#include "platform/forms/line_dialog.h"
#include "table/area.h"

namespace Ui {
class pisinfo;
}

namespace vemo::vat::purchases {

class pisinfo : public platform::line_dialog_of<Ui::pisinfo> {
  Q_OBJECT
 public:
  // `header`: the form's header row, in and out.
  pisinfo(platform::program& prog, table::row& header, QWidget* parent = nullptr);
  void close_dialog();

 private:
  table::row& header_;
};

}  // namespace vemo::vat::purchases
