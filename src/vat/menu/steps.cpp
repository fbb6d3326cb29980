#include "vat/menu/steps.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "orders/counter/memos.h"

namespace vemo::vat {

menu_face face_of(table::session& s, const runtime::context& ctx) {
  auto on = [&s](const char* col, const char* v = "Y") {
    return base::alltrim(data::setting(s, "printset", col)) == v;
  };
  menu_face f;
  f.tin = !base::alltrim(ctx.company.org_tin).empty();
  f.estimate = on("prnstyle", "ES");
  f.pcs_stock = on("sawsize");
  f.repost = base::alltrim(ctx.user.user_name) == "ADMINISTRATOR";
  f.repost_runs = !f.tin && base::alltrim(ctx.company.org_gstin).empty();
  f.counters = on("counters");
  return f;
}

long counter_steps(table::session& s, const std::string& kind) {
  table::area& bm = data::open(s, "billmst");
  data::set_order(bm, "imvrnum");
  bm.set_filter([kind](const table::area& a) { return a.text("im_vr") == kind; });
  const long last = orders::counter::last_memo(bm, kind);
  if (uint32_t r = orders::counter::memo_row(bm, kind, last))
    bm.go(r);
  else
    bm.go_bottom();
  return last;
}

}  // namespace vemo::vat
