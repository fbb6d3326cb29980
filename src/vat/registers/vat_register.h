#pragma once
// The VAT-era purchase register `pbrep` and its twin, the sale register `sbrep`:
// the vouchers of a period that debit a purchase account (credit a sale account)
// of a `vatsetup` row of the kind asked for, one entry of two lines each with the
// bill, the party with TIN and town, the bill amount and the amounts by rate or by
// category, 26 bills a page with carried and brought forward totals, written
// through the text report frame to "Pur_Reg.<org_prn>" / "Sal_Reg.<org_prn>" in
// 155 columns (the screen's lines carry the voucher's key after them). Each
// vatsetup account's legs are read by acdtn and each voucher's by vtdtypno.
#include <functional>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

struct register_request {
  base::date fdt, tdt;
  int dlb = 3;  // 1 dealer, 2 non-dealer, 3 both (the purchase register lists every voucher)
  int vo = 1;   // 1 VAT purchases or sales, 2 the others
  int psf = 1;  // 1 screen, 2 printer
};

enum class register_kind { purchase, sale };

// Writes the register and returns its file.
std::string pbrep(table::session& s, const runtime::context& ctx, const register_request& q,
                  table::filesystem& fs = table::disk());
std::string sbrep(table::session& s, const runtime::context& ctx, const register_request& q,
                  table::filesystem& fs = table::disk());
// The text of either register, without writing it.
std::string register_text(table::session& s, const runtime::context& ctx,
                          const register_request& q, register_kind kind,
                          table::filesystem& fs = table::disk());

// The party of a VAT-era voucher (date, type, number) by its legs: among the
// credit legs of a purchase (debit legs of a sale) whose account has a party
// nature (cash, debtors, creditors; `nature_of` gives an account's am_type, ""
// when missing) the last one wins, giving its vou_supp when it is the cash
// account `org_cc`, else its account. Empty when there is none.
std::string voucher_party(table::area& vou_trn, const std::string& org_cc, base::date day,
                          const std::string& type, long no, register_kind kind,
                          const std::function<std::string(const std::string&)>& nature_of);

}  // namespace vemo::vat
