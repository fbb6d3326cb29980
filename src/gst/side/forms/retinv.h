#pragma once
// `retinv`, "Goods Return Voucher": the reversal of the sale voucher of the bill
// billmst stands on, posted on the return date typed (gst/side/goods_return.h),
// with its stock when "With Stock Rervers" is ticked; then the voucher's print
// when asked. A bill returned before is warned of at opening.
#include <memory>

#include "gst/side/goods_return.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class retinv;
}

namespace vemo::gst::side {

class retinv : public platform::form {
  Q_OBJECT
 public:
  retinv(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~retinv() override;
  Ui::retinv& ui() { return *ui_; }
  bool date_left();
  void post();

 private:
  table::session& s_;
  std::unique_ptr<Ui::retinv> ui_;
  goods_return g_;
  std::unique_ptr<platform::area_rows> rows_;
};

}  // namespace vemo::gst::side
