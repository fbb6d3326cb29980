/*
 * Each window owns its generated widgets and keeps between events only what its next step needs.
 * The setup and issue forms carry a mode and a record number through add, edit, save and cancel;
 * the range and register prints carry the chosen bank's setup instead. The methods ending in left
 * answer a bool for one field. The issue form also keeps the stored bytes of the row shown, which
 * a later edit or delete is compared with.
 */
#pragma once
// The cheque module's windows: the launcher `chqprn`, the bank setup `chqsetup`,
// the cheque issue `chqiss` and its prints `mulchprn`, `chqback` and `chqlist`.
// The rules and writes are ledger/cheques/ (banks.h, issue.h, prints.h).
#include <memory>
#include <optional>
#include <string>

#include "ledger/cheques/banks.h"
#include "ledger/cheques/issue.h"
#include "ledger/receipts/forms/outputs.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
// Forward declarations are enough because each form declares its destructor here and defines it
// elsewhere. A unique_ptr needs the complete type when it is destroyed, so a destructor written
// inline in this header would not compile.
class chqprn;
class chqsetup;
class chqiss;
class mulchprn;
class chqback;
class chqlist;
}  // namespace Ui

namespace vemo::ledger::cheques {

using receipts::receipt_outputs;

// The laid-out cheque of the bank's layout (CHQ + code, or what it names by "use").
platform::report_document cheque_document(table::session& s, const cheque& c,
                                          const bank_setup& b, const std::string& org_name);
// The pop-up "List of Bank" over `lines`; the index taken.
std::optional<int> pick_bank(platform::form& f, const std::vector<bank>& banks);

class chqprn : public platform::form {
  Q_OBJECT
 public:
  chqprn(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~chqprn() override;
  Ui::chqprn& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::chqprn> ui_;
};

// Shared by chqsetup and chqiss, which both start in viewing.
enum class mode { viewing, adding, editing };

class chqsetup : public platform::form {
  Q_OBJECT
 public:
  chqsetup(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~chqsetup() override;
  Ui::chqsetup& ui() { return *ui_; }
  mode state() const { return mode_; }
  void add();
  void edit();
  void remove();
  void next();
  void prior();
  void save();
  void cancel();
  bool code_left();
  bool acode_left();
  bool yn_left(bool stamp);
  void show_row(uint32_t row);

 private:
  void enable();
  // Held by reference, so the services must outlive the form.
  platform::services& sv_;
  std::unique_ptr<Ui::chqsetup> ui_;
  mode mode_ = mode::viewing;
  uint32_t at_ = 0;
};

class chqiss : public platform::form {
  Q_OBJECT
 public:
  chqiss(platform::program& prog, platform::services& sv, receipt_outputs out,
         QWidget* parent = nullptr);
  ~chqiss() override;
  Ui::chqiss& ui() { return *ui_; }
  mode state() const { return mode_; }
  uint32_t row() const { return at_; }
  void add();
  void edit();
  void remove();
  void next();
  void prior();
  void save();
  void cancel();
  void print();
  void back_side();
  void find();
  void repost();
  bool bank_left();
  bool date_left();
  bool number_left();
  bool payee_left();
  bool name_left();
  bool amount_left();
  bool acpay_left();
  void show_row(uint32_t row);

 private:
  bool closed_books();
  void enable();
  cheque taken() const;
  platform::services& sv_;
  receipt_outputs out_;
  std::unique_ptr<Ui::chqiss> ui_;
  mode mode_ = mode::viewing;
  // Starts at 0, which is no record: rows count from 1, and save_cheque takes 0 as a new cheque.
  uint32_t at_ = 0;
  // Belongs to the row in at_ and has to change together with it, since bytes of another row would
  // make the save refuse.
  shown_row shown_;  // its stored bytes, checked by an edit or delete
};

class mulchprn : public platform::form {
  Q_OBJECT
 public:
  mulchprn(platform::program& prog, platform::services& sv, receipt_outputs out,
           QWidget* parent = nullptr);
  ~mulchprn() override;
  Ui::mulchprn& ui() { return *ui_; }
  void select();
  bool number_left(bool last);
  void run(bool printer);

 private:
  platform::services& sv_;
  receipt_outputs out_;
  std::unique_ptr<Ui::mulchprn> ui_;
  // Empty until a bank is chosen, so test it before using the setup.
  std::optional<bank_setup> bank_;
};

class chqback : public platform::form {
  Q_OBJECT
 public:
  chqback(platform::program& prog, platform::services& sv, receipt_outputs out,
          const std::string& pcode, QWidget* parent = nullptr);
  ~chqback() override;
  Ui::chqback& ui() { return *ui_; }
  void print_exit();

 private:
  platform::services& sv_;
  receipt_outputs out_;
  // A copy of the payee's code, so the window does not depend on the lifetime of the string it was
  // made from.
  std::string pcode_;
  std::unique_ptr<Ui::chqback> ui_;
};

class chqlist : public platform::form {
  Q_OBJECT
 public:
  chqlist(platform::program& prog, platform::services& sv, receipt_outputs out,
          QWidget* parent = nullptr);
  ~chqlist() override;
  Ui::chqlist& ui() { return *ui_; }
  void select();
  bool date_left(bool last);
  void preview();

 private:
  platform::services& sv_;
  receipt_outputs out_;
  std::unique_ptr<Ui::chqlist> ui_;
  // Empty until a bank is chosen, as in mulchprn.
  std::optional<bank_setup> bank_;
};

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::cheques
