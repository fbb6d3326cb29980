/*
 * Turns typed text into an account by a code seek or, failing that, by the pick list; either way
 * the answer is the current row of `actmst`.
 */
#include "setup/forms/account_field.h"

#include "base/text.h"
#include "common/names.h"

namespace vemo::setup {

std::optional<std::pair<std::string, std::string>> look_up_account(platform::program& prog,
                                                                   table::session& s,
                                                                   QWidget* caller,
                                                                   const std::string& typed) {
  const std::string text = base::alltrim(typed);
  table::area& act = s.find("actmst") ? *s.find("actmst") : s.use("actmst");
  act.set_order("act_code");
  // Codes are sought padded to four characters. Blank text skips the seek and goes straight to the
  // list.
  if (text.empty() || !act.seek(table::value(base::padr(text, 4)))) {
    act.set_order("act_name");
    act.seek(table::value(text), true);
    if (!prog.forms().has(common::names::actlst)) return std::nullopt;
    prog.forms().open(common::names::actlst, caller, text);
  }
  // The list hands its choice back as the current row, so end of table means nothing was taken.
  if (act.eof()) return std::nullopt;
  return std::make_pair(base::rtrim(act.get("am_code").text()),
                        base::rtrim(act.get("am_name").text()));
}

}  // namespace vemo::setup
