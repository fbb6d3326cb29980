/*
 * Posts purchase debit and credit notes through debpost2 and compares the resulting rows, written
 * as strings joined by bars, with figures worked out by hand. A note is built with b.make and
 * usually saved with b.post, whose callback can alter the totals before the save; tests of
 * cancelling, deleting and refusing call debpost2 directly. The checks then read the vouchers,
 * note header, lines, stock rows, item and account totals and the audit back from the tables.
 * Since GoogleTest builds a new fixture for every test, voucher numbers and balances start afresh,
 * but inside one test they carry on from step to step.
 */
#include "gst/notes/debpost2.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "data/open.h"
#include "gst/notes/posting_rows.h"
#include "ledger/document.h"
#include "gst/notes/debit_books.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

class debit_posting : public ::testing::Test {
 protected:
  // Expected balances below depend on the stock and accounts these books start with: items 0010
  // and 0011 stand at 100 before the first note.
  debit_books b{"vemo_debpost2"};
  // The PSR note of the road: 10 of RICE at 5 % and 5 of OIL at 12 %.
  purchase_note two_rates(const std::string& kind, long long num = 1) {
    // The figures are item, quantity and price, so the goods come to 1000 and 500, the taxes to 50
    // and 60, and the net to 1610. Many expectations below are parts of these sums.
    return b.make(kind, num, "PSR", {{"0010", "10", "100"}, {"0011", "5", "100"}});
  }
};

// One note must reach all its tables with figures that agree. The party is debited 1610, and the
// credits of 1000 + 25 + 25 and 500 + 30 + 30 add up to the same amount.
TEST_F(debit_posting, a_debit_note_at_two_rates_is_stored_row_by_row) {
  purchase_note n = two_rates("D");
  n.header["IM_PCRNO"] = value("CN/7");
  ASSERT_TRUE(b.post(n, [](debit_totals& t) { t.note = "RETURNED"; }));
  EXPECT_EQ(n.totals.netamt, decimal(1610));
  // The voucher narration is put together from the note number, the note text set in the callback
  // and the other party's number from IM_PCRNO, so changing any of them changes all seven legs.
  const std::string d = "DN NO. 1 RETURNED VIDE CR NO CN/7";
  EXPECT_EQ(b.legs(), (strings{"1|0100|D|1610|" + d, "1|0300|C|1000|" + d, "1|0301|C|25|" + d,
                               "1|0302|C|25|" + d, "1|0310|C|500|" + d, "1|0311|C|30|" + d,
                               "1|0312|C|30|" + d}));
  EXPECT_EQ(b.rows("vou_trn", {"vou_type", "vou_abc", "vou_bno", "vou_pno", "vou_tct", "vou_supp",
                               "vou_pcrno", "vou_date"})
                .front(),
            "DN|D|1|1|T|0100|CN/7|20251010");
  EXPECT_EQ(b.rows("vou_mst", {"vm_date", "vm_type", "vm_no"}), (strings{"20251010|DN|1"}));
  EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num", "im_sltype", "im_grs_amt", "im_psgst", "im_pcgst",
                             "im_net_amt", "im_gs", "im_ok", "im_note"}),
            (strings{"D|1|PSR|1500|55|55|1610|G|Y|RETURNED"}));
  EXPECT_EQ(b.rows("prdata", {"id_vr", "id_num", "id_icode", "id_qty", "id_amt", "id_ptaxamt",
                              "id_ccode", "id_date", "id_gs"}),
            (strings{"D|1|0010|10|1000|50|0100|20251010|G", "D|1|0011|5|500|60|0100|20251010|G"}));
  EXPECT_EQ(
      b.rows("mr_trn", {"mrt_type", "mrt_num", "mrt_ref", "mrt_vr", "mrt_io", "mrt_icode",
                        "mrt_qty", "mrt_amt", "mrt_sgrt", "mrt_igrt", "mrt_sgamt", "mrt_nart"}),
      (strings{"DN|1|0000000001|D|O|0010|10|1000|2.5|0|25|DN NO. 1 TO DELHI SUPPLIER VIDE "
               "CR NO CN/7",
               "DN|1|0000000001|D|O|0011|5|500|6|0|30|DN NO. 1 TO DELHI SUPPLIER VIDE CR "
               "NO CN/7"}));
  // The last two figures are the movement and the balance: 100 - 10 gives 90.
  EXPECT_EQ(b.stock().front(), "0010|0|-10|90");  // goods sent back: what was bought falls
  // The second party took no part in the note, so its balance has to stay 0.
  EXPECT_EQ(b.rows("actmst", {"am_code", "pltype", "am_clbal"}).back(), "0101||0");
  for (const std::string& r : b.rows("actmst", {"am_code", "pltype", "am_clbal"}))
    if (r.rfind("0100", 0) == 0) {
      EXPECT_EQ(r, "0100|PSR|1610");
    }
  EXPECT_EQ(b.rows("audit", {"ent_doc", "ent_typ", "ent_mod", "old_amt", "ent_rem"}),
            (strings{"D1|PR-DN|ADD|1610|DELHI SUPPLIER"}));
  // The work tables list what the posting touched: one account row for each of the seven legs and
  // one item row for each stocked line.
  EXPECT_EQ(b.listed("tmpac").size(), 7u);
  EXPECT_EQ(b.listed("tmpqac"), (strings{"0010", "0011"}));
}

// The amounts equal those of the debit note, while the party goes to the credit side, the purchase
// to the debit side, and the goods come in (I), lifting the stock from 100 to 110. The ledger
// narration names a DR NO here, but the stock narration keeps CR NO for both kinds.
TEST_F(debit_posting, a_credit_note_is_the_mirror) {
  purchase_note n = two_rates("C");
  n.header["IM_PCRNO"] = value("DN9");
  ASSERT_TRUE(b.post(n));
  const strings legs = b.legs();
  EXPECT_EQ(legs.front(), "1|0100|C|1610|CR NO. 1 VIDE DR NO DN9");
  EXPECT_EQ(legs[1], "1|0300|D|1000|CR NO. 1 VIDE DR NO DN9");
  EXPECT_EQ(b.rows("mr_trn", {"mrt_io", "mrt_nart"}).front(),
            "I|CR NO. 1 TO DELHI SUPPLIER VIDE CR NO DN9");
  EXPECT_EQ(b.stock().front(), "0010|0|10|110");
  EXPECT_EQ(b.rows("audit", {"ent_typ"}), (strings{"PR-CN"}));
}

// Tax split by type: PSR to the paisa, PCS to whole rupees, PCR as IGST.
TEST_F(debit_posting, the_tax_of_a_rate_splits_by_type) {
  // The first half is rounded and the second takes the remainder, so the two always add up to the
  // tax. For PSR 0.05 halves to 0.025, giving 0.03 and 0.02; for PCS 11 halves to 5.5, giving 6
  // and 5. Rounding both halves on their own would give 12.
  struct {
    const char* type;
    const char* party;
    const char* tax;
    strings legs;  // the tax legs after the purchase leg
  } cases[] = {
      {"PSR", "0100", "11", {"0321|C|5.5", "0322|C|5.5"}},
      {"PCS", "0100", "11", {"0351|C|6", "0352|C|5"}},
      {"PSR", "0100", "0.05", {"0321|C|0.03", "0322|C|0.02"}},
      {"PCR", "0101", "11", {"0341|C|11"}},
  };
  long long num = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.tax);
    purchase_note n =
        b.make("D", ++num, c.type, {{"0012", "1", "100"}}, date(2025, 10, 10), c.party);
    ASSERT_TRUE(b.post(n, [&](debit_totals& t) {
      // The computed rate row is replaced so that the tax to be split is exactly the one in the
      // case, whatever 18 % of 100 would give.
      t.rates = {{decimal(100), decimal(18), decimal::parse(c.tax), ""}};
      const decimal x = decimal::parse(c.tax);
      t.sgst = t.cgst = t.igst = decimal();
      if (std::string(c.type) == "PCR")
        t.igst = x;
      else
        t.sgst = x;  // the header's split does not enter the legs
      t.roff = decimal();
    }));
    strings got;
    // Vouchers of earlier cases are still in the table, so only rows of this note number are kept
    // and the number is cut off. The bar in the prefix keeps 1 from matching 10.
    for (const std::string& r : b.rows("vou_trn", {"vou_pno", "vou_acode", "vou_dc", "vou_amt"}))
      if (r.rfind(std::to_string(num) + "|", 0) == 0) got.push_back(r.substr(r.find('|') + 1));
    // The party and purchase legs come first and are skipped below; without two rows the iterator
    // would run past the end.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(strings(got.begin() + 2, got.end()), c.legs);
  }
}

// Signs are not treated alike: a postage of -5 stays on the credit side as a negative amount,
// while a freight of -20 moves to the debit side as 20. Debits of 1024.40 + 10 + 20 equal credits
// of 1000 + 50 - 5 + 7 + 2 + 0.40, both 1054.40.
TEST_F(debit_posting, charges_take_their_sides_and_signs) {
  purchase_note n = b.make("D", 1, "PSR", {{"0010", "10", "100"}});
  ASSERT_TRUE(b.post(n, [](debit_totals& t) {
    t.discount = decimal(10);
    t.postage = decimal(-5);
    t.packing = decimal(7);
    t.tcsamt = decimal(2);
    t.freight = decimal(-20);
    t.roff = decimal::parse("0.40");
  }));
  // 1000 + 50 - 10 - 5 + 7 + 2 - 20 + 0.40
  EXPECT_EQ(n.totals.netamt, decimal::parse("1024.40"));
  strings tail;
  const strings all = b.rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt"});
  // The first four legs are the party, the purchase and the two tax halves; the charges follow in
  // a fixed order.
  tail.assign(all.begin() + 4, all.end());
  EXPECT_EQ(tail,
            (strings{"0401|D|10", "0402|C|-5", "0403|C|7", "0404|C|2", "0405|D|20", "0400|C|0.4"}));
  // Row 8 is the freight leg: four legs before the charges, then discount, postage, packing and
  // TCS.
  EXPECT_EQ(b.rows("vou_trn", {"vou_acode", "vou_lc"})[8], "0405|S");
}

// The tax on freight is split in whole rupees even for PSR, whose goods tax is split to the paisa:
// 3 halves to 1.5, which becomes 2 and leaves 1. PCC has a single IGST leg and takes the 3
// undivided. The accounts are those of the 18 % rate given in gstrt.
TEST_F(debit_posting, freight_gst_goes_to_the_rows_of_its_rate) {
  struct {
    const char* type;
    const char* party;
    strings legs;
  } cases[] = {
      {"PSR", "0100", {"0405|C|100", "0321|C|2", "0322|C|1"}},
      {"PSU", "0100", {"0405|C|100", "0321|C|2", "0322|C|1"}},
      {"PCC", "0101", {"0405|C|100", "0341|C|3"}},
  };
  long long num = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    purchase_note n =
        b.make("D", ++num, c.type, {{"0012", "1", "100"}}, date(2025, 10, 10), c.party);
    ASSERT_TRUE(b.post(n, [](debit_totals& t) {
      t.freight = decimal(100);
      t.gstrt = decimal(18);
      t.gstamt = decimal(3);
    }));
    strings got;
    for (const std::string& r : b.rows("vou_trn", {"vou_pno", "vou_acode", "vou_dc", "vou_amt"}))
      if (r.rfind(std::to_string(num) + "|", 0) == 0) got.push_back(r.substr(r.find('|') + 1));
    // Freight and its tax are the last legs of the voucher, so the comparison counts back from the
    // end and does not depend on how many goods legs come before.
    EXPECT_EQ(strings(got.end() - static_cast<long>(c.legs.size()), got.end()), c.legs);
  }
}

// The supplier is not charged the tax, so the net is 2 x 100 = 200. The two tax credits of 18
// would leave the voucher out of balance, and one debit of 36 on account 0406 evens them out: 236
// on both sides.
TEST_F(debit_posting, reverse_charge_balances_its_taxes_on_the_reverse_charge_account) {
  purchase_note n = b.make("D", 1, "PSU", {{"0012", "2", "100"}}, date(2025, 10, 10), "0100", true);
  ASSERT_TRUE(b.post(n));
  EXPECT_EQ(n.totals.netamt, decimal(200));
  EXPECT_EQ(b.rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt"}),
            (strings{"0100|D|200", "0380|C|200", "0381|C|18", "0382|C|18", "0406|D|36"}));
}

// Lines with the same head are added together even when another head stands between them: 100 +
// 300 gives 400 for 0500, with 36 + 36 tax. Head 0501 gets 200 with 18 + 18, and the party total
// is 600 + 108 = 708.
TEST_F(debit_posting, posting_heads_give_a_purchase_leg_each) {
  purchase_note n = b.make(
      "D", 1, "PSR",
      {{"0012", "1", "100", "0500"}, {"0012", "2", "100", "0501"}, {"0012", "3", "100", "0500"}});
  ASSERT_TRUE(b.post(n));
  EXPECT_EQ(b.rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt"}),
            (strings{"0100|D|708", "0500|C|400", "0321|C|36", "0322|C|36", "0501|C|200",
                     "0321|C|18", "0322|C|18"}));
}

// A line of quantity 0 is not stored at all. Item 0012 is stored as a note line but gets no stock
// row and is not listed in the item work table.
TEST_F(debit_posting, zero_quantities_and_unstocked_items) {
  purchase_note n =
      b.make("D", 1, "PSR", {{"0010", "2", "100"}, {"0011", "0", "100"}, {"0012", "1", "100"}});
  ASSERT_TRUE(b.post(n));
  EXPECT_EQ(b.rows("prdata", {"id_icode"}), (strings{"0010", "0012"}));
  EXPECT_EQ(b.rows("mr_trn", {"mrt_icode"}), (strings{"0010"}));
  EXPECT_EQ(b.listed("tmpqac"), (strings{"0010"}));
}

// The steps build on each other, so their order matters: the credit note takes voucher 2 first,
// which shows that a modified note gets back its own number 1 rather than the next free one.
TEST_F(debit_posting, modify_keeps_the_voucher_on_its_date_and_delete_and_cancel_remove) {
  purchase_note n = two_rates("D");
  ASSERT_TRUE(b.post(n));
  purchase_note other = b.make("C", 1, "PSR", {{"0010", "1", "100"}});
  ASSERT_TRUE(b.post(other));  // voucher 2 of the day
  // The same date: the number stays; lines, stock rows and item totals follow.
  table::area& pr = b.area("prmst");
  pr.go(1);
  pr.replace({{"dsp_name", "GODOWN 2"}});  // a column no form gives
  // The stored header is handed to the save so that columns the note does not carry, such as
  // dsp_name, survive the rewriting of the row.
  table::row stored = pr.scatter(true);
  purchase_note m = b.make("D", 1, "PSR", {{"0010", "4", "100"}});
  m.addmod = 2;
  ASSERT_TRUE(b.post(m, {}, &stored));
  EXPECT_EQ(b.rows("prmst", {"im_vr", "dsp_name"}), (strings{"C|", "D|GODOWN 2"}));
  EXPECT_EQ(b.rows("vou_mst", {"vm_no", "vm_type"}), (strings{"2|DN", "1|DN"}));
  // Four sent back by the debit note and one taken in by the credit note make -3; the earlier 10
  // no longer count. Item 0011 is no longer on the note and returns to 100.
  EXPECT_EQ(b.stock()[0], "0010|0|-3|97");
  EXPECT_EQ(b.stock()[1], "0011|0|0|100");
  EXPECT_EQ(b.rows("audit", {"ent_mod", "old_amt", "new_amt"}).back(), "EDIT|1610|420");
  // Another date: the next number of that date.
  pr.go(b.rows("prmst", {"im_num"}).size());
  purchase_note moved = b.make("D", 1, "PSR", {{"0010", "4", "100"}}, date(2025, 10, 11));
  moved.addmod = 2;
  ASSERT_TRUE(b.post(moved));
  // Voucher numbers run per date, so the moved note leaves the 10th and begins the 11th with 1.
  EXPECT_EQ(b.rows("vou_mst", {"vm_date", "vm_no"}), (strings{"20251010|2", "20251011|1"}));
  // Cancel keeps the header only; delete removes it.
  purchase_note c;
  c.kind = "C";
  c.addmod = 7;
  c.header = {{"IM_NUM", value(1)}, {"IM_NET_AMT", value(decimal(105))}};
  ASSERT_TRUE(debpost2(*b.s, b.ctx, c, nullptr));
  EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num", "im_cancel"}), (strings{"C|1|Y", "D|1|"}));
  EXPECT_EQ(b.rows("prdata", {"id_vr"}), (strings{"D"}));
  purchase_note del;
  del.kind = "D";
  del.addmod = 3;
  del.header = {{"IM_NUM", value(1)}};
  ASSERT_TRUE(debpost2(*b.s, b.ctx, del, nullptr));
  EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num"}), (strings{"C|1"}));
  EXPECT_TRUE(b.rows("vou_trn", {"vou_no"}).empty());
  EXPECT_TRUE(b.rows("mr_trn", {"mrt_no"}).empty());
  // With both notes undone, the item is back at its opening balance.
  EXPECT_EQ(b.stock()[0], "0010|0|0|100");
  // A cancelled note is neither modified nor deleted.
  purchase_note again = del;
  again.kind = "C";
  EXPECT_THROW(debpost2(*b.s, b.ctx, again, nullptr), base::failure);
}

// The cases run on one note and each starts from what the previous one saved. The third therefore
// keeps party 0101, and its remark has no "New Party" because only the amount moves, from 105 to
// 210.
TEST_F(debit_posting, a_modify_audits_a_changed_amount_or_party_only) {
  purchase_note n = b.make("D", 1, "PSR", {{"0010", "1", "100"}});
  ASSERT_TRUE(b.post(n));
  struct {
    const char* what;
    const char* qty;
    const char* party;
    strings audit;  // the rows after the add's
  } cases[] = {
      {"the narration only", "1", "0100", {}},
      {"another party", "1", "0101", {"EDIT|105|105|New Party MUMBAI SUPPLIER"}},
      {"another amount", "2", "0101", {"EDIT|105|210|MUMBAI SUPPLIER"}},
  };
  // The add wrote the first audit row; seen marks where the rows of the current case begin.
  size_t seen = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    purchase_note m = b.make("D", 1, "PSR", {{"0010", c.qty, "100"}}, date(2025, 10, 10), c.party);
    m.addmod = 2;
    ASSERT_TRUE(b.post(m, [](debit_totals& t) { t.note = "CHANGED"; }));
    const strings audit = b.rows("audit", {"ent_mod", "old_amt", "new_amt", "ent_rem"});
    EXPECT_EQ(strings(audit.begin() + static_cast<long>(seen), audit.end()), c.audit);
    seen = audit.size();
  }
}

// The header is appended without im_net_amt, so its amount reads as 0. This ends in a false result
// rather than an exception, and the row must stay uncancelled.
TEST_F(debit_posting, a_stored_net_amount_of_0_is_neither_deleted_nor_cancelled) {
  b.area("prmst").append({{"im_vr", "D"}, {"im_num", value(5)}, {"im_date", date(2025, 10, 1)}});
  for (int mode : {3, 7}) {
    purchase_note n;
    n.kind = "D";
    n.addmod = mode;
    n.header = {{"IM_NUM", value(5)}};
    EXPECT_FALSE(debpost2(*b.s, b.ctx, n, nullptr));
  }
  EXPECT_EQ(b.rows("prmst", {"im_num", "im_cancel"}), (strings{"5|"}));
}

// Each refusal comes before the first write: the books stay empty.
TEST_F(debit_posting, refusals_write_nothing) {
  // The lock ends on 30 June, and the locked case uses that very day, so the last day counts as
  // locked.
  b.area("lock").append(
      {{"type", "PV"}, {"lsdate", date(2025, 4, 1)}, {"ledate", date(2025, 6, 30)}});
  // This row exists for the "number taken" case; it is also the one header that must still be
  // there after every refusal.
  b.area("prmst").append({{"im_vr", "D"},
                          {"im_num", value(7)},
                          {"im_date", date(2025, 10, 1)},
                          {"im_net_amt", value(decimal(5))}});
  struct {
    const char* what;
    std::function<void(purchase_note&, debit_totals&)> change;
    const char* says;
  } cases[] = {
      {"net 0", [](purchase_note&, debit_totals& t) { t.netamt = decimal(); }, "Net Amount is 0"},
      {"next year",
       [](purchase_note& n, debit_totals&) { n.header["IM_DATE"] = value(date(2026, 6, 15)); },
       "Date is Out of Financial Year"},
      {"locked",
       [](purchase_note& n, debit_totals&) { n.header["IM_DATE"] = value(date(2025, 6, 30)); },
       "This Priod Date is Lock"},
      {"number taken", [](purchase_note& n, debit_totals&) { n.header["IM_NUM"] = value(7); },
       "This Sr.No. Already Entered "},
      {"no GST row", [](purchase_note&, debit_totals& t) { t.rates[0].tax = decimal(3); },
       "Purchase A/c Not Found in GST Setup "},
      {"no discount account",
       [&](purchase_note&, debit_totals& t) {
         t.discount = decimal(1);
         table::area& ps = b.area("pursetup");
         ps.go_top();
         ps.replace({{"rebac", ""}});
       },
       "discount account"},
      {"no cess account", [](purchase_note&, debit_totals& t) { t.agst = decimal(1); },
       "cess account"},
      {"no reverse-charge account",
       [&](purchase_note& n, debit_totals&) {
         n.header["IM_REVERS"] = value("Y");
         table::area& st = b.area("setup");
         st.go_top();
         st.replace({{"rev_tax", ""}});
       },
       "reverse-charge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    purchase_note n = b.make("D", 1, "PSR", {{"0010", "1", "100"}});
    base::decimal roamt;
    // The totals are opened first and altered afterwards, and debpost2 is called without b.post,
    // so a net of 0 or a changed rate row reaches the save as set.
    open_debit_totals(*b.s, b.s->select("purtmp"), n, nullptr, roamt);
    c.change(n, n.totals);
    try {
      debpost2(*b.s, b.ctx, n, &b.s->select("purtmp"));
      ADD_FAILURE() << "saved";
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_TRUE(b.rows("vou_trn", {"vou_no"}).empty());
    EXPECT_EQ(b.rows("prmst", {"im_num"}), (strings{"7"}));
    // Two cases blank an account in the shared setup tables. Both are put back after every case;
    // otherwise a later case could be refused for the wrong reason.
    table::area& ps = b.area("pursetup");
    ps.go_top();
    ps.replace({{"rebac", "0401"}});
    table::area& st = b.area("setup");
    st.go_top();
    st.replace({{"rev_tax", "0406"}});
  }
}

// A shows debit note D1; another user then changes one of its lines alone: A's
// save and delete of the copy shown are refused, the lines stay as B left them.
TEST_F(debit_posting, a_note_whose_lines_another_user_changed_is_not_saved_over) {
  purchase_note n = two_rates("D");
  ASSERT_TRUE(b.post(n));
  table::area& pr = b.area("prmst");
  pr.go(1);
  // The snapshot must be taken before the other session writes, and it covers the prdata lines as
  // well as the header; the header alone would not reveal the change made below.
  const ledger::shown_row seen = posting_rows::shown_note(*b.s, pr, "prdata", true);
  const strings before = b.rows("prdata", {"id_icode", "id_qty"});
  {
    // A second session on the same folder plays the other user. It changes only the last line's
    // quantity, from 5 to 9, and leaves the header as it was.
    table::session other(b.program.string());
    other.set_path("ABC/2024");
    table::area& pd = data::open(other, "prdata");
    const std::string party = posting_rows::text_of(pr, "im_ccode");
    const std::vector<uint32_t> rows = posting_rows::note_lines(pd, "D", 1, &party);
    ASSERT_EQ(rows.size(), 2u);
    ledger::post_updates(other, {{"prdata", rows.back(), {{"id_qty", value(decimal(9))}}}});
    other.close_all();
  }
  const strings theirs = b.rows("prdata", {"id_icode", "id_qty"});
  ASSERT_NE(theirs, before);
  // One snapshot serves both modes, since a refused save changes nothing for the next round.
  for (int mode : {2, 3}) {
    purchase_note m = b.make("D", 1, "PSR", {{"0010", "4", "100"}});
    m.addmod = mode;
    m.shown = seen;
    try {
      b.post(m);
      ADD_FAILURE() << "saved over in mode " << mode;
    } catch (const base::failure& e) {
      EXPECT_STREQ(e.what(), posting_rows::note_changed) << mode;
    }
  }
  EXPECT_EQ(b.rows("prdata", {"id_icode", "id_qty"}), theirs);
}

}  // namespace
}  // namespace vemo::gst::notes
