#include "stock/reports/bsheet.h"

#include "base/decimal.h"
#include "data/open.h"

namespace vemo::stock::reports {

bool send_to_bsheet(table::session& s, const base::decimal& total) {
  table::area* was = s.current_or_none();
  const std::string back = was ? was->alias() : std::string();
  table::area* b = s.find("bsheet");
  if (!b) b = data::open_if_exists(s, "bsheet");
  bool done = false;
  if (b && b->column("bstk") >= 0) {
    if (b->eof() || b->deleted()) b->go_top();
    if (!b->eof()) {
      const uint32_t r = b->recno();
      b->lock_record(r);
      struct unlock {
        table::area& a;
        uint32_t r;
        ~unlock() {
          if (!a.data().exclusive()) a.data().unlock_record(r);
        }
      } held{*b, r};
      b->go(r);
      b->replace("bstk", table::value(base::round(total, 2)));
      done = true;
    }
  }
  if (!back.empty()) s.select(back);
  return done;
}

}  // namespace vemo::stock::reports
