#pragma once
// The packing lists of a VAT proforma, on the proforma saleret stands on: the
// proforma form's, its output chosen in `prnpdf` (layout `packpro`, `packpro1`
// in its place when present; the PDF \xlsfile\packpro.pdf), and the list's,
// previewed (layout `packprn1`, else the bill's `packprn`). The lines, the
// party and the total quantity are the bill's packing list's
// (gst::side::packing_list on saleret and saletrn).
#include <QWidget>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::vat {

void per_packing(platform::program& p, QWidget* caller, table::session& s,
                 const gst::print_outputs& out, bool from_list);

}  // namespace vemo::vat
