#pragma once
// The accounting main form `main`: at each opening it runs the structure upgrade
// of the year (modistru), closes every table, computes the status panel ("Notice
// Borad") with frncalc "ALL" and writes it, with the company header, the clock,
// the nine menu buttons and the shortcut labels. Clicking a figure recomputes it
// and shows the rows behind it in the detail list; the quarter heading changes
// the VAT quarter (form chgqtr). Each activation moves "Feeding", "Records" and
// org_tdt to the last voucher; an activation after another window (a bill
// saved meanwhile) computes the panel anew. Buttons and labels whose target is not registered
// are disabled. Programs and addresses of the shell services are settings of the
// installation's settings (platform/forms/shell.h).
//
// Also registers the accounting side's forms: main, chgqtr, the sub-menus,
// logoff, detshow, and the routine chkupdt when its address is set.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/label_button.h"
#include "platform/forms/shell.h"
#include "startup/forms/services.h"

namespace Ui {
class main;
class chgqtr;
}  // namespace Ui

namespace vemo::startup {

class main : public platform::form {
  Q_OBJECT

 public:
  main(platform::program& prog, services& sv);
  ~main() override;

  // The opening: modistru, close all tables, the starting values, the header,
  // frncalc "ALL", org_tdt, the panel. Repeated by refresh and after chgqtr.
  void open_form();
  // Each activation: the company header, the last voucher's date and the row count.
  void activate();

  // The drill-downs, as the panel's labels run them.
  void year_detail(const char* code, const char* title);
  void quarter_detail(const char* code, const char* text);
  void negative_cash();
  void cash_report();
  void vat_info();
  void change_company();
  void modify_profile();
  void change_quarter();
  void refresh();
  // Closes the form for good (the log-off form's ways out); any other close
  // opens the log-off form, as eXit does.
  void leave();

  // The header, panel and quarter lines, the menu buttons (menu_<target>) and
  // the shortcut labels.
  Ui::main& ui() const { return *ui_; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool leaving_ = false;
  void build();
  void header();
  void panel();
  // The status figures (frncalc "ALL"), org_tdt and the panel.
  void figures();
  void tick();
  QString quarter_heading() const;

  services& sv_;
  std::unique_ptr<Ui::main> ui_;
  platform::shell_settings shell_;
  bool opening_ = false;
  bool left_ = false;       // another window took the keyboard since the last activation
  bool computing_ = false;  // figures() runs
};

// Form chgqtr "Change Vat Quarter": vatqtr of stamp, one character.
class chgqtr : public platform::form {
  Q_OBJECT

 public:
  chgqtr(platform::program& prog, services& sv);
  ~chgqtr() override;
  QLineEdit* quarter_field() const { return field_; }
  QPushButton* close_button() const { return close_; }
  // "CLOSE" and Esc.
  void close_form();

 private:
  bool valid();
  table::area& stamp();

  services& sv_;
  std::unique_ptr<Ui::chgqtr> ui_;
  QLineEdit* field_;
  QPushButton* close_;
};

}  // namespace vemo::startup
