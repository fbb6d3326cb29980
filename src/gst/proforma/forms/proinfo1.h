#pragma once
// `proinfo1` "Proforma Calculation": the totals form of the sale bill (gstinfo1)
// on a proforma, quotation or sale order of `saleret`, without the bill's
// extras. Its saves store the document through propost1; a net amount of 0 is
// refused with a message (to a user without the delete right, "You Are Not
// Authorised to Elimiate This Bill") and the form stays open. Print&Save opens
// `proprn` by name once stored.
#include <QStringList>

#include "gst/sales/forms/gstinfo1.h"

namespace vemo::gst::proforma {

inline constexpr const char* zero_net_refused = "Net Amount is 0: the document is not saved.";
inline constexpr const char* not_authorised_to_eliminate =
    "You Are Not Authorised to Elimiate This Bill";

// The form on `bill` (the copy the entry form gets back); `calculator` the
// program the "Calculator" link starts.
gstinfo1* proinfo1(platform::program& prog, table::session& s, sale_bill& bill,
                   QStringList calculator = {});

}  // namespace vemo::gst::proforma
