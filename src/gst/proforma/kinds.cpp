/*
 * Maps kind and bill/cash letters to fixed captions and colours; letters are compared exactly, so
 * a lower-case or blank-padded kind has no look and yields nullopt.
 */
#include "gst/proforma/kinds.h"

namespace vemo::gst::proforma {

std::optional<pro_look> look_of_kind(std::string_view kind) {
  if (kind == "F") return pro_look{"PROFORMA INVOICE", "GST PROFORMA INVOICE ", 103, 75, 94};
  if (kind == "Q") return pro_look{"QUOTATION INVOICE", "GST QUOTATION INVOICE ", 128, 128, 255};
  if (kind == "D") return pro_look{"SALE ORDER", "GST SALE ORDER ", 0, 128, 64};
  return std::nullopt;
}

const char* bill_cash_caption(std::string_view bc, bool shown) {
  if (!shown) return "";
  return bc == "B" ? "BILL" : "CASH-MEMO";
}

}  // namespace vemo::gst::proforma
