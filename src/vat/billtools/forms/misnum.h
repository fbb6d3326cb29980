#pragma once
// `misnum` "Missing Number List" (Ctrl+M of the billing main menu): a kind
// letter and a range of bill numbers, proposed from the kind's lowest to its
// highest bill; "Check" lists the numbers no bill carries through the layout
// `missnum` in preview, and the form stays for another kind or range.
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class misnum;
}

namespace vemo::vat::billtools {

class misnum : public platform::form {
  Q_OBJECT
 public:
  misnum(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr);
  ~misnum() override;
  Ui::misnum& ui() { return *ui_; }

  // The range of the kind in the box.
  void propose();
  // Leaving "To": false, after "Invalid Num Range", when it is below "Bill From".
  bool to_left();
  void check();

 private:
  std::string kind() const;
  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::misnum> ui_;
};

}  // namespace vemo::vat::billtools
