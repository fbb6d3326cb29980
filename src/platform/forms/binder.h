#pragma once
// Fields bound to the columns of a row by a table: each binding names the
// field, its column, how its text reads and writes, and the modes that enable
// it. One binder fills the fields from the current row of a work area and a
// row from the fields, through the table's code page; or fills them from a row
// held apart from any area (a document's header), in a code page given.
//
// Kinds: text (as typed), upper (capitals as typed), number (digits, a point,
// a minus and grouping commas, no wider than its column), date (dd/mm/yyyy;
// blank is the empty date), logical (T, Y or .T. is true). Each field gets the
// entry rules of its kind (field_entry.h): a key they refuse does nothing, and
// a character the table's code page cannot hold is named in a message. A field
// shows its value as shown_value() does, text without trailing blanks.
#include <QLineEdit>
#include <vector>

#include "base/codepage.h"
#include "platform/forms/field_entry.h"
#include "table/area.h"

namespace vemo::platform {

// The modes of a form that enable fields; a binding's `modes` is a set of them.
enum edit_mode : unsigned { viewing = 0, adding = 1, modifying = 2 };
inline constexpr unsigned add_and_modify = adding | modifying;

struct binding {
  QLineEdit* edit;
  const char* column;
  field_kind kind = field_kind::text;
  unsigned modes = add_and_modify;  // enable() turns the field on in these modes
};

class binder {
 public:
  binder() = default;
  // Upper fields turn what is typed into capitals.
  explicit binder(std::vector<binding> fields);

  // Each field from the area's current row; blank at eof and for a column the
  // area does not have. The fields' entry rules take the area's code page and
  // the widths of its columns.
  void fill(table::area& a) const;
  // Each field from `r` (values by upper-case column name, as scatter gives
  // them and a document form's header holds them), text decoded in `cp`; blank
  // for a column the row does not have. The fields' entry rules take `cp`; a
  // row has no column widths, so they keep the widths they had.
  void fill(const table::row& r, base::codepage cp) const;
  void clear() const;
  // Opens the fields whose modes hold `mode` to input; the others show their
  // values read-only (not disabled, so they stay readable).
  void enable(edit_mode mode) const;
  // The fields' values into `row` by upper-case column name, text encoded in
  // `cp`. Throws table_error for a character the table cannot hold, and for a
  // field whose entry rules refuse what it holds (nothing is read as 0 or blank).
  void gather(table::row& row, base::codepage cp) const;
  // The value of one field's text by its kind.
  static table::value read(const binding& b, const QString& text, base::codepage cp);

  const std::vector<binding>& fields() const { return fields_; }

 private:
  std::vector<binding> fields_;
};

}  // namespace vemo::platform
