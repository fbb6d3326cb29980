/*
 * Helpers for the quick entry forms. The account look-up tries the typed text as a short name,
 * then as a code, and at last by name with the pick list, stopping at the first match. The others
 * name a weekday, find a grid column and list the open cursors that a closing form has to spare.
 */
#include "entry/forms/quick_common.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"

namespace vemo::entry {

using table::value;

std::optional<std::pair<std::string, std::string>> quick_account(platform::program& prog,
                                                                 table::session& s,
                                                                 QWidget* caller,
                                                                 const std::string& text,
                                                                 bool by_short, bool by_code) {
  const std::string t = base::alltrim(text);
  table::area& act = data::open(s, "actmst");
  bool found = false;
  if (by_short && !t.empty()) {
    data::set_order(act, "short");
    // The short name is matched on 4 upper-case characters: cash1 looks for CASH, and ab for AB
    // followed by two spaces.
    found = act.seek(value(base::padr(base::upper(t).substr(0, 4), 4)));
  }
  if (!found && by_code && !t.empty()) {
    data::set_order(act, "act_code");
    // Codes are padded with zeros to 4 places, so 12 is looked for as 0012.
    found = act.seek(value(base::padl(t, 4, '0')));
  }
  if (!found) {
    data::set_order(act, "act_name");
    act.seek(value(t), true);
    if (prog.forms().has(common::names::actlst)) {
      std::string start = t;
      prog.forms().open(common::names::actlst, caller, start);
    }
    // The record the table now stands on is the answer, whether the seek or the list put it there;
    // standing past the end means no account.
    found = !act.eof();
  }
  if (!found) return std::nullopt;
  return std::make_pair(base::rtrim(act.get("am_code").text()),
                        base::rtrim(act.get("am_name").text()));
}

const char* weekday_name(base::date d) {
  static constexpr const char* names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  // dow counts from 1 for Sunday, so 7 reads the last name, Saturday.
  return d.empty() ? "" : names[d.dow() - 1];
}

int column_of(const platform::row_model& rows, const QString& field) {
  for (int c = 0; c < rows.columnCount(); ++c)
    if (rows.column(c).field == field) return c;
  // An unknown field gives the first column rather than an error.
  return 0;
}

std::vector<std::string> cursors_under(const table::session& s) {
  std::vector<std::string> out;
  // An open area without a file path is taken as a cursor.
  for (const std::string& a : s.aliases())
    if (a != "qctmp" && s.find(a)->path().empty()) out.push_back(a);
  return out;
}

}  // namespace vemo::entry
