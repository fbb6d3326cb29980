#pragma once
// Bank reconciliation without windows: the list of a bank account's legs with
// their clearing dates, the party of a leg, the write of a clearing date, and
// the statement `rec_stat` as on a date.
//
// The list reads the account's legs as one run of tag acdtn and keeps them in
// memory; the view (both sides, debits, credits) and the pending switch are
// applied there, never as a filter on the shared vou_trn. A voucher's other legs
// are read by tag vtdtypno through the second handle `tmptrn` (opened when not
// open), so the list and the voucher lines table are never moved by them.
//
// A clearing date is written into vou_cleaon alone, under the leg's record lock,
// after the leg is read again: when a modify by another user removed or changed
// the leg since the list read it, nothing is written (`voucher_changed`).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::books {

// A leg of the list as read, with its bytes for the check before a write.
struct bank_leg {
  uint32_t recno = 0;
  base::date date;
  std::string type;  // 2
  long no = 0;
  std::string acode;  // 4
  std::string desc;   // as stored, trailing blanks cut
  bool debit = false;
  base::decimal amt;
  base::date cleaon;
  std::string bytes;  // the record as read
};

// "Both", "Debit", "Credit" (btn 1, 2, 3).
enum class recon_view { both = 1, debit = 2, credit = 3 };

// The legs of one account in tag acdtn's order, and the rows that a view and the
// pending switch show.
class recon_list {
 public:
  // Reads the legs of `code` from vou_trn (opened shared when not open).
  void build(table::session& s, std::string_view code);
  // The rows shown: pending keeps the legs without a clearing date.
  void show(recon_view v, bool pending);

  const std::vector<bank_leg>& legs() const { return legs_; }
  int rows() const { return static_cast<int>(shown_.size()); }
  const bank_leg& row(int r) const { return legs_[shown_[static_cast<size_t>(r)]]; }
  bank_leg& row(int r) { return legs_[shown_[static_cast<size_t>(r)]]; }

 private:
  std::vector<bank_leg> legs_;
  std::vector<size_t> shown_;
};

// The balance of the account over the whole year: am_obal plus the debits minus
// the credits of all its legs (0 for a missing account).
base::decimal year_balance(table::session& s, std::string_view code);
// "BALANCE :- " and the absolute balance in 12 with two decimals, " CR" or " DR".
std::string balance_label(const base::decimal& b);

// The party of a leg: the name of the first other leg of its voucher (tmptrn,
// vtdtypno order) with the same narration and amount on another account; empty
// when there is none.
std::string party_of(table::session& s, const bank_leg& leg);

// The refusal of a clearing date: outside org_fdt .. org_end; an empty date is taken.
std::optional<std::string> clearing_refused(const base::date& d, const runtime::year_vars& y);

// Writes `d` (empty: uncleared) into the leg's vou_cleaon. False, writing
// nothing, when the leg is gone or changed since it was read; on true the leg
// holds the date and its new bytes.
bool set_clearing(table::session& s, bank_leg& leg, const base::date& d);

// The refusal of the statement's "AS ON" date (nullopt when taken).
std::optional<std::string> as_on_refused(const base::date& d, const runtime::year_vars& y);
// "AS ON" as it opens: today, or org_end when today is later.
base::date as_on_default(const base::date& today, const runtime::year_vars& y);

// `rec_stat`: writes "RECONSIL".<org_prn> in the report folder and returns its
// path. Mode 1 screen (the voucher key after column 96), 2 printer.
std::filesystem::path rec_stat(table::session& s, const runtime::context& ctx, int mode,
                               const base::date& as_on, std::string_view code);

}  // namespace vemo::ledger::books
