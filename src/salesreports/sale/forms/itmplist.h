#pragma once
// `itmplist` "Item Wise Purchase List": the period (defaults A, checks 2), one
// group, one item, one party and one agent, the order, the grouping and the
// tick-box outputs (layout itmplist over itemlst; \xlsfile\itmplist.pdf and
// .xlsx). Modal; stays open after a run.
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
                QWidget* parent = nullptr);
  ~itmplist_form() override;
  Ui::itmplist& ui() { return *ui_; }
  void run();

 private:
  void pick_group();
  void pick_item();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itmplist> ui_;
};

}  // namespace vemo::salesreports::sale
