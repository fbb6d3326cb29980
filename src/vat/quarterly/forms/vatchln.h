#pragma once
// The VAT and CST deposit challan ("VAT Challan New") over the first row of
// `challan` (vatchln.h for the heads and their split): leaving a head
// recalculates, "Calc.On Net TAX" splits a net amount, every print button and
// "Exit" (also Esc) store the row; the prints preview their layouts or write
// their PDFs. And the challan's back, the payment detail ("Payment Detail").
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/quarterly/forms/prints.h"
#include "vat/quarterly/vatchln.h"

namespace Ui {
class vatchln;
class payinfo;
}  // namespace Ui

namespace vemo::vat::quarterly {

class vatchln : public platform::form {
  Q_OBJECT

 public:
  vatchln(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatchln() override;
  Ui::vatchln& ui() const { return *ui_; }
  void set_outputs(return_outputs out) { out_ = std::move(out); }
  bool tot() const { return tot_; }

  // The print buttons, 0 to 4 in the order of the form: VAT-2 1X4 A4, VAT-2 1X5
  // Legal, VAT-2 A4 3+2, CST, CST A4 3+2.
  void print(int button);
  void exit();
  void other_company();
  void self_company();
  // The print values of the last print (the layouts' variables).
  const std::map<std::string, table::value>& printed() const { return printed_; }

 private:
  void show_heads();
  void take_heads();
  bool head_left(QLineEdit* e);
  bool net_left();
  void store();

  table::session& s_;
  std::unique_ptr<Ui::vatchln> ui_;
  challan_row row_;
  bool tot_ = false;
  std::vector<std::pair<QLineEdit*, decimal challan_heads::*>> heads_;
  std::map<std::string, table::value> depositor_, printed_;
  return_outputs out_ = platform_return_outputs();
};

class payinfo : public platform::form {
  Q_OBJECT

 public:
  payinfo(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~payinfo() override;
  Ui::payinfo& ui() const { return *ui_; }
  void set_outputs(return_outputs out) { out_ = std::move(out); }
  void choose(int payterm);  // 1 cash, 2 cheque or draft
  void count();
  void preview();
  const std::map<std::string, table::value>& printed() const { return printed_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::payinfo> ui_;
  std::vector<QLineEdit*> numbers_, amounts_;
  cash_detail cash_;
  std::map<std::string, table::value> printed_;
  return_outputs out_ = platform_return_outputs();
};

}  // namespace vemo::vat::quarterly
