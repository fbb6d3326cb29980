#pragma once
// `receipt` "Receipts/Payment Module": one receipt or payment entry at a time,
// shown, added, edited, deleted, found and re-posted; the rules and the writes are
// ledger/receipts/ (records.h, allocation.h, save.h). Modal.
#include <memory>
#include <optional>
#include <vector>

#include "ledger/document.h"
#include "ledger/receipts/allocation.h"
#include "ledger/receipts/records.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class receipt;
}

namespace vemo::ledger::receipts {

class receipt_form : public platform::form {
  Q_OBJECT
 public:
  enum class mode { viewing, adding, editing };

  // Closes every table, opens those of the entry (blank kinds of rec_det become
  // "R") and shows the last entry.
  receipt_form(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~receipt_form() override;
  Ui::receipt& ui() { return *ui_; }
  mode state() const { return mode_; }
  const receipt& shown() const { return r_; }

  void add();
  void edit();
  void remove();
  void next();
  void prior();
  void save();
  void cancel();
  void find_list();
  void find_no();
  void repost_all();
  // A payment's cheque on its bank's layout, and its advice.
  void print_cheque();
  void print_advice();

  // The Valid of each field.
  bool kind_left();
  bool date_left();
  bool mode_left();
  bool party_left();
  bool bank_left();
  bool amount_left();
  bool manual_left();
  bool disc_left();
  bool discac_left();

  // Shows the entry of rec_mst's row (0: the empty view past the last row).
  void show_row(uint32_t recno);

 private:
  bool closing_guard();
  void enable_fields();
  void take_fields();
  // An account by typed code (zeros on the left), else by the picker; its code
  // and name, or nothing.
  std::optional<std::pair<std::string, std::string>> account(const QString& typed);
  void open_dialog();
  void buttons();

  platform::services& sv_;
  std::unique_ptr<Ui::receipt> ui_;
  mode mode_ = mode::viewing;
  receipt r_;
  uint32_t at_ = 0;  // the row shown
  shown_row shown_;  // its stored bytes, checked by an edit or delete
  std::string oldrp_ = "R", oldtp_ = "C";
  base::date olddt_;
  bool btb_ = false, b_pur_ = false, sms_ = false, dubai_ = false;
  bool amount_ok_ = false;
  std::optional<std::vector<allocation>> allocations_;
  std::string allocated_party_;
  std::string pty_;  // the party text shown by the dialog
};

}  // namespace vemo::ledger::receipts
