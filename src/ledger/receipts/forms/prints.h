#pragma once
// The receipt form's prints and lists: `recprn` "Receipt Print" and its routine,
// `advsetup` "Payment Advice Setup", `reclist` and `reclist2` "Receipt List" and
// `pendbtb` "Pending BIll To Bill Payment". The rules and rows are
// ledger/receipts/prints.h and pending.h.
#include <memory>
#include <string>

#include "ledger/receipts/forms/outputs.h"
#include "ledger/receipts/prints.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class recprn;
class advsetup;
class reclist;
class reclist2;
class pendbtb;
}  // namespace Ui

namespace vemo::ledger::receipts {

// The routine recprn: the entries `from` to `to` of the kind, `copies` each, to
// psf 1 printer, 2 screen, 3 PDF, 4 WhatsApp.
struct recprn_request {
  std::string kind = "R";  // rctype
  long long from = 0, to = 0;
  int copies = 1;
  int psf = 2;
};
void run_recprn(platform::form& caller, platform::services& sv, const receipt_outputs& out,
                recprn_request q);

class recprn_form : public platform::form {
  Q_OBJECT
 public:
  // On the entry shown (its kind and number).
  recprn_form(platform::program& prog, platform::services& sv, receipt_outputs out,
              const std::string& kind, long long no, QWidget* parent = nullptr);
  ~recprn_form() override;
  Ui::recprn& ui() { return *ui_; }
  void press(int psf);

 private:
  platform::services& sv_;
  receipt_outputs out_;
  std::string kind_;
  std::unique_ptr<Ui::recprn> ui_;
};

class advsetup : public platform::form {
  Q_OBJECT
 public:
  advsetup(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~advsetup() override;
  Ui::advsetup& ui() { return *ui_; }
  bool code_left(int which);
  void save_exit();

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::advsetup> ui_;
};

class reclist : public platform::form {
  Q_OBJECT
 public:
  reclist(platform::program& prog, platform::services& sv, receipt_outputs out,
          QWidget* parent = nullptr);
  ~reclist() override;
  Ui::reclist& ui() { return *ui_; }
  void choose();
  bool type_left();
  bool date_left(bool last);
  bool number_left(bool last);
  void screen();

 private:
  platform::services& sv_;
  receipt_outputs out_;
  std::unique_ptr<Ui::reclist> ui_;
};

class reclist2 : public platform::form {
  Q_OBJECT
 public:
  reclist2(platform::program& prog, platform::services& sv, receipt_outputs out,
           QWidget* parent = nullptr);
  ~reclist2() override;
  Ui::reclist2& ui() { return *ui_; }
  bool date_left(bool last);
  void preview();

 private:
  platform::services& sv_;
  receipt_outputs out_;
  std::unique_ptr<Ui::reclist2> ui_;
};

class pendbtb : public platform::form {
  Q_OBJECT
 public:
  pendbtb(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~pendbtb() override;
  Ui::pendbtb& ui() { return *ui_; }
  bool ason_left();
  bool montot_left();
  void all_party();
  void selective();
  // "S" screen, "P" printer.
  void run(char output);
  const std::string& actcd() const { return actcd_; }

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::pendbtb> ui_;
  std::string actcd_, actnm_;
};

}  // namespace vemo::ledger::receipts
