// A VAT purchase and a purchase return another user saved after this user's form
// showed them, or whose lines alone another user changed: this user's save and
// delete of the copy shown are refused, the other user's document stands.
#include <gtest/gtest.h>

#include "ledger/document.h"
#include "support/stale_copy.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

// B's change of the document's first line alone, leaving its header's bytes.
void change_a_line(table::session& s, const char* head, uint32_t at, const char* lines) {
  table::area& h = data::open(s, head);
  h.go(at);
  const std::vector<uint32_t> rows =
      document_lines(h, data::open(s, lines), std::string(lines) == "purdata");
  ASSERT_FALSE(rows.empty());
  ledger::post_updates(s, {{lines, rows.front(), {{"id_qty", value(decimal(9))}}}});
}

// Purchase 1 of a year of its own (`folder`); with `lines_only` B changes a line alone.
stale_kind purchase_kind(const std::string& name, const std::string& folder, bool lines_only) {
  auto pur = std::make_shared<vat_return_books>(folder);
  auto at = [](table::session& s) { return purchase_of_serial(data::open(s, "purmst"), 1, "P"); };
  return {name,
          [pur] { return pur->session(); },
          [pur](table::session& s) {
            purchase_save p = vat_purchase(s, {{"0010", "4", "100", "4"}});
            purpost2(s, pur->ctx, p);
          },
          [at](table::session& s) {
            table::area& pm = data::open(s, "purmst");
            pm.go(at(s));
            return shown_document(s, pm, "purdata");
          },
          [pur, at, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            if (lines_only && theirs) return change_a_line(s, "purmst", at(s), "purdata");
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
          {"purmst", "purdata", "mr_trn", "vou_trn", "vou_mst", "items"},
          ledger::document_changed,
          lines_only};
}

// Debit note 5 of a year of its own; with `lines_only` B changes a line alone.
stale_kind return_kind(const std::string& name, const std::string& folder, bool lines_only) {
  auto back = std::make_shared<vat_return_books>(folder);
  auto at = [](table::session& s) { return return_of_number(data::open(s, "prmst"), 5); };
  return {name,
          [back] { return back->session(); },
          [back](table::session& s) {
            return_save r = testing::vat_return(s, {{"0010", "4", "100", "4"}});
            prpost2(s, back->ctx, r);
          },
          [at](table::session& s) {
            table::area& pr = data::open(s, "prmst");
            pr.go(at(s));
            return shown_document(s, pr, "prdata");
          },
          [back, at, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            if (lines_only && theirs) return change_a_line(s, "prmst", at(s), "prdata");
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
          {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst", "items"},
          ledger::document_changed,
          lines_only};
}

TEST(purchase_stale_copy, a_save_or_delete_over_another_users_change_is_refused) {
  const std::vector<stale_kind> kinds = {
      purchase_kind("VAT purchase", "stale_vat_pur", false),
      purchase_kind("VAT purchase, its lines only", "stale_vat_pur_lines", true),
      return_kind("VAT purchase return", "stale_vat_back", false),
      return_kind("VAT purchase return, its lines only", "stale_vat_back_lines", true),
  };
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::vat::purchases
