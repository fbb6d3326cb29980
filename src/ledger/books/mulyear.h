#pragma once
// `mulyear`, the ledger of the same account in the next or the previous year,
// without windows. The account is known by its code, name and town in the open
// year; each step looks one year further in its direction from the year looked
// at (`curyr`, the open year at first), opens that year's actmst and vou_trn
// (other_year.h, aliases "yr_actmst" and "yr_vou_trn"), finds the account by its
// code with the same name, else by town and name (tag amtamn), and fills the
// cursor `mulyr` with its whole ledger there from that year's opening balance.
// The open year's tables are never touched.
//
//   mdate D, mdesc C(75), mdr, mcr, mbal N(16,2) (wider than the 12 shown, so
//   that an amount above nine digits is held in full), mdc C(1) "D"/"C"/blank,
//   mvno N(6), mvtype C(2)
#include <array>
#include <filesystem>
#include <string>

#include "base/decimal.h"
#include "ledger/books/other_year.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* next_year_missing = "Next Year Not Exist";
inline constexpr const char* prior_year_missing = "Previous Year Not Exist";
inline constexpr const char* account_not_found = "This Account Not Found In Next Year";

struct year_account {
  std::string code, name, town;  // as stored in the open year
};

// The sums of mulyr: debit, credit, their absolute difference and the side of
// the larger ("D", "C", or blank when equal).
struct year_sums {
  base::decimal dr, cr, diff;
  std::string side;
};

class multi_year {
 public:
  // The year looked at is the open one (org_fy); `mulyr` is made (empty when
  // `fresh`, else kept as it stands).
  multi_year(table::session& s, const runtime::context& ctx, runtime::messages& msg,
             year_account a, bool fresh = true, table::filesystem& fs = table::disk());

  // One step: 'A' next year, 'P' prior year. False, with a message, when that
  // year's folder has no actmst or the account is not there; everything then
  // stays as it was. True when the year was taken: `mulyr` holds its ledger
  // (empty when the account has neither opening nor legs there).
  bool step(char direction);
  // Goes on the year `year` already filled into mulyr by another multi_year (a
  // screen shown over it): its tables opened and the account found again,
  // mulyr left as it is. False when the year cannot be opened.
  bool resume(int year, char direction);
  // The other year's tables released; the year looked at back to the open year.
  void close();
  // The tables released; the year looked at kept.
  void release() { tables_.close(); }

  int curyr() const { return curyr_; }
  char yrch() const { return yrch_; }
  // "2024-2025" for the year looked at.
  std::string year_text() const;
  const std::string& code_there() const { return code_; }
  const year_account& account() const { return acct_; }
  year_sums sums() const;
  // The other-legs panel of a voucher of that year.
  std::array<std::string, 5> panel(const voucher_key& k) const;

 private:
  bool find_account(table::area& act);
  void fill(table::area& act, table::area& vou);

  table::session& s_;
  const runtime::context& ctx_;
  runtime::messages& msg_;
  year_account acct_;
  year_tables tables_;
  int open_year_;
  int curyr_;
  char yrch_ = 'A';
  std::string code_;  // the account's code in the year looked at
};

}  // namespace vemo::ledger::books
