#pragma once
// The small dialogs of a stored GST sale bill and of the bill forms:
// `caninv` "Cancel Invoice" and `chgnum` "Change Invoice Num" on the bill billmst
// stands on; `series` "Invoice Series" (ctx.doc.invsr); `amtrec` "Payment
// Received" (nothing stored); `prnpdf` "Print/Preview/PDF" (ctx.output.psf);
// `delmul` "Multi Delete" over ctx.doc.vr / invsr from ctx.doc.num. The rules
// are those of gst/sales/bill_changes.h; `post` runs the sale posting. Cancel and
// change of number are refused when the bill is no longer as `shown` (the entry
// form's header row; none: the row as the dialog read it when it opened).
#include <memory>

#include "gst/sales/bill_changes.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class caninv;
class chgnum;
class series;
class amtrec;
class prnpdf;
class delmul;
}  // namespace Ui

namespace vemo::gst {

// A dialog on the stored bill billmst stands on as it opens.
class stored_bill_dialog : public platform::form {
 public:
  // True when the form closed at opening (the bill cancelled, or e-invoiced for a
  // change of number).
  bool refused() const { return refused_; }

 protected:
  stored_bill_dialog(platform::program& prog, table::session& s, post_fn post,
                     ledger::shown_row shown, QWidget* parent);
  // The bill's header (empty past the end); shown_ takes its row unless it has one.
  table::row stored_header();

  table::session& s_;
  post_fn post_;
  ledger::shown_row shown_;
  bool refused_ = false;
};

// Not bound: it takes the reason for the rules of bill_changes.h, which write the bill.
class caninv : public stored_bill_dialog {
  Q_OBJECT
 public:
  caninv(platform::program& prog, table::session& s, post_fn post, ledger::shown_row shown,
         QWidget* parent = nullptr);
  ~caninv() override;
  Ui::caninv& ui() { return *ui_; }
  bool want_left(Qt::Key k);
  bool reason_left(Qt::Key k);
  void cancel_invoice();

 private:
  std::unique_ptr<Ui::caninv> ui_;
};

// Not bound: it takes the new number for the rules of bill_changes.h, which write the bill.
class chgnum : public stored_bill_dialog {
  Q_OBJECT
 public:
  chgnum(platform::program& prog, table::session& s, post_fn post, ledger::shown_row shown,
         QWidget* parent = nullptr);
  ~chgnum() override;
  Ui::chgnum& ui() { return *ui_; }
  bool newnum_left(Qt::Key k);
  void change();

 private:
  std::unique_ptr<Ui::chgnum> ui_;
  std::string kind_, series_;
  long old_ = 0;
};

class series : public platform::form {
  Q_OBJECT
 public:
  explicit series(platform::program& prog, QWidget* parent = nullptr);
  ~series() override;
  Ui::series& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::series> ui_;
};

class amtrec : public platform::form {
  Q_OBJECT
 public:
  amtrec(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~amtrec() override;
  Ui::amtrec& ui() { return *ui_; }
  void cash_changed();

 private:
  std::unique_ptr<Ui::amtrec> ui_;
  base::decimal bill_;
};

class prnpdf : public platform::form {
  Q_OBJECT
 public:
  explicit prnpdf(platform::program& prog, QWidget* parent = nullptr);
  ~prnpdf() override;
  Ui::prnpdf& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::prnpdf> ui_;
};

class delmul : public platform::form {
  Q_OBJECT
 public:
  // `rebuild` runs after the run (or a No) when opened from a sale list.
  delmul(platform::program& prog, table::session& s, post_fn post, std::function<void()> rebuild,
         QWidget* parent = nullptr);
  // The run of the numbers typed given by the caller's own rules (delete_range
  // with them).
  using range_fn = std::function<range_outcome(long from, long to)>;
  delmul(platform::program& prog, table::session& s, range_fn range, std::function<void()> rebuild,
         QWidget* parent = nullptr);
  ~delmul() override;
  Ui::delmul& ui() { return *ui_; }
  bool to_left(Qt::Key k);
  void delete_bills();

 private:
  table::session& s_;
  std::unique_ptr<Ui::delmul> ui_;
  range_fn range_;
  std::function<void()> rebuild_;
};

}  // namespace vemo::gst
