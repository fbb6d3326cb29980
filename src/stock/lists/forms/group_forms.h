#pragma once
// The group-wise stock lists' option forms, each modal and centred, each
// closing every table and opening its own when it opens, staying open after a
// run for another, and sending its list by the one output road:
//   stkgpit   "Group Wise Stock": as-on date, All/Selective group, the rate the
//             stock is valued on, "Group Setup" (grpsetup); \xlsfile\StkGrp;
//   stkgpit1  "Group Wise Item Wise Mrp Wise List": the period and the group;
//             \xlsfile\SaleGrp;
//   grpmlstk  "Group Wise ML Wise Ice Creame Stock Report": as-on date, the
//             eight column labels, "Click For Col.Setting" (itemxcol);
//             \xlsfile\grpmlstk.pdf, GRPMLSTK.xlsx.
// Their public variables (report dt, dt1, choice1, choice2, grpcd, grpnm and
// the output psf) are blanked when each opens.
#include <memory>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stkgpit;
class stkgpit1;
class grpmlstk;
}  // namespace Ui

namespace vemo::stock::lists {

using output::report_to;

class stkgpit_form : public platform::form {
  Q_OBJECT
 public:
  stkgpit_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~stkgpit_form() override;
  Ui::stkgpit& ui() { return *ui_; }
  bool date_left();
  void selective();
  void run(report_to to);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stkgpit> ui_;
};

class stkgpit1_form : public platform::form {
  Q_OBJECT
 public:
  stkgpit1_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  ~stkgpit1_form() override;
  Ui::stkgpit1& ui() { return *ui_; }
  bool from_left();
  bool to_left();
  void selective();
  void run(report_to to);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stkgpit1> ui_;
};

class grpmlstk_form : public platform::form {
  Q_OBJECT
 public:
  grpmlstk_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  ~grpmlstk_form() override;
  Ui::grpmlstk& ui() { return *ui_; }
  bool date_left();
  void run(report_to to);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::grpmlstk> ui_;
};

// Blanks the report variables the lists hand to their layouts.
void blank_report_vars(runtime::context& ctx);

}  // namespace vemo::stock::lists
