#pragma once
// The rules of a party's tax numbers: the GSTIN format check and its check
// character, the PAN inside a GSTIN, the state named by a GSTIN or a TIN, the
// findings on a TIN and the check digits of Punjab TINs. Pure functions of the
// typed value; the forms decide when they run.
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"

namespace vemo::masters {

struct gstin_verdict {
  bool ok = false;
  bool check_tested = false;  // the check character was compared (ok only)
  std::string message;        // the refusal's message
};

// The format check of a GSTIN as typed (trimmed here), first failing rule wins.
gstin_verdict check_gstin(std::string_view typed);

// The check character of the first 14 characters ("0"-"9", "A"-"Z"); '\0' when
// fewer than 14 or one is neither a digit nor an upper-case letter.
char gstin_check_char(std::string_view first14);

// The holder's PAN: positions 3 to 12.
std::string pan_of_gstin(std::string_view gstin);

// The state named by the first two characters, by the GSTIN or the TIN table of
// data/states.h; blank for a code not listed.
std::string gstin_state(std::string_view gstin);
std::string tin_state(std::string_view tin);

struct tin_findings {
  bool own_state = false;     // same state as the company's TIN: length not 11 or 5th "9"
  bool not_punjab = false;    // party in Punjab, TIN not beginning "03"
  std::vector<char> invalid;  // non-digits of an 11-character TIN, in order
  bool any() const { return own_state || not_punjab || !invalid.empty(); }
};
tin_findings check_tin(std::string_view tin, std::string_view org_tin,
                       std::string_view party_state);

// Whether a TIN beginning "03" carries the right check digits (ISO 7064 MOD 97-10
// over the serial followed by "0300").
bool punjab_tin_right(std::string_view tin);

// Marks the current row of `actmst` by its Punjab TIN: a wrong one sets
// `am_chktin` "Y" and `am_sr` 1, a right one `am_sr` 0. Other TINs change nothing.
void validtin(table::area& actmst, std::string_view tin);

}  // namespace vemo::masters
