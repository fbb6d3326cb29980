#pragma once
// The print of one sale order (`soprint`), without windows: its lines refilled
// into `tmpbill` with the print values, the header and party values, the amount
// block `ad`, the amount in words and the sale form text; the copy captions, the
// layout and the mail subject.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/side/documents.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::orders::saleorder {

inline constexpr const char* number_not_found = "Number Not Found";
inline constexpr const char* enter_copy_no = "Enter Print Copy No.";
inline constexpr const char* enter_valid_copy = "Enter Valid Copy ";

// Screen and Print write the taxable and tax rows by different tests.
enum class print_to { screen, printer };

// The captions the block reads: printset's discount captions and the sale
// type's print captions and pack_tax.
struct block_captions {
  std::string disc1, disc2, disc3;  // fst_discnm, snd_discnm, trd_discnm
  std::string prn_tax, sur_prn, pck_prn, post_prn, foc_prn;
  bool pack_tax = false;
};

// One row of the block: the caption cut or padded to 21, the amount right-aligned
// in 11 with 2 decimals.
std::string block_row(const std::string& caption, const base::decimal& amount);

// The amount block of the order `head` (columns by upper-case name, IM_GRS_AMT
// already the lines' sum for an inclusive order): one text per row that applies,
// as many as the order needs (up to 18).
std::vector<std::string> amount_block(const table::row& head, const block_captions& c, print_to to);

// Sale Against Form-"C", or empty for no form.
std::string agform(const std::string& form);

// The caption of copy `copy`: fst_copy, snd_copy, trd_copy, frt_copy from the
// fourth on (trimmed; empty without printset).
std::string copy_caption(table::session& s, int copy);

struct order_print {
  bool found = false;
  long num = 0;
  base::date date;
  std::string email;  // the party's am_email
  // The header's and the party's columns by upper-case name, the company's ORG_*,
  // TTQTY, TTAMT, LGRBAL, AD_1 ... (ADCOUNT of them) and ADTEXT, RUPEES, AGFORM.
  gst::side::layout_values vars;
};

// Order `num` prepared for `to`: somst put on it, invsetup on its sale type, and
// `tmpbill` refilled with its lines in stored order (the item's current name, its
// unit when the line has none, mrp, the note), left on its first row. Not found:
// nothing changes and `found` is false.
order_print prepare_order_print(table::session& s, const runtime::context& ctx, long num,
                                print_to to);

// soprn1 when present in `folder`, else soprn.
std::string order_layout(const std::string& folder);

// "Performa No. 7 Dated 03/05/2016".
std::string mail_subject(long num, const base::date& day);

}  // namespace vemo::orders::saleorder
