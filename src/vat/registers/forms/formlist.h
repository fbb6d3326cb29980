#pragma once
// `formpend` "Sale Form Pending List" and `formpur` "Purchase Form Pending List":
// the period (from org_fdt, org_tdt), the form letter, the status and the party
// choice; "Screen" and "Print" run the list and stay open. `formrem` "Sale Form
// Reminder Letter" has no status but a submission date ("Submit Dt.", today),
// and previews or prints the letters. Modal.
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/registers/form_pending.h"

namespace Ui {
class formlist;
}

namespace vemo::vat::registers {

class formlist : public platform::form {
  Q_OBJECT
 public:
  formlist(platform::program& prog, table::session& s, form_side side, QWidget* parent = nullptr);
  // The reminder letters' screen.
  formlist(platform::program& prog, table::session& s, gst::print_outputs out,
           QWidget* parent = nullptr);
  ~formlist() override;
  Ui::formlist& ui() { return *ui_; }

  void selective();
  form_list_request request(int psf) const;
  // 1 screen, 2 printer; returns the file written.
  std::string run(int psf);
  // The letters: 1 preview, 2 print.
  void letters(int psf);

 private:
  table::session& s_;
  form_side side_;
  std::unique_ptr<Ui::formlist> ui_;
  std::string actcd_;
  bool letters_ = false;
  gst::print_outputs out_;
};

}  // namespace vemo::vat::registers
