#pragma once
// The print data of the purchase-side note shown in gstdnote: what the layouts
// `debprn1` and `debprn2` read, for the print dialog's Screen and Print alike.
//
// debit_print_data() reads the note on which prmst stands, its party and ship-to
// accounts in actmst (by act_code), the items (by item_code) and the lines in
// purtmp as the entry form loaded them, which it leaves unchanged and at their
// first row. It fills `taxcalc` (made when missing), makes `tmptax` and
// `billsum`, and replaces `tmpbill` by an empty one-column cursor. It writes no
// table row. Money is exact; ROUND is half away from zero.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

struct debit_print {
  bool found = false;  // false: prmst stands on no note; nothing else is set
  // The layouts' values by upper-case name: every prmst column (IM_*), every
  // actmst column of the party (AM_*, blank when missing), the ship-to block
  // SNAME, SADD1, SADD2, STOWN, SSTATE, SGSTIN, SPINCODE, SPHONE, the sums SGST,
  // CGST, IGST, AGST, the summary totals TTXB1, TSGAMT1, TCGAMT1, TIGAMT1, RUPEES,
  // AGFORM, the company's ORG_*, and the arrays as AD_1 ... and AD2_1 ... with
  // their used lines also as one text each, ADTEXT and AD2TEXT.
  std::map<std::string, table::value> vars;
  std::vector<std::string> ad;   // 16 totals lines, unused ones 35 blanks
  std::vector<std::string> ad2;  // 100 HSN summary lines, unused ones 100 blanks
  std::string email;             // am_email of the party, trimmed
};

debit_print debit_print_data(table::session& s, const runtime::context& ctx);

// The layout to run: "debprn2" when present in `folder`, else "debprn1".
std::string debit_layout(const std::string& folder);

// The PDF of the PDF and mail routes in \xlsfile\, for both kinds: "PDN NO D-12.pdf".
std::string debit_pdf_name(std::string_view kind, long number);
// The mail subject: "DN NO D-12 Dated 05/07/2025", for both kinds.
std::string debit_mail_subject(std::string_view kind, long number, const base::date& day);

}  // namespace vemo::gst::notes
