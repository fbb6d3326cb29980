/*
 * Supplies the shared find dialog with its captions and with the search to run on the typed
 * number. A successful search leaves the header table on the row found, and the entry form then
 * shows that row. Both sources hold the program and session by reference, so these must outlive
 * the dialog.
 */
#include "vat/purchases/forms/finders.h"

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "vat/purchases/entry.h"

namespace vemo::vat::purchases {

gst::notes::find_source findpr_source(platform::program& prog, table::session& s) {
  return {"Find Purchase Return", "Find Bill ", true, [&prog, &s](QWidget*, long long num) {
            return find_return(s, prog.ctx(), prog.msg(), num);
          }};
}

gst::notes::find_source findpv_source(platform::program& prog, table::session& s) {
  return {"Find Invoice ", "Find Bill ", false, [&prog, &s](QWidget* dialog, long long num) {
            if (num == 0) return false;
            auto& ctx = prog.ctx();
            const std::string vr = base::alltrim(ctx.doc.vr).empty() ? "P"
                                                                       : base::alltrim(ctx.doc.vr);
            table::area& pm = data::open(s, "purmst");
            const std::vector<uint32_t> rows = bills_of_number(pm, vr, num);
            if (rows.size() > 1) {
              std::vector<platform::choice> bars;
              // The bars are built in the order of `rows`, because the choice is turned back into
              // a record through the same vector.
              for (uint32_t r : rows) {
                pm.go(r);
                bars.push_back({platform::shown(bill_bar(pm), pm)});
              }
              platform::choice_list list(prog, "List of Purchase", bars, 0, dialog);
              // Esc chooses none: the dialog stays open on the number typed.
              const auto at = platform::taken(list.choose(), rows);
              if (!at) return false;
              pm.go(*at);
              ctx.doc.num = num;
              return true;
            }
            if (rows.size() == 1) {
              pm.go(rows.front());
              ctx.doc.num = num;
              return true;
            }
            prog.msg().box(invoice_not_found, "", runtime::buttons::ok);
            // A failed search still moves purmst, to its last row, and ctx.doc.num follows it:
            // that row's number, or 0 in an empty table.
            pm.go_bottom();
            ctx.doc.num = pm.eof() ? 0 : pm.number("im_num").to_ll();
            return false;
          }};
}

}  // namespace vemo::vat::purchases
