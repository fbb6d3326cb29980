#pragma once
// The despatch details of a VAT bill for the state's E-Trip page and form
// VAT-12A: the trade list of the portal, the boxes stored by each button of the
// form (the bill's row, the transporter's row and the firm's setup), and the
// values the portal's login and entry pages receive, in the order they are set.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::billtools {

struct trade {
  std::string name, code;  // code blank for the trades the portal lists without one
};
// The 86 trades in the order the list shows them.
const std::vector<trade>& trades();

// The form's boxes.
struct etrip_boxes {
  std::string tpt, tpt_add1, tpt_add2, tpt_place, vehicle, driver, grno, dspatch, comdty, tradcd;
  base::date grdt;
  base::decimal qty, wgt, kmtr;
};

enum class etrip_button { login, vat12a, close };

// The boxes of the current billmst row, its transporter (tpt_mast by trimmed
// name) and setup's trade code; `ttqty` the lines' total quantity.
etrip_boxes etrip_shown(table::session& s, const base::decimal& ttqty);

// What `button` stores, in one write through the document posting: the bill's
// columns of its table, the transporter's row (found by trimmed name, else
// appended) and setup's maintrad and tradcode. Throws base::failure when billmst
// stands on no bill.
void etrip_save(table::session& s, const etrip_boxes& b, etrip_button button);

struct portal_field {
  std::string name, value;
  bool operator==(const portal_field&) const = default;
};
// The login page: the company's TIN and stored password, trimmed.
std::vector<portal_field> login_fields(const std::string& tin, const std::string& password);
// The entry page from the current rows of billmst, actmst (the party), tpt_mast
// and setup, and the lines' quantity `ttqty`; a field whose source is empty (or
// 0) is left out, but for the dealer type and the TIN.
std::vector<portal_field> entry_fields(table::session& s, const base::decimal& ttqty);

}  // namespace vemo::vat::billtools
