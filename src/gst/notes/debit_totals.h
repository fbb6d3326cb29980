#pragma once
// The totals of a purchase-side note (the boxes of the totals form `debinfo2`),
// without windows: at opening the lines of quantity 0 go, the taxes by purchase
// type, the rate table `taxcalc`, the charges and details proposed from the note,
// and the round-off; then the net amount as boxes change, the GST on freight and
// the ITC date check. The transporters are those of gst/side/dispatch.h.

#include "base/date.h"
#include "base/decimal.h"
#include "gst/notes/debit_note.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

// Opening the totals form: `n.header` holds the entry form's header values (the
// note's own on a modify), `stored` its prmst row on a modify (null for a new
// note). Deletes the lines of quantity 0, fills n.totals and the cursor
// `taxcalc`; `roamt` is the round-off carrier of the entry form (0: the round-off
// is worked, else the stored one stays), set to the round-off.
void open_debit_totals(table::session& s, table::area& lines, purchase_note& n,
                       const table::row* stored, base::decimal& roamt);

// The net amount before round-off: under reverse charge without the taxes, cess
// and extra cess.
base::decimal debit_net_before(const debit_totals& t, bool reverse);
// A charge, discount, TCS, extra cess or R/Off box left: Net Amount = net + R/Off.
void debit_recalc(debit_totals& t, bool reverse);
// "GST%" left: the freight GST to whole rupees, then the net.
void freight_rate_left(debit_totals& t, bool reverse);

// The ITC claim date: empty, or not before the party's note date.
bool itc_date_ok(runtime::messages& msg, base::date itcdt, base::date pcrdt);

}  // namespace vemo::gst::notes
