#pragma once
// The option forms of the month-wise stock, the minimum-level list and the
// item-wise amounts, each modal, closing every table and opening its own when
// it opens, "Print Preview" running the list by the output chosen and leaving
// the form open for another run, "Close" (also Esc):
//   stkmon  "Month Wise Item wise Amount ": the group; \xlsfile\stkmon.pdf,
//           Stkmon.xlsx;
//   minstk  "Minium Level Item List": the as-on date and the group;
//           \xlsfile\minstk;
//   itmpf1  "Item Wise Sale and Purchase Amt" and pcsstk "Item Wise  PCS Wise
//           Stock": the period and the group; \xlsfile\ITEM_PF1 and pcsstk.
#include <memory>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stkmon;
class minstk;
class itmpf1;
}  // namespace Ui

namespace vemo::stock::lists {

using output::report_to;

class stkmon_form : public platform::form {
  Q_OBJECT
 public:
  stkmon_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  ~stkmon_form() override;
  Ui::stkmon& ui() { return *ui_; }
  void selective();
  void print();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stkmon> ui_;
};

class minstk_form : public platform::form {
  Q_OBJECT
 public:
  minstk_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  ~minstk_form() override;
  Ui::minstk& ui() { return *ui_; }
  // The box is entered: a date outside the year is told, and kept.
  void date_entered();
  void selective();
  void print();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::minstk> ui_;
};

class itmpf1_form : public platform::form {
  Q_OBJECT
 public:
  // `pieces`: the pieces-wise stock pcsstk.
  itmpf1_form(platform::program& prog, table::session& s, output::report_outputs out, bool pieces,
              QWidget* parent = nullptr);
  ~itmpf1_form() override;
  Ui::itmpf1& ui() { return *ui_; }
  bool from_left();
  bool to_left();
  void selective();
  void print();

 private:
  table::session& s_;
  output::report_outputs out_;
  bool pieces_;
  std::unique_ptr<Ui::itmpf1> ui_;
};

}  // namespace vemo::stock::lists
