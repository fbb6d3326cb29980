#pragma once
// `printset`, "Invoice Print Style": the one row of `printset` (print styles,
// printed texts, the billing switches and four accounts) and `setup.rev_tax`
// (printset.h holds the rules). "Save & Exit", also Esc, writes every field; the
// close box leaves without saving. Modal.
#include <memory>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class printset;
}

namespace vemo::setup {

class printset : public platform::form {
  Q_OBJECT

 public:
  printset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~printset() override;

  Ui::printset& ui() { return *ui_; }

  // "Save & Exit".
  void save();
  // The Valid of a field.
  bool valid(QLineEdit* field, Qt::Key left_by);
  // "Click for List of Style" beside the GST (true) or VAT style.
  void pick_style(bool gst);

 private:
  const platform::binding* binding_of(QLineEdit* e) const;
  QLineEdit* name_box(QLineEdit* code) const;

  table::session& s_;
  std::unique_ptr<Ui::printset> ui_;
  platform::binder fields_, setup_fields_;
};

}  // namespace vemo::setup
