#pragma once
// The last stage of Get Data: the worksheet texts, the lubricant reversal, the
// gross figures and the VAT-15 lines down to the tax payable and its split, from
// the annexures' totals, the quarter's row and the figures of the account scans.
// Plain values; no tables (the scans and the challan row are in getdata.h).
#include <array>
#include <string>
#include <vector>

#include "vat/quarterly/record.h"

namespace vemo::vat::quarterly {

// The quarter's row of vat15 as the return reads it (0 for a missing column).
struct quarter_row {
  decimal itc_bf, otx_bf, pr_itc, vat_rfund, job_rev, job_rev1;
  std::array<decimal, 9> amount;  // amount1 to amount9
  std::array<decimal, 3> chqrs;   // chqrs, chqrs1, chqrs2
};

// What the scans of the period's legs found.
struct scan_figures {
  decimal ent_tax, mfg_vat, saleexpr, salejob, purjob, vat23hss;
  decimal labour, contractee_tds;
  decimal sale_ro, cst_ro, purchase_ro;  // round-off lines of the tax accounts
  decimal booked_lubrev;                 // "LUB.REV" credits on the purchase tax accounts
};

// The twelve text lines of a worksheet (VAT: rate, taxable, VAT, surcharge; CST:
// rate, taxable, CST).
std::array<std::string, 12> worksheet_texts(const std::vector<rate_line>& ws, bool cst);

// "Raised to the next rupee": the whole part of x + 0.99.
decimal raised(const decimal& x);

// The split of a VAT payable N: VAT 89 %, M.C. 11 % and the PIDF share.
struct payable_split {
  decimal vat_part, schg_part, vat_share, mc_share, schg_vat_share, pidf_share;
};
payable_split split_payable(const decimal& n);
std::string split_text(const payable_split& s);

inline constexpr const char* lubricant_prefix =
    "Input Tax Reverse In Worksheet-1 on Lubricant for Rs ";

// Fills r's worksheet texts, figures, lubricant message and form15 (`lub_revse`
// is setup's switch).
void write_vat15(return_record& r, const quarter_row& q, const scan_figures& sc, bool lub_revse);

}  // namespace vemo::vat::quarterly
