#pragma once
// `gstinvset`, "GST Invoice Setup": one GST sale type of `invsetup` at a time,
// with Add, Modify, Delete, Next, Prior and Exit in view mode and Save and
// Cancel while editing (sale_type.h holds the rules). `invsetup` is filtered to
// the GST types while the form is open. Modal.
#include <memory>
#include <string>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstinvset;
}

namespace vemo::setup {

class gstinvset : public platform::form {
  Q_OBJECT

 public:
  gstinvset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gstinvset() override;

  Ui::gstinvset& ui() { return *ui_; }
  platform::edit_mode mode() const { return mode_; }

  void add();
  void modify();
  // True when the type was saved.
  bool save();
  void cancel();
  void remove();
  void next();
  void prior();
  void leave();

  // The Valid of a field, by its column (the tests call it as leaving does).
  bool valid(QLineEdit* field, Qt::Key left_by);

 private:
  void show_row();
  void set_mode(platform::edit_mode m);
  void apply_switches();
  bool account(QLineEdit* code, QLineEdit* name);
  QLineEdit* name_of(QLineEdit* code) const;
  QLineEdit* code_of_rate(QLineEdit* rate) const;

  table::session& s_;
  table::area& inv_;
  std::unique_ptr<Ui::gstinvset> ui_;
  platform::binder fields_;
  platform::edit_mode mode_ = platform::viewing;
  uint32_t shown_ = 0;  // record shown; 0 when none
};

}  // namespace vemo::setup
