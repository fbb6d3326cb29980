#pragma once
// The start form: the company list (company in name order), the chosen
// company's years, its details, the links to the company master and the new
// year, and the clock. Choosing a year sets the company context and the search
// path and opens the main form "main" when it is registered.
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class start;
}

namespace vemo::startup {

class start : public platform::form {
  Q_OBJECT

 public:
  start(platform::program& prog, services& sv);
  ~start() override;
  Ui::start& ui() { return *ui_; }

  // The actions of the form, as its keys and links run them.
  void highlight(int row);  // the company list's highlight moved to `row`
  void choose_company();
  void choose_year();
  void escape();
  void highlight_year(int row);  // the year list's highlight moved to `row`
  // The repair chain "repair" on the highlighted company's year (see repair_year()).
  void repair_year();
  void new_company();
  void modify_company();
  void new_year();
  void exit_software();
  // Refills the company list from the table, highlighting the company whose name
  // begins with `name` (the first one when blank or none).
  void refresh_companies(const std::string& name);
  // The accounting window title of the chosen company and year.
  QString accounting_title() const;

 private:
  void tick();
  void bind_keys();
  void release_keys();
  void set_years_active(bool on);
  // The year list of company `code`, from table fin_year.
  void show_years(const std::string& code);

  services& sv_;
  std::unique_ptr<Ui::start> ui_;
  std::vector<uint32_t> recnos_;  // company row of each list line
  bool keys_bound_ = false;
};

}  // namespace vemo::startup
