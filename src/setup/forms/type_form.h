#pragma once
// What the GST and VAT-era sale type forms share: one family of sale types of
// `invsetup` (`vatgst` "G" or "V") shown one at a time, with Add, Modify,
// Delete, Next, Prior and Exit while viewing and Save and Cancel while editing.
// From `open` until the form goes (or Exit) the table is seen through the
// family's filter. The type shown is a record number, 0 for none.
#include <QLineEdit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "masters/forms/browse.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::setup {

class type_form : public platform::form {
  Q_OBJECT

 public:
  ~type_form() override;

  platform::edit_mode mode() const { return mode_; }

  // The proposed new type in the fields.
  void add();
  // The "Invoice Type " list (code, separator, name), opened on the type shown;
  // the type chosen is edited, Esc edits the one shown.
  void modify();
  // The fields written to the type shown, or to a new type; true when saved.
  bool save();
  void cancel();
  // "Are You Sure to Delete"; the next type is shown, else the last.
  void remove();
  // The type after or before the one shown; it stays at either end.
  void next();
  void prior();
  void leave();

 protected:
  type_form(platform::program& prog, table::session& s, QWidget* parent, std::string vatgst,
            std::string separator);

  // Filters the table to the family and shows its last type.
  void open();
  void set_mode(platform::edit_mode m);

  // The fields of the type shown (blank for none), the switches, viewing mode.
  virtual void show_row() = 0;
  // The columns of a new type, by upper-case name.
  virtual table::row proposal() const = 0;
  // The fields and captions the print switches show or hide.
  virtual void apply_switches() = 0;
  // The field that takes the focus on Add and Modify.
  virtual QLineEdit* first_field() const = 0;
  // Why Save refuses the values before writing; none unless the family has a rule.
  virtual std::optional<std::string> save_refusal(const table::row&) const { return {}; }

  // Whether another type of the family has the code typed.
  bool code_taken(std::string_view code);

  table::session& s_;
  table::area& inv_;
  platform::binder fields_;
  masters::record_header header_;
  platform::edit_mode mode_ = platform::viewing;
  uint32_t shown_ = 0;

 private:
  void step_by(int by);

  std::string vatgst_, separator_;
};

}  // namespace vemo::setup
