#pragma once
// `setup`, "PARAMETER SETUP": the one rows of `setup`, `stamp` and `setup2`
// (parameters.h holds the rules). "Save & Exit", also Esc, writes every field and
// sets org_fdt and org_ptr at once; the close box leaves without saving. Modal.
#include <memory>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class setup;
}

namespace vemo::setup {

class setup : public platform::form {
  Q_OBJECT

 public:
  setup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~setup() override;

  Ui::setup& ui() { return *ui_; }

  // "Save & Exit"; false when a check refused (the screen stays open).
  bool save();
  // The Valid of a field.
  bool valid(QLineEdit* field, Qt::Key left_by);

 private:
  const platform::binding* binding_of(QLineEdit* e, const char** table) const;
  QLineEdit* name_box(QLineEdit* code) const;

  table::session& s_;
  std::unique_ptr<Ui::setup> ui_;
  platform::binder setup_fields_, stamp_fields_, setup2_fields_;
};

}  // namespace vemo::setup
