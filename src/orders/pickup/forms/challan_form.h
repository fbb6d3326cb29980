#pragma once
// `challan`, "ITEM PICKUP REPORT": the choices of the item pickup report over the
// bills of the kind ctx.doc.vr and the series ctx.doc.invsr, opened by the invoice
// form's "Item Pickup Detail" with billmst on the bill shown. "Item Pickup
// Report" writes "CHALLAN.PRN" in the report folder and shows it as the print
// options say (the layout `srep4` over cb previewed, "\xlsfile\pickup.pdf",
// "\xlsfile\pickup.xlsx" or the report viewer); "List of Bills" shows tmpbi with
// the layout `tmpbi` (preview, PDF or workbook). The form stays open after each
// output and leaves billmst as it found it, unless its style (`challan2`) says
// otherwise.
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "orders/pickup/challan.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class challan;
}

namespace vemo::orders::pickup {

// The style of `challan2`: 52 items a page, the time line, billmst left on the
// kind and the series ctx.doc.invsr.
style older_bill_style(const runtime::context& ctx);

class challan_form : public platform::form {
  Q_OBJECT
 public:
  challan_form(platform::program& prog, table::session& s, gst::print_outputs out,
               QWidget* parent = nullptr);
  challan_form(platform::program& prog, table::session& s, gst::print_outputs out, pickup::style st,
               QWidget* parent = nullptr);
  ~challan_form() override;
  Ui::challan& ui() { return *ui_; }

  // The fields as the routine takes them.
  choices chosen() const;
  void item_report();
  void list_bills();
  void select_agent();
  void bill_wise(bool on);

 private:
  bool to_left();
  bool date_left();
  void write_report(bool bills);

  table::session& s_;
  gst::print_outputs out_;
  pickup::style style_;
  std::unique_ptr<Ui::challan> ui_;
  std::string agtcd_;
};

}  // namespace vemo::orders::pickup
