/*
 * Fills a print cursor from the challans in a list and looks up one purchase order. challan_detail
 * walks `tmpsale1`, gets the record numbers of each challan's lines from line_rows, and turns each
 * line into a row or adds it to an earlier one. It reads `items` through seek_item for the present
 * item names. find_order works on `pomst` alone and leaves it standing on the row the caller goes
 * on with.
 */
#include "gst/side/challans.h"

#include <map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/side/copy.h"

namespace vemo::gst::side {

using base::decimal;
using table::area;
using table::value;

namespace {

std::string cut(std::string s, size_t w) {
  if (s.size() > w) s.resize(w);
  return s;
}

// The trimmed name of the item by its code; blank when missing.
std::string item_name(area* items, const std::string& code) {
  return items && seek_item(*items, code) ? items->text("item_desc") : std::string();
}

}  // namespace

table::area& challan_detail(table::session& s, std::string_view kind, challan_print how) {
  table::structure l;
  l.add("desc", 'C', 50);
  l.add("icode", 'C', 4);
  l.add("iname", 'C', 50);
  l.add("iqty", 'N', 12, 3);
  l.add("iamt", 'N', 12, 2);
  area& out = s.create_cursor("chldet", l);
  area* list = s.find("tmpsale1");
  area* lines = data::open_if_exists(s, "chldata");
  area* items = data::open_if_exists(s, "items");
  if (list && lines) {
    // Walking the list moves its row, so the place is kept for whoever is using the list.
    table::place_kept at(*list);
    std::map<std::string, uint32_t> summary_rows;  // item text: its row in out
    for (list->go_top(); !list->eof(); list->skip()) {
      const long num = static_cast<long>(list->number("bno").to_ll());
      if (how == challan_print::detail) {
        const value day = list->column("date") >= 0 ? list->get("date") : value(base::date());
        out.append({{"desc", cut("Chl No. " + std::to_string(num) + " DT. " +
                                     (day.type() == value::kind::date ? day.day().dmy() : "") +
                                     " , " + list->text("pname"),
                                 50)}});
      }
      // The rows come as record numbers, so each line is reached by go, whatever order `chldata`
      // stands in.
      for (uint32_t r : line_rows(*lines, kind, nullptr, num)) {
        lines->go(r);
        const std::string code = lines->text("id_icode", table::trimmed::none);
        const std::string text = cut(item_name(items, code) + " " + lines->text("id_idesc"), 50);
        const decimal qty = lines->number("id_qty"), amt = lines->number("id_amt");
        if (how == challan_print::summary) {
          // The key drops trailing blanks because an empty description leaves one after the name.
          // Texts alike in their first 50 characters share a row, even under different item codes.
          // The 0 only holds the place until the row is appended.
          auto [at, fresh] = summary_rows.try_emplace(base::rtrim(text), 0);
          if (!fresh) {
            out.go(at->second);
            out.replace({{"icode", code},
                         {"iqty", value(out.number("iqty") + qty)},
                         {"iamt", value(out.number("iamt") + amt)}});
            continue;
          }
          out.append({{"icode", code}, {"iname", text}, {"iqty", value(qty)}, {"iamt", value(amt)}});
          // The record number is known only after the append; later lines of the same text return
          // to this row, so 5 and then 3 show as 8.
          at->second = out.recno();
          continue;
        }
        out.append({{"icode", code}, {"iname", text}, {"iqty", value(qty)}, {"iamt", value(amt)}});
      }
    }
  }
  out.go_top();
  return out;
}

order_found find_order(table::session& s, std::string_view kind, long num) {
  order_found f;
  area& po = data::open(s, "pomst");
  const std::string before = po.current_order() ? po.current_order()->name() : "";
  data::set_order(po, "imvrnum");
  // The key is one character of kind and the number padded on the left: kind "P" and number 12
  // seek "P   12".
  f.found = po.seek(value(base::padr(std::string(kind), 1) + base::padl(std::to_string(num), 5)));
  const uint32_t at = f.found ? po.recno() : 0;
  // The caller's order comes back before the row is chosen, so the last row taken below is the
  // last in that order, not in imvrnum.
  po.set_order(before);
  if (f.found) {
    po.go(at);
    f.num = num;
  } else {
    po.go_bottom();
    f.num = po.eof() ? 0 : static_cast<long>(po.number("im_num").to_ll());
  }
  return f;
}

}  // namespace vemo::gst::side
