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
#include "platform/forms/line_dialog.h"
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

class batch : public platform::line_dialog_of<Ui::batch> {
  Q_OBJECT
 public:
  batch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void batch_left();
  void store_close();

 private:
  table::session& s_;
};

class sbatch : public platform::line_dialog_of<Ui::sbatch> {
  Q_OBJECT
 public:
  sbatch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void batch_left();

 private:
  table::session& s_;
};

// "Batch List" over `tmpbatch`; Enter or Esc closes it on the row under the cursor.
class batch2 : public platform::line_dialog_of<Ui::batch2> {
  Q_OBJECT
 public:
  batch2(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void take();

 private:
  std::unique_ptr<platform::area_rows> rows_;
};

class srnform : public platform::line_dialog_of<Ui::srnform> {
  Q_OBJECT
 public:
  srnform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void save_close();
};

class desc2 : public platform::line_dialog_of<Ui::desc2> {
  Q_OBJECT
 public:
  desc2(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void store_close();
};

class vehinfo : public platform::line_dialog_of<Ui::vehinfo> {
  Q_OBJECT
 public:
  vehinfo(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void banker_left();
  void save_exit();

 private:
  table::session& s_;
  std::vector<std::pair<QLineEdit*, const char*>> fields();
};

// "Pesticide & Fertilizer Detail" of the line: crop, disease, importer,
// marketer, CIR number, batch and the two dates; "Save & Close" (also Esc)
// writes all eight.
class invpesti : public platform::line_dialog_of<Ui::invpesti> {
  Q_OBJECT
 public:
  invpesti(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  // False, with the date field's message, when a date does not read.
  bool save_close();
};

// `glass` on tmpbill with pieces; `glassc` on tmpsale without.
class glass : public platform::line_dialog_of<Ui::glass> {
  Q_OBJECT
 public:
  glass(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void mm_left();
  void close_left();
};

class glassc : public platform::line_dialog_of<Ui::glassc> {
  Q_OBJECT
 public:
  glassc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void mm_left();
  void close_left();
};

class sawsize : public platform::line_dialog_of<Ui::sawsize> {
  Q_OBJECT
 public:
  sawsize(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void pcs_left();
  void close_left();

 private:
  void write(saw_mode m);
  std::vector<saw_mode> modes_;
};

// `zvocalc`: the result `rate` (0 unless the second field is left) goes to `out`.
class zvocalc : public platform::line_dialog_of<Ui::zvocalc> {
  Q_OBJECT
 public:
  zvocalc(platform::program& prog, table::session& s, decimal& out, QWidget* parent = nullptr);
  zvo_mode mode() const { return mode_; }
  void first_left();
  void second_left();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  decimal& out_;
  zvo_mode mode_ = zvo_mode::none;
  bool empty_line_ = false;
};

class calcqty : public platform::line_dialog_of<Ui::calcqty> {
  Q_OBJECT
 public:
  calcqty(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void rate_left();
};

class calcrate : public platform::line_dialog_of<Ui::calcrate> {
  Q_OBJECT
 public:
  calcrate(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  bool amount_left();

 private:
  table::session& s_;
};

class calcrt1 : public platform::line_dialog_of<Ui::calcrt1> {
  Q_OBJECT
 public:
  calcrt1(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  bool perpack_left();
};

class disc : public platform::line_dialog_of<Ui::disc> {
  Q_OBJECT
 public:
  disc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void exit_left();

 private:
  bool per_unit_ = false;
};

class manualtax : public platform::line_dialog_of<Ui::manualtax> {
  Q_OBJECT
 public:
  manualtax(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void tax_left();
  void exit_left();

 private:
  table::session& s_;
};

class margform : public platform::line_dialog_of<Ui::margform> {
  Q_OBJECT
 public:
  margform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void margin_left();
};

// `extcess` on tmpbill; `extcess2` is the same dialog on purtmp.
class extcess : public platform::line_dialog_of<Ui::extcess> {
  Q_OBJECT
 public:
  extcess(platform::program& prog, table::session& s, const char* cursor = "tmpbill",
          QWidget* parent = nullptr);
  void store_close();
};

class nccdcalc : public platform::line_dialog_of<Ui::nccdcalc> {
  Q_OBJECT
 public:
  nccdcalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void recalc();
  void save_close();
};

// The bill's currency for `exprate`: its name and rupees per unit.
struct currency {
  std::string name;
  decimal rupees;
};

class exprate : public platform::line_dialog_of<Ui::exprate> {
  Q_OBJECT
 public:
  exprate(platform::program& prog, table::session& s, currency cur, QWidget* parent = nullptr);
  void save_exit();

 private:
  currency cur_;
};

class forcurs : public platform::line_dialog_of<Ui::forcurs> {
  Q_OBJECT
 public:
  forcurs(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void frs_left();
  void close_left();

 private:
  void store(bool rate);
};

// `incltax`. On a VAT-era form (`vat` true) the amount is proposed from the rate
// list `list` and the sale type's VAT rate is backed out; on the GST forms it
// opens at 0 and backs out the line's GST and cess rates.
struct incl_setting {
  bool vat = false;
  int list = 0;
};

class incltax : public platform::line_dialog_of<Ui::incltax> {
  Q_OBJECT
 public:
  incltax(platform::program& prog, table::session& s, incl_setting set, QWidget* parent = nullptr);
  void amount_left();
  void excise_left();

 private:
  table::session& s_;
  incl_setting set_;
};

}  // namespace vemo::gst::dialogs
