#pragma once
// The base of the small modal dialogs that edit one line of a document: the
// current row of a line cursor (a sale's tmpbill, a purchase's purtmp) or a
// line held as a row of values (a voucher line's leg columns). Its layout is
// a .ui file, loaded by line_dialog_of<Ui>; its fields are bound to the
// line's columns by one table (bind_fields), which fills them when the dialog
// opens and gives their values back when it stores. Keys are the forms
// layer's: Enter moves to the next field, Esc presses the cancel button
// (set_cancel), and a field's rule given with on_leave does not run when the
// field is left with Esc.
//
// On a cursor (fill(), gathered()): a text field takes its column's width and
// shows its text without trailing blanks; stored, it loses the blanks around
// it. A number shows the column's decimals (or the binding's), is read as
// typed and stored unrounded. A date shows as the column's dd/mm/yyyy (blanks
// for the empty date) and takes digits into that mask (field_entry.h); blank
// or only slashes stores the empty date, and a date that does not read is
// refused (table_error), never stored. A column the cursor lacks shows
// blank (0 for a number) and is not written.
// On a row of values (fill(row, cp), gather(row, cp)): text keeps its leading
// blanks, a number shows and is rounded to the binding's decimals (2 when not
// given) and is read without grouping commas; the empty date shows blank.
#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/decimal.h"
#include "platform/forms/form.h"
#include "table/area.h"

namespace vemo::platform {

enum class line_kind { text, upper, number, date };

// One row of the binding table: the field, the column it shows and writes,
// and how its text reads. `decimals` -1: the column's own (2 without one).
struct line_field {
  QLineEdit* edit;
  const char* column;
  line_kind kind = line_kind::number;
  int decimals = -1;
};

class line_dialog : public form {
  Q_OBJECT

 public:
  // The cursor row the dialog edits; only for a dialog made on a cursor.
  table::area& line() const;

 protected:
  // Modal, on the current row of `line` (null: on a row of values or on
  // what the dialog holds itself).
  line_dialog(program& prog, table::area* line, QWidget* parent);

  // The binding table; upper fields turn what is typed into capitals.
  void bind_fields(std::vector<line_field> fields);
  const std::vector<line_field>& bound() const { return fields_; }
  // The bound fields from the line's current row.
  void fill();
  // The bound fields' values as changes of the line's columns; throws
  // table_error for a date that does not read.
  table::changes gathered() const;
  // The bound fields from a row of values by column name, text in `cp`.
  void fill(const table::row& r, base::codepage cp);
  // The bound fields' values into a row of values by column name.
  void gather(table::row& r, base::codepage cp) const;

  // The exit button: `write`, then the dialog closes accepted; Esc presses it.
  void exit_button(QAbstractButton* b, std::function<void()> write);
  // A field whose rule runs when it is left by any key but Esc.
  void on_leave(QWidget* w, std::function<bool(Qt::Key)> rule);

  // A number field's value as typed (0 for text that is no number).
  static base::decimal typed(const QLineEdit* e);
  // A number field's value without grouping commas.
  static base::decimal amount_in(const QLineEdit* e);
  static void put(QLineEdit* e, const base::decimal& x, int dec);
  // A date field's value: the empty date for blanks and slashes, nullopt
  // when it does not read.
  static std::optional<base::date> typed_date(const QLineEdit* e);
  // A date field's value; throws table_error when it does not read.
  static base::date read_date(const QLineEdit* e);
  // A text field as the line's bytes, without the blanks around it.
  std::string stored_text(const QLineEdit* e) const;

 private:
  table::area* line_;
  std::vector<line_field> fields_;
};

// A line dialog with its layout from the .ui file of `Ui` (setupUi when made);
// the controls are typed members of ui().
template <class Ui>
class line_dialog_of : public line_dialog {
 public:
  Ui& ui() { return *ui_; }
  const Ui& ui() const { return *ui_; }

 protected:
  line_dialog_of(program& prog, table::area* line, QWidget* parent)
      : line_dialog(prog, line, parent), ui_(new Ui, [](Ui* u) { delete u; }) {
    ui_->setupUi(this);
  }

  // Deleted by the function made with it, so a header that declares the
  // dialog needs only a declaration of Ui.
  std::unique_ptr<Ui, void (*)(Ui*)> ui_;
};

}  // namespace vemo::platform
