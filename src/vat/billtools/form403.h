#pragma once
// Form 403 of a sales bill: the transit declaration that goes with goods
// dispatched into Gujarat. The dialog keeps its nine columns in the bill's
// header row; these routines choose the check post and district from their
// fixed lists, work out the 24 cells of the state's workbook and fill a copy
// of its template.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/decimal.h"
#include "gst/side/documents.h"
#include "runtime/context.h"
#include "table/area.h"

namespace vemo::vat::billtools {

// The bill header columns the dialog keeps.
inline constexpr const char* form403_columns[] = {"form403no",  "chkpost",   "despdist",
                                                  "im_tpt",     "tpt_add1",  "tpt_add2",
                                                  "im_vehicle", "im_driver", "drv_licno"};

// The check posts (39) and the districts (33, one of them under two names), in
// the order the lists show them.
const std::vector<std::string>& check_posts();
const std::vector<std::string>& districts();

// The first entry beginning with the trimmed `typed`; nullopt when `typed` is
// empty or no entry begins so (the list is to be opened).
std::optional<size_t> list_match(const std::vector<std::string>& list, std::string_view typed);

// Rule A drops = - , ( ) . and turns "/" into a blank; rule B drops the same
// six and keeps "/".
std::string rule_a(std::string_view s);
std::string rule_b(std::string_view s);

struct workbook_cell {
  std::string sheet, cell, value;
};

// The cells in the order they are written, from the bill's and its party's
// values (`v`: IM_* and AM_*, as saved), the company, the quantity decimals
// and the lines' total quantity.
std::vector<workbook_cell> form403_cells(const gst::side::layout_values& v,
                                         const runtime::company_vars& co, int prn_dec,
                                         const base::decimal& qty);

// The total of id_qty over every row of `lines`; its position is kept.
base::decimal total_quantity(table::area* lines);

// The template in the program folder (its name in any case); throws
// base::failure "gis_form_403.xlsx not found in the program folder" with the
// folder's path and which file to put there.
std::string form403_template();
// The filled copy \xlsfile\Gis_Form_403.xlsx, its folder made when missing.
std::string form403_copy();
// Writes `cells` into a copy of `template_file` saved as `out` (replacing it).
void fill_form403(const std::string& template_file, const std::string& out,
                  const std::vector<workbook_cell>& cells);

}  // namespace vemo::vat::billtools
