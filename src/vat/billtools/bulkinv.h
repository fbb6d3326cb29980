#pragma once
// The exporters of the bulk invoice PDFs of the VAT sale list: `bulkinv` (one
// tax rate per bill) and `bulkinv2` (a rate per line). Each walks the numbers of
// a range that the list `salelst` shows as bills of the kind ctx.doc.vr and
// series ctx.doc.invsr (gst::each_listed_bill: one seek per bill), loads each
// bill for printing as the print dialogs do (gst::print_data under `rules`),
// adds its summary lines, copy caption and tax notice (bulk_lines.h) and writes
// one PDF per bill into \xlsfile\INVOICE\ through the layout of the print style.
// No table is changed. A file that cannot be written is named in a message and
// the run goes on.
#include <string>
#include <vector>

#include "gst/list/exports.h"
#include "gst/print/print_data.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::vat::billtools {

struct bulk_request {
  long from = 0, to = 0;
  int copy = 1;             // 1 to 4
  bool party_name = false;  // `ptynm` "Y": the party in the file name (single-tax run)
};

// The files written, in the order of the numbers.
std::vector<std::string> bulkinv(table::session& s, runtime::context& ctx, runtime::messages& msg,
                                 const bulk_request& r, const gst::print_rules& rules,
                                 const gst::pdf_writer& pdf);
std::vector<std::string> bulkinv2(table::session& s, runtime::context& ctx,
                                  runtime::messages& msg, const bulk_request& r,
                                  const gst::print_rules& rules, const gst::pdf_writer& pdf);

// The folder \xlsfile\INVOICE\ on the host, made when missing.
std::string bulk_folder();

}  // namespace vemo::vat::billtools
