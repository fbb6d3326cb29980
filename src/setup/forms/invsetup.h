#pragma once
// `invsetup`, "Invoice Setup": one VAT-era sale type of `invsetup` at a time,
// browsed as type_form.h says (sale_type.h holds the rules). Modal.
#include <memory>
#include <string>

#include "setup/forms/type_form.h"
#include "table/session.h"

namespace Ui {
class invsetup;
}

namespace vemo::setup {

class invsetup : public type_form {
  Q_OBJECT

 public:
  invsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~invsetup() override;

  Ui::invsetup& ui() { return *ui_; }

  bool valid(QLineEdit* field, Qt::Key left_by);

 private:
  void show_row() override;
  table::row proposal() const override;
  void apply_switches() override;
  QLineEdit* first_field() const override;
  QLineEdit* name_of(QLineEdit* code) const;
  QLineEdit* rate_of_code(QLineEdit* code) const;

  std::unique_ptr<Ui::invsetup> ui_;
};

}  // namespace vemo::setup
