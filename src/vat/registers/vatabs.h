#pragma once
// The VAT abstract `vatabs1`: the year's sale, purchase, output and input tax and
// surcharge accounts of vatsetup by quarter, with their returns and nets, the
// deposits of vat15, and the tax still to deposit (or the excess input credit).
// Written through the text report frame to "VATABS.<org_prn>" in 135 columns.
//
// Each account's legs are read once by acdtn, whatever the setup rows naming it;
// vatsetup, actmst and vat15 are read once each; no table is written. A missing
// vat15 gives no deposit lines and no credit brought forward.
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

struct abstract_request {
  base::date fdt, tdt;
  int psf = 1;  // 1 screen, 2 printer
};

// The abstract's text, without writing it.
std::string vatabs_text(table::session& s, const runtime::context& ctx, const abstract_request& q,
                        table::filesystem& fs = table::disk());
// Writes the abstract and returns its file.
std::string vatabs1(table::session& s, const runtime::context& ctx, const abstract_request& q,
                    table::filesystem& fs = table::disk());

}  // namespace vemo::vat
