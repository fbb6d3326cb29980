#pragma once
// The e-way bill of the sale invoice current in `billmst`: the e-way form's
// opening values, the source of the JSON read from the tables, the checks and
// stores of its two paths and the writing of the file.
//
// The upload path stores Part B and (not on an export bill, kind P) the
// consignee block into the bill in one replace under the record lock; the
// request path stores nothing into the bill. Both fill the party's `am_km` and
// `am_pin` only when blank. A value wider than its column is refused, never cut.
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/eway/document.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

struct eway_opening {
  eway_details details;
  bool party_found = false;
  bool ship_party = false;
  bool sez = false;
  std::string amount;  // "AMT : 50000.00"
  std::string eway_no;
  base::date date;
};
eway_opening open_eway(table::session& s, const runtime::context& ctx);

// The JSON's source: the bill, its stored lines (reloaded into `tmpbill`), the
// sale type, the company and `details`.
eway_source eway_bill_source(table::session& s, const runtime::context& ctx,
                             const eway_details& details);

struct eway_written {
  std::string stop;
  std::vector<std::string> notices;
  std::filesystem::path file;
};
// The checks, stores and file of a path. A stop writes no file.
eway_written write_eway(table::session& s, const runtime::context& ctx, eway_details& details,
                        eway_variant path, bool ship_party);

}  // namespace vemo::edocs
