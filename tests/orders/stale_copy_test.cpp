// A challan, a sale order and a purchase order another user saved after this
// user's form showed them: this user's save and delete of the copy shown are
// refused, the other user's document stands. Also when the other user changed a
// line row alone, leaving the header's bytes as shown.
#include <gtest/gtest.h>

#include "ledger/document.h"
#include "orders/challan/store.h"
#include "orders/purchase/po_books.h"
#include "orders/saleorder/order_books.h"
#include "orders/store/docstore.h"
#include "support/stale_copy.h"

namespace vemo::orders {
namespace {

using namespace vemo::testing;

// With `lines_only` B's change is a line's quantity alone, written as a row of the
// line table of document `kind` 1.
stale_kind lines_only(stale_kind k, const std::string& line_table, const std::string& kind) {
  k.name += ", its lines only";
  k.header_kept = true;
  // The original step is copied out before k.modify is replaced, and captured by value because the
  // new one is used after this function has returned.
  auto modify = k.modify;
  k.modify = [modify, line_table, kind](table::session& s, const ledger::shown_row& shown,
                                        bool theirs) {
    // This user's own save stays the normal one; just the other user's change is narrowed to a
    // line.
    if (!theirs) return modify(s, shown, false);
    const auto rows = store::rows_of(data::open(s, line_table), kind, 1, true);
    // Guards rows.front() below, which must not be called on an empty list.
    ASSERT_FALSE(rows.empty());
    // The first save stored quantity 4, so 7 is a real change. The header is not touched and keeps
    // its old amount, which means a comparison of headers alone would miss it.
    ledger::post_updates(s, {{line_table, rows.front(), {{"id_qty", value(dd("7"))}}}});
  };
  return k;
}

// The steps are given by position: open a session, save the first document, take the copy shown,
// save a change, delete, and last the tables to compare. The other user's change has quantity 12
// and this user's has 5, so the rows tell whose save stands.
stale_kind challan_kind(const std::string& folder) {
  const base::date day(2024, 6, 10);
  auto chl = std::make_shared<challan_books>(folder);
  return {"challan",
          [chl] { return chl->session(); },
          [day](table::session& s) {
            table::area& tmp = fresh_tmpsale(s);
            put_lines(tmp, {{"0012", "4", "10"}});
            challan::save_challan(s, challan::chl_mode::add, "G", 1, boxes(day), tmp);
          },
          [](table::session& s) {
            table::area& cm = data::open(s, "chlmst");
            // The table must stand on the document's row first, because the shown copy is taken
            // from the area and no number is passed.
            cm.go(challan::row_of(cm, "G", 1));
            return challan::shown_challan(s, cm);
          },
          [day](table::session& s, const ledger::shown_row& shown, bool theirs) {
            table::area& tmp = fresh_tmpsale(s);
            put_lines(tmp, {{"0012", theirs ? "12" : "5", "10"}});
            challan::save_challan(s, challan::chl_mode::modify, "G", 1, boxes(day), tmp, shown);
          },
          [](table::session& s, const ledger::shown_row& shown) {
            challan::delete_challan(s, "G", 1, shown);
          },
          {"chlmst", "chldata"}};
}

// The net follows the quantity at a rate of 10: 40 at first, 120 for the other user and 50 for
// this one. A normal change therefore alters the header as well as the line.
stale_kind sale_order_kind(const std::string& folder) {
  const base::date day(2024, 6, 10);
  auto so = std::make_shared<order_books>(folder);
  return {"sale order",
          [so] { return so->session(); },
          [day](table::session& s) {
            table::area& tmp = fresh_tmpbill(s);
            put_order_lines(tmp, {{"0012", "4", "10"}});
            saleorder::save_order(s, saleorder::so_mode::add, 1, order_values(day, "40"), tmp);
          },
          [](table::session& s) {
            table::area& sm = data::open(s, "somst");
            sm.go(saleorder::row_of(sm, 1));
            return saleorder::shown_order(s, sm);
          },
          [day](table::session& s, const ledger::shown_row& shown, bool theirs) {
            table::area& tmp = fresh_tmpbill(s);
            put_order_lines(tmp, {{"0012", theirs ? "12" : "5", "10"}});
            // The shown copy goes in as the last argument; it is what lets the save notice that
            // the stored order has changed since.
            saleorder::save_order(s, saleorder::so_mode::modify, 1,
                                  order_values(day, theirs ? "120" : "50"), tmp, shown);
          },
          [](table::session& s, const ledger::shown_row& shown) {
            saleorder::delete_order(s, 1, shown);
          },
          {"somst", "sodata"}};
}

// Works like the other two, except that a save takes the shown copy inside the header while a
// delete takes it as an argument.
stale_kind po_kind(const std::string& folder) {
  auto po = std::make_shared<po_books>(folder);
  return {"purchase order",
          [po] { return po->session(); },
          [](table::session& s) {
            table::area& tmp = fresh_po_lines(s);
            put_po_lines(tmp, {{"0012", "4", "10"}});
            purchase::save_po(s, purchase::po_mode::add, po_head(1), po_figs("40"), tmp);
          },
          [](table::session& s) {
            table::area& pm = data::open(s, "pomst");
            pm.go(purchase::row_of(pm, "O", 1));
            return purchase::shown_po(s, pm);
          },
          [](table::session& s, const ledger::shown_row& shown, bool theirs) {
            table::area& tmp = fresh_po_lines(s);
            put_po_lines(tmp, {{"0012", theirs ? "12" : "5", "10"}});
            purchase::po_header h = po_head(1);
            // Without this the header would carry no shown copy, and the save would have nothing
            // from the form to compare with.
            h.shown = shown;
            purchase::save_po(s, purchase::po_mode::modify, h, po_figs(theirs ? "120" : "50"), tmp);
          },
          [](table::session& s, const ledger::shown_row& shown) {
            purchase::delete_po(s, "O", 1, shown);
          },
          {"pomst", "podata"}};
}

TEST(stale_copy, a_save_or_delete_over_another_users_change_is_refused) {
  // Each document appears twice, once with a full change by the other user and once with a line
  // alone. Every entry has a folder name of its own, so no two kinds work on the same books.
  const std::vector<stale_kind> kinds = {
      challan_kind("stale_chl"),
      lines_only(challan_kind("stale_chl_lines"), "chldata", "G"),
      sale_order_kind("stale_so"),
      lines_only(sale_order_kind("stale_so_lines"), "sodata", saleorder::order_kind),
      po_kind("stale_po"),
      lines_only(po_kind("stale_po_lines"), "podata", "O"),
  };
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::orders
