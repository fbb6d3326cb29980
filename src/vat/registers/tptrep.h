#pragma once
// The transport list and the transport report of a period, written to
// "TPT_REP.<org_prn>" through the text report frame, with ESC/P codes for the
// printer and none for the screen.
//
// The list: each debit leg with a transporter and a freight, in voucher order,
// with the transporter's PAN, place and owner from tpt_mast, a ruled blank line
// after every fifth, 143 columns. The report: per transporter in name order, one
// entry per voucher and distinct freight particulars, with its party, the
// freight, the freight under service tax and the TDS at the given rate, 96
// columns, totals per transporter.
//
// Everything comes from one run of vtdtypno over the period; tpt_mast and
// actmst are read once each.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

struct tpt_request {
  int cho = 1;  // 1 transport list, 2 transport report
  int psf = 1;  // 1 screen, 2 printer
  base::date fdt, tdt;
  base::decimal tdsrt;  // TDS % of the report
  int ch_sa = 2;        // 1 one transporter, 2 all
  std::string tpt;      // the transporter when ch_sa is 1
};
inline constexpr int tpt_width = 150;

// One entry of the report: the legs of a voucher that share a transporter,
// freight, service-tax mark, G.R. number and bill number; its party and bill
// from the voucher's last leg on cash, a debtor or a creditor.
struct freight_entry {
  std::string tpt;
  base::date day;
  long no = 0;
  std::string type;
  base::decimal frt;
  std::string mark, grno, bno;
  std::string party, bill;  // am_name; five characters of the narration from the 9th
};
// The entries of the period's legs with a transporter, by transporter, date,
// number, type and the rest.
std::vector<freight_entry> freight_entries(table::session& s, base::date fdt, base::date tdt,
                                           table::filesystem& fs = table::disk());

// The distinct transporters of the period's legs, trimmed, in name order.
std::vector<std::string> period_transporters(table::session& s, base::date fdt, base::date tdt,
                                             table::filesystem& fs = table::disk());

// The file's text, without writing it.
std::string tptrep_text(table::session& s, const runtime::context& ctx, const tpt_request& q,
                        table::filesystem& fs = table::disk());
// Writes the file and returns it.
std::string tptrep1(table::session& s, const runtime::context& ctx, const tpt_request& q,
                    table::filesystem& fs = table::disk());

}  // namespace vemo::vat
