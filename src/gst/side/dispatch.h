#pragma once
// The despatch details of a saved bill (`tptinfo`): the transporter look-up and
// the save straight into the bill's header row of `billmst`. Nothing is posted
// again. The caller stands `billmst` on the bill and fills the header record of
// the sale_bill from that very row.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gst/sales/bill.h"
#include "table/session.h"

namespace vemo::gst::side {

struct transporter {
  std::string name, gstin;  // trimmed
};

// Every transporter of `tpt_mast` with a name, by name (the `tmptpt` list).
std::vector<transporter> transporters(table::session& s);
// The transporter whose trimmed name is the trimmed `typed` (exact comparison).
std::optional<transporter> find_transporter(table::session& s, std::string_view typed);
// A new `tpt_mast` row holding only the name.
void add_transporter(table::session& s, std::string_view name);

// "Invoice No. GA12 DT 05/08/2024": kind, trimmed series, number, date.
std::string invoice_heading(std::string_view kind, std::string_view series, long num,
                            const base::date& d);

// Save: `fields` (by upper-case column name) into the header record, "Booked To"
// (IM_DSPATCH) also into IM_DESTI; the whole record and `direct` (port code,
// shipping bill and EGM, as they stand) into the current billmst row in one
// write through the document posting. Nothing is written when billmst stands on
// no bill.
void save_dispatch(table::session& s, sale_bill& bill, const table::row& fields,
                   const table::row& direct);

}  // namespace vemo::gst::side
