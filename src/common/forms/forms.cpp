#include "common/forms/forms.h"

#include <any>
#include <string>

#include "common/forms/actlst.h"
#include "common/forms/err.h"

namespace vemo::common {

void register_forms(platform::registry& r, table::session& s) {
  r.add_form("actlst",
             [&s](platform::program& p, const platform::registry::args& a) -> platform::form* {
               std::string start;
               if (!a.empty()) start = std::any_cast<std::string>(a.front());
               return new actlst(p, s, start);
             });
  r.add_form("err", [&s](platform::program& p, const platform::registry::args&) -> platform::form* {
    return new err(p, s);
  });
}

}  // namespace vemo::common
