#pragma once
// The print of one purchase order (`poprn`), without windows: its lines refilled
// into `tmpsale`, the header's and the supplier's columns, the party name, the
// totals, the block `ad` of ten entries and the amount in words; the layout and
// the PDF file that goes with it.
#include <array>
#include <string>
#include <string_view>

#include "gst/side/documents.h"
#include "orders/purchase/pocalc.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::orders::purchase {

inline constexpr const char* order_num_empty = "Order Num Empty";
inline constexpr const char* po_not_found = "Purchase Order Not Found";

// The totals block: ten entries of 35 blanks, filled from the first by the rows
// that apply (a caption padded to 21 and the amount 11 wide with 2 decimals; a
// rule is 21 blanks and "==========="), the rest left blank.
std::array<std::string, 10> po_block(const po_figures& f);

struct po_print {
  bool found = false;
  long num = 0;
  // The order's columns and the supplier's (empty without an account) by
  // upper-case name, the company's ORG_*, PTY, TTQTY, TTAMT, AD_1 ... AD_10 (also
  // as one text ADTEXT) and RUPEES.
  gst::side::layout_values vars;
};

// The kind's order `num` prepared: pomst put on it and `tmpsale` refilled with
// its lines in stored order (oldcd the item code, the item's current name), left
// on its first row. Not found: pomst past its end, `found` false.
po_print prepare_po_print(table::session& s, const runtime::context& ctx, std::string_view kind,
                          long num);

// poprn1 when present in `folder`, else poprn.
std::string po_layout(const std::string& folder);
// The PDF of a layout: "\xlsfile\POPrn.pdf" for poprn1, "\xlsfile\poprn.pdf" for poprn.
std::string po_pdf(const std::string& layout);

}  // namespace vemo::orders::purchase
