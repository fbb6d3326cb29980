#pragma once
// `billset`, "Billing Column Setup": the 43 column and feature switches of the
// `printset` row as check boxes, with the TCS switch and base, the challan page
// and rate list and three currency rates (columns.h holds the rules). "Save&
// Close", also Esc, writes them all; the close box leaves without saving. Modal.
#include <QCheckBox>
#include <map>
#include <memory>
#include <string>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class billset;
}

namespace vemo::setup {

class billset : public platform::form {
  Q_OBJECT

 public:
  billset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~billset() override;

  Ui::billset& ui() { return *ui_; }
  // The box of a switch column, or null.
  QCheckBox* box(const std::string& column) const;

  void save();
  // The Valid of a further field.
  bool valid(QLineEdit* field, Qt::Key left_by);

 private:
  table::session& s_;
  std::unique_ptr<Ui::billset> ui_;
  platform::binder fields_;
  std::map<std::string, QCheckBox*> boxes_;
};

}  // namespace vemo::setup
