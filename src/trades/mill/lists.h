#pragma once
// The mill's period lists: the inward passes (`gtinlist`), the outward passes
// (`gtotlist`) and the milling register (`millreg`). The rows of the period,
// of every party or of one, are copied in number order into a private cursor
// of the member's name with the table's columns, numbered in `srn` and named
// in `pname`, `iname` (and `m_desc`, the type's description cut to 25); the
// shared table is only read, and left in its number order.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::trades::mill {

enum class member { gtinlist, gtotlist, millreg };

struct list_member {
  const char* name;     // the dialog, cursor and layout
  const char* caption;  // the dialog's caption
  const char* heading;
  const char* table;
  const char* number_tag;
  const char* party_tag;  // party code + DTOS(date)
  const char* date_column;
  const char* party_column;
  const char* item_column;
};
const list_member& member_of(member m);

struct list_request {
  base::date from, to;
  std::string pcode;  // empty: every party
};

// The cursor of the list, on its first row. Opens the tables it needs.
table::area& build_list(table::session& s, member m, const list_request& q);

// "\xlsfile\<name>.pdf" and "\xlsfile\<name>.xlsx".
std::string list_pdf(member m);
std::string list_workbook(member m);

}  // namespace vemo::trades::mill
