#pragma once
// The account-wise registers: `vatbwise` lists every sale voucher that credits
// one sale account in a period (optionally of one party), one entry each with the
// bill's narration and date, the bill value, the taxable amount, the rate, the tax
// and surcharge and the party's name, town and TIN, written through the text
// report frame to "vat32.<org_prn>" in 135 columns; `vatpwise` is its twin over
// a purchase account's debit legs, to "vatp32.<org_prn>". The printer codes of
// the heading are written on screen output too; on screen each entry's first
// line carries the voucher's keys after column 135 (number, date, type, series,
// bill number).
//
// The account's legs are one run of acdtn; each voucher's legs are read by
// vtdtypno; vatsetup once; each account of actmst at most once. No table is
// written.
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/registers/vat_register.h"

namespace vemo::vat {

struct account_register_request {
  base::date fdt, tdt;
  int psf = 1;        // 1 screen, 2 printer
  std::string actcd;  // the sale (purchase) account
  std::string actname;
  std::string pcode;  // the party, with ch_sa 1
  std::string pname;
  int ch_sa = 2;  // 1 one party ("Selective"), 2 all parties ("All")
};

// The register's text, without writing it.
std::string account_register_text(table::session& s, const runtime::context& ctx,
                                  const account_register_request& q, register_kind kind,
                                  table::filesystem& fs = table::disk());
// Writes "vat32" (sale) or "vatp32" (purchase) and returns the file.
std::string vatbwise(table::session& s, const runtime::context& ctx,
                     const account_register_request& q, table::filesystem& fs = table::disk());
std::string vatpwise(table::session& s, const runtime::context& ctx,
                     const account_register_request& q, table::filesystem& fs = table::disk());

// The widths of the screen line's keys after column 135.
inline constexpr int register_width = 135;

}  // namespace vemo::vat
