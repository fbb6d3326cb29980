#pragma once
// The print of one pass: `gateprn1` "Gate Pass inward Printing" over gatein,
// `gateprn2` "Gate Pass Ourward Printing" over gateout, modal. The box holds
// the number of the pass the table stands on (0 at its end); "Preview" shows
// the layout of the dialog's name for the pass with the number in the box,
// driven by the one-row cursor `abc`, with the pass's columns, `pty` (the
// party's name) and `iname` (the item's name) as variables.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gateprn;
}

namespace vemo::trades::mill {

class gateprn : public platform::form {
  Q_OBJECT
 public:
  gateprn(platform::program& prog, table::session& s, bool outward, output::report_outputs out,
          QWidget* parent = nullptr);
  ~gateprn() override;
  Ui::gateprn& ui() { return *ui_; }

  bool number_left(Qt::Key key);
  void preview();

 private:
  uint32_t pass_row();

  std::unique_ptr<Ui::gateprn> ui_;
  table::session& s_;
  bool out_;
  output::report_outputs outs_;
};

}  // namespace vemo::trades::mill
