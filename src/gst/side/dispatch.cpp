/*
 * Reads and extends the transporter list in tpt_mast, builds an invoice heading, and saves
 * despatch details on a bill that is already stored. The look-up works on the full sorted list, so
 * it sees just the rows that have a name. The save works on the row billmst stands on, merges the
 * new values into the bill's header record and sends one row update through the posting. The
 * caller must therefore place billmst before saving.
 */
#include "gst/side/dispatch.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::gst::side {

using table::area;
using table::value;

std::vector<transporter> transporters(table::session& s) {
  std::vector<transporter> out;
  area* tm = data::open_if_exists(s, "tpt_mast");
  if (!tm) return out;
  // Zero stands for end of table; then there is no row to return to after the scan.
  const uint32_t here = tm->eof() ? 0 : tm->recno();
  tm->scan([&](area& a) {
    std::string n = a.text("tpt_name");
    if (!n.empty()) out.push_back({std::move(n), a.text("tpt_gstin")});
  });
  if (here) tm->go(here);
  // Equal names keep their table order, so find_transporter returns the earliest row among them.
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
  // Under the posting hold, so no posting removes the bill between look and write.
  ledger::posting p(s);
  area& bm = data::open(s, "billmst");
  if (bm.eof() || bm.bof() || bm.deleted()) return;
  for (const auto& [col, v] : fields) bill.header[col] = v;
  // This runs after the merge, so the booked-to value replaces an IM_DESTI that came in `fields`.
  if (auto it = fields.find("IM_DSPATCH"); it != fields.end()) bill.header["IM_DESTI"] = it->second;
  // The header and the direct columns in one write of the bill's row.
  table::changes c;
  // Header entries that are not billmst columns stay in memory and are left out of the write.
  for (const auto& [col, v] : bill.header)
    if (bm.column(col) >= 0) c.emplace_back(col, v);
  for (const auto& [col, v] : direct) ledger::put(c, col, v);
  if (c.empty()) return;
  ledger::document d;
  // The document carries one row update and no legs, so balances, stock and account checks are
  // switched off.
  d.balances = d.stock = false;
  d.check_accounts = false;
  ledger::table_writes w{"billmst"};
  w.updates.emplace_back(bm.recno(), std::move(c));
  d.tables.push_back(std::move(w));
  p.post(d);
}

}  // namespace vemo::gst::side
