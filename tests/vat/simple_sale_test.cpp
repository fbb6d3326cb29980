// The simple tax-free sale: its amounts and voucher as a table of cases, the
// quantity-0 rules, the numbers, a retail invoice of the bill form rewritten or
// removed here, and the refusals with the books unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "data/units.h"
#include "gst/menu/cursors.h"
#include "simple_books.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::value;

// Saves, rewrites and removes simple sales and reads the stored tables back as text rows to
// compare them. A test builds an entry for the header and a cursor for the lines, hands both to
// simplesale::save, and then looks at the bill, its lines, the voucher legs and the balances. A
// change needs the stored header row in the entry, taken before the save. Tests that need
// untouched books for each case open their own set inside the loop.
struct line {
  const char* code;
  const char* qty;
  const char* amt;
};

// The rate is fixed at 1 and need not agree with the amount: a line of quantity 3 with amount 30
// gives a net of 30, since the totals come from the amounts.
table::area& sale_lines(table::session& s, const std::vector<line>& ls) {
  table::area& c = gst::create_vat_cursor(s, gst::vat_layout::tax_free);
  for (const line& l : ls)
    c.append({{"id_icode", value(l.code)},
              {"id_iname", value("RICE")},
              {"id_qty", d(l.qty)},
              {"id_unit", value("BAG")},
              {"id_rate", d("1")},
              {"id_amt", d(l.amt)}});
  return c;
}

struct simple_sale_test : ::testing::Test {
  rtf_books books{"vat_simple_sale"};
  std::unique_ptr<table::session> s = books.session();

  // A bc beginning with C makes a cash bill on account 0001 with a typed name; anything else bills
  // party 0100. The last balance of 12.50 is there to be found again as 12.5 in im_labamt.
  simplesale::entry bill(long num, const char* bc = "B", const char* cartage = "0") {
    simplesale::entry e;
    e.num = num;
    e.date = date(2024, 6, 10);
    e.ccode = bc[0] == 'C' ? "0001" : "0100";
    e.pty = bc[0] == 'C' ? "RAMESH KUMAR" : "ABC TRADERS";
    e.bc = bc;
    e.vehicle = "SURESH";
    e.lastbal = d("12.50");
    e.cartage = d(cartage);
    return e;
  }
  // The entry is passed by reference because a save can change its number, which the caller then
  // reads from it.
  simplesale::saved save(simplesale::entry& e, const std::vector<line>& ls) {
    return simplesale::save(*s, books.ctx, "R", e, sale_lines(*s, ls));
  }
  std::vector<std::string> heads() {
    return rows_of(*s, "billmst",
                   {"im_vr", "im_num", "im_sltype", "im_pty", "im_totqty", "im_grs_amt",
                    "im_txb_amt", "im_frtamt", "im_net_amt", "im_ro", "im_labamt", "im_vehicle"});
  }
};

TEST_F(simple_sale_test, the_amounts_and_the_voucher) {
  struct sale_case {
    const char* name;
    const char* bc;
    const char* cartage;
    std::vector<line> lines;
    std::string head;
    std::vector<std::string> legs;  // vou_no|acode|dc|amt|desc|tct
    size_t stored_lines;
  };
  // Only the goods amount is rounded to whole rupees, and the cartage is added after that. 234.40
  // becomes 234, plus 50 is 284, and the lost 0.40 is debited to 0206 so that 284 + 0.40 equals
  // 234.40 + 50. 234.50 goes up to 235 and the gained 0.50 is credited. In the third case 100
  // needs no rounding, so 10.25 stays as it is and no round-off leg is written.
  const std::vector<sale_case> cases = {
      {"234.40 with cartage 50: net 284.00, round-off -0.40",
       "B",
       "50",
       {{"0010", "2", "234.40"}},
       "R|1|RTF|ABC TRADERS|2|234.4|234.4|50|284|-0.4|12.5|SURESH",
       {"1|0100|D|284|BILL NO. R-1|T", "1|0200|C|234.4|BILL NO. R-1|T",
        "1|0205|C|50|BILL NO. R-1|T", "1|0206|D|0.4|BILL NO. R-1|T"},
       1},
      {"234.50 without cartage: net 235.00, round-off credited 0.50",
       "B",
       "0",
       {{"0010", "1", "234.50"}},
       "R|1|RTF|ABC TRADERS|1|234.5|234.5|0|235|0.5|12.5|SURESH",
       {"1|0100|D|235|BILL NO. R-1|T", "1|0200|C|234.5|BILL NO. R-1|T",
        "1|0206|C|0.5|BILL NO. R-1|T"},
       1},
      {"cartage 10.25 stays unrounded; a line of quantity 0 is not stored",
       "B",
       "10.25",
       {{"0010", "1", "60"}, {"0011", "0", "0"}, {"0011", "3", "40"}},
       "R|1|RTF|ABC TRADERS|4|100|100|10.25|110.25|0|12.5|SURESH",
       {"1|0100|D|110.25|BILL NO. R-1|T", "1|0200|C|100|BILL NO. R-1|T",
        "1|0205|C|10.25|BILL NO. R-1|T"},
       2},
      {"a cash memo: the cash account, the typed name kept, CM NO. and C",
       "C",
       "0",
       {{"0010", "1", "100"}},
       "R|1|RTF|RAMESH KUMAR|1|100|100|0|100|0|12.5|SURESH",
       {"1|0001|D|100|CM NO. R-1|C", "1|0200|C|100|CM NO. R-1|C"},
       1},
  };
  for (const sale_case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for every case, so that bill 1 is free each time and the tables hold this case's
    // rows alone.
    rtf_books b{"vat_simple_case"};
    auto ss = b.session();
    simplesale::entry e = bill(1, c.bc, c.cartage);
    table::area& l = gst::create_vat_cursor(*ss, gst::vat_layout::tax_free);
    // No name, unit or rate is given: quantity and amount are enough for the totals expected here.
    for (const line& x : c.lines)
      l.append({{"id_icode", value(x.code)}, {"id_qty", d(x.qty)}, {"id_amt", d(x.amt)}});
    EXPECT_EQ(simplesale::save(*ss, b.ctx, "R", e, l), simplesale::saved::bill);
    EXPECT_EQ(
        rows_of(*ss, "billmst",
                {"im_vr", "im_num", "im_sltype", "im_pty", "im_totqty", "im_grs_amt", "im_txb_amt",
                 "im_frtamt", "im_net_amt", "im_ro", "im_labamt", "im_vehicle"}),
        std::vector<std::string>{c.head});
    EXPECT_EQ(legs_of(*ss), c.legs);
    EXPECT_EQ(rows_of(*ss, "vou_mst", {"vm_type", "vm_no"}), std::vector<std::string>{"SL|1"});
    // Counts the lines actually stored; the third case enters three and keeps two, as its line of
    // quantity 0 is dropped.
    EXPECT_EQ(rows_of(*ss, "billdata", {"id_num"}).size(), c.stored_lines);
    // No stock rows and no item totals of its own.
    EXPECT_TRUE(rows_of(*ss, "mr_trn", {"mrt_ref"}).empty());
    EXPECT_EQ(rows_of(*ss, "items", {"item_sale"}).front(), "0");
  }
}

TEST_F(simple_sale_test, quantity_zero_saves_nothing_or_removes_the_bill) {
  // With the series switch on the bill is still found by its empty series.
  books.set_printset(*s, {{"mul_sr", value("Y")}});
  simplesale::entry e = bill(5);
  // A new bill whose only line has quantity 0 is not an error: the result says nothing was saved
  // and no header appears.
  EXPECT_EQ(save(e, {{"0010", "0", "0"}}), simplesale::saved::nothing);
  EXPECT_TRUE(heads().empty());

  ASSERT_EQ(save(e, {{"0010", "1", "100"}}), simplesale::saved::bill);
  // The balances of the accounts touched are brought up to date.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal"})[1], "0100|100");
  // The stored header has to be copied while its row is current. Mode 2 with this copy makes the
  // save a change of bill 5; the same zero line that saved nothing above now means removal.
  s->select("billmst").go_top();
  simplesale::entry m = bill(5);
  m.mode = 2;
  m.stored = s->select("billmst").scatter();
  // Without the delete right nothing changes.
  books.ctx.user.org_indel = "N";
  try {
    save(m, {{"0010", "0", "0"}});
    // Reached only when save did not throw, so a missing refusal fails the test.
    ADD_FAILURE() << "no refusal";
  } catch (const base::failure& f) {
    EXPECT_STREQ(f.what(), simplesale::no_elimination);
  }
  // Header and voucher must both survive the refusal. The voucher has two legs, party and sale,
  // because 100 without cartage leaves nothing to round.
  EXPECT_EQ(heads().size(), 1u);
  EXPECT_EQ(legs_of(*s).size(), 2u);
  books.ctx.user.org_indel = "Y";
  EXPECT_EQ(save(m, {{"0010", "0", "0"}}), simplesale::saved::removed);
  EXPECT_TRUE(heads().empty());
  EXPECT_TRUE(legs_of(*s).empty());
  EXPECT_TRUE(rows_of(*s, "vou_mst", {"vm_no"}).empty());
  EXPECT_TRUE(rows_of(*s, "billdata", {"id_num"}).empty());
  // Removing the bill also takes its 100 back out of the party's balance.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal"})[1], "0100|0");
}

TEST_F(simple_sale_test, numbers_follow_the_retail_invoices_and_are_checked_at_save) {
  // A retail invoice 120 of the bill form, with its stock row.
  vat_bill r = vat_sale("R", 120, "100", "100");
  invpost1(*s, books.ctx, r, &vat_lines(*s, {{"0010", "2", "0", "100.00"}}));
  ASSERT_EQ(rows_of(*s, "mr_trn", {"mrt_ref"}).size(), 1u);
  // Simple sales and retail invoices share the numbers of kind R, so the next one follows invoice
  // 120.
  EXPECT_EQ(simplesale::next_number(*s, "R"), 121);
  EXPECT_TRUE(simplesale::bill_exists(*s, "R", 120));
  // 120 typed, taken meanwhile: the bill takes 121.
  simplesale::entry e = bill(120);
  ASSERT_EQ(save(e, {{"0010", "1", "50"}}), simplesale::saved::bill);
  // The number finally given comes back in the entry.
  EXPECT_EQ(e.num, 121);
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num", "im_sltype"}),
            (std::vector<std::string>{"120|VT", "121|RTF"}));

  // The retail invoice changed here: a tax-free bill, its stock row and the
  // quantity on the item's totals gone.
  s->select("billmst").go_top();
  // Number 120 is in use here too, but mode 2 with the stored row marks it as the bill being
  // changed, so it keeps its number instead of moving on.
  simplesale::entry m = bill(120);
  m.mode = 2;
  m.stored = s->select("billmst").scatter();
  ASSERT_EQ(save(m, {{"0011", "3", "30"}}), simplesale::saved::bill);
  // Bill 120 now stands after 121, with the type RTF in place of VT: its rewritten header comes
  // last in the table.
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num", "im_sltype", "im_net_amt"}),
            (std::vector<std::string>{"121|RTF|50", "120|RTF|30"}));
  EXPECT_TRUE(rows_of(*s, "mr_trn", {"mrt_ref"}).empty());
  // The invoice had sold 2 of item 0010; that quantity is withdrawn when the bill is rewritten.
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale"}).front(), "0010|0");
  EXPECT_EQ(rows_of(*s, "billdata", {"id_num", "id_icode"}),
            (std::vector<std::string>{"121|0010", "120|0011"}));

  // Deleted here: header, lines and voucher of 121.
  simplesale::remove(*s, books.ctx, "R", 121);
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num"}), std::vector<std::string>{"120"});
  // The legs name their bill in the description, so no remaining leg may mention R-121; those of
  // bill 120 may stay.
  for (const std::string& l : legs_of(*s)) EXPECT_EQ(l.find("R-121"), std::string::npos) << l;
  try {
    // Removing the same number a second time must be refused, as the bill is gone.
    simplesale::remove(*s, books.ctx, "R", 121);
    ADD_FAILURE() << "no refusal";
  } catch (const base::failure& f) {
    EXPECT_STREQ(f.what(), simplesale::not_found);
  }
}

TEST_F(simple_sale_test, refusals_leave_the_books_as_they_were) {
  struct refusal {
    const char* name;
    // Spoils one setting of the books or the company before the save is tried.
    std::function<void(table::session&, runtime::context&)> set;
    std::string message;
  };
  const std::vector<refusal> cases = {
      {"no sale type RTF",
       [](table::session& ss, runtime::context&) {
         // The books add the RTF row to invsetup last, so the bottom row is the one to delete or
         // change.
         table::area& inv = ss.select("invsetup");
         inv.go_bottom();
         inv.delete_row();
       },
       simplesale::sale_type_missing},
      {"no round-off account",
       [](table::session& ss, runtime::context&) {
         table::area& inv = ss.select("invsetup");
         inv.go_bottom();
         inv.replace("r_code", value(""));
       },
       "The bill was not saved: no account is set for the round-off account of the sale type RTF."},
      {"no cash account", [](table::session&, runtime::context& c) { c.company.org_cc.clear(); },
       "The bill was not saved: no account is set for the cash account of the company."},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    rtf_books b{"vat_simple_refusal"};
    auto ss = b.session();
    // The table is opened first because the cases reach it through select.
    data::open(*ss, "invsetup");
    c.set(*ss, b.ctx);
    // A cash bill, so that the company's cash account is needed; with a party bill the last case
    // would not touch it.
    simplesale::entry e = bill(1, "C");
    table::area& l = gst::create_vat_cursor(*ss, gst::vat_layout::tax_free);
    // 99.60 rounds to 100, which leaves 0.40 to post and so brings the round-off account into
    // play.
    l.append({{"id_icode", value("0010")}, {"id_qty", d("1")}, {"id_amt", d("99.60")}});
    try {
      simplesale::save(*ss, b.ctx, "R", e, l);
      ADD_FAILURE() << "no refusal";
    } catch (const base::failure& f) {
      EXPECT_EQ(f.what(), c.message);
    }
    // A refused save must leave no part behind: no header, no voucher leg and no line.
    EXPECT_TRUE(rows_of(*ss, "billmst", {"im_num"}).empty());
    EXPECT_TRUE(legs_of(*ss).empty());
    EXPECT_TRUE(rows_of(*ss, "billdata", {"id_num"}).empty());
  }
}

TEST(simple_sale_units, letters_expand_and_other_text_stays) {
  // A small letter expands like its capital, a letter without a unit and a longer text stay as
  // typed, and a blank becomes empty.
  const std::pair<const char*, const char*> cases[] = {{"R", "CRAT"},  {"b", "BAG"},  {"P", "PCS"},
                                                       {"Q", "SqFt"},  {"L", "LTR."}, {"X", "X"},
                                                       {"KGS", "KGS"}, {" ", ""}};
  for (const auto& [typed, unit] : cases) EXPECT_EQ(data::sale_unit_of(typed), unit) << typed;
}

}  // namespace
}  // namespace vemo::vat
