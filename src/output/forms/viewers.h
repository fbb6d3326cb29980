#pragma once
// The viewers of text reports: one column of report lines over a cursor of
// the caller's, maximised, scrolled with the keyboard; Enter opens what lies
// behind a line when the cursor carries its key in hidden columns.
//
// The forms behind a line are opened by name through the registry, and a
// name not registered yet leaves Enter on such lines without effect:
//   "voucher"  args {long number, base::date date, std::string type}
//   "op_bal"   no args
//   "editinv", "editpur"  routines, no args, on the `vou_trn` line found
//   "actdet"   args {std::string code, base::date from, base::date to}: runs the
//              statement routine over the cursor `actdet` and shows its form
// (output/names.h declares them)
// Cursors belong to the caller; the viewers change no table.
#include <QPushButton>

#include "output/forms/report_cursor.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::output {

class text_viewer : public platform::form {
  Q_OBJECT

 public:
  text_viewer(platform::program& prog, table::session& ses, const std::string& alias,
              const QString& column, bool red_negative, int font_size, QWidget* parent);
  platform::grid* lines() const { return grid_; }
  report_rows* rows() const { return rows_; }
  // Positions the cursor on the highlighted line; false when there is none.
  bool current() const;
  // Enter on the highlighted line.
  virtual void enter() = 0;

 protected:
  QPushButton* add_button(const QString& caption, std::function<void()> f);
  void open_if(const platform::target& t);

  table::session& ses_;
  platform::grid* grid_;
  report_rows* rows_;
  QWidget* buttons_;
};

// "Show Detail ": voucher, sale bill, purchase bill or opening balances.
class showdet : public text_viewer {
  Q_OBJECT
 public:
  showdet(platform::program& prog, table::session& ses, int font_size, QWidget* parent = nullptr);
  void enter() override;
};

// "REPORT VIEWER": the voucher of a line.
class cbdisplay : public text_viewer {
  Q_OBJECT
 public:
  cbdisplay(platform::program& prog, table::session& ses, QWidget* parent = nullptr);
  void enter() override;
};

// "Display Report" (not modal): the account statement of a line's code.
class display : public text_viewer {
  Q_OBJECT
 public:
  display(platform::program& prog, table::session& ses, QWidget* parent = nullptr);
  void enter() override;
};

// "Report Viewer" of text bills: "Print" offers "CHALLAN.PRN" of the report folder
// to the print choice.
class viewbill : public text_viewer {
  Q_OBJECT
 public:
  viewbill(platform::program& prog, table::session& ses, QWidget* parent = nullptr);
  void enter() override {}
};

}  // namespace vemo::output
