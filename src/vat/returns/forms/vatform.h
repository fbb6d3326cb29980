#pragma once
// The VAT forms menu `vatform` ("vat form"): one statutory form's text at a time,
// made by the form's program (registered by name) into the cursor vattmp1, shown
// as a list at the form's font size; Print, E-file and E-file ALL run the programs
// of the form shown (ctx.vat.btnval); Enter on a line drills into what lies
// behind it: a figure's accounts (frncalc's detail of the return's own quarter,
// shown by detshow), the quarter information, a voucher, a party list. A button
// whose program is not registered is disabled. It opens on VAT-15.
#include <QPushButton>
#include <memory>

#include "output/forms/report_cursor.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class vatform;
}

namespace vemo::vat {

// The empty cursor vattmp1 as the form programs fill it: detail, code, vno, vdate, vtype.
table::area& create_vattmp1(table::session& s);

class vatform : public platform::form {
  Q_OBJECT

 public:
  vatform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatform() override;

  Ui::vatform& ui() const { return *ui_; }
  platform::grid* list() const { return list_; }

  // A form button: btnval, its program, then the list at its font size.
  void show_form(int btnval);
  void print();
  void efile();
  void efile_all();
  // Enter on the highlighted line.
  void enter();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The list's font: the form's size, smaller where the longest line would not
  // fit the list's width, so every figure stays on the screen.
  void fit_font();
  // The list lets go of vattmp1 while a program makes it anew.
  void detach();
  void run_program(std::string_view name);
  void show_list(int font_size);
  void figure(const char* code, const char* caption);

  table::session& s_;
  std::unique_ptr<Ui::vatform> ui_;
  platform::grid* list_;
  std::unique_ptr<output::report_rows> rows_;
  int font_size_ = 16;  // the form shown's
};

}  // namespace vemo::vat
