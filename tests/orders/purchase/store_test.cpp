// The purchase order store and its line and print rules, row by row: the kind
// and numbers, the lines left out, the columns written, a modify saved unchanged,
// deletes and paging at the ends, the item look-up and rates, the units, and the
// print block as a table.
#include <gtest/gtest.h>

#include "ledger/rows.h"
#include "orders/challan/line_rules.h"
#include "orders/counter/line_entry.h"
#include "orders/purchase/print.h"
#include "orders/purchase/store.h"
#include "po_books.h"

namespace vemo::orders::purchase {
namespace {

using namespace vemo::testing;

// Gives each test fresh books, one session and one temporary line table. A test fills tmp, saves
// it with a header and figures through save_po, and reads pomst and podata back as text joined by
// bars. Loading, item entry and printing work on that same tmp, so each of them replaces or
// changes what the step before left there. Member order matters: the session comes from b, and tmp
// from the session.
struct po_store : ::testing::Test {
  po_books b{"po_store"};
  std::unique_ptr<table::session> s = b.session();
  table::area& tmp = fresh_po_lines(*s);

  // Refills tmp, so lines loaded earlier are lost. The default figures have a gross of 100
  // whatever the lines come to; tests that rely on it look at numbers and rows, not at amounts.
  po_saved add(long num, std::vector<chl_line> ls, const char* kind = "O",
               po_figures f = po_figs("100")) {
    put_po_lines(tmp, ls);
    return save_po(*s, po_mode::add, po_head(num, kind), f, tmp);
  }
  table::area& pomst() { return data::open(*s, "pomst"); }
};

TEST_F(po_store, an_order_stores_its_header_and_the_lines_with_a_quantity) {
  put_po_lines(tmp, {{"0012", "2", "10.5", "RED"}, {"0013", "0", "5"}, {"0013", "3", "4"}});
  // The note belongs to the first line, so the table is moved there before the replace. The stored
  // rows expected below still show id_notpad blank.
  tmp.go(1);
  tmp.replace("id_notpad", value("A NOTE"));
  // The gross of 33 is 21 + 12, without the line of quantity 0. Less 10 % (3.3, so 3) it is 30; 5
  // % tax is 1.5, so 2; 10 % surcharge on 2 rounds to 0; with freight 7 and packing 2 the net is
  // 41.
  const po_saved sv =
      save_po(*s, po_mode::add, po_head(1), po_figs("33", "10", "5", "10", "7", "2"), tmp);
  EXPECT_TRUE(sv.stored);
  EXPECT_EQ(sv.num, 1);
  EXPECT_EQ(columns_of(*s, "pomst",
                       {"im_vr", "im_num", "im_date", "im_ccode", "im_pty", "im_totqty",
                        "im_grs_amt", "im_disc1", "im_dis1amt", "im_txb_amt", "im_tax",
                        "im_taxamt", "schg_per", "schg_amt", "im_frtamt", "im_packing",
                        "im_postage", "im_net_amt", "im_note", "im_bc", "im_ok", "im_sr"}),
            (std::vector<std::string>{
                "O|1|10/06/2024|0200|RAM TRADERS|5|33|10|3|30|5|2|10|0|7|2|0|41|URGENT|||"}));
  EXPECT_EQ(columns_of(*s, "podata",
                       {"id_vr", "id_num", "id_date", "id_ccode", "id_icode", "id_qty", "id_amt",
                        "id_idesc", "id_notpad"}),
            (std::vector<std::string>{"O|1|10/06/2024|0200|0012|2|21|RED|",
                                      "O|1|10/06/2024|0200|0013|3|12||"}));
}

TEST_F(po_store, all_quantities_0_store_nothing_and_leave_a_changed_order_as_it_was) {
  EXPECT_FALSE(add(1, {{"0012", "0", "10"}, {"0013", "0", "5"}}).stored);
  EXPECT_TRUE(columns_of(*s, "pomst", {"im_num"}).empty());
  add(1, {{"0012", "2", "10"}});
  const auto before = rows_of_table(*s, "pomst");
  put_po_lines(tmp, {{"0012", "0", "10"}});
  // Setting every quantity to 0 is no way to delete an order: the modify is refused and both the
  // header and the old line of quantity 2 remain.
  EXPECT_FALSE(save_po(*s, po_mode::modify, po_head(1), po_figs("0"), tmp).stored);
  EXPECT_EQ(rows_of_table(*s, "pomst"), before);
  EXPECT_EQ(columns_of(*s, "podata", {"id_qty"}), (std::vector<std::string>{"2"}));
}

TEST_F(po_store, numbers_run_per_kind_and_a_taken_number_becomes_the_highest_plus_one) {
  // A proposed number of 0 is replaced by the first number of the kind.
  EXPECT_EQ(add(0, {{"0012", "1", "1"}}).num, 1);
  // A free number is kept even when it leaves a gap: 5 stays 5 although 2 would be next.
  EXPECT_EQ(add(5, {{"0012", "1", "1"}}).num, 5);
  EXPECT_EQ(add(5, {{"0012", "1", "1"}}).num, 6);  // taken meanwhile
  EXPECT_EQ(add(1, {{"0012", "1", "1"}}, "").num, 1);  // a blank kind counts apart
  EXPECT_EQ(add(1, {{"0012", "1", "1"}}, "").num, 2);
  EXPECT_EQ(highest(pomst(), "O"), 6);
  EXPECT_EQ(highest(pomst(), ""), 2);
  EXPECT_EQ(columns_of(*s, "pomst", {"im_num", "im_vr"}),
            (std::vector<std::string>{"1|O", "5|O", "6|O", "1|", "2|"}));
  // The loaded lines of a blank-kind order.
  EXPECT_EQ(load_po(*s, "", 2, tmp), 1);
}

TEST_F(po_store, a_modify_saved_unchanged_keeps_every_figure) {
  // The lines come to 3 x 33.35 + 0.30 = 100.35, exactly the gross passed in. With paise in the
  // gross, a second rounding that moved anything would show up in the comparison below.
  add(1, {{"0012", "3", "33.35"}, {"0013", "1", "0.30"}}, "O", po_figs("100.35", "2.5", "12.5"));
  const auto head = rows_of_table(*s, "pomst");
  const std::vector<std::string> cols = {"id_vr", "id_num", "id_icode", "id_qty", "id_rate",
                                         "id_amt", "id_unit"};
  const auto lines = columns_of(*s, "podata", cols);
  table::area& po = pomst();
  // figures_of reads the record the table stands on, so the order has to be found first.
  ASSERT_TRUE(go_to(po, "O", 1).found);
  const po_figures stored = figures_of(po);
  EXPECT_EQ(load_po(*s, "O", 1, tmp), 2);
  tmp.go_top();
  EXPECT_EQ(tmp.text("oldcd"), "0012");
  EXPECT_EQ(tmp.text("id_iname"), "SOAP");
  // The exact line total is the gross handed over again: nothing moves.
  po_figures again = stored;
  again.grs_amt = totals_of(tmp).amt;
  // Reworks the amounts from the stored rates. They must come out the same, or opening and saving
  // an order would change its net.
  pocalc(again);
  EXPECT_EQ(again.net_amt, stored.net_amt);
  save_po(*s, po_mode::modify, po_head(1), again, tmp);
  EXPECT_EQ(rows_of_table(*s, "pomst"), head);
  EXPECT_EQ(columns_of(*s, "podata", cols), lines);
}

TEST_F(po_store, deletes_and_paging_stay_within_the_kind_and_at_the_ends) {
  for (long n : {1L, 2L, 3L}) add(n, {{"0012", "1", "1"}});
  // An order of the blank kind with a higher number: paging on from order 3 of kind O must stop
  // there and not run into 9.
  add(9, {{"0012", "1", "1"}}, "");
  table::area& po = pomst();
  EXPECT_EQ(step_from(po, "O", 3, +1).num, 3);
  EXPECT_EQ(step_from(po, "O", 1, -1).num, 1);
  EXPECT_EQ(step_from(po, "O", 2, -1).num, 1);
  EXPECT_EQ(step_from(po, "O", 0, -1).num, 3);  // from no order: the last
  EXPECT_TRUE(delete_po(*s, "O", 2));
  EXPECT_FALSE(delete_po(*s, "O", 2));
  EXPECT_EQ(after_delete(po, "O", 2).num, 3);  // the following order
  EXPECT_TRUE(delete_po(*s, "O", 3));
  EXPECT_EQ(after_delete(po, "O", 3).num, 1);  // the last one was deleted: the new last
  EXPECT_TRUE(delete_po(*s, "O", 1));
  const found none = after_delete(po, "O", 1);  // the only one: none
  EXPECT_EQ(none.num, 0);
  // With no order left to show, the table stands past its last record rather than on the order of
  // another kind.
  EXPECT_TRUE(po.eof());
  EXPECT_TRUE(columns_of(*s, "podata", {"id_num"}) == (std::vector<std::string>{"9"}));
  EXPECT_EQ(highest(po, "O"), 0);  // the freed numbers count no more
}

TEST_F(po_store, an_item_is_taken_by_short_code_first_with_its_purchase_or_party_rate) {
  table::area& items = data::open(*s, "items");
  table::area& rates = data::open(*s, "pt_it_rt");
  // "13" is the short code of one item and, padded, the code of another.
  b.rows(*s, "items",
         {{{"item_code", value("0099")}, {"item_desc", value("SHORT")}, {"item_short", value("13")},
           {"item_unit", value("BOX")}}});
  // The short code wins: row 3 is the item just added, although "13" padded to 0013 names another
  // one.
  EXPECT_EQ(counter::item_of_text(items, "13"), 3u);
  EXPECT_EQ(counter::item_of_text(items, "12"), 1u);
  // The order of choice is: the rate already typed if oldcd is the same item, then the party's
  // rate, then the purchase rate, and the rate in the line if that is 0. So 0012 costs 40 for
  // party 0300 but 12.5 for 0200.
  const struct {
    const char *what, *code, *party, *old, *rate_before, *rate;
  } cases[] = {
      {"purchase rate of a new item", "0013", "0300", "", "0", "0"},  // item_rate4 0, no party rate
      {"rate kept when purchase rate 0", "0013", "0300", "", "7", "7"},
      {"purchase rate", "0012", "0300", "", "0", "40"},
      {"party rate over purchase rate", "0012", "0200", "", "0", "12.5"},
      {"same item keeps the typed rate", "0012", "0200", "0012", "9", "9"},
  };
  for (const auto& c : cases) {
    tmp.zap();
    tmp.append({{"oldcd", value(c.old)}, {"id_rate", value(dd(c.rate_before))}});
    // take_item works from the record that items stands on, so the row is chosen before the call.
    items.go(ledger::row_of_code(items, "item_code", c.code));
    take_item(tmp, items, &rates, c.party);
    EXPECT_EQ(tmp.number("id_rate").normalized().str(), c.rate) << c.what;
    EXPECT_EQ(tmp.text("id_icode"), c.code) << c.what;
  }
  EXPECT_EQ(challan::unit_of("Q"), "SqFt");
  EXPECT_EQ(challan::unit_of("PC"), "PC");
  EXPECT_EQ(challan::unit_of(""), "");
}

TEST(po_block, the_totals_block_takes_the_rows_that_apply) {
  // The rule is 21 blanks and 11 signs, as wide as a caption and amount row; an entry with nothing
  // to print is 35 blanks instead.
  const std::string rule = std::string(21, ' ') + "===========";
  const std::string blank(35, ' ');
  auto row = [](const char* cap, const char* amt) {
    return base::padr(cap, 21) + base::padl(amt, 11);
  };
  // A tax row depends on the rate, a surcharge row on the amount: 5 % of 1 rounds to 0 and is
  // still printed, while 10 % surcharge on no tax is left out. In the full case 900 + 113 + 11 +
  // 50 + 20 gives 1094.
  const struct {
    const char* what;
    po_figures f;
    std::vector<std::string> rows;
  } cases[] = {
      {"no discount, no tax", po_figs("100"), {rule, row("NET AMOUNT ", "100.00"), rule}},
      {"a tax % with an amount of 0",
       po_figs("1", "0", "5"),
       {row("TAX  5.00%", "0.00"), rule, row("NET AMOUNT ", "1.00"), rule}},
      {"a surcharge % with an amount of 0",
       po_figs("100", "0", "0", "10"),
       {rule, row("NET AMOUNT ", "100.00"), rule}},
      {"all ten entries",
       po_figs("1000", "10", "12.5", "10", "50", "20"),
       {row("DISC 10.00%", "100.00"), row("SUB TOTAL ", "900.00"), rule,
        row("TAX 12.50%", "113.00"), row("S.CHG 10.00%", "11.00"), row("ADD FREIGHT ", "50.00"),
        row("ADD PACKING ", "20.00"), rule, row("NET AMOUNT ", "1094.00"), rule}},
  };
  for (const auto& c : cases) {
    const auto ad = po_block(c.f);
    // The loop runs over the block's own size, so entries after the last expected row are checked
    // to be blank too.
    for (size_t k = 0; k < ad.size(); ++k)
      EXPECT_EQ(ad[k], k < c.rows.size() ? c.rows[k] : blank) << c.what << " entry " << k + 1;
  }
}

TEST_F(po_store, the_print_values_name_the_cash_party_by_the_order) {
  // The order below is made out to this same code, which is why PTY must give the name typed on
  // the order.
  b.ctx.company.org_cc = "0001";
  put_po_lines(tmp, {{"0012", "2", "10"}});
  po_header h = po_head(4, "O", "0001");
  h.pty = "WALK IN SUPPLIER";
  save_po(*s, po_mode::add, h, po_figs("20"), tmp);
  // Emptied so that the one line counted below can only have been loaded by prepare_po_print.
  tmp.zap();
  const po_print p = prepare_po_print(*s, b.ctx, "O", 4);
  ASSERT_TRUE(p.found);
  EXPECT_EQ(p.vars.at("PTY").text(), "WALK IN SUPPLIER");
  EXPECT_EQ(p.vars.at("TTAMT").number(), dd("20"));
  EXPECT_EQ(tmp.reccount(), 1u);
  EXPECT_FALSE(prepare_po_print(*s, b.ctx, "O", 5).found);
  // Looking for the missing order 5 leaves pomst past its end, not on order 4.
  EXPECT_TRUE(pomst().eof());
  EXPECT_EQ(po_pdf(po_layout("/nonexistent")), "\\xlsfile\\poprn.pdf");
  EXPECT_EQ(po_pdf("poprn1"), "\\xlsfile\\POPrn.pdf");
}

}  // namespace
}  // namespace vemo::orders::purchase
