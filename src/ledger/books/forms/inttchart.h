#pragma once
// `inttchart` "Interest Chart": the interest of the year of the partners' capital
// or the depositors' accounts with its TDS (ledger/books/inttchart.h), the
// schedule INTCHART.<org_prn> shown in showdet at size 9 or printed, and the
// interest and TDS vouchers posted on the chart date (ledger/books/intpost.h).
// "Interest %" left at 0 shows the kind's accounts in a grid whose rates are
// stored in the accounts as typed. Modal.
#include <memory>
#include <vector>

#include "ledger/books/inttchart.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class inttchart;
}

namespace vemo::platform {
class area_rows;
class grid;
}  // namespace vemo::platform

namespace vemo::ledger::books {

class inttchart : public platform::form {
  Q_OBJECT
 public:
  inttchart(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~inttchart() override;
  Ui::inttchart& ui() { return *ui_; }
  platform::grid& grid() { return *grid_; }

  bool as_on_left();
  // A Y/N field left: "Y or N" refuses anything else.
  bool yes_no_left(QLineEdit* e);
  // "Capital A/c" (1) or "Depositors" (2).
  void kind(int cd);
  chart_options options() const;
  // 1 screen, 2 printer: the schedule, then the postings asked for.
  void run(int psf);
  int chosen_kind() const { return cd_; }

 private:
  void rates_shown();
  // The fields that "Pick Book Intt/TDS" or "TDS DED" turns on or off.
  void switches(QLineEdit* left);
  platform::services& sv_;
  std::unique_ptr<Ui::inttchart> ui_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::vector<uint32_t> accounts_;
  int cd_ = 0;
};

}  // namespace vemo::ledger::books
