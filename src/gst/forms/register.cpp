#include "gst/forms/register.h"

#include <QStringList>

#include "gst/names.h"
#include "gst/sales/forms/gstinv.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv) {
  // The GST sale entry form.
  table::session& s = sv.session;
  QStringList calc;
#ifdef _WIN32
  calc = {"calc.exe"};
#else
  calc = {"gnome-calculator"};
#endif
  if (sv.ini.contains("shell/calculator")) {
    calc.clear();
    for (const auto& t : sv.ini.list("shell/calculator")) calc << QString::fromStdString(t);
  }
  prog.forms().add_form(names::gstinv, [&s, calc](platform::program& p, const long& num) {
    return new gstinv(p, s, num, calc);
  });
}

}  // namespace vemo::gst
