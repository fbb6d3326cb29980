#include "orders/forms/register.h"

#include "orders/counter/forms/ctrfind.h"
#include "orders/counter/forms/ctrlist.h"
#include "orders/names.h"
#include "platform/forms/report_paint.h"

namespace vemo::orders {

void register_counter(platform::program& prog, table::session& s, counter::counter_outputs out) {
  prog.forms().add_form(names::counter,
                        [&s, out](platform::program& p, const names::counter_open& o) {
                          return new counter::counter(p, s, o, out);
                        });
  prog.forms().add_form(names::ctrlist, [&s, out](platform::program& p, const std::string& kind) {
    return new counter::ctrlist(p, s, kind, out);
  });
  prog.forms().add_form(names::ctrfind, [&s](platform::program& p, const std::string& kind) {
    return new counter::ctrfind(p, s, kind);
  });
}

void register_names(platform::program& prog, platform::services& sv) {
  counter::counter_outputs out;
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  register_counter(prog, sv.session, std::move(out));
}

}  // namespace vemo::orders
