#pragma once
// The GST module menu `gstform` ("GST Billing Module"): one modal panel of 24
// buttons, one per document kind or master. Each prepares the document context,
// the tables and the line cursor its form expects (gst/menu/steps.h) and opens the
// form by name; a button whose form is not registered is disabled. The sale
// buttons A, B, D and E list the missing bill numbers first when `checkmis` is
// "Y". "Z. Exit" (and Esc) closes the menu and leaves every table open.
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstform;
}

namespace vemo::gst {

class gstform : public platform::form {
  Q_OBJECT

 public:
  gstform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gstform() override;

  Ui::gstform& ui() const { return *ui_; }

  // A sale button: `kind` G, U, S, B, P or M.
  void sale(const std::string& kind, bool check);
  // Shows the missing bill numbers, "MISSING  BILL NUMBER LIST"; Enter or Esc closes it.
  void show_missing(const std::vector<long>& numbers);

 private:
  table::session& s_;
  std::unique_ptr<Ui::gstform> ui_;
};

}  // namespace vemo::gst
