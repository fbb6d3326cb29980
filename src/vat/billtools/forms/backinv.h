#pragma once
// `backinv`, "Back Side of Invoice", on the bill of the kind, number and series
// given: the 28 back-side boxes of the bill (an unknown bill: "Invoice Not
// Found" and empty boxes, which the print buttons then store nowhere), "0" in a
// name box for the company's own block, "=V125" in the importer's name box to
// copy another bill's four blocks. "Save & Print" stores the boxes and prints
// "Print Copies" copies straight to the printer, "Save & Preview" stores them
// and previews one; the layout is `backinv1` when present, else `backinv`.
// The columns are added by the caller's registration before the form opens.
#include <array>
#include <memory>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/billtools/backinv.h"
#include "vat/names.h"

class QLineEdit;

namespace Ui {
class backinv;
}

namespace vemo::vat::billtools {

class backinv : public platform::form {
  Q_OBJECT
 public:
  backinv(platform::program& prog, table::session& s, gst::print_outputs out,
          const names::bill_ref& bill, QWidget* parent = nullptr);
  ~backinv() override;
  Ui::backinv& ui() { return *ui_; }

  // Leaving the name box of block i.
  void name_left(size_t i);
  void save_print();
  void save_preview();

 private:
  void show_boxes(const backinv_boxes& b);
  backinv_boxes typed() const;
  bool save();
  void print(bool preview);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::backinv> ui_;
  names::bill_ref bill_;
  uint32_t row_ = 0;  // the bill's row of billmst (0: not found)
  std::array<std::array<QLineEdit*, 7>, 4> boxes_{};
};

}  // namespace vemo::vat::billtools
