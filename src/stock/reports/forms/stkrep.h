#pragma once
// `stkrep` "Stock List": the as-on date ("Enter Date" when left empty, not held
// to the year), valuation, stock option, group and kind; "Screen" hands them to
// the grid `stklgr` through ctx.doc.tdt and ctx.report. Expects items, mr_trn,
// grp_mst and the cursor stk open (the menus' entry); opens printset when found.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stkrep;
}

namespace vemo::stock::reports {

class stkrep : public platform::form {
  Q_OBJECT
 public:
  stkrep(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~stkrep() override;
  Ui::stkrep& ui() { return *ui_; }

  bool date_left();
  void selective_group();
  void screen();

 private:
  table::session& s_;
  std::unique_ptr<Ui::stkrep> ui_;
};

// The group pick list on grp_mst in name order; the group it leaves current
// goes into grpcd and grpnm (blank when none).
void pick_group(platform::form& f, table::session& s);

}  // namespace vemo::stock::reports
