#pragma once
// The notes of the current line of `tmpbill`. `notepad` "Note Pad": the line
// note (`id_notpad`) in an edit box, written back by "Save& Exit" and by Esc.
// `pklist` "Packing Detail": the packing detail (`id_pklist`) in capitals,
// written back on leaving the box (Enter, Tab), by "Close" and by Esc.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class notepad;
class pklist;
}  // namespace Ui

namespace vemo::common {

// Not bound: the note is a multi-line box, which the binder does not take.
class notepad : public platform::form {
  Q_OBJECT

 public:
  // Throws table_error when `tmpbill` is not open or has no current line.
  notepad(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~notepad() override;
  Ui::notepad& ui() { return *ui_; }

  void save_exit();  // "Save& Exit", Esc

 private:
  table::area& line_;
  std::unique_ptr<Ui::notepad> ui_;
};

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class pklist : public platform::form {
  Q_OBJECT

 public:
  pklist(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~pklist() override;
  Ui::pklist& ui() { return *ui_; }

  void close_save();  // leaving the box, "Close", Esc

 private:
  table::area& line_;
  std::unique_ptr<Ui::pklist> ui_;
  bool saved_ = false;
};

// The current line of `tmpbill`; throws table_error when there is none.
table::area& tmpbill_line(table::session& s);

}  // namespace vemo::common
