/*
 * Works out the tax split, sub-supply type and consignee state code that eway_json writes for a
 * challan.
 */
#include "edocs/eway/challan_json.h"

#include "base/text.h"
#include "edocs/einvoice/document.h"

namespace vemo::edocs {

challan_values challan_split(const eway_challan& ch, std::string_view company_gstin) {
  challan_values v;
  const std::string pos = base::alltrim(ch.pos), own = base::alltrim(company_gstin);
  if (pos.size() >= 2 && own.size() >= 2 && pos.substr(0, 2) == own.substr(0, 2)) {
    v.sgst = base::round(ch.tax.div(2, 6), 2);
    // The rest, not a second rounding, keeps the sum exact: 0.05 has no even halves, yet both
    // parts still add up to 0.05.
    v.cgst = ch.tax - v.sgst;
  } else {
    v.igst = ch.tax;
  }
  return v;
}

std::string challan_sub_supply(const eway_challan& ch) {
  return ch.kind == "J" ? "4" : ch.kind == "R" ? "6" : "8";
}

std::string challan_to_code(std::string_view state) {
  const std::string s = base::alltrim(state);
  if (s.starts_with("97") || s.starts_with("99")) return "99";
  return state_code(s);
}

}  // namespace vemo::edocs
