#pragma once
// `proprn` "Print Proforma": the print form of the sale bills (gprint1) over the
// proformas, quotations and sale orders of the kind ctx.doc.vr, from the
// document saleret stands on: its print data by pro_rules(), PDFs named
// F-12.pdf and F12-(1).pdf, the mail subject "F-12 Dated 05/04/2024", the PDF
// question always asked and no sheet button.
#include "gst/print/forms/gprint1.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst::proforma {

print_source pro_print_source();

// The form over the opened tables, invsetup put on the sale type of the document
// saleret stands on (at eof when it has none).
gprint1* make_proprn(platform::program& prog, table::session& s, print_outputs out,
                     QWidget* parent = nullptr);

void register_proprn(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst::proforma
