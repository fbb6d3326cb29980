#pragma once
// The monthly and annual return screens. Each keeps the figures the books cannot
// give, then runs its return program by name on the return's context (ctx.vat),
// VAT-16 and VAT-20 showing the lines it left in vattmp1 in `display`. While no
// program is registered the figures are still stored and a message says so.
//
// `vat16` ("MONTHLY FORM VAT -16"): a month (the previous calendar month at
// first) whose quarter row of vat15 it finds or appends on entering and leaving
// the box; the month's credit brought forward, notional credit and two challans
// are that row's columns of the month's place. Screen and Print store them.
// `vat20` ("ANUNAL RETURN -20"): the period, the lock choice and the eight figures
// of vat20's one record ("LAST YEAR ITC AS PER RETURN'" shows quarter 1's itc_bf).
// `vat21` ("VAT-21 ANNUAL RETURN (TOT)"): runs vat21tot to screen or printer.
#include <QLineEdit>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class vat16;
class vat20;
class vat21;
}  // namespace Ui

namespace vemo::vat {

class vat16 : public platform::form {
  Q_OBJECT

 public:
  vat16(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vat16() override;

  Ui::vat16& ui() const { return *ui_; }

  // The month box entered or left: its quarter row, its boxes and its label;
  // false (with "Enter Month 1-12") for a month outside 1 to 12.
  bool choose_month();
  void screen();
  void print();

 private:
  void store();
  void run_return(int psf);

  table::session& s_;
  std::unique_ptr<Ui::vat16> ui_;
  platform::binder boxes_;
  int month_ = 0, quarter_ = 0;
  uint32_t row_ = 0;
};

class vat20 : public platform::form {
  Q_OBJECT

 public:
  vat20(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vat20() override;

  Ui::vat20& ui() const { return *ui_; }

  bool from_left();
  bool to_left();
  bool lock_left();
  void screen();
  void print();

 private:
  QLineEdit* figure_box(size_t i) const;
  void store_and_run(int psf);

  table::session& s_;
  std::unique_ptr<Ui::vat20> ui_;
};

class vat21 : public platform::form {
  Q_OBJECT

 public:
  vat21(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vat21() override;

  Ui::vat21& ui() const { return *ui_; }
  void run_return(int psf);

 private:
  std::unique_ptr<Ui::vat21> ui_;
};

}  // namespace vemo::vat
