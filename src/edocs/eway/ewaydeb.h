#pragma once
// The e-way bill of the purchase debit note current in `prmst` (its party
// current in `actmst`): the e-way form's opening values, the note read from the
// tables, the checks, the stores and the writing of the note's e-way file.
//
// The note's lines are those of `purtmp`, or, when the note form left it empty,
// the note's stored lines of `prdata`. The party's distance (every time) and
// PIN (only when blank) go into its row in one replace, before the company's
// checks; Part B into the note's row in one replace, after them. A value wider
// than its column is refused, never cut.
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/eway/bill.h"
#include "edocs/eway/note_json.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

// The form's fields: Part B, the party's state, PIN, distance and town in
// `details` (party_state, party_pin, distance, place), the ship-to block beside.
struct ewaydeb_fields {
  eway_details details;
  std::string ship_add1, ship_add2, ship_place, ship_pin, ship_state;
  std::string desc = "PURCHASE GOODS RETURN";
};

struct ewaydeb_opening {
  ewaydeb_fields fields;
  bool party_found = false, ship_account = false;
  std::string eway_no, from_pin;
  base::date date;
};
ewaydeb_opening open_ewaydeb(table::session& s, const runtime::context& ctx);

purchase_note read_purchase_note(table::session& s);

// The current row of `prmst`; throws base::failure when there is none.
table::area& purchase_note_row(table::session& s);

// <drive>\EWAYBILL\<org_name>\<org_fy>\D12\; not created.
std::filesystem::path purchase_note_folder(table::session& s, const runtime::context& ctx);

// The checks, the stores and the variant's file (ewayapi.JSON or
// E-WayBill_JSON.JSON). An empty distance of the request body is "0", stored
// so into the party.
eway_written write_ewaydeb(table::session& s, const runtime::context& ctx, ewaydeb_fields f,
                           eway_variant v);

}  // namespace vemo::edocs
