#pragma once
// The e-way bill of the challan current in `chlmst` (kinds G, J and R): the
// form's opening values, the checks and stores of its two JSON actions, the
// provider requests of its provider form and the print.
//
// The caller leaves the challan's party current in `actmst` (found again by the
// challan's `im_ccode` when it is not) and the challan's lines in `tmpsale`. The
// files lie in the challan's folder \EWAYBILL\<company>\<year>\CHALLAN\<kind><num>\;
// nothing is written into the program's folder. Texts are UTF-8, decoded from and
// encoded into each table's code page; a value wider than its column is refused,
// never cut, except `im_eway`, which takes its first 20 characters. The
// description goes into the JSON with its first 20 characters, as the format holds.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "edocs/einvoice/operations.h"
#include "edocs/eway/document.h"
#include "edocs/eway/requests.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

// The state lists of the challan's form: the one made when the party's state
// is left (with "38-Ladakh" and "99-OTHER COUNTRIES"), and the one made at
// opening ("26-Daman & Diu" for "25-...", ending with "97-Other Territory").
const std::vector<std::string>& challan_states(bool opening = false);

struct chl_fields {
  std::string num, date, party, gstin, town, state, pin, distance;
  int mode = 1;  // 1 road, 2 rail, 3 air, 4 ship
  std::string tpt_name, tpt_gstin, grno;
  base::date grdt;
  std::string vehicle, act_from, desc, eway_no;
};

// The form's values at opening. A challan whose place of supply begins with
// "99" is preset for goods leaving India: PIN "999999", GSTIN "URP", State
// "99-OTHER COUNTRIES".
chl_fields open_challan_eway(table::session& s, const runtime::context& ctx);

// The challan's folder (not created).
std::filesystem::path challan_folder(table::session& s, const runtime::context& ctx);

inline constexpr const char* chl_request_file = "Chlapi.json";
inline constexpr const char* chl_upload_file = "E-Way_Challan.json";

struct chl_written {
  std::string stop;                  // the message that stopped the action
  std::vector<std::string> notices;  // shown on the way, one box each
  // The HSN warnings of the two-line message form, one pair per line.
  std::vector<std::pair<std::string, std::string>> hsn_alerts;
  std::filesystem::path file;  // empty after a stop
};
// "Eway With API Upload" (request) or "Make JSON File" (upload): the checks, the
// party's distance (every time) and PIN (when blank) in one replace, the company
// checks, Part B into the challan in one replace, then the file. An empty
// distance becomes "0" on the request path. A stop at the company checks keeps
// the party's values.
chl_written write_challan_eway(table::session& s, const runtime::context& ctx, chl_fields& f,
                               eway_variant v);

// "Click to Save Eway No.": the trimmed text into `im_eway` (its first 20
// characters) when it is not empty.
void save_challan_eway_no(table::session& s, const std::string& typed);

// The cancel body: CR LF between its lines, no blank after the colons, reason 3.
std::string challan_cancel_body(const std::string& ewb_digits);

// "Upload": the request body of the challan's folder sent; a number is stored
// right-aligned in 15 and the reply kept as ewayno.json in the folder. Throws
// base::failure naming the body when it has not been written.
eway_generated generate_challan_eway(table::session& s, const runtime::context& ctx,
                                     const eway_provider& p, const eway_account& a);
// "Cancel eway with API": the leading digits of the box cancelled; a reply with a
// cancel date stores "<box> Cancel <date>" cut at 20. Throws base::failure "E-way
// Not Generated.... Hence Can't Cancelled" when the box holds no number.
eway_cancelled cancel_challan_eway(table::session& s, const runtime::context& ctx,
                                   const eway_provider& p, const eway_account& a,
                                   const std::string& eway_box);
// "Print E-Way Bill": the e-way bill got with the login of `setup2` and printed;
// a reply starting "%PDF" is saved as Ewaychl.pdf of the folder (both choices).
print_outcome print_challan_eway(table::session& s, const runtime::context& ctx,
                                 const provider& p, const platform::credentials& cred,
                                 const std::string& eway_box, bool detail);

}  // namespace vemo::edocs
