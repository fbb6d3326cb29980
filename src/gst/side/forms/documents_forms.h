#pragma once
// The documents printed from the invoice form, each a routine on the entry
// form's bill (the one billmst stands on): the forwarding letter `forltr`, the
// trip sheet `trip`, the sale certificate `form21`, the HSN summary `billsum`,
// the sale voucher's print `prnvou`, the HSN check `chkhsn` and the packing list
// `packlist` of a bill other than export (layout `packprn` over its lines). The layouts are
// found by name in the layout folder, a variant ending in "1" in its base's
// place. Outputs go through `doc_outputs`, which the registration fills with
// the platform's preview, PDF and printer.
#include <QWidget>
#include <functional>
#include <string>

#include "gst/sales/bill.h"
#include "gst/side/documents.h"
#include "platform/forms/program.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace vemo::gst::side {

struct doc_outputs {
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  std::function<void(const platform::report_document&, const std::string& path)> pdf;
  std::function<void(const platform::report_document&)> print;
  // A file shown after it is written (the PDF of a summary mailed goes unshown).
  std::function<void(const std::string& path)> show;
};

// The layout `name` (or `variant` when present) run over `cursor` with `vars`
// and the company's name ORG_NAME.
platform::report_document run_layout(const runtime::context& ctx, const std::string& name,
                                     const std::string& variant, table::area& cursor,
                                     const layout_values& vars);

// Check Valid HSN over the line cursor `lines`: hsn_sac opened when not open and
// closed again, "All HSN OK" or the wrong codes in the error list `err`; `lines`
// is left at its first row.
void check_hsn(platform::program& p, QWidget* caller, table::session& s, std::string_view lines);

// The layouts and the file of a packing list.
struct packing_print {
  std::string layout = "packprn", variant = "packprn1";
  std::string pdf = "packprn.pdf";  // written into the folder \xlsfile for "D"
};

// The packing list of the document `t.header` stands on (none on number 0):
// the output `psf` ("S" preview, "D" PDF then shown, "P" printer; empty: the
// chooser `prnpdf` asks, "C" or none doing nothing), `how`'s layout over its
// lines (packing_list()). `t.header` is selected afterwards.
void print_packing(platform::program& p, QWidget* caller, table::session& s, const doc_outputs& out,
                   const doc_tables& t, const packing_print& how = {}, std::string psf = {});

void register_documents(platform::program& prog, table::session& s, doc_outputs out);

}  // namespace vemo::gst::side
