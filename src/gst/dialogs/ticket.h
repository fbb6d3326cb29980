#pragma once
// The ticket purchase of a travel-ticket bill: its values in the bill header
// (the `pur_*` and `comm_*` columns of billmst), the calculation of its amounts,
// and the accounts and rates of its voucher in `printset`.
#include <string>
#include <string_view>

#include "gst/sales/bill.h"
#include "table/session.h"

namespace vemo::gst::dialogs {

ticket ticket_of(const table::row& header);
void put_ticket(table::row& header, const ticket& t);

// The supplier is of the company's state: both GSTINs begin with the same two characters.
bool same_state(std::string_view supplier_gstin, std::string_view company_gstin);

// Fills the amounts that hold 0 and sets the net: TDS on the commission and GST
// on the service charge in whole rupees; the GST halved into SGST and CGST within
// the state, else IGST. A TDS of 0 sets its rate to 0. Amounts not 0 stay.
void tktcalc(ticket& t, bool same_state);

// The ticket voucher's settings of `printset`.
struct ticket_setup {
  std::string tkt_pstcd, tkt_pctcd, pur_comcd, pur_tdscd;
  base::decimal tds_rt, gst_rt;
};
ticket_setup ticket_setup_of(table::session& s);
void save_ticket_setup(table::session& s, const ticket_setup& t);

}  // namespace vemo::gst::dialogs
