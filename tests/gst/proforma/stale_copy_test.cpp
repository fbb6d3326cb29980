// A proforma another user saved after this user's form showed it: this user's
// save and delete of the copy shown are refused, the other user's document
// stands. Also when the other user changed a line row alone, leaving the
// header's bytes as shown.
#include <gtest/gtest.h>

#include "gst/proforma/delpro.h"
#include "gst/proforma/propost1.h"
#include "gst/sales/gstpost1.h"
#include "pro_books.h"
#include "runtime/scripted_messages.h"
#include "support/stale_copy.h"

namespace vemo::gst::proforma {
namespace {

using namespace vemo::testing;

stale_kind pro_kind(const std::string& folder, bool lines_only) {
  auto b = std::make_shared<pro_books>(folder);
  const base::date day(2024, 6, 10);
  auto save = [b, day](table::session& s, int mode, const char* qty, const char* net,
                       const ledger::shown_row& shown) {
    sale_bill bill = pro_bill("F", 1, "0200", day, net);
    bill.addmod = mode;
    bill.shown = shown;
    table::area& tmp = pro_tmpbill(s);
    put_pro_lines(tmp, {{"0012", qty, "10"}});
    propost1(s, b->ctx, bill, &tmp);
  };
  return {lines_only ? "proforma, its lines only" : "proforma",
          [b] { return b->session(); },
          [save](table::session& s) { save(s, 1, "4", "40", {}); },
          [](table::session& s) {
            // As the entry form shows it (show_bill).
            table::area& sr = data::open(s, "saleret");
            sr.go(pro_row(sr, "F", 1));
            return shown_bill(s, sr, "saletrn");
          },
          [save, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            if (lines_only && theirs) {
              const auto lines = bill_lines(data::open(s, "saletrn"), "F", " ", 1);
              ASSERT_FALSE(lines.empty());
              ledger::post_updates(s, {{"saletrn", lines.front(), {{"id_qty", value(pd("7"))}}}});
              return;
            }
            save(s, 2, theirs ? "12" : "5", theirs ? "120" : "50", shown);
          },
          [b](table::session& s, const ledger::shown_row& shown) {
            runtime::scripted_messages msg;
            msg.answer(runtime::choice::yes);
            delpro(s, b->ctx, msg, 1, "F", 1, shown);
          },
          {"saleret", "saletrn", "actmst"},
          ledger::document_changed,
          lines_only};
}

TEST(pro_stale_copy, a_save_or_delete_over_another_users_change_is_refused) {
  for (const bool lines_only : {false, true})
    expect_stale_copy_refused(pro_kind(lines_only ? "pro_stale_lines" : "pro_stale", lines_only));
}

}  // namespace
}  // namespace vemo::gst::proforma
