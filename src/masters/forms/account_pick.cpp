/*
 * Settles on an account by moving the row pointer of `actmst`: first an exact seek by code, then a
 * near seek by name with the pick list on top.
 */
#include "masters/forms/account_pick.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"

namespace vemo::masters {

std::optional<std::pair<std::string, std::string>> pick_account(platform::program& prog,
                                                                table::session& s, QWidget* caller,
                                                                const std::string& typed,
                                                                bool always_list) {
  const std::string text = base::alltrim(typed);
  table::area& act = data::open(s, "actmst");
  data::set_order(act, "act_code");
  // The text is padded to four characters for the seek, so "12" is sought as "12" and two blanks.
  if (always_list || text.empty() || !act.seek(table::value(base::padr(text, 4)))) {
    data::set_order(act, "act_name");
    act.seek(table::value(text), true);
    if (prog.forms().has(common::names::actlst))
      prog.forms().open(common::names::actlst, caller, text);
  }
  // Read after the list has closed, since the list may have moved the row.
  if (act.eof()) return std::nullopt;
  return std::make_pair(base::rtrim(act.get("am_code").text()),
                        base::rtrim(act.get("am_name").text()));
}

}  // namespace vemo::masters
