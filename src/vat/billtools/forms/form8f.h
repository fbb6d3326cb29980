#pragma once
// `form8f`, "Form 8f Detail": the driver, licence, goods and quantity of the
// document the caller stands on (the kind in ctx.doc.vr; form8f.h of the
// routines says which header table). "Print/Preview" writes the boxes into its
// row and previews the layout `form8f` over a one-row `tmp`, the form staying
// open; "Close" (and Esc) leaves without writing. Modal.
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class form8f;
}

namespace vemo::vat::billtools {

class form8f : public platform::form {
  Q_OBJECT
 public:
  form8f(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr);
  ~form8f() override;
  Ui::form8f& ui() { return *ui_; }

  void preview();

 private:
  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::form8f> ui_;
  std::string table_;
};

}  // namespace vemo::vat::billtools
