#pragma once
// The export packing list of a bill: its rows in the table `exppack` (by the
// bill's kind, series and number), edited in the cursor `tmppack`. Save and
// Delete run through the document posting, the bill's rows found under the
// append lock of exppack, so that a save is whole or not at all, also when the
// process is killed, and two users saving one bill's list at once leave exactly
// one of the two lists.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::side {

struct pack_bill {
  std::string kind, series, party;
  long num = 0;
  base::date day;
};
// The bill billmst stands on (number 0 at eof).
pack_bill pack_bill_of(table::session& s);

// `tmppack` made empty.
table::area& make_tmppack(table::session& s);
// tmppack emptied and filled with the bill's saved rows, in the order saved.
void load_pack(table::session& s, const pack_bill& b);
// tmppack emptied and filled from the lines of tmpbill: description (item name
// and detail), quantity, unit and HSN.
void import_pack(table::session& s);
// The item code of the bill's line (billdata, in table order) at `position`
// (from 0), whose batches expbatch offers for the packing row at that position;
// blank when the bill has no such line.
std::string pack_line_item(table::session& s, const pack_bill& b, size_t position);
struct pack_totals {
  base::decimal qty, net, gross;
};
pack_totals pack_sums(table::session& s);
// The bill's rows replaced by those of tmppack with a quantity or a weight.
void save_pack(table::session& s, const pack_bill& b, table::filesystem& fs = table::disk());
// The bill's rows deleted.
void delete_pack(table::session& s, const pack_bill& b, table::filesystem& fs = table::disk());

}  // namespace vemo::gst::side
