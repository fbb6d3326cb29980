/*
 * Turns a print_kind into the source from which the shared note print dialog takes its texts, data
 * and layout.
 */
#include "vat/purchases/forms/printpr2.h"

#include "platform/report_layout.h"

namespace vemo::vat::purchases {

gst::notes::note_print_source print_source(const print_kind& k) {
  gst::notes::note_print_source src;
  src.title = k.title;
  src.heading = k.title;
  src.number_caption = k.number_caption;
  src.header = k.header;
  // The kind is captured by value, as the closure may run after `k` is gone.
  src.data = [k](table::session& s, const runtime::context& ctx) { return print_data(s, ctx, k); };
  src.layout = [k] { return print_layout(k, platform::layout_folder()); };
  src.pdf_name = [k](long) { return k.pdf; };
  src.subject = [k](long num, base::date day) {
    // A purmst header gives kind P, otherwise D.
    return print_subject(k, k.header == "purmst" ? "P" : "D", num, day);
  };
  src.caption = [](int copy) { return copy_caption(copy); };
  src.stays_open = true;
  src.printer_choice = false;
  return src;
}

}  // namespace vemo::vat::purchases
