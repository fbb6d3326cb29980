// A VAT purchase and a purchase return another user saved after this user's form
// showed them: this user's save and delete of the copy shown are refused, the
// other user's document stands.
#include <gtest/gtest.h>

#include "support/stale_copy.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

TEST(purchase_stale_copy, a_save_or_delete_over_another_users_change_is_refused) {
  auto pur = std::make_shared<vat_return_books>("stale_vat_pur");
  auto back = std::make_shared<vat_return_books>("stale_vat_back");
  const std::vector<stale_kind> kinds = {
      {"VAT purchase",
       [pur] { return pur->session(); },
       [pur](table::session& s) {
         purchase_save p = vat_purchase(s, {{"0010", "4", "100", "4"}});
         purpost2(s, pur->ctx, p);
       },
       [](table::session& s) {
         table::area& pm = data::open(s, "purmst");
         return shown_at(s, "purmst", purchase_of_serial(pm, 1, "P"));
       },
       [pur](table::session& s, const ledger::shown_row& shown, bool theirs) {
         purchase_save p = vat_purchase(s, {{"0010", theirs ? "12" : "5", "100", "4"}});
         p.addmod = 2;
         p.pno = 1;
         p.shown = shown;
         purpost2(s, pur->ctx, p);
       },
       [pur](table::session& s, const ledger::shown_row& shown) {
         purchase_save p = vat_purchase(s, {});
         p.addmod = 3;
         p.pno = 1;
         p.shown = shown;
         purpost2(s, pur->ctx, p);
       },
       {"purmst", "purdata", "mr_trn", "vou_trn", "vou_mst", "items"}},
      {"VAT purchase return",
       [back] { return back->session(); },
       [back](table::session& s) {
         return_save r = testing::vat_return(s, {{"0010", "4", "100", "4"}});
         prpost2(s, back->ctx, r);
       },
       [](table::session& s) {
         table::area& pr = data::open(s, "prmst");
         return shown_at(s, "prmst", return_of_number(pr, 5));
       },
       [back](table::session& s, const ledger::shown_row& shown, bool theirs) {
         return_save r = testing::vat_return(s, {{"0010", theirs ? "12" : "5", "100", "4"}});
         r.addmod = 2;
         r.shown = shown;
         prpost2(s, back->ctx, r);
       },
       [back](table::session& s, const ledger::shown_row& shown) {
         return_save r = testing::vat_return(s, {});
         r.addmod = 3;
         r.shown = shown;
         prpost2(s, back->ctx, r);
       },
       {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst", "items"}},
  };
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::vat::purchases
