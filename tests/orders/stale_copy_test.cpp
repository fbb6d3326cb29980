// A challan, a sale order and a purchase order another user saved after this
// user's form showed them: this user's save and delete of the copy shown are
// refused, the other user's document stands.
#include <gtest/gtest.h>

#include "orders/challan/store.h"
#include "orders/purchase/po_books.h"
#include "orders/saleorder/order_books.h"
#include "support/stale_copy.h"

namespace vemo::orders {
namespace {

using namespace vemo::testing;

TEST(stale_copy, a_save_or_delete_over_another_users_change_is_refused) {
  const base::date day(2024, 6, 10);
  auto chl = std::make_shared<challan_books>("stale_chl");
  auto so = std::make_shared<order_books>("stale_so");
  auto po = std::make_shared<po_books>("stale_po");
  const std::vector<stale_kind> kinds = {
      {"challan",
       [chl] { return chl->session(); },
       [day](table::session& s) {
         table::area& tmp = fresh_tmpsale(s);
         put_lines(tmp, {{"0012", "4", "10"}});
         challan::save_challan(s, challan::chl_mode::add, "G", 1, boxes(day), tmp);
       },
       [](table::session& s) {
         return shown_at(s, "chlmst", challan::row_of(data::open(s, "chlmst"), "G", 1));
       },
       [day](table::session& s, const ledger::shown_row& shown, bool theirs) {
         table::area& tmp = fresh_tmpsale(s);
         put_lines(tmp, {{"0012", theirs ? "12" : "5", "10"}});
         challan::save_challan(s, challan::chl_mode::modify, "G", 1, boxes(day), tmp, shown);
       },
       [](table::session& s, const ledger::shown_row& shown) {
         challan::delete_challan(s, "G", 1, shown);
       },
       {"chlmst", "chldata"}},
      {"sale order",
       [so] { return so->session(); },
       [day](table::session& s) {
         table::area& tmp = fresh_tmpbill(s);
         put_order_lines(tmp, {{"0012", "4", "10"}});
         saleorder::save_order(s, saleorder::so_mode::add, 1, order_values(day, "40"), tmp);
       },
       [](table::session& s) {
         return shown_at(s, "somst", saleorder::row_of(data::open(s, "somst"), 1));
       },
       [day](table::session& s, const ledger::shown_row& shown, bool theirs) {
         table::area& tmp = fresh_tmpbill(s);
         put_order_lines(tmp, {{"0012", theirs ? "12" : "5", "10"}});
         saleorder::save_order(s, saleorder::so_mode::modify, 1,
                               order_values(day, theirs ? "120" : "50"), tmp, shown);
       },
       [](table::session& s, const ledger::shown_row& shown) {
         saleorder::delete_order(s, 1, shown);
       },
       {"somst", "sodata"}},
      {"purchase order",
       [po] { return po->session(); },
       [](table::session& s) {
         table::area& tmp = fresh_po_lines(s);
         put_po_lines(tmp, {{"0012", "4", "10"}});
         purchase::save_po(s, purchase::po_mode::add, po_head(1), po_figs("40"), tmp);
       },
       [](table::session& s) {
         return shown_at(s, "pomst", purchase::row_of(data::open(s, "pomst"), "O", 1));
       },
       [](table::session& s, const ledger::shown_row& shown, bool theirs) {
         table::area& tmp = fresh_po_lines(s);
         put_po_lines(tmp, {{"0012", theirs ? "12" : "5", "10"}});
         purchase::po_header h = po_head(1);
         h.shown = shown;
         purchase::save_po(s, purchase::po_mode::modify, h, po_figs(theirs ? "120" : "50"), tmp);
       },
       [](table::session& s, const ledger::shown_row& shown) {
         purchase::delete_po(s, "O", 1, shown);
       },
       {"pomst", "podata"}},
  };
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::orders
