#pragma once
// The modal dialogs of a sale line, each on the current row of the caller's
// line cursor (`tmpbill`; `glassc` on `tmpsale`, `extcess2` on `purtmp`): the
// row is read when the dialog opens and written when it is confirmed; no dialog
// recalculates the line. Values the dialogs read besides the line come from the
// rows the caller stands on: `items` (the line's item), `invsetup` (the bill's
// sale type) and `printset`. A column the cursor lacks is not written. Esc
// presses the close button (set_cancel), so it stores where that button does;
// a field's own rule does not run when it is left with Esc.
//
// Goods details: batch, sbatch (with its list batch2), srnform, desc2, vehinfo,
// invpesti.
// Sizes and quantities: glass (glassc), sawsize, zvocalc, calcqty, calcrate, calcrt1.
// Discounts, taxes and rates: disc, manualtax, margform, extcess (extcess2),
// nccdcalc, exprate, forcurs, incltax.
#include <QLineEdit>
#include <memory>
#include <optional>
#include <string>

#include "base/decimal.h"
#include "gst/dialogs/calc.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class batch;
class sbatch;
class batch2;
class srnform;
class desc2;
class vehinfo;
class invpesti;
class glass;
class glassc;
class sawsize;
class zvocalc;
class calcqty;
class calcrate;
class calcrt1;
class disc;
class manualtax;
class margform;
class extcess;
class nccdcalc;
class exprate;
class forcurs;
class incltax;
}  // namespace Ui

namespace vemo::gst::dialogs {

// What the line dialogs share: the line's area and the number fields.
class line_dialog : public platform::form {
  Q_OBJECT
 public:
  line_dialog(platform::program& prog, table::session& s, const char* cursor, QWidget* parent);
  table::area& line() { return line_; }

 protected:
  static decimal typed(const QLineEdit* e);
  static void put(QLineEdit* e, const decimal& x, int dec);
  // put() with the line's number in `col` at its column's decimals.
  void put_col(QLineEdit* e, const char* col);
  // A field whose rule runs when it is left by any key but Esc.
  void on_leave(QWidget* w, std::function<bool(Qt::Key)> rule);
  // A text field filled from `col`, at most as wide as the column, capitals when `upper`.
  void text_field(QLineEdit* e, const char* col, bool upper);
  std::string stored_text(const QLineEdit* e);
  // The value of `col` in the row `alias` stands on; 0/blank when there is none.
  decimal number_of(const char* alias, const char* col) const;
  std::string text_of(const char* alias, const char* col) const;

  table::session& s_;
  table::area& line_;
};

class batch : public line_dialog {
  Q_OBJECT
 public:
  batch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~batch() override;
  Ui::batch& ui() { return *ui_; }
  void batch_left();
  void store_close();

 private:
  std::unique_ptr<Ui::batch> ui_;
};

class sbatch : public line_dialog {
  Q_OBJECT
 public:
  sbatch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~sbatch() override;
  Ui::sbatch& ui() { return *ui_; }
  void batch_left();

 private:
  std::unique_ptr<Ui::sbatch> ui_;
};

// "Batch List" over `tmpbatch`; Enter or Esc closes it on the row under the cursor.
class batch2 : public platform::form {
  Q_OBJECT
 public:
  batch2(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~batch2() override;
  Ui::batch2& ui() { return *ui_; }
  void take();

 private:
  std::unique_ptr<Ui::batch2> ui_;
  std::unique_ptr<platform::area_rows> rows_;
};

class srnform : public line_dialog {
  Q_OBJECT
 public:
  srnform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~srnform() override;
  Ui::srnform& ui() { return *ui_; }
  void save_close();

 private:
  std::unique_ptr<Ui::srnform> ui_;
};

class desc2 : public line_dialog {
  Q_OBJECT
 public:
  desc2(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~desc2() override;
  Ui::desc2& ui() { return *ui_; }
  void store_close();

 private:
  std::unique_ptr<Ui::desc2> ui_;
};

class vehinfo : public line_dialog {
  Q_OBJECT
 public:
  vehinfo(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vehinfo() override;
  Ui::vehinfo& ui() { return *ui_; }
  void banker_left();
  void save_exit();

 private:
  std::vector<std::pair<QLineEdit*, const char*>> fields();
  std::unique_ptr<Ui::vehinfo> ui_;
};

// "Pesticide & Fertilizer Detail" of the line: crop, disease, importer,
// marketer, CIR number, batch and the two dates; "Save & Close" (also Esc)
// writes all eight.
class invpesti : public line_dialog {
  Q_OBJECT
 public:
  invpesti(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~invpesti() override;
  Ui::invpesti& ui() { return *ui_; }
  // False, with the date field's message, when a date does not read.
  bool save_close();

 private:
  std::unique_ptr<Ui::invpesti> ui_;
};

// `glass` on tmpbill with pieces; `glassc` (challan = true) on tmpsale without.
class glass : public line_dialog {
  Q_OBJECT
 public:
  glass(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~glass() override;
  Ui::glass& ui() { return *ui_; }
  void mm_left();
  void close_left();

 private:
  std::unique_ptr<Ui::glass> ui_;
};

class glassc : public line_dialog {
  Q_OBJECT
 public:
  glassc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~glassc() override;
  Ui::glassc& ui() { return *ui_; }
  void mm_left();
  void close_left();

 private:
  std::unique_ptr<Ui::glassc> ui_;
};

class sawsize : public line_dialog {
  Q_OBJECT
 public:
  sawsize(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~sawsize() override;
  Ui::sawsize& ui() { return *ui_; }
  void pcs_left();
  void close_left();

 private:
  void write(saw_mode m);
  std::vector<saw_mode> modes_;
  std::unique_ptr<Ui::sawsize> ui_;
};

// `zvocalc`: the result `rate` (0 unless the second field is left) goes to `out`.
class zvocalc : public line_dialog {
  Q_OBJECT
 public:
  zvocalc(platform::program& prog, table::session& s, decimal& out, QWidget* parent = nullptr);
  ~zvocalc() override;
  Ui::zvocalc& ui() { return *ui_; }
  zvo_mode mode() const { return mode_; }
  void first_left();
  void second_left();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  decimal& out_;
  zvo_mode mode_ = zvo_mode::none;
  bool empty_line_ = false;
  std::unique_ptr<Ui::zvocalc> ui_;
};

class calcqty : public line_dialog {
  Q_OBJECT
 public:
  calcqty(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~calcqty() override;
  Ui::calcqty& ui() { return *ui_; }
  void rate_left();

 private:
  std::unique_ptr<Ui::calcqty> ui_;
};

class calcrate : public line_dialog {
  Q_OBJECT
 public:
  calcrate(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~calcrate() override;
  Ui::calcrate& ui() { return *ui_; }
  bool amount_left();

 private:
  std::unique_ptr<Ui::calcrate> ui_;
};

class calcrt1 : public line_dialog {
  Q_OBJECT
 public:
  calcrt1(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~calcrt1() override;
  Ui::calcrt1& ui() { return *ui_; }
  bool perpack_left();

 private:
  std::unique_ptr<Ui::calcrt1> ui_;
};

class disc : public line_dialog {
  Q_OBJECT
 public:
  disc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~disc() override;
  Ui::disc& ui() { return *ui_; }
  void exit_left();

 private:
  bool per_unit_ = false;
  std::unique_ptr<Ui::disc> ui_;
};

class manualtax : public line_dialog {
  Q_OBJECT
 public:
  manualtax(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~manualtax() override;
  Ui::manualtax& ui() { return *ui_; }
  void tax_left();
  void exit_left();

 private:
  std::unique_ptr<Ui::manualtax> ui_;
};

class margform : public line_dialog {
  Q_OBJECT
 public:
  margform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~margform() override;
  Ui::margform& ui() { return *ui_; }
  void margin_left();

 private:
  std::unique_ptr<Ui::margform> ui_;
};

// `extcess` on tmpbill; `extcess2` is the same dialog on purtmp.
class extcess : public line_dialog {
  Q_OBJECT
 public:
  extcess(platform::program& prog, table::session& s, const char* cursor = "tmpbill",
          QWidget* parent = nullptr);
  ~extcess() override;
  Ui::extcess& ui() { return *ui_; }
  void store_close();

 private:
  std::unique_ptr<Ui::extcess> ui_;
};

class nccdcalc : public line_dialog {
  Q_OBJECT
 public:
  nccdcalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~nccdcalc() override;
  Ui::nccdcalc& ui() { return *ui_; }
  void recalc();
  void save_close();

 private:
  std::unique_ptr<Ui::nccdcalc> ui_;
};

// The bill's currency for `exprate`: its name and rupees per unit.
struct currency {
  std::string name;
  decimal rupees;
};

class exprate : public line_dialog {
  Q_OBJECT
 public:
  exprate(platform::program& prog, table::session& s, currency cur, QWidget* parent = nullptr);
  ~exprate() override;
  Ui::exprate& ui() { return *ui_; }
  void save_exit();

 private:
  currency cur_;
  std::unique_ptr<Ui::exprate> ui_;
};

class forcurs : public line_dialog {
  Q_OBJECT
 public:
  forcurs(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~forcurs() override;
  Ui::forcurs& ui() { return *ui_; }
  void frs_left();
  void close_left();

 private:
  void store(bool rate);
  std::unique_ptr<Ui::forcurs> ui_;
};

// `incltax`. On a VAT-era form (`vat` true) the amount is proposed from the rate
// list `list` and the sale type's VAT rate is backed out; on the GST forms it
// opens at 0 and backs out the line's GST and cess rates.
struct incl_setting {
  bool vat = false;
  int list = 0;
};

class incltax : public line_dialog {
  Q_OBJECT
 public:
  incltax(platform::program& prog, table::session& s, incl_setting set, QWidget* parent = nullptr);
  ~incltax() override;
  Ui::incltax& ui() { return *ui_; }
  void amount_left();
  void excise_left();

 private:
  incl_setting set_;
  std::unique_ptr<Ui::incltax> ui_;
};

}  // namespace vemo::gst::dialogs
