#pragma once
// The balance lists `salebal` and `purbal`: for a period, each sale (purchase)
// account of vatsetup with its amount, returns and closing on the left, and each
// output (input) tax account, then each surcharge account, on the right, the two
// sides unrelated, with totals; 26 rows a page. Written through the text report
// frame to "sale_BAL.<org_prn>" / "Pur_Bal.<org_prn>" in 148 columns.
//
// An account whose counted legs are returns only gets a row side of its own
// (amount blank, returns, negative closing). Each account's legs are one run of
// acdtn; vatsetup once; each account of actmst at most once. No table is written.
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/registers/vat_register.h"

namespace vemo::vat {

struct balance_request {
  base::date fdt, tdt;
  int psf = 1;  // 1 screen, 2 printer
};

// The list's text, without writing it.
std::string balance_text(table::session& s, const runtime::context& ctx, const balance_request& q,
                         register_kind kind, table::filesystem& fs = table::disk());
// Writes the list and returns its file.
std::string salebal(table::session& s, const runtime::context& ctx, const balance_request& q,
                    table::filesystem& fs = table::disk());
std::string purbal(table::session& s, const runtime::context& ctx, const balance_request& q,
                   table::filesystem& fs = table::disk());

}  // namespace vemo::vat
