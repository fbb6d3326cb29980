#pragma once
// `invsetup`, "Invoice Setup": one VAT-era sale type of `invsetup` at a time,
// with Add, Modify, Delete, Next, Prior and Exit in view mode and Save and
// Cancel while editing (sale_type.h holds the rules). `invsetup` is filtered to
// the VAT-era types while the form is open. Modal.
#include <memory>
#include <string>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class invsetup;
}

namespace vemo::setup {

class invsetup : public platform::form {
  Q_OBJECT

 public:
  invsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~invsetup() override;

  Ui::invsetup& ui() { return *ui_; }
  platform::edit_mode mode() const { return mode_; }

  void add();
  void modify();
  bool save();
  void cancel();
  void remove();
  void next();
  void prior();
  void leave();

  bool valid(QLineEdit* field, Qt::Key left_by);

 private:
  void show_row();
  void set_mode(platform::edit_mode m);
  void apply_switches();
  QLineEdit* name_of(QLineEdit* code) const;
  QLineEdit* rate_of_code(QLineEdit* code) const;

  table::session& s_;
  table::area& inv_;
  std::unique_ptr<Ui::invsetup> ui_;
  platform::binder fields_;
  platform::edit_mode mode_ = platform::viewing;
  uint32_t shown_ = 0;
};

}  // namespace vemo::setup
