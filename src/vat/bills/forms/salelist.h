#pragma once
// `salelist` "Sale List" of the VAT-era bills: the GST sale list (gstlist) with
// the VAT flavour below. Print Invoice opens print1 when printset's `mul_tax` is
// not "Y", then print2 for the styles 2, 3 and 4; with `mul_tax` "Y" and another
// style it opens print2 (print1 for export bills), as the bill form's Print does.
#include "gst/list/forms/gstlist.h"

namespace vemo::vat {

// The heading of the list of kind `kind`.
std::string salelist_title(std::string_view kind);

gst::list_flavour vat_list(table::session& s);

}  // namespace vemo::vat
