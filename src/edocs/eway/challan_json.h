#pragma once
// The challan option's values of the e-way bill JSON (edocs/eway/document.h).
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "edocs/eway/document.h"

namespace vemo::edocs {

struct challan_values {
  base::decimal sgst, cgst, igst;
};
// The tax sum within the state (the stored place of supply begins with the
// company's state code): SGST = ROUND(tax / 2, 2), CGST the rest; else all IGST.
challan_values challan_split(const eway_challan& ch, std::string_view company_gstin);
// "8" for kind G, "4" for J, "6" for R.
std::string challan_sub_supply(const eway_challan& ch);
// The consignee's state code: 99 for "97-..." and "99-...".
std::string challan_to_code(std::string_view state);

}  // namespace vemo::edocs
