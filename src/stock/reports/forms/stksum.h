#pragma once
// `stksum` "STOCK SUMMARY": the period (each box "Enter Date" when left empty,
// "Invalid Date Range " for an end before the start; Esc skips the tests),
// valuation, stock option, group and kind; "View" hands them to the grid
// `stklgr1` through ctx.doc and ctx.report. Expects the menus' tables and stk.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stksum;
}

namespace vemo::stock::reports {

class stksum_form : public platform::form {
  Q_OBJECT
 public:
  stksum_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~stksum_form() override;
  Ui::stksum& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  void view();

 private:
  table::session& s_;
  std::unique_ptr<Ui::stksum> ui_;
};

}  // namespace vemo::stock::reports
