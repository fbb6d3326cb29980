/*
 * Prepares tables and cursors for a form through the table session. The two open helpers hand back
 * an area that stays open for the caller, while fill_search_keys closes its table, so a caller has
 * to open it again.
 */
#include "startup/billing/billwork.h"

#include "base/text.h"
#include "data/account_code.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "table/value.h"

namespace vemo::startup::work {

table::area& open_in_order(table::session& s, std::string_view name, std::string_view tag) {
  table::area& a = data::open(s, name);
  data::set_order(a, tag);
  return a;
}

table::area& open_at_end(table::session& s, std::string_view name) {
  table::area& a = data::open(s, name);
  a.go_bottom();
  return a;
}

table::area& cursor(table::session& s, std::string_view alias,
                    const std::vector<data::column>& cols, const std::vector<std::string>& tags) {
  table::area& c = s.create_cursor(alias, data::layout(cols));
  for (const auto& t : tags) {
    table::tag_def d;
    d.name = t;
    d.key = t;
    c.add_order(d);
  }
  // Tags {"code", "name"} leave the cursor in name order; back() on an empty list would be
  // undefined.
  if (!tags.empty()) c.set_order(tags.back());
  return c;
}

void fill_search_keys(table::session& s, std::string_view table, std::string_view key_col,
                      std::string_view name_col) {
  table::area& a = data::open(s, table);
  if (a.column(key_col) >= 0) {
    // The scan writes key_col, and under an order on that column a replaced row would move during
    // the walk.
    a.set_order("");
    a.scan([&](table::area& r) {
      if (base::alltrim(r.get(key_col).text()).empty())
        r.replace(key_col, table::value(data::search_key(r.get(name_col).text())));
    });
  }
  s.close(table);
}

}  // namespace vemo::startup::work
