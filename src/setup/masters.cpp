#include "setup/masters.h"

#include <vector>

#include "base/text.h"

namespace vemo::setup {

using table::value;

int drop_empty(table::area& a, std::string_view column) {
  std::vector<uint32_t> empty;
  for (a.go_top(); !a.eof(); a.skip())
    if (base::alltrim(a.get(column).text()).empty()) empty.push_back(a.recno());
  for (uint32_t r : empty) {
    a.go(r);
    a.delete_row();
  }
  a.go_top();
  return static_cast<int>(empty.size());
}

void transporter_gstin(table::area& tpt, std::string_view gstin, runtime::messages& m) {
  tpt.replace({{"tpt_gstin", value(std::string(gstin))}});
  const std::string g = base::alltrim(gstin);
  if (g.empty()) return;
  if (g.size() < 15) m.box(gstin_wrong, "", runtime::buttons::ok);
  if (tpt.column("tpt_pan") >= 0 && base::alltrim(tpt.get("tpt_pan").text()).empty())
    tpt.replace({{"tpt_pan", value(g.substr(2, 10))}});
}

void take_service_account(table::area& ser, const service_account& c, const std::string& code,
                          const std::string& name) {
  ser.replace({{c.code, value(code)}, {c.name, value(name)}});
}

}  // namespace vemo::setup
