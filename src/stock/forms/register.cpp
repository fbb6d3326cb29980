#include "stock/forms/register.h"

#include "startup/names.h"
#include "stock/stkupdt.h"

namespace vemo::stock {

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  prog.forms().add_routine(startup::names::stkupdt,
                           [&s](platform::program& p, QWidget*) { stkupdt(s, p.msg()); });
}

}  // namespace vemo::stock
