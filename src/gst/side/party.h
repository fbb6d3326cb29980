#pragma once
// The party and export details of a bill: the export members of the header
// record (`expinfo`), the consignee of the party's latest bill ("=" in the
// consignee name) and the account's remarks (`notepad1`).
#include <optional>
#include <string>
#include <vector>

#include "gst/sales/bill.h"
#include "table/session.h"

namespace vemo::gst::side {

// The export members, by upper-case column name, in the order of the form.
const std::vector<const char*>& export_columns();

// The export members of the header record: blank in add mode (`addmod` 1), else
// from the row billmst stands on (kinds P, E, M, G, U) or saleret stands on (the
// proforma, quotation and order kinds). A member the table lacks is left out.
void load_export(table::session& s, sale_bill& bill, int addmod);

// The consignee of the party's latest bill: the first billmst row of `party` in
// descending order of kind, series and number. billmst keeps its row.
struct earlier_consignee {
  std::string cname, cadd1, cadd2, ctown, cstate, cpin, country;
};
std::optional<earlier_consignee> latest_consignee(table::session& s, std::string_view party);

// The account's remarks (actmst's `notepad`, `autoshow` "Y"/"N") in its current row.
void save_remarks(table::session& s, std::string_view text, bool autoshow);

}  // namespace vemo::gst::side
