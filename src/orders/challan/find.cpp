/*
 * Finds challans in `chlmst` by number or through the text of their lines, and sets up the tables
 * behind the vat menu's challan button. A text search gives distinct rows, and find_row turns a
 * chosen one back into a lookup by number. A lookup that fails leaves the table on the kind's last
 * challan, so the caller has something to show.
 */
#include "orders/challan/find.h"

#include <set>
#include <tuple>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/menu/cursors.h"
#include "ledger/rows.h"
#include "orders/challan/store.h"

namespace vemo::orders::challan {

using table::area;
using table::trimmed;
using table::value;

namespace {

// The kind's last challan in number order: chlmst stands on it; at eof when none.
long go_last(area& chlmst, std::string_view kind) {
  const auto rows = ledger::rows_with_prefix(chlmst, "imvrnum", base::padr(kind, 1));
  if (rows.empty()) {
    // With no row of the kind to stand on, the table is moved past its last row. An empty table is
    // already at eof, so it is not skipped again.
    chlmst.go_bottom();
    if (!chlmst.eof()) chlmst.skip();
    return 0;
  }
  chlmst.go(rows.back());
  return static_cast<long>(chlmst.number("im_num").to_ll());
}

}  // namespace

found find_number(area& chlmst, std::string_view kind, long num) {
  if (const uint32_t r = row_of(chlmst, kind, num)) {
    chlmst.go(r);
    return {true, num};
  }
  return {false, go_last(chlmst, kind)};
}

std::vector<detail_row> find_detail(area& chldata, std::string_view typed) {
  std::vector<detail_row> out;
  const std::string text = base::upper(base::alltrim(typed));
  // An empty text is contained in every string, so without this return each line would count as a
  // match.
  if (text.empty()) return out;
  std::set<std::tuple<long, std::string, long, std::string>> seen;
  const int de = chldata.column("id_idesc"), nm = chldata.column("id_num"),
            vr = chldata.column("id_vr"), dt = chldata.column("id_date");
  if (de < 0) return out;
  table::read_hold hold(chldata);
  for (uint32_t r = 1, n = chldata.reccount(); r <= n; ++r) {
    chldata.go(r);
    if (chldata.deleted()) continue;
    const std::string desc = base::rtrim(chldata.get(size_t(de)).text());
    if (desc.find(text) == std::string::npos) continue;
    detail_row row{static_cast<long>(chldata.get(size_t(nm)).number().to_ll()),
                   base::rtrim(chldata.get(size_t(vr)).text()),
                   dt >= 0 ? chldata.get(size_t(dt)).day() : base::date(), desc};
    // insert() reports false for a combination already met, so two "COTTON" lines of one challan
    // give one row, while a "SILK" line of it gives a second.
    if (seen.insert({row.num, row.kind, row.dt.jdn(), row.desc}).second) out.push_back(row);
  }
  return out;
}

std::string list_entry(const detail_row& r) {
  return base::padr(r.kind, 1) + "  " + base::padl(std::to_string(r.num), 5) + " " + r.dt.dmy() +
         " " + base::padr(r.desc.substr(0, 35), 35);
}

found find_row(area& chlmst, std::string_view kind, const detail_row& r) {
  // Kinds are numbered separately: a line of J 12 chosen in a form of kind C must not land on C
  // 12.
  if (base::padr(r.kind, 1) != base::padr(kind, 1)) return {false, go_last(chlmst, kind)};
  return find_number(chlmst, kind, r.num);
}

int copy_challan(table::session& s, std::string_view kind, long num, area& tmpsale) {
  if (num == 0) return -1;
  return load_challan(s, kind, num, tmpsale);
}

void vat_challan_steps(table::session& s, runtime::context& ctx) {
  ctx.doc.vr.assign(1, 'C');  // not = "C": a false -Wrestrict of GCC 12
  ctx.doc.num = 0;
  ctx.doc.showdet = data::setting(s, "printset", "itemshow") == "Y" ? 1 : 0;
  table::structure l = gst::tmpsale_layout(gst::challan_layout::delivery, gst::prn_dec(s));
  table::structure vat;
  for (size_t i = 0; i < l.size(); ++i) {
    const table::field& f = l[i];
    if (base::lower(f.name) != "job_no" && base::lower(f.name) != "job_dt")
      vat.add(f.name, f.type, f.len, f.dec);
  }
  s.create_cursor("tmpsale", vat);
  area& ch = data::open(s, "chlmst");
  data::set_order(ch, "imvrnum");
  // The filter has to be set before go_bottom; otherwise the table could stop on a challan of
  // another kind.
  ch.set_filter([](const area& a) { return a.text("im_vr") == "C"; });
  ch.go_bottom();
}

}  // namespace vemo::orders::challan
