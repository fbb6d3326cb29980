#pragma once
// The voucher entry of one open form, without windows: the voucher shown, the
// modes and their buttons, the header fields' checks, the account lookup of the
// Code cell, and save and delete through the posting interface. A form is a thin
// layer over it; each open form owns its own, so two copies never share lines.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "entry/lines.h"
#include "entry/vouproc.h"
#include "entry/vousave.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::entry {

inline constexpr const char* locked_period = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* after_today = "Current Compter Date Less Then Voucher Date ";
inline constexpr const char* wrong_type = "Enter C-cash J-Transfer . for Contra";
inline constexpr const char* book_closed1 = "It Seen You Have Post Book Closed Entry";
inline constexpr const char* book_closed2 = "First Delete Book Closed Entry Then Add New Voucher";
inline constexpr const char* not_accepted = "This Account Not Accepted Here";
inline constexpr const char* enter_narration = "Enter Narration";
inline constexpr const char* vat_no_tin1 = "Your Are using VAT Tax Sale/Purc.";
inline constexpr const char* vat_no_tin2 = " But this Party Does not HAVE TIN No.";
inline constexpr const char* vat_tot = "Your Are using VAT Sale/Purc. But this Party  HAVE TOT No.";
inline constexpr const char* vat_bad_tin1 = "Your Are using VAT Sale/Purc.";
inline constexpr const char* vat_bad_tin2 = " But this Party  Does Not HAVE Correct Tin No.";
inline constexpr const char* sure_delete = "Are You Sure to Delete";
inline constexpr const char* comm_not_equal = "Enter Commodity Value Not Equal With Voucher Account";

enum class mode { view, adding, modifying };

// Which buttons a mode and the user's rights enable.
struct buttons {
  bool add = false, modify = false, del = false, browse = false, save = false, cancel = false;
};

// The stored type of a typed letter or type: one letter gets "V" ("C" finds "CV").
std::string stored_type(std::string_view t);

// What the Code cell's text gives.
struct account_found {
  enum kind { taken, refused, cash, empty, pick } what = empty;
  uint32_t recno = 0;      // taken or refused: the actmst row
  std::string list_text;   // pick: the text the pick list opens with
  char restriction = ' ';  // pick: '-' name and town initials, '.' name contains, ' ' none
};

// The accounts of actmst the pick list of `f` shows: for '-' ("S-J") those
// whose name begins with the first letter and whose town with the third; for
// '.' (".AGR") those whose name holds letters 2 to 4; all for ' '.
std::function<bool(const table::area&)> pick_restriction(const account_found& f);

class voucher_entry {
 public:
  // `today` is the computer's date.
  voucher_entry(table::session& s, runtime::context& ctx, runtime::messages& m, base::date today);

  // Shows a voucher: the one given (a header appended when its legs have none),
  // or with an empty key the header added last.
  void show(std::optional<ledger::voucher_key> k = std::nullopt);
  const ledger::voucher_key& shown() const { return shown_; }
  state& lines() { return st_; }
  // The line procedures' lookups, where the entry form sets its line dialogs.
  lookups& procedures() { return lk_; }
  mode current_mode() const { return mode_; }
  buttons enabled() const;

  // View navigation over vou_mst in the order of date, type and number.
  void top();
  void last();
  void next();
  void prior();

  // Add: false (with its message) while the book-closing journal exists.
  bool add();
  // Modify: false (with its message box) in a locked period.
  bool modify();
  // Delete after the question; false when refused or answered No. Modify's save
  // and Delete throw ledger::voucher_changed, writing nothing, when another user
  // changed, moved or removed the voucher since it was shown.
  bool remove();
  // Cancel: asks when amounts were typed; false on No.
  bool cancel();

  // The header fields. accept_date: false when refused (the date is then empty).
  bool accept_date(base::date d);
  base::date day() const { return day_; }
  long long number() const { return number_; }
  // The type field; false (with its message) for a wrong letter or a locked period.
  bool accept_type(std::string_view letter);

  // The Code cell left with `text`: taken accounts are written into the current line.
  account_found account(std::string_view text);
  // Takes the account at actmst's row (after a pick list); false when refused.
  bool take_account(uint32_t recno);
  // The Particulars cell left with Enter; false when the focus must stay.
  bool narration_left();
  // The text the duplicate check looks for after the last narration_left (a
  // number shortcut's "CM NO. 12 " or cheque number), or empty.
  const std::string& dup_search() const { return dup_; }
  // An amount cell left; true when the journal or contra balanced on its last
  // line and was saved.
  bool amount_left(bool debit);
  // Save (F3, the Save button, "+" in a Code cell, a journal balanced on its
  // last line).
  save_result save();
  // The dialogs the save opens: the commodity split when it differs from the
  // lines (the save then stops), the stock rows before anything is written.
  struct save_dialogs {
    std::function<void()> commodity, stock;
  };
  save_dialogs& dialogs() { return dialogs_; }
  // The work cursors of the inclusive-bill and commodity dialogs, made on first
  // use; in Modify they start with the voucher's stored rows.
  table::area& incl_cursor();
  table::area& comm_cursor();

  // Cash in hand of the whole year: the cash account's opening balance plus its
  // debits less its credits.
  decimal cash_in_hand();

  static bool period_locked(table::session& s, std::string_view type, base::date d);
  static bool book_closing_exists(table::session& s);

 private:
  void scan();
  void view_again();
  void move_to(uint32_t recno);
  // The party of the stock rows of a journal: the last sale or purchase line's.
  std::string stock_party();
  // The account of the first line whose commodity split does not add up to its
  // amount, after each such account's message; empty when all agree.
  std::string split_differs();
  // The party and tag of the commodity rows.
  std::pair<std::string, std::string> split_party_tag();

  table::session& s_;
  runtime::context& ctx_;
  runtime::messages& m_;
  base::date today_;
  ledger::postings p_;
  lookups lk_;
  state st_;
  mode mode_ = mode::view;
  ledger::voucher_key shown_;
  base::date day_;
  long long number_ = 0;
  // The shown voucher's rows as loaded when it was shown; Modify and Delete post
  // against them, so that a change by another user since is refused.
  ledger::stored_voucher shown_rows_;
  std::optional<ledger::stored_voucher> old_;
  std::string dup_;
  save_dialogs dialogs_;
};

}  // namespace vemo::entry
