#pragma once
// The e-invoice list: the GST sale bills (`billmst`) or the credit and debit
// notes against sales (`srmst`) of a period that were due for an e-invoice or
// an e-way bill, with what they received. Fills the cursor `tcsrep` (made
// afresh) in the list's order: by document number, the same number by date.
//
// Left out: documents outside the period (both ends included), cancelled ones,
// another party's when a party is chosen; in the e-invoice list those of a
// party whose account has no GSTIN; in the e-way list those without an e-way
// number below 50,000.00. A missing party account leaves the party columns blank.
#include <string>

#include "base/date.h"
#include "table/session.h"

namespace vemo::edocs {

enum class list_type { einvoice = 1, eway = 2 };
enum class list_docs { sale = 1, notes = 2 };

struct einvrep_options {
  base::date from, to;
  list_type type = list_type::einvoice;
  list_docs docs = list_docs::sale;
  std::string party;  // account code; empty for all parties
};

// Fills `tcsrep` from the open (or opened) tables and gives the heading `hdr1`.
std::string einvrep(table::session& s, const einvrep_options& o);

}  // namespace vemo::edocs
