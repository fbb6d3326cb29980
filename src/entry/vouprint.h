#pragma once
// The voucher print: the cursor vouprn (the legs off the cash account, then the
// stock rows), the totals in words, the layout chosen and the voucher of a
// document.
#include <map>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::entry {

inline constexpr const char* voucher_pdf = "\\xlsfile\\voucher.pdf";
inline constexpr const char* preview_title = "Vemo+ Report Preview";
inline constexpr const char* stock_yn = "Show Stock Detail Y or N";

struct voucher_print {
  table::area* cursor = nullptr;  // vouprn
  base::decimal ttdr, ttcr;
  // dt, num, typ, rup1 and rup2 for the layout.
  std::map<std::string, table::value> variables;
};

// Builds the cursor vouprn afresh for the voucher `k`; `desc_width` is the width
// of its desc column (200 in the dialogs, 80 in the quick print).
voucher_print build_vouprn(table::session& s, const runtime::context& ctx,
                           const ledger::voucher_key& k, bool stock, int desc_width = 200);

// The layout a print dialog runs: vouprn2 when present in `folder`, else
// vouprn1 for vou_page "F", else vouprn. The path, or empty when none is there.
std::string dialog_layout(const std::string& folder, std::string_view vou_page);

// The voucher posted for a document, by its first leg; number 0, an empty date
// and type when there is none. `kind` is "SL" (GST sale: `vr`, `sr` and number),
// "PV" (purchase: its entry number `pno`), "SR" or "DN" (notes: `vr` and number).
struct document_ref {
  std::string kind, vr, sr;
  long long number = 0;
  long long pno = 0;
};
ledger::voucher_key document_voucher(table::session& s, const document_ref& d);

}  // namespace vemo::entry

namespace vemo::entry {

// Writes `column` of the first row of setup (appending the row when there is
// none); nothing when the table or the column is missing.
void store_setup(table::session& s, std::string_view column, std::string_view text);

}  // namespace vemo::entry
