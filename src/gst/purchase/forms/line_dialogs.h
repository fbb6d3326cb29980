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

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class hpccalc;
class purbag;
class milkcalc;
class pbatch;
class filhsn;
}  // namespace Ui

namespace vemo::gst::purchase {

class hpccalc : public platform::form {
  Q_OBJECT
 public:
  hpccalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~hpccalc() override;
  Ui::hpccalc& ui() { return *ui_; }
  void close_left();  // "Close" and Esc

 private:
  void show_rate();
  table::area& line_;
  std::unique_ptr<Ui::hpccalc> ui_;
};

class purbag : public platform::form {
  Q_OBJECT
 public:
  purbag(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~purbag() override;
  Ui::purbag& ui() { return *ui_; }
  void pack_left();

 private:
  table::area& line_;
  std::unique_ptr<Ui::purbag> ui_;
};

class milkcalc : public platform::form {
  Q_OBJECT
 public:
  milkcalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~milkcalc() override;
  Ui::milkcalc& ui() { return *ui_; }
  void write_line();

 private:
  table::area& line_;
  std::unique_ptr<Ui::milkcalc> ui_;
};

class pbatch : public platform::form {
  Q_OBJECT
 public:
  pbatch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~pbatch() override;
  Ui::pbatch& ui() { return *ui_; }
  void batch_entered();

 private:
  table::area& line_;
  std::unique_ptr<Ui::pbatch> ui_;
};

class filhsn : public platform::form {
  Q_OBJECT
 public:
  filhsn(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~filhsn() override;
  Ui::filhsn& ui() { return *ui_; }
  void close_left();

 private:
  table::area& items_;
  std::unique_ptr<Ui::filhsn> ui_;
};

}  // namespace vemo::gst::purchase
