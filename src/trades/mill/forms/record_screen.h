#pragma once
// The frame of the mill's record screens (job parties, milling types, gate
// passes, milling entries): one row of a table shown at a time, browse mode
// (Add, Modify, Delete, Next, Prior, Exit and the screen's own buttons) and edit
// mode (Save, Cancel), the end position after the last row shown as an empty
// screen. The row shown is a record number, 0 for the end position; moving
// follows the table's current order. A screen gives its fields, Add's
// proposal, Modify's pop-up list and the store of its row.
#include <QAbstractButton>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "masters/forms/browse.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "trades/mill/store.h"

namespace vemo::trades::mill {

class record_screen : public platform::form {
  Q_OBJECT

 public:
  platform::edit_mode mode() const { return mode_; }
  // The row shown; 0 at the end position.
  uint32_t shown() const { return shown_; }

  void add();
  // The screen's pop-up list; the row taken is edited, Esc changes nothing.
  void modify();
  // Whatever the mode, the fields written; true when stored.
  bool save();
  void cancel();
  // "Are You Sure To Delete"; then the following row or the end position.
  void remove();
  void next();
  void prior();
  void leave();

 protected:
  struct buttons {
    QAbstractButton *add, *modify, *remove, *next, *prior, *exit, *save, *cancel;
  };
  record_screen(platform::program& prog, table::session& s, table::area& a, QWidget* parent);

  // Wires the buttons; `more` work while browsing too (Print List, Print).
  void wire(const buttons& b, std::initializer_list<QAbstractButton*> more = {});
  // Shows the first row in the table's order, or the last row in record order.
  void open_on_first();
  void open_on_last();
  void show_row(uint32_t recno);
  void set_mode(platform::edit_mode m);

  // The fields from the current row of the table (blank at eof).
  virtual void fill() = 0;
  // Add's values in the fields.
  virtual void propose() = 0;
  // The row chosen in the screen's pop-up list, none for Esc or an empty table.
  virtual std::optional<uint32_t> pick() = 0;
  // Checks the fields and stores the row shown (0 when adding).
  virtual stored store() = 0;
  // Why the row shown may not be deleted; none when it may.
  virtual std::optional<std::string> delete_refusal() { return {}; }
  // The row Cancel shows; by default the end position after Add, else the row
  // edited.
  virtual uint32_t after_cancel() const { return mode_ == platform::adding ? 0 : shown_; }
  // The field that takes the cursor in each edit mode.
  virtual QWidget* first_field(platform::edit_mode m) const = 0;
  // Delete's question, and whether the row before the deleted one is shown
  // (else the row after it).
  virtual const char* delete_question() const { return "Are You Sure To Delete"; }
  virtual bool after_delete_prior() const { return false; }
  // Deletes the row `recno` of the table.
  virtual void erase(uint32_t recno);

  table::session& s_;
  table::area& a_;
  platform::binder fields_;
  uint32_t before_add_ = 0;  // the row shown when Add was pressed

 private:
  masters::record_header header_;
  std::vector<QAbstractButton*> viewing_;
  platform::edit_mode mode_ = platform::viewing;
  uint32_t shown_ = 0;
};

// A pop-up list over the rows of `a` in its current order, each row's text by
// `text`; the row taken, or none. The area is not moved.
std::optional<uint32_t> pop_up(platform::form& f, table::area& a, const QString& title,
                               const std::function<std::string(table::area&)>& text,
                               bool highest_first = false);

// The text of a box as an upper-case code, trimmed on the right.
std::string box_text(const QLineEdit* e);
// A number box's value; 0 for an empty box.
base::decimal box_number(const QLineEdit* e);
void show_number(QLineEdit* e, const base::decimal& v, int decimals);

}  // namespace vemo::trades::mill
