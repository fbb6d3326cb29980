#pragma once
// The e-way bill of the sale credit or debit note current in `srmst`: the e-way
// form's opening values, the note read from the tables, the checks, the store
// of Part B and the writing of the note's e-way file.
//
// The note's lines are those of `tmpbill` as the note form left them, or, when
// it shows the note without detail, the note's stored lines of `srdata`. Part B
// goes into the note's row in one replace under the record lock, only after the
// checks; nothing of the party's account is written. A value wider than its
// column is refused, never cut.
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/eway/bill.h"
#include "edocs/eway/note_json.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

struct ewaycr_opening {
  eway_details details;  // party_gstin: the "GSTIN:" field
  std::string desc, act_from;
  bool party_found = false;
  std::string amount;  // "AMT : 118.00"
  std::string eway_no;
  std::string from_pin;
  base::date date;
};
ewaycr_opening open_ewaycr(table::session& s, const runtime::context& ctx);

// The note, its party's GSTIN, its sale type and its lines.
sale_note read_sale_note(table::session& s);

// <drive>\EWAYBILL\<org_name>\<org_fy>\SALE_CRN\C15\ (SALE_DBN for a debit
// note); not created.
std::filesystem::path sale_note_folder(table::session& s, const runtime::context& ctx);

// The checks, the store of Part B and the variant's file (Ewayapi.JSON or
// E-WayBill_JSON.JSON). A stop stores and writes nothing.
eway_written write_ewaycr(table::session& s, const runtime::context& ctx,
                          const eway_details& details, const std::string& desc,
                          const std::string& act_from, eway_variant v);

}  // namespace vemo::edocs
