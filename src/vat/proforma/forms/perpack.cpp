/*
 * Passes the proforma on to the GST packing print, with the outputs moved into the structure that
 * print takes; from_list picks the arguments.
 */
#include "vat/proforma/forms/perpack.h"

#include "gst/sales/bills.h"
#include "gst/side/forms/documents_forms.h"
#include "vat/proforma/perprint.h"

namespace vemo::vat {

void per_packing(platform::program& p, QWidget* caller, table::session& s,
                 const gst::print_outputs& out, bool from_list) {
  gst::side::doc_outputs to;
  to.preview = out.preview;
  to.pdf = out.pdf;
  // Wrapped only when a printer is given, since a lambda around an empty function would pass for a
  // usable one.
  if (out.print)
    to.print = [print = out.print](const platform::report_document& d) { print(d, false); };
  to.show = out.show;
  if (from_list)
    gst::side::print_packing(p, caller, s, to, gst::pro_docs, {}, "S");
  else
    gst::side::print_packing(p, caller, s, to, gst::pro_docs, {"packpro", "packpro1", packing_pdf});
}

}  // namespace vemo::vat
