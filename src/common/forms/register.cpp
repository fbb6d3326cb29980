#include "common/forms/register.h"

#include <string>

#include "common/forms/actlst.h"
#include "common/forms/err.h"
#include "common/forms/grplist.h"
#include "common/forms/itemlst.h"
#include "common/names.h"
#include "startup/names.h"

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
  r.add_form(startup::names::err, [&s](platform::program& p) { return new err(p, s); });
}

}  // namespace vemo::common
