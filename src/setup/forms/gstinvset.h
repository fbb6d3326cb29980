#pragma once
// `gstinvset`, "GST Invoice Setup": one GST sale type of `invsetup` at a time,
// browsed as type_form.h says (sale_type.h holds the rules). Modal.
#include <memory>
#include <string>

#include "setup/forms/type_form.h"
#include "table/session.h"

namespace Ui {
class gstinvset;
}

namespace vemo::setup {

class gstinvset : public type_form {
  Q_OBJECT

 public:
  gstinvset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gstinvset() override;

  Ui::gstinvset& ui() { return *ui_; }

  // Modify on the type `sl_code` (none found: the type shown), the focus in the
  // field of `column`, an account code whose look-up is run at once.
  void edit_account(const std::string& sl_code, const std::string& column);

  // The Valid of a field, by its column (the tests call it as leaving does).
  bool valid(QLineEdit* field, Qt::Key left_by);

 private:
  void show_row() override;
  table::row proposal() const override;
  void apply_switches() override;
  QLineEdit* first_field() const override;
  std::optional<std::string> save_refusal(const table::row& values) const override;
  bool account(QLineEdit* code, QLineEdit* name);
  QLineEdit* name_of(QLineEdit* code) const;
  QLineEdit* code_of_rate(QLineEdit* rate) const;

  std::unique_ptr<Ui::gstinvset> ui_;
};

}  // namespace vemo::setup
