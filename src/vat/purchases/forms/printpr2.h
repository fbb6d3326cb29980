#pragma once
// `printpr2` "Debit Note Print" and `printp2` "Purchase Print": the VAT-era debit
// note (prmst on it) and purchase bill (purmst on it), with their lines in purtmp,
// through the purchase-side note print dialog, with the print data of
// vat/purchases/return_print.h. The dialog stays open after Screen and Print.
#include "gst/notes/forms/debprn.h"
#include "vat/purchases/return_print.h"

namespace vemo::vat::purchases {

gst::notes::note_print_source print_source(const print_kind& k);

}  // namespace vemo::vat::purchases
