#pragma once
// The pending form lists: `formremp`, the purchase bills of a period whose form
// line has its number missing, recorded or either, party by party with quarter
// totals, written to "PURFORM.Prn"; and its sale twin `formrem`, the sale bills
// by buyer, written to "SALEFORM.Prn". Both through the text report frame, in
// 134 columns, with ESC/P codes for the printer and none for the screen; the
// selection mark `select` of each party taken is cleared.
//
// The bills come from the form-bearing accounts' legs (one run of acdtn each),
// a bill's legs from one run of vtdtypno; parties are the creditors and debtors
// of actmst in name order.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "platform/report_render.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/registers/form_track.h"

namespace vemo::vat {

struct form_list_request {
  base::date fdt, tdt;
  std::string letter = "C";
  form_status status = form_status::pending;  // choice1
  bool one_party = false;                     // choice2 2
  std::string actcd;                          // the party when one_party
  int psf = 1;                                // 1 screen, 2 printer
};

// The list's text (and the marks cleared), without writing the file.
std::string form_list_text(table::session& s, const runtime::context& ctx,
                           const form_list_request& q, form_side side,
                           table::filesystem& fs = table::disk());
// Writes the list and returns its file.
std::string formremp(table::session& s, const runtime::context& ctx, const form_list_request& q,
                     table::filesystem& fs = table::disk());
std::string formrem(table::session& s, const runtime::context& ctx, const form_list_request& q,
                    table::filesystem& fs = table::disk());

// The reminder letters' lines: each bill of the period whose form line on a
// form-bearing sale account has no number yet, by buyer in name order (only the
// buyers with such bills), with the bill's text, date and amount.
struct letter_line {
  std::string code, name, town, bill;
  base::date day;
  base::decimal amt;
};
std::vector<letter_line> formltr_lines(table::session& s, const runtime::context& ctx,
                                       const form_list_request& q,
                                       table::filesystem& fs = table::disk());

// The reminder letters through layout `formltr`: one page group per buyer over the
// cursor `tmpltr` (pcode, pname, ptown, bill, bdate, amt, fletter), with ORG_NAME
// and the submission date SUBDT. Throws base::failure when the layout is missing.
platform::report_document formltr(table::session& s, const runtime::context& ctx,
                                  const form_list_request& q, base::date subdt,
                                  table::filesystem& fs = table::disk());

}  // namespace vemo::vat
