// Receipt entries: narrations, vouchers and numbers, and each save, edit, delete and
// re-posting held row by row against the rows worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "ledger/receipts/allocation.h"
#include "ledger/receipts/save.h"
#include "receipt_books.h"
#include "support/stale_copy.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// Day first, then month and year, with June 2024 as the default: day(1, 5) is 1 May 2024.
base::date day(int d, int m = 6, int y = 2024) { return base::date(y, m, d); }

// A cash receipt without number, rebate or bank, which tests then alter. The narration is in small
// letters, while the stored rows are expected in capitals.
receipt cash_receipt(const char* amt, const char* party = "0100", int d = 5) {
  receipt r;
  r.kind = "R";
  r.day = day(d);
  r.mode = "C";
  r.party = party;
  r.nart = "on account";
  r.amt = decimal::parse(amt);
  return r;
}

// Each test gets its own folder with the default accounts. The helpers read the tables back as
// text, so the expected rows can be written out in full.
struct records : ::testing::Test {
  receipt_folder f{"receipts"};
  std::unique_ptr<table::session> s = f.session();

  // Without al the request says that the bill dialog did not run, which is not the same as an
  // empty list. The list is given the receipt's own party, as save refuses a list made for
  // another.
  save_result add(receipt r, std::optional<std::vector<allocation>> al = std::nullopt) {
    save_request q{r, true, al, r.party};
    return save(*s, f.ctx, q);
  }
  // The caller must set r.no to the entry meant; cash_receipt leaves it unset.
  void edit(receipt r, std::optional<std::vector<allocation>> al = std::nullopt) {
    save(*s, f.ctx, {r, false, al, r.party});
  }
  std::vector<std::string> legs() { return dump(*s, "vou_trn", leg_cols()); }
  std::vector<std::string> heads() { return dump(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}); }
  std::vector<std::string> details() {
    return dump(*s, "rec_det",
                {"r_no", "r_rp", "r_date", "r_pcode", "r_abc", "r_bno", "r_pbdt", "r_amt", "r_sr",
                 "r_lot"});
  }
  std::vector<std::string> audit() {
    return dump(
        *s, "audit",
        {"user_nm", "ent_doc", "doc_dt", "ent_typ", "ent_mod", "ent_rem", "old_amt", "new_amt"});
  }
  // The closing balance with its side. Credits carry a minus as well, such as -800.00CR, and a
  // zero balance has no side.
  std::string balance(const char* code) {
    auto& a = open_table(*s, "actmst", table::disk());
    a.go(row_of_code(a, "act_code", code));
    return a.number("am_clbal").str(2) + base::alltrim(a.text("am_cldc"));
  }
  // Every receipt voucher's debits equal its credits.
  void vouchers_balance() {
    std::map<std::string, decimal> net;
    auto& v = open_table(*s, "vou_trn", table::disk());
    v.scan([&](table::area& a) {
      // The sales legs are skipped because the tests write a bill as a single leg, which has no
      // counterpart to balance it.
      if (a.text("vou_type") == "SL") return;
      // Date, type and number together name a voucher. Without the date, vouchers of different
      // days with the same number would be netted as one.
      const std::string k = a.get("vou_date").day().ymd() + a.text("vou_type") + a.text("vou_no");
      net[k] += a.text("vou_dc") == "D" ? a.number("vou_amt") : -a.number("vou_amt");
    });
    for (const auto& [k, n] : net) EXPECT_TRUE(n.is_zero()) << k;
  }
};

// A manual number takes the place of the entry's own, so 12 with manual 345 reads 345. The cheque
// or draft number appears for modes Q and D, but not in a rebate narration. The narration text is
// put in capitals while the name stays as typed, and an empty name still leaves the blank before
// it.
TEST(receipt_narration, as_the_legs_carry_it) {
  struct tc {
    const char* mode;
    long long no, manual;
    const char* nart;
    const char* chq;
    const char* name;
    bool rebate;
    const char* want;
  } cases[] = {
      {"Q", 12, 0, "ON ACCOUNT", "885", "", false, "VIDE RT. NO. 12 CH. NO. 885 ON ACCOUNT "},
      {"C", 12, 345, "on a/c", "", "", false, "VIDE RT. NO. 345 ON A/C "},
      {"C", 7, 0, "", "", "", false, "VIDE RT. NO. 7  "},
      {"D", 3, 0, "PART", " 77 ", "RAM LAL", false, "VIDE RT. NO. 3 DD.NO. 77 PART RAM LAL"},
      {"C", 4, 0, "bill 5", "", "Ram Lal", false, "VIDE RT. NO. 4 BILL 5 Ram Lal"},
      {"Q", 4, 9, "x", "1", "SHAM", true, "REBATE VIDE RT. NO. 9 X SHAM"},
  };
  for (const auto& c : cases) {
    receipt r;
    r.mode = c.mode;
    r.no = c.no;
    r.manual = c.manual;
    r.nart = c.nart;
    r.chqno = c.chq;
    r.name = c.name;
    EXPECT_EQ(narration(r, c.rebate), c.want) << c.want;
  }
}

// The limit is exceeded only above it: 10000.00 passes and 10000.01 warns. The rule starts on 1
// April 2017, so the same amount a day earlier is let through, and a cheque of any size here does
// not warn.
TEST(receipt_cash_limit, warns_above_10000_in_cash_from_april_2017) {
  struct tc {
    const char* mode;
    const char* amt;
    base::date d;
    bool warn;
  } cases[] = {{"C", "10000.00", base::date(2017, 4, 1), false},
               {"C", "10000.01", base::date(2017, 4, 1), true},
               {"C", "10000.01", base::date(2017, 3, 31), false},
               {"Q", "99999.00", base::date(2024, 4, 1), false}};
  for (const auto& c : cases)
    EXPECT_EQ(cash_over_limit(c.mode, decimal::parse(c.amt), c.d), c.warn) << c.amt;
}

// The party's leg comes first and the cash leg second, both under one header. A receipt credits
// the party and debits cash.
TEST_F(records, a_cash_receipt_writes_two_cv_legs_a_header_and_its_audit_row) {
  add(cash_receipt("500.00"));
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240605|CV|1|0100|C|500.00|VIDE RT. NO. 1 ON ACCOUNT|C|1|RR|TESTER",
                        "20240605|CV|1|0001|D|500.00|VIDE RT. NO. 1 ON ACCOUNT|C|1|RR|TESTER"}));
  EXPECT_EQ(heads(), std::vector<std::string>{"20240605|CV|1"});
  EXPECT_EQ(dump(*s, "rec_mst", {"rec_pay", "rec_no", "rec_type", "rec_amt", "rec_nart"}),
            std::vector<std::string>{"R|1|C|500.00|ON ACCOUNT"});
  // The remark joins the narration and the account name. An add puts its amount in old_amt and
  // leaves new_amt zero, while the edit test further down finds the new amount in new_amt.
  EXPECT_EQ(audit(),
            std::vector<std::string>{"TESTER|1|20240605|RV|ADD|ON ACCOUNT DEBTOR|500.00|0.00"});
  // The debtor opened with 500.00 debit and paid 500.00, which leaves zero; cash goes from 1000.00
  // to 1500.00.
  EXPECT_EQ(balance("0100"), "0.00");
  EXPECT_EQ(balance("0001"), "1500.00DR");
  EXPECT_TRUE(details().empty());
}

// Of the 900.00, the bank pays 800.00 in the first journal and the rebate account bears 100.00 in
// the second. For a payment the party stands on the debit side. A cheque posts as JV with T, where
// cash posts as CV with C.
TEST_F(records, a_cheque_payment_with_rebate_writes_two_journals_numbered_in_turn) {
  receipt p;
  p.kind = "P";
  p.day = day(6);
  p.mode = "Q";
  p.party = "0200";
  p.bank = "0010";
  p.chqno = "885";
  p.nart = "PART";
  p.amt = decimal::parse("900.00");
  p.reb = decimal::parse("100.00");
  p.rebac = "0400";
  add(p);
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240606|JV|1|0200|D|800.00|VIDE RT. NO. 1 CH. NO. 885 PART|T|1|RP|TESTER",
                        "20240606|JV|1|0010|C|800.00|VIDE RT. NO. 1 CH. NO. 885 PART|T|1|RP|TESTER",
                        "20240606|JV|2|0200|D|100.00|REBATE VIDE RT. NO. 1 PART|T|1|RP|TESTER",
                        "20240606|JV|2|0400|C|100.00|REBATE VIDE RT. NO. 1 PART|T|1|RP|TESTER"}));
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240606|JV|1", "20240606|JV|2"}));
  // The party is debited by both journals, 800.00 and 100.00, so its balance is the gross amount.
  EXPECT_EQ(balance("0200"), "900.00DR");
  EXPECT_EQ(balance("0010"), "-800.00CR");
  EXPECT_EQ(balance("0400"), "-100.00CR");
  vouchers_balance();
}

TEST_F(records, receipt_5_and_payment_5_are_told_apart_by_their_tag) {
  // Receipts and payments are added in turn so that both counts reach 5 and the two entries share
  // number and date.
  for (int k = 0; k < 5; ++k) {
    add(cash_receipt("10.00"));
    receipt p = cash_receipt("20.00", "0200");
    p.kind = "P";
    add(p);
  }
  auto& v = open_table(*s, "vou_trn", table::disk());
  // Both entries have legs with vou_rno 5, so the number alone would bring back four; the tag RR
  // or RP keeps it at two each.
  const auto r5 = entry_legs(v, "R", 5), p5 = entry_legs(v, "P", 5);
  ASSERT_EQ(r5.size(), 2u);
  ASSERT_EQ(p5.size(), 2u);
  for (uint32_t r : r5) {
    v.go(r);
    EXPECT_EQ(v.text("vou_sptag"), "RR");
    EXPECT_EQ(v.number("vou_amt").str(2), "10.00");
  }
  for (uint32_t r : p5) {
    v.go(r);
    EXPECT_EQ(v.text("vou_sptag"), "RP");
    EXPECT_EQ(v.number("vou_rno").to_ll(), 5);
  }
  auto& m = rec_mst(*s);
  EXPECT_EQ(highest_no(m, "R"), 5);
  EXPECT_EQ(highest_no(m, "P"), 5);
  vouchers_balance();
}

// A new number is the highest stored one plus one. With 3 deleted the next is 3 again, but with 2
// deleted and 3 still there the next is 4, and the gap stays.
TEST_F(records, numbers_reuse_only_the_highest_after_a_delete) {
  for (int k = 0; k < 3; ++k) add(cash_receipt("10.00"));
  remove(*s, f.ctx, "R", 3);
  EXPECT_EQ(add(cash_receipt("10.00")).no, 3);
  remove(*s, f.ctx, "R", 2);
  EXPECT_EQ(add(cash_receipt("10.00")).no, 4);
  // A number shown that another user took meanwhile is told.
  receipt r = cash_receipt("10.00");
  // The form showed 4, which is taken by now, so save moves on to 5 and reports the change instead
  // of failing.
  r.no = 4;
  const save_result taken = add(r);
  EXPECT_EQ(taken.no, 5);
  EXPECT_TRUE(taken.number_changed);
  // A payment's number is counted apart.
  receipt p = cash_receipt("10.00", "0200");
  p.kind = "P";
  // The receipts have reached 5, yet the first payment gets 1.
  EXPECT_EQ(add(p).no, 1);
}

// Account 0300 is a sales account, so the name and address typed for the payer are stored with the
// entry.
TEST_F(records, a_payer_name_ends_every_narration_and_is_kept_for_a_sales_account) {
  receipt r = cash_receipt("900.00", "0300");
  r.name = "RAM LAL";
  r.add1 = "MAIN ROAD";
  r.reb = decimal::parse("100.00");
  r.rebac = "0400";
  r.manual = 345;
  add(r);
  const auto l = legs();
  ASSERT_EQ(l.size(), 4u);
  // The first two legs are the cash voucher and the next two the rebate voucher, so l[0] and l[2]
  // cover one narration of each.
  EXPECT_NE(l[0].find("|VIDE RT. NO. 345 ON ACCOUNT RAM LAL|"), std::string::npos) << l[0];
  EXPECT_NE(l[2].find("|REBATE VIDE RT. NO. 345 ON ACCOUNT RAM LAL|"), std::string::npos) << l[2];
  EXPECT_EQ(dump(*s, "rec_mst", {"rec_name", "rec_add1"}),
            std::vector<std::string>{"RAM LAL|MAIN ROAD"});
  // An edit that leaves the name keeps it.
  r.no = 1;
  r.nart = "changed";
  edit(r);
  EXPECT_EQ(dump(*s, "rec_mst", {"rec_name", "rec_nart"}),
            std::vector<std::string>{"RAM LAL|CHANGED"});
}

// The row takes 9 June from the entry and 1 May from the bill, so the date of settling and the
// bill it belongs to can both be read from it.
TEST_F(records, settlement_rows_keep_the_entry_date_and_the_bill_date) {
  f.rows(*s, "vou_trn", {bill_leg("0100", "D", "400.00", "G", "17", day(1, 5), 1)});
  add(cash_receipt("300.00", "0100", 9),
      std::vector<allocation>{{day(1, 5), "G", "17", decimal::parse("300.00"), day(1, 5), {}, 0}});
  EXPECT_EQ(details(), std::vector<std::string>{"1|R|20240609|0100|G|17|20240501|300.00||0"});
}

// A row with a blank kind belongs to neither count until it is mended. The row marked P must stay
// as it is.
TEST_F(records, blank_kinds_of_settlement_rows_become_receipts) {
  f.rows(*s, "rec_det",
         {{{"r_no", value(1LL)}, {"r_rp", value("")}, {"r_amt", decimal(5)}},
          {{"r_no", value(2LL)}, {"r_rp", value("P")}, {"r_amt", decimal(6)}}});
  mend_blank_kinds(*s);
  EXPECT_EQ(dump(*s, "rec_det", {"r_no", "r_rp"}), (std::vector<std::string>{"1|R", "2|P"}));
  // Once mended, the row is found as one of receipt 1.
  EXPECT_EQ(entry_rows(rec_det(*s), "R", 1).size(), 1u);
}

// The first receipt takes CV 1 and, for its rebate, JV 2: the two types share one count on a date,
// which is why the second receipt gets CV 3.
TEST_F(records, an_edit_rewrites_the_legs_and_removing_the_rebate_leaves_no_stray_header) {
  receipt r = cash_receipt("900.00");
  r.reb = decimal::parse("100.00");
  r.rebac = "0400";
  add(r);
  add(cash_receipt("50.00", "0200"));  // CV 3 on the same date
  r.no = 1;
  r.reb = decimal();
  r.rebac.clear();
  r.amt = decimal::parse("700.00");
  edit(r);
  // The edit removes vouchers 1 and 2 with their headers and posts under the next number after the
  // highest, 4. It does not go back to 1.
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240605|CV|3", "20240605|CV|4"}));
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240605|CV|3|0200|C|50.00|VIDE RT. NO. 2 ON ACCOUNT|C|2|RR|TESTER",
                        "20240605|CV|3|0001|D|50.00|VIDE RT. NO. 2 ON ACCOUNT|C|2|RR|TESTER",
                        "20240605|CV|4|0100|C|700.00|VIDE RT. NO. 1 ON ACCOUNT|C|1|RR|TESTER",
                        "20240605|CV|4|0001|D|700.00|VIDE RT. NO. 1 ON ACCOUNT|C|1|RR|TESTER"}));
  // The rebate account returns to zero, and the debtor stands at 500.00 less 700.00.
  EXPECT_EQ(balance("0400"), "0.00");
  EXPECT_EQ(balance("0100"), "-200.00CR");
  EXPECT_EQ(audit().back(), "TESTER|1|20240605|RV|EDIT|ON ACCOUNT DEBTOR|0.00|700.00");
}

// The old party gets back the 100.00 and returns to its opening 500.00 debit, while the new one is
// credited with it.
TEST_F(records, an_edit_of_the_party_moves_both_balances) {
  add(cash_receipt("100.00", "0100"));
  receipt r = cash_receipt("100.00", "0200");
  r.no = 1;
  edit(r);
  EXPECT_EQ(balance("0100"), "500.00DR");
  EXPECT_EQ(balance("0200"), "-100.00CR");
}

TEST_F(records, bill_rows_follow_the_dialog_only_when_it_ran) {
  f.rows(*s, "vou_trn",
         {bill_leg("0100", "D", "400.00", "G", "17", day(1, 5), 1),
          bill_leg("0100", "D", "250.00", "G", "18", day(2, 5), 1)});
  const allocation a17{day(1, 5), "G", "17", decimal::parse("100.00"), day(1, 5), {}, 0};
  const allocation a18{day(2, 5), "G", "18", decimal::parse("50.00"), day(2, 5), {}, 0};
  add(cash_receipt("150.00"), std::vector<allocation>{a17, a18});
  // The lot and sub-series of a row the list keeps unchanged stay with it.
  {
    // Sub-series and lot are written directly into the first row, which belongs to bill G17, to
    // see whether the edits below carry them along.
    auto& d = rec_det(*s);
    d.go(1);
    d.replace({{"r_sr", value("A")}, {"r_lot", value(7LL)}});
  }
  receipt r = cash_receipt("150.00");
  r.no = 1;
  edit(r);  // the dialog did not run (bill to bill off): the rows stay
  EXPECT_EQ(details().size(), 2u);
  allocation b18 = a18;
  b18.amt = decimal::parse("40.00");
  // G17 is unchanged in the list, so its row keeps A and 7. G18 goes from 50.00 to 40.00 and its
  // row shows the new amount.
  edit(r, std::vector<allocation>{a17, b18});
  EXPECT_EQ(details(), (std::vector<std::string>{"1|R|20240605|0100|G|17|20240501|100.00|A|7",
                                                 "1|R|20240605|0100|G|18|20240502|40.00||0"}));
}

// A delete must take the legs, the header, the settlement row and the entry together, as any one
// left over would disagree with the rest.
TEST_F(records, deleting_the_only_entry_leaves_nothing_of_it) {
  f.rows(*s, "vou_trn", {bill_leg("0100", "D", "400.00", "G", "17", day(1, 5), 1)});
  add(cash_receipt("100.00"),
      std::vector<allocation>{{day(1, 5), "G", "17", decimal::parse("100.00"), day(1, 5), {}, 0}});
  remove(*s, f.ctx, "R", 1);
  EXPECT_EQ(legs().size(), 1u);  // the bill's leg
  EXPECT_TRUE(heads().empty());
  EXPECT_TRUE(details().empty());
  EXPECT_TRUE(dump(*s, "rec_mst", {"rec_no"}).empty());
  EXPECT_EQ(audit().size(), 1u);  // a delete writes none
  // The opening 500.00 and the bill of 400.00 remain once the receipt's credit is gone.
  EXPECT_EQ(balance("0100"), "900.00DR");
  // Deleting an entry that no longer exists is an error, not a silent success.
  EXPECT_THROW(remove(*s, f.ctx, "R", 1), base::failure);
}

TEST_F(records, reposting_writes_every_entry_anew_and_nothing_without_entries) {
  // Stray legs tagged RR, and a leg of another origin that stays.
  f.rows(*s, "vou_trn",
         {{{"vou_date", value(day(2))},
           {"vou_no", value(1LL)},
           {"vou_type", value("CV")},
           {"vou_acode", value("0100")},
           {"vou_dc", value("C")},
           {"vou_amt", decimal::parse("5")},
           {"vou_sptag", value("RR")},
           {"vou_rno", value(9LL)}},
          bill_leg("0100", "D", "400.00", "G", "17", day(1, 5), 1)});
  f.rows(*s, "vou_mst",
         {{{"vm_date", value(day(2))}, {"vm_type", value("CV")}, {"vm_no", value(1LL)}}});
  // With no entries there is nothing to write, but the stray leg tagged RR and its header are
  // still cleared. The bill's leg has no such tag and stays.
  EXPECT_EQ(repost(*s, f.ctx), 0u);
  EXPECT_EQ(legs().size(), 1u);
  EXPECT_TRUE(heads().empty());

  receipt r = cash_receipt("300.00");
  r.reb = decimal::parse("20.00");
  r.rebac = "0400";
  add(r);
  // The legs written anew carry the name of the user who re-posts, not of the one who entered the
  // receipt.
  f.ctx.user.user_name = "ADMINISTRATOR";
  // The returned count is of entries: one receipt, although its rebate makes two vouchers and four
  // legs.
  EXPECT_EQ(repost(*s, f.ctx), 1u);
  EXPECT_EQ(
      legs(),
      (std::vector<std::string>{
          "20240501|SL|1|0100|D|400.00||T|0||",
          "20240605|CV|1|0100|C|280.00|VIDE RT. NO. 1 ON ACCOUNT|C|1|RR|ADMINISTRATOR",
          "20240605|CV|1|0001|D|280.00|VIDE RT. NO. 1 ON ACCOUNT|C|1|RR|ADMINISTRATOR",
          "20240605|JV|2|0100|C|20.00|REBATE VIDE RT. NO. 1 ON ACCOUNT|T|1|RR|ADMINISTRATOR",
          "20240605|JV|2|0400|D|20.00|REBATE VIDE RT. NO. 1 ON ACCOUNT|T|1|RR|ADMINISTRATOR"}));
  EXPECT_EQ(dump(*s, "vou_trn", {"vou_fdt"}).back(), "20240605");
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240605|CV|1", "20240605|JV|2"}));
  // The one audit row is from the add; re-posting writes none.
  EXPECT_EQ(audit().size(), 1u);
  vouchers_balance();
}

// The refusals before the first write: nothing is written.
TEST_F(records, refusals_write_nothing) {
  // A valid cheque receipt, which several cases spoil in a single field so that the refusal can
  // come from that field alone.
  auto bank = [] {
    receipt r = cash_receipt("100.00");
    r.mode = "Q";
    r.bank = "0010";
    return r;
  };
  // message is a part of the expected text, so the wording around the field name may vary.
  struct tc {
    const char* what;
    receipt r;
    const char* message;
  } cases[] = {
      {"no bank",
       [&] {
         receipt r = bank();
         r.bank.clear();
         return r;
       }(),
       "Bank:"},
      {"draft without bank",
       [&] {
         receipt r = bank();
         r.mode = "D";
         r.bank.clear();
         return r;
       }(),
       "Bank:"},
      {"rebate without account",
       [] {
         receipt r = cash_receipt("100.00");
         r.reb = 5;
         return r;
       }(),
       "Disc A/c:"},
      {"negative amount", cash_receipt("-1.00"), "Net Amount:"},
      {"negative rebate",
       [] {
         receipt r = cash_receipt("100.00");
         r.reb = -5;
         r.rebac = "0400";
         return r;
       }(),
       "Disc:"},
      {"rebate above the amount",
       [] {
         receipt r = cash_receipt("100.00");
         // One more than the amount of 100; a rebate equal to it is allowed, as a later test
         // shows.
         r.reb = 101;
         r.rebac = "0400";
         return r;
       }(),
       "Disc:"},
      {"zero amount", cash_receipt("0"), "Enter Amount"},
      {"unknown bank",
       [&] {
         receipt r = bank();
         // The code is filled in but no such account exists, so the expected text is the general
         // one of a failed save and not a field label.
         r.bank = "0999";
         return r;
       }(),
       "not saved"},
  };
  // The cases share one set of books. Checking for empty tables after each one therefore ties a
  // leftover to the case that wrote it.
  for (const auto& c : cases) {
    try {
      add(c.r);
      ADD_FAILURE() << c.what;
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
    EXPECT_TRUE(legs().empty()) << c.what;
    EXPECT_TRUE(dump(*s, "rec_mst", {"rec_no"}).empty()) << c.what;
  }
}

// 100.00 less 100.00 leaves no cash to post, so the cash voucher is left out and the rebate
// journal takes number 1.
TEST_F(records, a_rebate_of_the_whole_amount_writes_only_the_rebate_voucher) {
  receipt r = cash_receipt("100.00");
  r.reb = decimal::parse("100.00");
  r.rebac = "0400";
  add(r);
  EXPECT_EQ(heads(), std::vector<std::string>{"20240605|JV|1"});
  EXPECT_EQ(legs().size(), 2u);
}

// The lock names type CV for all of June. Cash receipts post as CV and are stopped, while the same
// amount by cheque posts as JV and goes through.
TEST_F(records, the_period_lock_of_the_voucher_type_refuses_a_save) {
  f.rows(*s, "lock",
         {{{"type", value("CV")}, {"lsdate", value(day(1))}, {"ledate", value(day(30))}}});
  try {
    add(cash_receipt("100.00"));
    ADD_FAILURE();
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), locked_period);
  }
  receipt q = cash_receipt("100.00");
  q.mode = "Q";
  q.bank = "0010";
  // Number 1 also shows that the refused save left no entry behind to use up a number.
  EXPECT_EQ(add(q).no, 1);  // a JV is not locked
  // There is no receipt 7 to delete.
  EXPECT_THROW(remove(*s, f.ctx, "R", 7), base::failure);
}

// The row of 31 March 2025 tagged AT marks the books as closed. All three actions are then
// refused, though the receipts are dated in June, and the receipt saved before it stays.
TEST_F(records, the_book_closing_journal_refuses_save_delete_and_reposting) {
  add(cash_receipt("100.00"));
  f.rows(*s, "vou_trn",
         {{{"vou_date", value(day(31, 3, 2025))},
           {"vou_no", value(9999LL)},
           {"vou_type", value("JV")},
           {"vou_sptag", value("AT")}}});
  EXPECT_THROW(add(cash_receipt("10.00")), base::failure);
  EXPECT_THROW(remove(*s, f.ctx, "R", 1), base::failure);
  EXPECT_THROW(repost(*s, f.ctx), base::failure);
  EXPECT_EQ(dump(*s, "rec_mst", {"rec_no"}).size(), 1u);
}

TEST_F(records, numbers_above_99999_are_refused) {
  // The row is put in directly to bring the count to its end; the next number would be 100000.
  f.rows(*s, "rec_mst", {{{"rec_pay", value("R")}, {"rec_no", value(99999LL)}}});
  try {
    add(cash_receipt("100.00"));
    ADD_FAILURE();
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), number_too_high);
  }
  EXPECT_TRUE(legs().empty());
}

TEST_F(records, a_list_for_another_party_is_refused) {
  // The receipt is for 0100 but its list was made for 0200. The list is empty, yet it is present,
  // and that is enough for the parties to be compared.
  save_request q{cash_receipt("100.00"), true, std::vector<allocation>{}, "0200"};
  EXPECT_THROW(save(*s, f.ctx, q), base::failure);
  EXPECT_TRUE(legs().empty());
}

// The bill of 400.00 has 100.00 left after the first receipt, so a second one of 300.00 does not
// fit even though its list was right when it was made.
TEST_F(records, a_bill_settled_meanwhile_by_another_entry_refuses_the_save) {
  f.rows(*s, "vou_trn", {bill_leg("0100", "D", "400.00", "G", "17", day(1, 5), 1)});
  const allocation a{day(1, 5), "G", "17", decimal::parse("300.00"), day(1, 5), {}, 0};
  add(cash_receipt("300.00"), std::vector<allocation>{a});  // another user
  try {
    add(cash_receipt("300.00"), std::vector<allocation>{a});
    ADD_FAILURE();
  } catch (const bill_settled& e) {
    // row is the position in the list handed to save, counted from 0, and the text names the bill
    // and what is still open on it.
    EXPECT_EQ(e.row, 0u);
    EXPECT_NE(std::string(e.what()).find("bill G17"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("100.00"), std::string::npos) << e.what();
  }
  EXPECT_EQ(details().size(), 1u);
  // The entry's own rows are not counted against its edit.
  receipt r = cash_receipt("300.00");
  r.no = 1;
  // Counting the entry's own 300.00 would leave 100.00 and refuse an edit that changes nothing.
  // Left out, the full 400.00 is open to it.
  edit(r, std::vector<allocation>{a});
  EXPECT_EQ(details().size(), 1u);
}

TEST_F(records, a_second_bill_of_the_same_series_and_number_is_settled_by_its_date) {
  for (const char* series : {"G", ""}) {  // bills numbered within a series letter, or not
    SCOPED_TRACE(std::string("series ") + (*series ? "on" : "off"));
    // Each round needs fresh books, as receipts of the round before would already have settled the
    // bills.
    receipt_folder g{"receipts_g17"};
    auto t = g.session();
    g.rows(*t, "vou_trn",
           {bill_leg("0100", "D", "100.00", series, "17", day(1, 5), 1),
            bill_leg("0100", "D", "100.00", series, "17", day(2, 5), 2)});
    // Opens the list for a receipt of 0100 on 10 June. Number 0 stands for a new entry; an
    // existing number brings up that entry's own rows.
    auto dialog = [&](long long no, const char* amt) {
      allocation_list l;
      l.open(*t, g.ctx.year.org_fdt, {"0100", "R", no, day(10), decimal::parse(amt)});
      return l;
    };
    // Saves the receipt with the rows the list holds, and returns the entry number for later edits
    // and the delete.
    auto keep = [&](receipt r, bool adding, const allocation_list& l) {
      return save(*t, g.ctx, {r, adding, l.rows(), r.party}).no;
    };
    allocation_list l1 = dialog(0, "100.00");
    ASSERT_EQ(l1.allocate(1).str(2), "100.00");
    const long long r1 = keep(cash_receipt("100.00", "0100", 10), true, l1);
    allocation_list l2 = dialog(0, "100.00");
    // The first bill is paid in full by r1, so nothing can be set against it and the whole amount
    // goes to the second.
    EXPECT_TRUE(l2.allocate(1).is_zero());
    ASSERT_EQ(l2.allocate(2).str(2), "100.00");
    const long long r2 = keep(cash_receipt("100.00", "0100", 10), true, l2);
    EXPECT_EQ(r2, 2);
    // Both bills read as paid, each once; an edit of the second keeps its own row.
    allocation_list l3 = dialog(r2, "100.00");
    // The two bills stand at positions 1 and 2 of the list, which has three in all.
    ASSERT_EQ(l3.bills().size(), 3u);
    EXPECT_EQ(l3.bills()[1].prec.str(2), "100.00");
    EXPECT_EQ(l3.bills()[2].prec.str(2), "100.00");
    ASSERT_EQ(l3.rows().size(), 1u);
    // Series and number are the same for both bills, so the bill date is what shows that this row
    // settles the second one.
    EXPECT_EQ(l3.rows()[0].pbdt, day(2, 5));
    receipt e = cash_receipt("100.00", "0100", 11);
    e.no = r2;
    // The edit moves the receipt to 11 June. Its own 100.00 must not count against it, or the bill
    // would look paid already.
    EXPECT_NO_THROW(keep(e, false, l3));
    // The first receipt deleted: its bill is open again, the second stays paid.
    remove(*t, g.ctx, "R", r1);
    allocation_list l4 = dialog(0, "50.00");
    // Removing r1 gives back 100.00 on the first bill without touching the second. The new receipt
    // is for 50.00, so that is all allocate can set, although more is open.
    EXPECT_EQ(l4.bills()[1].pbal.str(2), "100.00");
    EXPECT_EQ(l4.bills()[2].pbal.str(2), "0.00");
    EXPECT_EQ(l4.allocate(1).str(2), "50.00");
  }
}

TEST_F(records, an_edit_without_the_dialog_takes_the_settlement_rows_along) {
  struct tc {
    const char* what;
    const char* party;
    int d;
    std::vector<std::string> rows;
    // What the dialog reads as received, checked apart from the stored rows to show that the bill
    // itself is open again or still paid.
    const char* g17_received;  // on 0100's bill, as the dialog reads it
  } cases[] = {
      {"another party: the rows go", "0200", 5, {}, "0.00"},
      {"another date: the rows move to it",
       "0100",
       12,
       {"1|R|20240612|0100|G|17|20240501|400.00||0"},
       "400.00"},
      {"both", "0200", 12, {}, "0.00"},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.what);
    receipt_folder g{"receipts_edit"};
    auto t = g.session();
    g.rows(*t, "vou_trn", {bill_leg("0100", "D", "400.00", "G", "17", day(1, 5), 1)});
    const allocation a{day(1, 5), "G", "17", decimal::parse("400.00"), day(1, 5), {}, 0};
    save(*t, g.ctx, {cash_receipt("400.00"), true, std::vector<allocation>{a}, "0100"});
    receipt r = cash_receipt("400.00", c.party, c.d);
    r.no = 1;
    // No list is passed, as when the dialog did not run, so save itself must deal with the rows.
    // They cannot stay with another party, whose bill this is not, and on a new date they take
    // that date.
    save(*t, g.ctx, {r, false, std::nullopt, {}});
    EXPECT_EQ(dump(*t, "rec_det",
                   {"r_no", "r_rp", "r_date", "r_pcode", "r_abc", "r_bno", "r_pbdt", "r_amt",
                    "r_sr", "r_lot"}),
              c.rows);
    allocation_list l;
    // Number 0 makes this a new receipt, so all that the saved entry settled counts as received.
    l.open(*t, g.ctx.year.org_fdt, {"0100", "R", 0, day(20), decimal::parse("1.00")});
    EXPECT_EQ(l.bills()[1].prec.str(2), c.g17_received);
  }
}

TEST_F(records, allocations_beyond_the_amount_are_refused_naming_the_excess) {
  f.rows(*s, "vou_trn", {bill_leg("0100", "D", "900.00", "G", "17", day(1, 5), 1)});
  const allocation a{day(1, 5), "G", "17", decimal::parse("400.00"), day(1, 5), {}, 0};
  // Gives the text of a bill_settled refusal, or an empty string if nothing was refused. Only that
  // type is caught here, so a failure of another type would end the test.
  auto refused = [&](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const bill_settled& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // 400.00 is set against the bill but the receipt is for 100.00, so the text must name 300.00.
  const std::string why = refused([&] { add(cash_receipt("100.00"), std::vector<allocation>{a}); });
  EXPECT_NE(why.find("300.00"), std::string::npos) << why;
  EXPECT_TRUE(details().empty());
  EXPECT_TRUE(legs().size() == 1u);
  // The amount lowered on an edit below what the list sets against the bill.
  add(cash_receipt("400.00"), std::vector<allocation>{a});
  receipt r = cash_receipt("350.00");
  r.no = 1;
  // 400.00 stays set against a receipt lowered to 350.00, an excess of 50.00.
  EXPECT_NE(refused([&] { edit(r, std::vector<allocation>{a}); }).find("50.00"), std::string::npos);
  EXPECT_EQ(details(), std::vector<std::string>{"1|R|20240605|0100|G|17|20240501|400.00||0"});
  // Exactly the amount passes.
  r.amt = decimal::parse("400.00");
  EXPECT_NO_THROW(edit(r, std::vector<allocation>{a}));
  // Without the list (bill-to-bill off) an edit keeps the entry's rows, so the
  // amount may not drop below them, also on a new date.
  const std::vector<std::string> kept = details(), posted = legs();
  // The 5th is the date the entry has and the 12th a new one; the move to a new date must not let
  // the lower amount slip through.
  for (int d : {5, 12}) {
    r.amt = decimal::parse("100.00");
    r.day = day(d);
    std::string kept_why;
    try {
      edit(r);
    } catch (const bill_settled&) {
      // With no list given, the refusal must come as a plain failure; a bill_settled one counts as
      // an error here.
      ADD_FAILURE() << "no list to allocate again";
    } catch (const base::failure& e) {
      kept_why = e.what();
    }
    // The text names what the kept rows add up to, 400.00, and how far that goes beyond the
    // 100.00.
    EXPECT_NE(kept_why.find("400.00, 300.00 more"), std::string::npos) << kept_why;
    EXPECT_EQ(details(), kept);
    EXPECT_EQ(legs(), posted);
  }
  r.amt = decimal::parse("400.00");
  // r still has the 12th from the loop, so this edit passes and also moves the settlement row to
  // that date.
  EXPECT_NO_THROW(edit(r));
  EXPECT_EQ(details(), std::vector<std::string>{"1|R|20240612|0100|G|17|20240501|400.00||0"});
}

// An entry another user saved after this user's form showed it: this user's edit
// and delete of the copy shown are refused, the other user's entry stands; also
// when the other user changed only its settlements.
TEST_F(records, an_edit_or_delete_over_another_users_change_is_refused) {
  // Takes the copy of receipt 1 as a form would hold it. Save and remove get it back later and
  // refuse if the stored entry has changed since.
  auto shown = [](table::session& u) {
    table::area& m = rec_mst(u);
    return shown_entry(u, find_entry(m, "R", 1));
  };
  const std::vector<std::string> tables = {"rec_mst", "rec_det", "vou_trn", "vou_mst", "audit"};
  // The folders are shared pointers because the functions in kinds capture them; so they live as
  // long as any of those functions may run.
  auto one = std::make_shared<receipt_folder>("stale_receipt");
  auto two = std::make_shared<receipt_folder>("stale_settled");
  // R1 of 100.00 set against G17, then against G18 or G17 again.
  auto settled_on = [](const char* bno, bool adding) {
    receipt r = cash_receipt("100.00");
    r.no = adding ? 0 : 1;
    const allocation a{day(5), "G", bno, decimal::parse("100.00"), day(1, 5), {}, 0};
    return save_request{r, adding, std::vector<allocation>{a}, "0100", {}};
  };
  // Each kind says how to open the books, make the entry, read the shown copy, edit and delete.
  // theirs picks the other user's edit, 120.00 against this user's 150.00 in the first kind and
  // G18 against G17 in the second.
  const std::vector<stale_kind> kinds = {
      {"receipt",
       [one] { return one->session(); },
       [one](table::session& u) { save(u, one->ctx, {cash_receipt("100.00"), true, {}, ""}); },
       shown,
       [one](table::session& u, const shown_row& seen, bool theirs) {
         receipt r = cash_receipt(theirs ? "120.00" : "150.00");
         r.no = 1;
         save(u, one->ctx, {r, false, {}, "", seen});
       },
       [one](table::session& u, const shown_row& seen) { remove(u, one->ctx, "R", 1, seen); },
       tables},
      {"receipt, its settlements only",
       [two] { return two->session(); },
       [two, settled_on](table::session& u) {
         // Both bills are open for 500.00, so the receipt of 100.00 fits either one and a refusal
         // cannot come from the bill's balance.
         two->rows(u, "vou_trn",
                   {bill_leg("0100", "D", "500.00", "G", "17", day(1, 5), 1),
                    bill_leg("0100", "D", "500.00", "G", "18", day(1, 5), 2)});
         save(u, two->ctx, settled_on("17", true));
       },
       shown,
       [two, settled_on](table::session& u, const shown_row& seen, bool theirs) {
         save_request q = settled_on(theirs ? "18" : "17", false);
         // The copy seen goes along with the request, and without it save would have nothing to
         // hold the stored entry against.
         q.shown = seen;
         save(u, two->ctx, q);
       },
       [two](table::session& u, const shown_row& seen) { remove(u, two->ctx, "R", 1, seen); },
       tables,
       document_changed,
       true},
  };
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::ledger::receipts
