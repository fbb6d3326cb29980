#include "gst/side/dispatch.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"

namespace vemo::gst::side {

using table::area;
using table::value;

std::vector<transporter> transporters(table::session& s) {
  std::vector<transporter> out;
  area* tm = data::open_if_exists(s, "tpt_mast");
  if (!tm) return out;
  const uint32_t here = tm->eof() ? 0 : tm->recno();
  tm->scan([&](area& a) {
    std::string n = a.text("tpt_name");
    if (!n.empty()) out.push_back({std::move(n), a.text("tpt_gstin")});
  });
  if (here) tm->go(here);
  std::stable_sort(out.begin(), out.end(),
                   [](const transporter& l, const transporter& r) { return l.name < r.name; });
  return out;
}

std::optional<transporter> find_transporter(table::session& s, std::string_view typed) {
  const std::string want = base::alltrim(std::string(typed));
  for (auto& t : transporters(s))
    if (t.name == want) return t;
  return std::nullopt;
}

void add_transporter(table::session& s, std::string_view name) {
  area& tm = data::open(s, "tpt_mast");
  tm.append({{"tpt_name", base::alltrim(std::string(name))}});
}

std::string invoice_heading(std::string_view kind, std::string_view series, long num,
                            const base::date& d) {
  std::string h;
  h.append("Invoice No. ")
      .append(kind)
      .append(base::alltrim(std::string(series)))
      .append(std::to_string(num))
      .append(" DT ")
      .append(d.empty() ? std::string() : d.dmy());
  return h;
}

void save_dispatch(table::session& s, sale_bill& bill, const table::row& fields,
                   const table::row& direct) {
  area& bm = data::open(s, "billmst");
  if (bm.eof() || bm.bof() || bm.deleted()) return;
  for (const auto& [col, v] : fields) bill.header[col] = v;
  if (auto it = fields.find("IM_DSPATCH"); it != fields.end()) bill.header["IM_DESTI"] = it->second;
  bm.gather(bill.header, true);
  table::changes c;
  for (const auto& [col, v] : direct) c.push_back({col, v});
  if (!c.empty()) bm.replace(c);
}

}  // namespace vemo::gst::side
