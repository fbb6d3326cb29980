#pragma once
// `debprn`, "GST DEBIT NOTE (PURCHASE)" / "GST CREDIT NOTE (PURCHASE)": the
// purchase-side note that gstdnote shows (prmst on it, its lines in purtmp)
// through the layout debprn1 (debprn2 when present) to the preview, the printer
// in a range of copies, a PDF or the mail composer. Each press takes the values
// from debit_print_data(). Modal; Esc is "Close".
//
// The PDF goes to \xlsfile\ as "PDN NO D-12.pdf" for both kinds.
#include <memory>
#include <string>

#include "gst/notes/debit_print.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class debprn;
}

namespace vemo::gst::notes {

class debprn : public platform::form {
  Q_OBJECT
 public:
  debprn(platform::program& prog, table::session& s, print_outputs out, QWidget* parent = nullptr);
  ~debprn() override;
  Ui::debprn& ui() { return *ui_; }

  void screen();
  void print();

 private:
  platform::report_document run(const debit_print& p, const std::string& copy);

  table::session& s_;
  print_outputs out_;
  std::unique_ptr<Ui::debprn> ui_;
  std::string vr_;
};

}  // namespace vemo::gst::notes
