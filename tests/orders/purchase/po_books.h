#pragma once
// The book of the purchase order tests: the challan book's items, party rates and
// accounts, with pomst and podata and their tags; helpers that put lines in the
// purchase-order tmpsale and store orders.
#include <string>
#include <vector>

#include "../challan/challan_books.h"
#include "gst/menu/cursors.h"
#include "orders/purchase/store.h"

namespace vemo::testing {

struct po_books : challan_books {
  explicit po_books(const std::string& prefix) : challan_books(prefix) {
    family("pomst", "billmst", "imvrnum",
           {{"schg_per", 'N', 10, 2}, {"schg_amt", 'N', 10, 2}, {"im_sr", 'C', 1}});
    family("podata", "billdata", "idvrnum",
           {{"id_idesc", 'C', 150},
            {"id_tax", 'N', 5, 2},
            {"id_disc", 'N', 5, 2},
            {"id_bags", 'N', 5},
            {"id_taxamt", 'N', 10, 2},
            {"id_schgper", 'N', 5, 2},
            {"id_pklist", 'C', 20},
            {"id_notpad", 'M', 10},
            {"id_sr", 'C', 1}});
  }
};

inline table::area& fresh_po_lines(table::session& s) {
  return gst::create_vat_cursor(s, gst::vat_layout::purchase_order, 2);
}

inline void put_po_lines(table::area& tmp, const std::vector<chl_line>& ls) {
  tmp.zap();
  for (const auto& l : ls) {
    const decimal q = dd(l.qty), r = dd(l.rate);
    tmp.append({{"id_icode", value(l.code)},
                {"oldcd", value(l.code)},
                {"id_qty", value(q)},
                {"id_rate", value(r)},
                {"id_amt", value(base::round(q * r, 2))},
                {"id_unit", value("PCS")},
                {"id_idesc", value(l.desc)}});
  }
  tmp.go_top();
}

inline orders::purchase::po_header po_head(long num, const char* kind = "O",
                                           const char* party = "0200") {
  orders::purchase::po_header h;
  h.kind = kind;
  h.num = num;
  h.date = base::date(2024, 6, 10);
  h.ccode = party;
  h.pty = "RAM TRADERS";
  h.note = "URGENT";
  return h;
}

// Figures worked out from a gross and the rates.
inline orders::purchase::po_figures po_figs(const char* gross, const char* disc = "0",
                                            const char* tax = "0", const char* schg = "0",
                                            const char* frt = "0", const char* pack = "0") {
  orders::purchase::po_figures f{dd(gross), dd(disc), {}, dd(tax), {}, dd(schg), {}, dd(frt),
                                 dd(pack),  {}};
  orders::purchase::pocalc(f);
  return f;
}

}  // namespace vemo::testing
