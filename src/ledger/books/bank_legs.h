#pragma once
// What the bank reconciliation and the cheque register share: a voucher leg read
// from its record bytes, the second handle on the voucher lines and account names
// by code.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "ledger/books/recon.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::ledger::books {

// The columns of a leg, found once in the layout of vou_trn.
class leg_reader {
 public:
  // Throws table_error naming the column the table lacks.
  explicit leg_reader(const table::area& vou);
  // The leg of a record; `with_bytes` false leaves its bytes out.
  bank_leg leg(std::string_view rec, bool with_bytes = true) const;
  // The two records are equal but for vou_cleaon.
  bool same_but_clearing(std::string_view a, std::string_view b) const;

 private:
  const table::field *date_, *type_, *no_, *acode_, *dc_, *amt_, *desc_, *cleaon_;
};

// DTOS(date)+type+STR(no,6): a voucher's key in tag vtdtypno.
std::string voucher_text(const base::date& d, std::string_view type, long no);

// The handle `tmptrn` on vou_trn, opened when not open; the selected area stays.
table::area& voucher_lines(table::session& s);

// The name (trailing blanks cut) of the account `code`; nullopt when missing.
std::optional<std::string> account_name(table::session& s, std::string_view code);

// Account names by code for one run of a report, each looked up once.
class account_names {
 public:
  explicit account_names(table::session& s) : s_(s) {}
  const std::optional<std::string>& operator()(const std::string& code);

 private:
  table::session& s_;
  std::map<std::string, std::optional<std::string>> known_;
};

}  // namespace vemo::ledger::books
