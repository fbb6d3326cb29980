#pragma once
// The item pickup report `challan`, without windows: the quantity and amount of
// every item and MRP over the sales bills of one kind and series, by a range of
// bill numbers or by a bill date and optionally by agent, written as the text
// report "CHALLAN.PRN" and loaded into the cursors of its outputs.
//
// Rows are read by tag: "Bill No. Wise" seeks the kind (and series) and the first
// number on billdata's idvrnum and walks to the last; "Date Wise" takes the day's
// bills by billmst's imdate and their lines by idvrnum, keeping the lines of that
// date; a line marked cancelled (every line of a cancelled bill) is left out, as
// in the sales reports. Headers come by imvrnum, parties by act_code, items by
// item_code. The
// tables are read under aliases of their own, so billmst, billdata, items and
// actmst keep their order, filter and row (unless the style leaves billmst).
//
// Cursors, each made anew at every run:
//   tmp      code C(4), iname C(50), mrp N(10,2), qty N(5), amt N(12,2), group C(40);
//            orders codemrp, codemrp1 (group + name + MRP) and iname. The quantity
//            is summed exactly and written as a whole number once.
//   tmpbi    sr N(5), bno N(5), bsr C(1), bvr C(1), pname C(50), add C(100),
//            bamt N(12,2): one row per bill met, with the list of bills only.
//   cb       narr C(155), and viewbill view C(155): the lines of the file.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "table/session.h"

namespace vemo::orders::pickup {

struct choices {
  std::string vr;         // the kind letter
  std::string srs;        // the series, trimmed; empty: every series of the kind
  long vfr = 0, vto = 0;  // "From Bno." and "TO"
  base::date bdt;         // "Date"
  int cho2 = 2;           // 1 "Bill No. Wise", 2 "Date Wise"
  int cho3 = 1;           // 1 "Group+Item", 2 "Item Wise"
  std::string pagtcd;     // the agent chosen; empty for every agent
};

// The heading's company lines and the print date (and time, hh:mm:ss).
struct heading {
  std::string org_name, org_add1, org_add2, org_add3;
  base::date today;
  std::string time;
};

// How a caller's report differs from the invoice form's.
struct style {
  int lines_per_item = 2;  // counted per item: 2 gives 26 items a page, 1 gives 52
  bool time_line = false;  // a second range line, 0 to 0, with the time of day
  // Leaves billmst filtered to the kind and `invsr`, in imvrnum order on its
  // first row (the lowest number), as the older bill form expects back.
  bool leave_billmst = false;
  std::string invsr;
};

// Fills tmp and, with `bills`, tmpbi (empty otherwise).
void gather(table::session& s, const choices& c, bool bills);

// The bytes of "CHALLAN.PRN" over tmp as it stands, in the order of cho3.
std::string report_text(table::session& s, const choices& c, const heading& h,
                        const style& st = {});

// The routine: gathers, writes the report to `file` and loads its lines into cb
// and viewbill. Throws std::runtime_error naming the file when it cannot be
// written; table_error when a table is missing.
void challan(table::session& s, const choices& c, const heading& h, bool bills,
             const std::filesystem::path& file, const style& st = {});

}  // namespace vemo::orders::pickup
