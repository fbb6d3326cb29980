#pragma once
// The transfer of the tax accounts' balances of a return period into one
// account: the list of the accounts to move (sale-side VAT and surcharge,
// purchase-side VAT and surcharge, entry tax) and the one journal voucher that
// clears each marked account into the transfer account. The voucher goes through
// the one document posting (its number from the date's highest + 1 under the
// posting hold, the lines, header and the stored transfer account whole or not at
// all, the balances of the accounts updated). No widgets.
#include <optional>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/quarterly/record.h"

namespace vemo::vat::quarterly {

// A row of tmptrf. `missing`: the code has no account in actmst (no name, "N").
struct transfer_row {
  std::string code, acname;
  decimal debit, credit;
  std::string yn;
  bool missing = false;
};

inline constexpr const char* nothing_to_post = "Nothing to Post";
inline constexpr const char* account_not_found = "Account not found";
inline constexpr const char* voucher_posted = "Voucher Posted";

// The accounts whose balance over `from` to `to` is not 0 (deposit lines "VAT
// DEP." and "CST DEP." left out; for the entry tax also the book-closing lines),
// one run of acdtn per account, every row marked "Y" but a missing account's.
std::vector<transfer_row> transfer_list(table::session& s, date from, date to,
                                        table::filesystem& fs = table::disk());

// The refusal of a transfer date ("" when it is fine) and of a YN cell.
std::string transfer_date_refusal(const runtime::context& ctx, const date& d);
std::string yn_refusal(const std::string& yn);

// The transfer account setup's vat_trfcd names, when actmst has it: code, name.
std::optional<std::pair<std::string, std::string>> stored_transfer_account(table::session& s);
// An account's name by code (nullopt when actmst lacks it).
std::optional<std::string> account_name(table::session& s, const std::string& code);

struct transfer_outcome {
  long long number = 0;  // 0: nothing posted
  size_t pairs = 0;
  std::string refusal;  // a message instead of a posting
};

// Posts the marked rows with an amount into `account` on `day` and stores the
// account in setup's vat_trfcd, all in one posting. Refusals: "Transfer A/c Name",
// "Enter Trf. date", a date outside the year, "Account not found" (a marked row
// without account), "Nothing to Post". Throws base::failure when the posting fails.
transfer_outcome post_transfer(table::session& s, const runtime::context& ctx,
                               const std::vector<transfer_row>& rows, const std::string& account,
                               const date& day, table::filesystem& fs = table::disk());

}  // namespace vemo::vat::quarterly
