#pragma once
// `pitlist` "Party Wise Item Wise Sale List": the period (defaults B, checks
// 1), the party and item marks, one item group or all; "Screen" shows the
// report in the viewer, "Print" sends it to the printer. Modal; stays open
// between runs.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "salesreports/sale/pitlist.h"
#include "table/session.h"

namespace Ui {
class pitlist;
}

namespace vemo::salesreports::sale {

class pitlist_form : public platform::form {
  Q_OBJECT
 public:
  pitlist_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~pitlist_form() override;
  Ui::pitlist& ui() { return *ui_; }
  // A run to the screen (psf 1) or the printer.
  void run(bool screen);

 private:
  void pick_group();
  table::session& s_;
  std::unique_ptr<Ui::pitlist> ui_;
  std::string grpcd_;
};

}  // namespace vemo::salesreports::sale
