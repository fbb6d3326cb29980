#pragma once
// The company profile form "COMPANY DETAIL" and its side form "Company Other
// Information". The form works on the company globals and the current row of
// company (the mode in ctx.doc.ch); see company.h for the rules.
#include <memory>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class company;
class compinfo;
}  // namespace Ui

namespace vemo::startup {

class company : public platform::form {
  Q_OBJECT

 public:
  company(platform::program& prog, services& sv);
  ~company() override;

  Ui::company& ui() { return *ui_; }
  // The Save button; true when the row was written and the form closed.
  bool save();
  // "Other Info".
  void other_info();
  // Whether Save is enabled, as the Valid of the fields left it.
  bool save_enabled() const;

 private:
  void update_save();
  char mode() const { return ctx().doc.ch == "M" ? 'M' : 'A'; }

  services& sv_;
  std::unique_ptr<Ui::company> ui_;
  platform::binder fields_;
};

class compinfo : public platform::form {
  Q_OBJECT

 public:
  explicit compinfo(platform::program& prog);
  ~compinfo() override;
  Ui::compinfo& ui() { return *ui_; }
  // "Close" and Esc: the six fields into their globals.
  void close_form();

 private:
  std::unique_ptr<Ui::compinfo> ui_;
  platform::binder fields_;
};

// Program `company` with mode 'A' or 'M': sets the globals and runs the form.
void run_company(platform::program& prog, services& sv, char mode, QWidget* caller);

}  // namespace vemo::startup
