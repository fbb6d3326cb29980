#pragma once
// `soinfo1` ("Sale Order Calculation"): the totals and despatch details of the
// sale order being saved, worked out by orders/saleorder/socalc.h over the lines
// of `tmpbill` and the order's sale type. "Save Only" and "Print&Save" store the
// order (orders/saleorder/store.h); a refused save keeps the form open. "Cancel"
// (Esc) closes without storing.
#include <QLineEdit>
#include <memory>
#include <vector>

#include "orders/names.h"
#include "orders/saleorder/socalc.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class soinfo1;
}

namespace vemo::orders::saleorder {

class soinfo1 : public platform::form {
  Q_OBJECT

 public:
  soinfo1(platform::program& prog, table::session& s, const names::sale_order_entry& e,
          names::sale_order_saved& result, QStringList calculator = {}, QWidget* parent = nullptr);
  ~soinfo1() override;

  // The box events: the figures read from the boxes, the step, the boxes again.
  void disc_left(int n);
  void recalc();
  void excise_left();
  void cess_left(bool sh);
  bool transport_left();
  bool agent_left();

  void save_only();
  void print_save();
  void cancel();

  Ui::soinfo1& ui() { return *ui_; }
  const order_figures& figures() const { return o_; }

 private:
  struct box {
    QLineEdit* edit;
    base::decimal* value;
    int dec;
  };
  void read();
  void show_figures();
  bool store();

  table::session& s_;
  std::unique_ptr<Ui::soinfo1> ui_;
  names::sale_order_entry entry_;
  names::sale_order_saved& result_;
  QStringList calculator_;
  sale_type type_;
  calc_switches sw_;
  order_figures o_;
  std::vector<box> boxes_;
};

}  // namespace vemo::orders::saleorder
