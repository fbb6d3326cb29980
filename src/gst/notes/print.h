#pragma once
// The print data of one stored sale-side note: what the layouts `gstcr` and
// `gstcr1` read, for the print dialog's Screen and Print alike.
//
// note_print_data() needs open, under their names: srmst, srdata, actmst, items,
// agtmst, vou_trn, printset, invsetup and the note line cursor tmpbill. It refills
// tmpbill with the note's lines (equal item, rate and description merged), makes
// the cursor billsum of the HSN summary and leaves srmst on the note, invsetup on
// its sale type and tmpbill at its first row. It writes no table row. Money is
// exact; ROUND is half away from zero.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gst/print/print_data.h"
#include "platform/report_render.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

struct note_print {
  bool found = false;  // false: no note of the kind and number; nothing else is set
  // The layouts' values by upper-case name: every srmst column (IM_*), every
  // actmst column of the party (AM_*, blank when missing), AGTNM, NOTEPAD, TTQTY,
  // TTAMT, LGRBAL, TTXB1, TSGAMT1, TCGAMT1, TIGAMT1, RUPEES, AGFORM, FLAG, IRN, ACK,
  // QRFILE, the company's ORG_*, and the arrays as AD_1 ... and AD2_1 ... (ADCOUNT
  // the number of AD entries), their used lines also as one text each, ADTEXT and
  // AD2TEXT.
  std::map<std::string, table::value> vars;
  std::vector<std::string> ad;       // totals lines, at least 16, unused ones 35 blanks
  std::vector<std::string> ad2;      // 100 HSN summary lines, unused ones 100 blanks
  std::string email, mobile, party;  // am_email, am_mobile, am_name of the party, trimmed
  std::filesystem::path qr;          // the QR picture (empty without IRN)
};

struct note_print_options {
  print_action route = print_action::screen;
  // Makes the QR picture of the current srmst row's IRN; called for a note with one.
  std::function<void()> qr;
};

note_print note_print_data(table::session& s, const runtime::context& ctx, std::string_view kind,
                           long number, const note_print_options& opt = {});

// The layout to run: "gstcr1" when present in `folder`, else "gstcr".
std::string note_layout(const std::string& folder);

// The copy caption: 1 to 3 the first three of printset, above 3 `frt_copy`,
// below 1 none.
std::string note_copy_caption(table::session& s, int copy);

// The layout `name` run over `cursor` from its first row with `vars` and the
// copy caption PRNCOPY; pictures are found from the program folder.
platform::report_document run_note_layout(const std::string& name, table::area& cursor,
                                          const std::map<std::string, table::value>& vars,
                                          const std::string& copy);

// The path of `name` in \xlsfile\, the folder made when missing.
std::string xls_path(const std::string& name);

// The PDF of the PDF and mail routes in \xlsfile\: "CDNOTE-C12.pdf".
std::string note_pdf_name(std::string_view kind, long number);
// The start of the WhatsApp PDF's name, before "-<party>.pdf": "CDNOTE-C12", or
// "DNOTE-D12" for a debit note.
std::string note_whatsapp_prefix(std::string_view kind, long number);

}  // namespace vemo::gst::notes
