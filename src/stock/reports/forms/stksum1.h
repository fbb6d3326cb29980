#pragma once
// `stksum1` "Packing Wise Stock summary": the period ("Enter Date" for an empty
// box, "Invalid Date Range " on the To box for an end before the start; Esc skips
// the tests), valuation, stock kind, group and row kind; "View" hands them to
// the grid `stklgr2` through ctx.doc and ctx.report and stays open beneath it.
// Expects the menu's tables and the packing cursor stk.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stksum1;
}

namespace vemo::stock::reports {

class stksum1 : public platform::form {
  Q_OBJECT
 public:
  stksum1(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~stksum1() override;
  Ui::stksum1& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  void view();

 private:
  table::session& s_;
  std::unique_ptr<Ui::stksum1> ui_;
};

}  // namespace vemo::stock::reports
