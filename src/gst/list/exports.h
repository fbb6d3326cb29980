#pragma once
// What the sales list writes from its cursor `salelst` as it stands (its filter
// and bill rows only, cancelled bills left out of the workbooks): one invoice PDF
// per listed bill, and the EPR and canteen rebate workbooks filled on a copy of
// their templates (the template filler: untouched package members are copied
// byte for byte).
#include <functional>
#include <string>

#include "base/date.h"
#include "platform/report_render.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

using pdf_writer = std::function<void(const platform::report_document&, const std::string& path)>;

// "\xlsfile\INVOICE\INV-" + kind + trimmed series + number + ".PDF", on the host.
std::string bulk_pdf_file(std::string_view kind, std::string_view series, long num);

// The walk of a bulk export over salelst as it stands (filter and bill rows
// only): for each number `from` to `to`, ascending, that the list shows as a bill
// of the kind and series, one seek of the bill in billmst; `each(n)` runs with
// billmst on it. A listed bill no longer stored shows `not_found(n)` ("Invoice
// Not Found" when unset) and the walk goes on. The result: how many bills `each`
// was given.
int each_listed_bill(table::session& s, runtime::messages& msg, std::string_view kind,
                     std::string_view series, long from, long to,
                     const std::function<void(long)>& each,
                     const std::function<std::string(long)>& not_found = {});

// `bulkginv`: for each number `from` to `to` that salelst lists as a bill of the
// kind and series, the bill's print data and the style layout "gstprn" + gst_prn
// of printset with the caption of copy `copy` (1 to 4), written by `pdf`. A
// listed bill no longer stored gives "Invoice Not Found" and the run goes on.
// No QR picture is made. The result: how many files were written.
int bulk_invoice_pdfs(table::session& s, runtime::context& ctx, runtime::messages& msg,
                      std::string_view kind, std::string_view series, long from, long to, int copy,
                      const pdf_writer& pdf, const std::string& layout_folder = {});

// The template of a workbook export, found case-insensitively in `folder`
// (the layouts' folder when empty); throws base::failure naming it when missing.
std::string workbook_template_file(const std::string& name, const std::string& folder = {});

// The EPR workbook: salelst's `qty` from the bill lines, the list put in kind,
// series and number order (kept so), and the copy of `template_file` at `out`
// filled from row 3 (sheet "Purchase Entry", B1 the financial year).
void export_epr(table::session& s, const runtime::context& ctx, const std::string& template_file,
                const std::string& out);

// The rebate workbook (sheet "rebate"): the cursor `qmcreb` made from the list,
// rows from 3, one empty row and the total row, shaded and bold by the template's
// cells `total_fill` and `total_bold`. The list goes back to its plain order.
void export_rebate(table::session& s, const runtime::context& ctx, base::date from, base::date to,
                   const std::string& template_file, const std::string& out);

}  // namespace vemo::gst
