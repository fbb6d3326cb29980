#pragma once
// Finding a challan by number or by a text of its line details (`findinvc`), the
// copy of another challan's lines (`copychl`), and the vat menu's challan button.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::orders::challan {

inline constexpr const char* invoice_not_found = "Invoice Not Found";
inline constexpr const char* no_detail = "No Record Found with this detail";
inline constexpr const char* challan_not_found = "Challan Not Found";

struct found {
  bool found = false;
  long num = 0;  // the challan found, else the kind's last (0 when none)
};

// `chlmst` (order imvrnum) put on the kind's challan `num`; when there is none, on
// the kind's last challan.
found find_number(table::area& chlmst, std::string_view kind, long num);

// A row of `tmpfnd`: a distinct number, kind, date and detail of the lines found.
struct detail_row {
  long num = 0;
  std::string kind;
  base::date dt;
  std::string desc;
};
// The lines of `chldata`, of any kind, whose id_idesc holds the trimmed text in
// upper case (compared as stored, so a lower-case detail is not found); one row per
// distinct number, kind, date and detail, in the order first found. One read of
// the table.
std::vector<detail_row> find_detail(table::area& chldata, std::string_view typed);
// Its entry in the "Challan List": the kind, two blanks, the number right-aligned
// in 5, a blank, the date, a blank and the detail cut or padded to 35.
std::string list_entry(const detail_row& r);
// A row chosen: the challan of the row's number among the form's kind (not found
// for a line of another kind).
found find_row(table::area& chlmst, std::string_view kind, const detail_row& r);

// Replaces the lines of `tmpsale` by those of the kind's challan `num` as stored
// (nothing looked up again but the item's name); 0 leaves them as they are.
// Returns the rows copied, -1 when nothing changed.
int copy_challan(table::session& s, std::string_view kind, long num, table::area& tmpsale);

// The vat menu's "L. Challan": `vr` "C", `num` 0, `tmpsale` made empty in the
// challan layout without job_no and job_dt, `chlmst` in order imvrnum limited to
// kind C on its last challan.
void vat_challan_steps(table::session& s, runtime::context& ctx);

}  // namespace vemo::orders::challan
