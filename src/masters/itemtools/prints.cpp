/*
 * Prepares the two list prints, each a call to one shared routine with its cursor, its layout name
 * and the variables the layout shows. The routine does not open the cursor: `tmppty` or `ilist`
 * must be open and filled beforehand. The finished document is returned, and the caller decides
 * whether to preview, print or export it.
 */
#include "masters/itemtools/prints.h"

#include <stdexcept>

#include "base/text.h"
#include "platform/report_layout.h"

namespace vemo::masters::itemtools {

using table::value;

namespace {

platform::report_document run(table::session& s, const char* cursor, const char* name,
                              const std::string& folder,
                              std::map<std::string, table::value> variables, base::codepage cp) {
  // The layout and the cursor are both checked before the cursor is moved, so a failure here
  // leaves its position alone.
  const std::optional<std::string> file = platform::find_layout(folder, name);
  if (!file)
    throw std::runtime_error(std::string("Report layout ") + name + " is not found in " + folder);
  const platform::report_layout layout = platform::report_layout::load(*file);
  table::area* c = s.find(cursor);
  if (!c) throw std::runtime_error(std::string("The list ") + cursor + " is not open");
  c->go_top();
  platform::report_input in;
  in.cursor = c;
  in.variables = std::move(variables);
  in.codepage = cp;
  platform::report_document doc = platform::run_report(layout, in);
  // Running the report walks the cursor, so it is put back on the first row, not on the row where
  // the caller had it.
  c->go_top();
  return doc;
}

}  // namespace

platform::report_document party_rate_list(table::session& s, const party_heading& h,
                                          const std::string& layout_folder, base::codepage cp) {
  // The name of the organisation loses only its trailing blanks; the other texts are trimmed on
  // both sides.
  return run(s, "tmppty", "ptyrate", layout_folder,
             {{"org_name", value(base::rtrim(h.org_name))},
              {"pty_head", value(base::alltrim(h.heading))},
              {"pty_code", value(base::alltrim(h.code))},
              {"pty_name", value(base::alltrim(h.name))}},
             cp);
}

std::string listno_title(int list) { return "Rate Updation LIST NO. " + std::to_string(list); }

platform::report_document price_list(table::session& s, int list, const base::decimal& rise,
                                     const std::string& org_name,
                                     const std::string& layout_folder, base::codepage cp) {
  // The title goes in as finished text, "Rate Updation LIST NO. 2" for list 2, while the
  // percentage stays a number.
  return run(s, "ilist", "prlist", layout_folder,
             {{"org_name", value(base::rtrim(org_name))},
              {"listno", value(listno_title(list))},
              {"rise", value(rise)}},
             cp);
}

}  // namespace vemo::masters::itemtools
