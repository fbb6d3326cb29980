/*
 * Fills the cursor with one pass over the raw records of billmst, so no filter or key order comes
 * into it, and gives the bill table back at the record it stood on.
 */
#include "vat/bills/chapter.h"

#include <set>
#include <string>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "table/store.h"

namespace vemo::vat {

table::area& chapter_list(table::session& s) {
  if (table::area* made = s.find("chapter")) return *made;
  table::area& bm = data::open(s, "billmst");
  const int c = bm.column("ex_chapter");
  const int width = c >= 0 ? bm.layout()[size_t(c)].len : 20;
  table::area& list = s.create_cursor("chapter", data::layout({{"ex_chapter", 'C', width}}));
  if (c >= 0) {
    const uint32_t here = bm.eof() ? 0 : bm.recno();
    const table::structure& l = bm.layout();
    std::set<std::string> seen;
    std::string rec;
    for (uint32_t r = 1; r <= bm.reccount(); ++r) {
      bm.data().load(r, rec);
      if (!rec.empty() && rec[0] == '*') continue;  // deleted
      // Trailing blanks go before the comparison, so "84  " and "84" make one entry, listed in the
      // order first met.
      const std::string v = base::rtrim(table::column_value(l[size_t(c)], rec, l).text());
      if (!v.empty() && seen.insert(v).second) list.append({{"ex_chapter", v}});
    }
    if (here) bm.go(here);
  }
  list.go_top();
  return list;
}

}  // namespace vemo::vat
