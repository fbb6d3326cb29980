#pragma once
// `ptysale` "Party wise Bill Wise Sale" (modeless): the period (defaults A,
// checks 1), "All" or "Selective" parties (marked with Alt+T in the account
// list), "Sale Value" or "Net Bill", and "Screen", "PDF", "Excel".
// `ptyqty` "Party Wise Item Wise Sale" (modal): the period (defaults A,
// checks 2), parties and item groups "All" or "Selective", the output
// "Preview", "PDF", "Excel" and "Print Preview". Files \xlsfile\ptysale and
// \xlsfile\ptyqty (.pdf, .xlsx).
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "salesreports/analysis/ptysale.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

inline constexpr const char* select_message = "Select/Un-Select Multiple Account By Press Alt+T ";

class ptysale_form : public platform::form {
  Q_OBJECT
 public:
  ptysale_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  void run(output::report_to to);
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QRadioButton *all, *selective, *sale_value, *net_bill;
  QPushButton *screen, *pdf, *excel;

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  QPushButton* close_;
};

class ptyqty_form : public platform::form {
  Q_OBJECT
 public:
  ptyqty_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  void run();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QRadioButton *pty_all, *pty_selective, *grp_all, *grp_selective, *preview, *pdf, *excel;

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  QPushButton *print_, *close_;
};

}  // namespace vemo::salesreports::analysis
