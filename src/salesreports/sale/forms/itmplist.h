#pragma once
// `itmplist` "Item Wise Purchase List": the period (defaults A, checks 2), one
// group, one item, one party and one agent, the order, the grouping and the
// tick-box outputs (layout itmplist over itemlst; \xlsfile\itmplist.pdf and
// .xlsx). Modal; stays open after a run.
// With `orders`, the sale order report "Order Report List" over somst and
// sodata: items marked with Alt+T in the item list, "Alphabatically" first,
// "Add Tax ", and the layout ordrep (\xlsfile\ordrep.pdf and .xlsx).
#include <QCheckBox>
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/sale/itmplist.h"
#include "table/session.h"

namespace Ui {
class itmplist;
}

namespace vemo::salesreports::sale {

class itmplist_form : public platform::form {
  Q_OBJECT
 public:
  itmplist_form(platform::program& prog, table::session& s, output::report_outputs out,
                bool orders = false, QWidget* parent = nullptr);
  ~itmplist_form() override;
  Ui::itmplist& ui() { return *ui_; }
  void run();
  QCheckBox* add_tax() const { return add_tax_; }

 private:
  void pick_group();
  void pick_item();
  void run_orders();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itmplist> ui_;
  bool orders_;
  QCheckBox* add_tax_;
};

}  // namespace vemo::salesreports::sale
