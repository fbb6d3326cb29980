#pragma once
// The options forms of the final accounts: `bsheet` "BALANCE SHEET" (the
// accounts and the balance sheet; Screen, Print, Book Closed) and `trading`
// "TRADING A/C" (the accounts alone; Screen, Print). Both show and store the
// switches of `bsheet` and run the engine through ledger/finals/bsheet_run.h.
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "ledger/finals/bsheet_run.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class bsheet;
class trading;
}  // namespace Ui

namespace vemo::ledger::finals {

// What both forms share: their boxes over the options and a run.
class options_form : public platform::form {
  Q_OBJECT
 public:
  options_form(platform::program& prog, platform::services& sv, QWidget* parent);
  // A Y/N box: one character, a capital; refused with "Y or N" when left holding
  // anything else (blank is kept).
  bool yn_left(QLineEdit* box, Qt::Key left_by);

 protected:
  struct box {
    QLineEdit* edit;
    std::string options::*field;
  };
  // Boxes given, the stored options shown, the date and heading filled.
  void set_up(QLineEdit* dt, QLineEdit* td, QLineEdit* bstk, QLineEdit* bgp, QLineEdit* share_nar,
              QLineEdit* share_cap, std::vector<box> switches, std::vector<QLineEdit*> more_yn);
  // Says in `l` where the stock figures come from.
  void show_stock_source(QLabel* l);
  // The stored options with the boxes over them.
  options shown() const;
  // Where a run's notes are shown: nowhere (Book Closed), in `err`, in a plain list.
  enum class notes_in { none, err, list };
  // A run of the engine with the form's values.
  run_result run_once(bool balance_sheet, bool printer, bool tdonly, bool screen_heading,
                      notes_in shown_in);

  platform::services& sv_;
  QLineEdit *dt_ = nullptr, *td_ = nullptr, *bstk_ = nullptr, *bgp_ = nullptr,
            *share_nar_ = nullptr, *share_cap_ = nullptr;
  std::vector<box> switches_;
};

class bsheet : public options_form {
  Q_OBJECT
 public:
  bsheet(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~bsheet() override;
  Ui::bsheet& ui() { return *ui_; }

  void screen();
  void print();
  void book_closed();

 private:
  std::unique_ptr<Ui::bsheet> ui_;
};

class trading : public options_form {
  Q_OBJECT
 public:
  trading(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~trading() override;
  Ui::trading& ui() { return *ui_; }

  void screen();
  void print();

 private:
  std::unique_ptr<Ui::trading> ui_;
};

}  // namespace vemo::ledger::finals
