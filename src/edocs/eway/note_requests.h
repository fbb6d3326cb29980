#pragma once
// The provider requests of the notes' e-way bills: the e-way provider of the
// sale invoice (edocs/eway/requests.h) with the notes' options. A note's body
// is read from its folder, the generate reply kept there as ewayno.JSON, the
// cancel sent to the web cancel path with reason 3 "Data Entry mistake".
// Replies are read in memory; nothing is written in the program folder.
//
// Sale notes (`srmst`): the number stored right-aligned in 35 characters, the
// cancel mark " Cancelled " without a date.
// Purchase debit notes (`prmst`): the number right-aligned in 15 characters, the
// cancel mark " Cancel " and the date, cut to the column's 20.
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/eway/requests.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

// The document an e-way provider form works on.
// `challan` is served by edocs/eway/challan.h, not by the note routines.
enum class eway_doc { bill, sale_note, purchase_note, challan };

// The note's e-way folder and the name of its request body.
std::filesystem::path note_eway_folder(table::session& s, const runtime::context& ctx, eway_doc d);
std::string note_body_name(eway_doc d);

// The web cancel's body: CR LF between its lines, no blank after a colon.
std::string eway_web_cancel_body(const std::string& ewb_digits);

// Sends the note's request body. Success (an all-digit "ewayBillNo", no
// "error"): the number stored and the reply kept as ewayno.JSON. Throws
// base::failure naming the body file when the folder holds none (nothing sent).
eway_generated generate_note_eway(table::session& s, const runtime::context& ctx,
                                  const eway_provider& p, const eway_account& a, eway_doc d);

// Cancels the leading digits of `eway_box`; throws base::failure "E-way Not
// Generated.... Hence Can't Cancelled" when there are none. The reply is listed
// in every case.
eway_cancelled cancel_note_eway(table::session& s, const runtime::context& ctx,
                                const eway_provider& p, const eway_account& a,
                                const std::string& eway_box, eway_doc d);

}  // namespace vemo::edocs
