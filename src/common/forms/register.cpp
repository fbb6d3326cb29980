#include "common/forms/register.h"

#include <string>

#include "common/forms/actlst.h"
#include "common/forms/calc.h"
#include "common/forms/err.h"
#include "common/forms/findnm.h"
#include "common/forms/grplist.h"
#include "common/forms/itemlst.h"
#include "common/forms/notepad.h"
#include "common/forms/search1.h"
#include "common/line_notes.h"
#include "common/names.h"

namespace vemo::common {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  table::session& s = sv.session;
  r.add_form(names::actlst, [&s](platform::program& p, const std::string& start) {
    return new actlst(p, s, start);
  });
  r.add_form(names::itemlst, [&s](platform::program& p, const std::string& start) {
    return new itemlst(p, s, start);
  });
  r.add_form(names::itemlst1, [&s](platform::program& p, const std::string& start) {
    return new itemlst(p, s, start, true);
  });
  r.add_form(names::grplist, [&s](platform::program& p, const std::string& start) {
    return new grplist(p, s, start);
  });
  r.add_form(names::agentlst, [&s](platform::program& p, const std::string& start) {
    return new agentlst(p, s, start);
  });
  // The search lists, the find dialog and the selection toggle.
  auto search = [&s, &r](platform::name<search_args> n, search1::create_button b) {
    r.add_form(
        n, [&s, b](platform::program& p, const search_args& a) { return new search1(p, s, a, b); });
  };
  search(names::search1, {"&Create New Account", names::actadm});
  search(names::grplst, {"CREATE NEW GROUP", names::group});
  search(names::agtlst, {"Create New Agent", names::agtmst});
  r.add_form(names::findnm, [](platform::program& p) { return new findnm(p); });
  r.add_routine(names::selbar, [&s](platform::program&, QWidget*) { selbar(s.current()); });
  // The calculators and line notes.
  r.add_form(names::calc, [](platform::program& p) { return new calc(p); });
  r.add_form(names::textile, [&s](platform::program& p) { return new textile(p, s); });
  r.add_form(names::notepad, [&s](platform::program& p) { return new notepad(p, s); });
  r.add_form(names::pklist, [&s](platform::program& p) { return new pklist(p, s); });
  r.add_form(names::err, [&s](platform::program& p) { return new err(p, s); });
}

}  // namespace vemo::common
