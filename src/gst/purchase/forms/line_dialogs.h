#pragma once
// The modal dialogs of a purchase line, each on the current row of the line cursor
// `purtmp`: `hpccalc` "Disc.Calculation" (rebate, trade discount and handling charge
// per unit and CD%, giving the net rate and the amount; "Close" or Esc stores
// them), `purbag` "Packing Detail" (leaving Packing stores bags and packing and,
// when both are not 0, the quantity; "Close" or Esc stores nothing) and `milkcalc`
// "Milk Rate calc" (leaving FAT stores the line, leaving Rate Per FAT or "Close"
// stores it and closes), `pbatch` "Batch Info" (Enter in the box stores the trimmed
// batch; Esc or "Close" stores nothing). Each throws table_error when `purtmp` is
// not open. `filhsn` "Fill HSN Code of Item" works on the current row of `items`:
// "Close" or Esc writes a typed code into its `hsn`, the line stays as it is.
#include <memory>

#include "platform/forms/line_dialog.h"
#include "table/session.h"

namespace Ui {
class hpccalc;
class purbag;
class milkcalc;
class pbatch;
class filhsn;
}  // namespace Ui

namespace vemo::gst::purchase {

class hpccalc : public platform::line_dialog_of<Ui::hpccalc> {
  Q_OBJECT
 public:
  hpccalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void close_left();  // "Close" and Esc

 private:
  void show_rate();
};

class purbag : public platform::line_dialog_of<Ui::purbag> {
  Q_OBJECT
 public:
  purbag(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void pack_left();
};

class milkcalc : public platform::line_dialog_of<Ui::milkcalc> {
  Q_OBJECT
 public:
  milkcalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void write_line();
};

class pbatch : public platform::line_dialog_of<Ui::pbatch> {
  Q_OBJECT
 public:
  pbatch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void batch_entered();
};

class filhsn : public platform::line_dialog_of<Ui::filhsn> {
  Q_OBJECT
 public:
  filhsn(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void close_left();
};

}  // namespace vemo::gst::purchase
