#pragma once
// `gstexp` "GST Inward Expenses With GST": the expense bills of `gstexp`, one at a
// time in table order. Viewing pages, lists and finds the bills; Add and Edit open
// the fields (the bill is a record of gstexp's columns, bound by one binder), each
// field checked as it is left by gst/expenses/expense.h; Save and Delete post
// through gst/expenses/exppost.h. `findexp` is its find dialog.
#include <memory>
#include <string>

#include "gst/expenses/expense.h"
#include "ledger/document.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class gstexp;
class findexp;
}  // namespace Ui

namespace vemo::gst::expenses {

class gstexp : public platform::form {
  Q_OBJECT

 public:
  gstexp(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gstexp() override;

  Ui::gstexp& ui() { return *ui_; }
  int mode() const { return mode_; }  // 0 viewing, 1 adding, 2 editing
  long sno() const { return sno_; }
  const table::row& bill() const { return bill_; }

  // Viewing: the row gstexp stands on (the empty entry past its end).
  void show_current();
  void add();
  void edit();
  void next();
  void prior();
  void list();
  void erase();
  void find();
  void exit_form();
  void save();
  void cancel();

  // The fields when left (false keeps the focus); k is the line, 1 to 4.
  bool date_left();
  bool inv_left();
  bool invdt_left();
  bool bc_left();
  bool party_left();
  bool pos_left();
  bool net_left();
  bool expac_left(int k);
  bool hsn_left(int k, Qt::Key left_by);
  bool unit_entered(int k);
  bool rate_left(int k);
  bool taxable_left(int k);
  bool gst_left(int k);
  bool cess_left();
  bool itc_left();
  bool ineli_left();

  void set_today(base::date d) { today_ = d; }

 private:
  struct line_fields {
    QLineEdit *expac, *expnm, *hsn, *qty, *unit, *rate, *taxable, *gst;
  };
  line_fields line(int k) const;
  table::area& gx() const;
  void set_mode(int mode);
  void open_line(int k, bool open);
  void take();
  void fill();
  void show_totals();
  void line_gst(int k);
  // The account typed in `field` (a "." or a code not found opens the pick list);
  // false when none was taken.
  bool pick_account(QLineEdit* field, account& out);
  bool refuse(const std::string& why);

  table::session& s_;
  std::unique_ptr<Ui::gstexp> ui_;
  platform::binder fields_;
  table::row bill_;
  ledger::shown_row shown_;  // the stored row of the bill viewed
  int mode_ = 0;
  long sno_ = 0;
  base::date today_ = base::date::today();
};

// `findexp` "Expense Find Invoice": puts gstexp on the first bill of the typed
// invoice number; "This Invoice No Not Found" keeps the dialog open with gstexp
// past its end.
class findexp : public platform::form {
  Q_OBJECT

 public:
  findexp(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~findexp() override;
  Ui::findexp& ui() { return *ui_; }
  bool bno_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::findexp> ui_;
};

}  // namespace vemo::gst::expenses
