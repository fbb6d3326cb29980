#pragma once
// `itmlist` "Item Wise Sale List": the period (defaults A, checks 3), the
// group and item marks, a party and an agent, the order, the grouping, the
// tick-box outputs (layout itemlist, or itmlist with "MRP & Avg. Rate";
// \xlsfile\itemlist.pdf and .xlsx), tax, returns and the previous year.
// Modal; stays open after a run, except after a two-year run.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/itmlist.h"
#include "table/session.h"

namespace Ui {
class itmlist;
}

namespace vemo::salesreports::sale {

class itmlist_form : public platform::form {
  Q_OBJECT
 public:
  itmlist_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~itmlist_form() override;
  Ui::itmlist& ui() { return *ui_; }
  void run();
  // The previous-year box ticked or cleared.
  void last_year_ticked();

 private:
  void open_tables();
  itmlist_request request() const;
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itmlist> ui_;
  frame::year_pass years_;
  bool ticked_once_ = false;
};

}  // namespace vemo::salesreports::sale
