#pragma once
// The dialogs of the purchase order form: `pocalc` "PO Calculation" (the order's
// figures worked out at the save; only "Save & Close" gives them back) and
// `poprn` "Purchase Order Print" (the order of the number typed to the preview,
// a PDF or the printer).
#include <memory>
#include <optional>

#include "gst/print/forms/gprint1.h"
#include "orders/names.h"
#include "orders/purchase/print.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class pocalc;
class poprn;
}  // namespace Ui

namespace vemo::orders::purchase {

class pocalc_form : public platform::form {
  Q_OBJECT
 public:
  pocalc_form(platform::program& prog, const po_figures& in, names::po_calc& result,
              QWidget* parent = nullptr);
  ~pocalc_form() override;
  Ui::pocalc& ui() { return *ui_; }
  // The figures from the boxes, worked out and shown.
  void recalc();
  void save_close();
  const po_figures& figures() const { return f_; }

 private:
  void show();
  std::unique_ptr<Ui::pocalc> ui_;
  names::po_calc& result_;
  po_figures f_;
};

class poprn : public platform::form {
  Q_OBJECT
 public:
  poprn(platform::program& prog, table::session& s, gst::print_outputs out,
        QWidget* parent = nullptr);
  ~poprn() override;
  Ui::poprn& ui() { return *ui_; }
  void screen();
  void print();
  bool num_left();

 private:
  // The order of the number typed, prepared for the kind `vr`; nothing when it is
  // refused (said).
  std::optional<po_print> prepared();

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::poprn> ui_;
};

}  // namespace vemo::orders::purchase
