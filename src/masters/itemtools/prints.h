#pragma once
// The list prints of the item tools, run by the report engine over their work
// cursors from the first row: the party's lines of `tmppty` in the layout
// `ptyrate`, and the price list `ilist` in the layout `prlist`. A layout
// missing from the folder throws std::runtime_error naming it. Text is decoded
// by `cp`, the code page of the tables the lines came from.
#include <string>

#include "base/codepage.h"
#include "base/decimal.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace vemo::masters::itemtools {

// The files of the price list's "PDF", "Email" and "Excel" choices (the
// exporter writes workbooks as .xlsx).
inline constexpr const char* itemupdt_pdf = "\\xlsfile\\itemupdt.pdf";
inline constexpr const char* itemupdt_xlsx = "\\xlsfile\\itemupdt.xlsx";

// Who the party lines belong to: the variables ORG_NAME, PTY_HEAD (the form's
// heading), PTY_CODE and PTY_NAME of the layout.
struct party_heading {
  std::string org_name, heading, code, name;
};
platform::report_document party_rate_list(table::session& s, const party_heading& h,
                                          const std::string& layout_folder,
                                          base::codepage cp = base::codepage::cp1252);

// "Rate Updation LIST NO. " and the list number (1 to 4).
std::string listno_title(int list);

// The price list with the variables ORG_NAME, LISTNO (the title of `list`)
// and RISE (the percentage).
platform::report_document price_list(table::session& s, int list, const base::decimal& rise,
                                     const std::string& org_name,
                                     const std::string& layout_folder,
                                     base::codepage cp = base::codepage::cp1252);

}  // namespace vemo::masters::itemtools
