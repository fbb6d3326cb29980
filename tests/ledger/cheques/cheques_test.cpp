// The cheque module without windows: the launcher's tables, the bank setup, the
// proposals and checks of a cheque, and each save, edit, delete and re-posting
// held row by row against the rows worked out by hand.
#include <gtest/gtest.h>

#include "../receipts/receipt_books.h"
#include "ledger/cheques/banks.h"
#include "ledger/cheques/issue.h"
#include "data/open.h"
#include "ledger/receipts/records.h"
#include "support/stale_copy.h"
#include "table/alter.h"

namespace vemo::ledger::cheques {
namespace {

using namespace vemo::testing;

base::date day(int d, int m = 6) { return base::date(2024, m, d); }

struct cheques : ::testing::Test {
  receipt_folder f{"cheques"};
  std::unique_ptr<table::session> s = f.session();

  cheques() {
    ensure_tables(*s, "ABC/2024");
    f.ctx.user.user_name = "ADMINISTRATOR";
  }
  uint32_t bank(const char* code, const char* post, const char* acode = "0010") {
    bank_setup b;
    b.bcode = code;
    b.bname = listed_bank(code)->name;
    b.bk_acode = acode;
    b.bk_name = "BANK";
    b.bk_acno = "123456";
    b.bk_post = post;
    return save_setup(*s, b);
  }
  cheque make(const char* bank, long long no, const char* payee = "0100", const char* amt = "500.00",
              int d = 5) {
    cheque c;
    c.dbcode = bank;
    c.pchqno = no;
    c.pcode = payee;
    c.pdate = day(d);
    c.pamt = decimal::parse(amt);
    c.chq_narr = "rent";
    propose_payee(*s, "0001", c);
    return c;
  }
  std::vector<std::string> rows() {
    return dump(*s, "chqdet",
                {"cno", "dbcode", "pcode", "pdesc", "pdate", "pchqno", "pamt", "pacpay", "chq_narr",
                 "vno"});
  }
  std::vector<std::string> legs() {
    return dump(*s, "vou_trn",
                {"vou_date", "vou_type", "vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc",
                 "vou_tct", "vou_sptag"});
  }
  std::vector<std::string> heads() { return dump(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}); }
  std::string balance(const char* code) {
    auto& a = open_table(*s, "actmst", table::disk());
    a.go(row_of_code(a, "act_code", code));
    return a.number("am_clbal").str(2);
  }
};

TEST_F(cheques, the_launcher_makes_the_tables_once) {
  auto s2 = f.session();
  EXPECT_TRUE(ensure_tables(*s2, "ABC/2024").empty());
  EXPECT_TRUE(fsys::exists(f.year / "chqmst.dbf"));
  auto& d = data::open(*s, "chqdet");
  for (const char* c : {"cno", "pacpay", "chq_narr"}) EXPECT_GE(d.column(c), 0) << c;
  // The template's chqdet, which lacks them, gains the columns.
  s->close_all();
  fsys::remove(f.year / "chqdet.dbf");
  make_book_table(f.year, {"chqdet"});
  EXPECT_EQ(ensure_tables(*s, "ABC/2024"), std::vector<std::string>{"chqdet"});
  EXPECT_EQ(data::open(*s, "chqdet").layout().width("chq_narr"), 60);
  // Made while a form under the launcher holds a table of the session: it stays open.
  s->close_all();
  fsys::remove(f.year / "chqmst.dbf");
  fsys::remove(f.year / "chqdet.dbf");
  table::area& held = data::open(*s, "actmst");
  EXPECT_EQ(ensure_tables(*s, "ABC/2024"), (std::vector<std::string>{"chqmst", "chqdet"}));
  EXPECT_EQ(s->find("actmst"), &held);
  EXPECT_GT(held.reccount(), 0u);
}

TEST_F(cheques, the_bank_list_and_setup) {
  ASSERT_EQ(bank_list().size(), 39u);
  EXPECT_EQ(bank_list()[21].code, "SP2");
  EXPECT_EQ(cheque_layout("HDFC"), "CHQHDFC");
  EXPECT_EQ(bank_line("SBI", "STATE BANK OF INDIA"),
            "SBI        | STATE BANK OF INDIA                ");
  const uint32_t sbi = bank("SBI", "Y");
  const uint32_t pnb = bank("PNB", "N");
  bank_setup b;
  b.bcode = "SBI";
  EXPECT_EQ(setup_refusal(*s, b), bank_twice);
  // Editing: the row keeps its code, but may not take another row's.
  EXPECT_EQ(setup_refusal(*s, b, sbi), "");
  EXPECT_EQ(setup_refusal(*s, b, pnb), bank_twice);
  b.bcode = "HDFC";
  b.bk_stamp = "X";
  EXPECT_EQ(setup_refusal(*s, b), stamp_yn);
  b.bk_stamp = "Y";
  b.bk_post = "";
  EXPECT_EQ(setup_refusal(*s, b), post_yn);
  EXPECT_THROW(bank("SBI", "N"), base::failure);
  delete_setup(*s, pnb);
  EXPECT_EQ(find_setup(*s, "PNB"), 0u);
  EXPECT_EQ(find_setup(*s, "sbi"), sbi);
}

TEST_F(cheques, numbers_proposed_and_refused) {
  bank("SBI", "N");
  bank("PNB", "N");
  EXPECT_EQ(proposed_number(*s, "SBI"), 1);
  save_cheque(*s, f.ctx, make("SBI", 500));
  save_cheque(*s, f.ctx, make("SBI", 100));
  EXPECT_EQ(proposed_number(*s, "SBI"), 101);
  EXPECT_EQ(next_serial(*s), 3);
  // One number from two banks; the same bank refuses it.
  save_cheque(*s, f.ctx, make("PNB", 100));
  try {
    save_cheque(*s, f.ctx, make("SBI", 100));
    ADD_FAILURE() << "issued twice";
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()), "This chqno. already Issue to DEBTOR DT 05/06/2024");
  }
  struct row {
    cheque c;
    const char* refusal;
  };
  cheque zero = make("SBI", 7), bad_day = make("SBI", 7), no_payee = make("SBI", 7),
         negative = make("SBI", 7), no_number = make("SBI", 0), crossing = make("SBI", 7);
  zero.pamt = decimal();
  bad_day.pdate = base::date(2024, 3, 31);
  no_payee.pdesc.clear();
  negative.pamt = decimal(-5);
  crossing.pacpay = "X";
  for (const row& r : std::vector<row>{{zero, nil_amount},
                                       {bad_day, out_of_year},
                                       {no_payee, enter_party},
                                       {negative, negative_amount},
                                       {no_number, enter_number},
                                       {crossing, payee_yn}})
    EXPECT_EQ(refusal(r.c, f.ctx), r.refusal);
  EXPECT_EQ(rows().size(), 3u);
}

TEST_F(cheques, self_posts_a_cash_voucher_and_edits_keep_or_take_numbers) {
  bank("SBI", "Y");
  f.rows(*s, "vou_trn", {bill_leg("0100", "D", "5.00", "X", "1", day(5), 3)});
  cheque self = make("SBI", 11, "0001", "300.00");
  EXPECT_EQ(self.pdesc, "SELF");
  EXPECT_EQ(self.pacpay, "N");
  const save_result r = save_cheque(*s, f.ctx, self);
  EXPECT_EQ(r.vno, 4);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|SBI|0001|SELF|20240605|11|300.00|N|RENT|4"}));
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240605|SL|3|0100|D|5.00||T|",
                        "20240605|CV|4|0001|D|300.00|CH. NO. 000011 RENT|C|CQ",
                        "20240605|CV|4|0010|C|300.00|CH. NO. 000011 TO SELF|C|CQ"}));
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240605|CV|4"}));
  EXPECT_EQ(balance("0001"), "1300.00");
  EXPECT_EQ(balance("0010"), "-300.00");
  // The same date keeps the number; another date takes the next of that date.
  cheque e = self;
  e.pamt = decimal::parse("350.00");
  EXPECT_EQ(save_cheque(*s, f.ctx, e, r.row).vno, 4);
  EXPECT_EQ(legs().size(), 3u);
  EXPECT_EQ(balance("0010"), "-350.00");
  e.pdate = day(9);
  EXPECT_EQ(save_cheque(*s, f.ctx, e, r.row).vno, 1);
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240605|SL|3|0100|D|5.00||T|",
                        "20240609|CV|1|0001|D|350.00|CH. NO. 000011 RENT|C|CQ",
                        "20240609|CV|1|0010|C|350.00|CH. NO. 000011 TO SELF|C|CQ"}));
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240609|CV|1"}));
  auto audit = dump(*s, "audit", {"ent_doc", "ent_typ", "ent_mod", "ent_rem", "old_amt", "new_amt"});
  EXPECT_EQ(audit, (std::vector<std::string>{"11|CHQ-ISSUE|ADD|RENT SELF|300.00|0.00",
                                             "11|CHQ-ISSUE|EDIT|RENT SELF|0.00|350.00",
                                             "11|CHQ-ISSUE|EDIT|RENT SELF|0.00|350.00"}));
}

TEST_F(cheques, posting_off_then_on_and_re_posting) {
  const uint32_t sbi = bank("SBI", "N");
  bank("PNB", "N");
  const save_result a = save_cheque(*s, f.ctx, make("SBI", 1, "0100", "100.00"));
  save_cheque(*s, f.ctx, make("PNB", 1, "0200", "40.00"));
  EXPECT_EQ(a.vno, 0);
  EXPECT_TRUE(legs().empty());
  // A voucher of another kind on the key a cheque will take keeps its legs.
  bank_setup b;
  find_setup(*s, "SBI", &b);
  b.bk_post = "Y";
  save_setup(*s, b, sbi);
  EXPECT_EQ(repost_cheques(*s, f.ctx), 1u);
  EXPECT_EQ(rows()[0], "1|SBI|0100|DEBTOR|20240605|1|100.00|Y|RENT|1");
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240605|JV|1|0100|D|100.00|CH. NO. 000001 RENT|T|CQ",
                        "20240605|JV|1|0010|C|100.00|CH. NO. 000001 TO DEBTOR|T|CQ"}));
  // A leg of another voucher under the cheque voucher's key (JV 1 of the date).
  changes other_leg = bill_leg("0300", "C", "7.00", "X", "1", day(5), 1);
  put(other_leg, "vou_type", value("JV"));
  f.rows(*s, "vou_trn", {other_leg});
  // Again: exactly one voucher a cheque; the other leg of the key and its header stay.
  EXPECT_EQ(repost_cheques(*s, f.ctx), 1u);
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240605|JV|1|0300|C|7.00||T|",
                        "20240605|JV|2|0100|D|100.00|CH. NO. 000001 RENT|T|CQ",
                        "20240605|JV|2|0010|C|100.00|CH. NO. 000001 TO DEBTOR|T|CQ"}));
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240605|JV|1", "20240605|JV|2"}));
  // Only the administrator re-posts.
  runtime::context other = f.ctx;
  other.user.user_name = "CLERK";
  EXPECT_THROW(repost_cheques(*s, other), base::failure);
  // Deleting the cheque while its bank no longer posts still removes its voucher.
  b.bk_post = "N";
  save_setup(*s, b, sbi);
  delete_cheque(*s, f.ctx, a.row);
  EXPECT_EQ(legs(), (std::vector<std::string>{"20240605|JV|1|0300|C|7.00||T|"}));
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240605|JV|1"}));
  EXPECT_EQ(balance("0010"), "0.00");
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(cheques,
       a_posted_cheque_edited_after_its_bank_stopped_posting_keeps_books_and_register_agreed) {
  struct tc {
    const char* what;
    int edited_day;
    const char* vno;  // of the edited cheque
    std::vector<std::string> legs;
  } cases[] = {
      {"same date: the voucher's number kept",
       5,
       "1",
       {"20240605|JV|1|0100|D|1500.00|CH. NO. 000001 RENT|T|CQ",
        "20240605|JV|1|0010|C|1500.00|CH. NO. 000001 TO DEBTOR|T|CQ"}},
      {"another date: the next number of that date",
       9,
       "1",
       {"20240609|JV|1|0100|D|1500.00|CH. NO. 000001 RENT|T|CQ",
        "20240609|JV|1|0010|C|1500.00|CH. NO. 000001 TO DEBTOR|T|CQ"}},
  };
  const uint32_t sbi = bank("SBI", "Y");
  bank_setup b;
  find_setup(*s, "SBI", &b);
  for (const tc& c : cases) {
    SCOPED_TRACE(c.what);
    b.bk_post = "Y";
    save_setup(*s, b, sbi);
    const save_result a = save_cheque(*s, f.ctx, make("SBI", 1, "0100", "1000.00"));
    ASSERT_EQ(a.vno, 1);
    b.bk_post = "N";
    save_setup(*s, b, sbi);
    cheque e = make("SBI", 1, "0100", "1500.00", c.edited_day);
    save_cheque(*s, f.ctx, e, a.row);
    EXPECT_EQ(rows()[0], std::string("1|SBI|0100|DEBTOR|") + day(c.edited_day).ymd() +
                             "|1|1500.00|Y|RENT|" + c.vno);
    EXPECT_EQ(legs(), c.legs);
    EXPECT_EQ(heads().size(), 1u);
    EXPECT_EQ(balance("0010"), "-1500.00");
    // A delete then takes the voucher whatever the switch says.
    delete_cheque(*s, f.ctx, a.row);
    EXPECT_TRUE(legs().empty());
    EXPECT_TRUE(heads().empty());
    EXPECT_EQ(balance("0010"), "0.00");
  }
  // A cheque never posted stays unposted while its bank does not post.
  bank("PNB", "N");
  const save_result n = save_cheque(*s, f.ctx, make("PNB", 7, "0100", "10.00"));
  save_cheque(*s, f.ctx, make("PNB", 7, "0100", "20.00"), n.row);
  EXPECT_TRUE(legs().empty());
}

TEST_F(cheques, a_cheque_re_posting_passed_over_takes_no_other_cheques_voucher) {
  struct tc {
    const char* what;
    int d;
    bool number_left;  // A's stale vno, as an earlier re-posting left it
  } cases[] = {{"re-posted: its number cleared", 5, false},
               {"a number left by an earlier re-posting", 9, true}};
  const uint32_t sbi = bank("SBI", "Y");
  bank("HDFC", "Y");
  bank_setup b;
  find_setup(*s, "SBI", &b);
  std::vector<std::string> hdfc;  // B's legs, and those of the cases before
  for (const tc& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ymd = day(c.d).ymd();
    b.bk_post = "Y";
    save_setup(*s, b, sbi);
    // A on SBI 1,000.00 takes JV 1; SBI stops posting; B on HDFC 700.00 takes JV 2.
    const save_result a = save_cheque(*s, f.ctx, make("SBI", c.d, "0100", "1000.00", c.d));
    ASSERT_EQ(a.vno, 1);
    b.bk_post = "N";
    save_setup(*s, b, sbi);
    EXPECT_EQ(save_cheque(*s, f.ctx, make("HDFC", 70 + c.d, "0200", "700.00", c.d)).vno, 2);
    // Re-posting: B now JV 1; A, passed over, keeps no number.
    repost_cheques(*s, f.ctx);
    const std::string chq = "CH. NO. 0000" + std::to_string(70 + c.d);
    hdfc.push_back(ymd + "|JV|1|0200|D|700.00|" + chq + " RENT|T|CQ");
    hdfc.push_back(ymd + "|JV|1|0010|C|700.00|" + chq + " TO CREDITOR|T|CQ");
    EXPECT_EQ(legs(), hdfc);
    const std::string a_row =
        std::to_string(a.cno) + "|SBI|0100|DEBTOR|" + ymd + "|" + std::to_string(c.d) + "|";
    auto row_of_a = [&] {
      for (const std::string& r : rows())
        if (r.starts_with(std::to_string(a.cno) + "|")) return r;
      return std::string();
    };
    EXPECT_EQ(row_of_a(), a_row + "1000.00|Y|RENT|0");
    auto leave_number = [&] {
      if (!c.number_left) return;
      auto& d = data::open(*s, "chqdet");
      d.go(a.row);
      d.replace({{"vno", value(1LL)}});
    };
    leave_number();
    // A's bank does not post and A has no voucher: its edit writes the row alone.
    save_cheque(*s, f.ctx, make("SBI", c.d, "0100", "1500.00", c.d), a.row);
    EXPECT_EQ(row_of_a(), a_row + "1500.00|Y|RENT|0");
    EXPECT_EQ(legs(), hdfc);
    EXPECT_EQ(balance("0010"), "-" + std::to_string(700 * hdfc.size() / 2) + ".00");
    leave_number();
    delete_cheque(*s, f.ctx, a.row);
    EXPECT_EQ(legs(), hdfc);
    EXPECT_EQ(heads().size(), hdfc.size() / 2);
    EXPECT_EQ(balance("0010"), "-" + std::to_string(700 * hdfc.size() / 2) + ".00");
  }
  EXPECT_EQ(rows().size(), 2u);
}

// A cheque another user edited or deleted after this user's form showed it: this
// user's edit and delete of the copy shown are refused, the other user's rows stand.
TEST_F(cheques, an_edit_or_delete_over_another_users_change_is_refused) {
  bank("SBI", "Y");
  long long number = 0;
  uint32_t row = 0;
  stale_kind k{
      "cheque",
      [this] { return f.session(); },
      [&](table::session& u) { row = save_cheque(u, f.ctx, make("SBI", ++number, "0100", "1000.00")).row; },
      [&](table::session& u) { return shown_at(u, "chqdet", row); },
      [&](table::session& u, const shown_row& shown, bool theirs) {
        save_cheque(u, f.ctx, make("SBI", number, "0100", theirs ? "1100.00" : "1200.00"), row,
                    shown);
      },
      [&](table::session& u, const shown_row& shown) { delete_cheque(u, f.ctx, row, shown); },
      {"chqdet", "vou_trn", "vou_mst", "actmst", "audit"},
      cheque_changed};
  expect_stale_copy_refused(k);
  expect_stale_copy_refused(k, true);
  // Without the bytes shown, the row another user deleted is still refused.
  const uint32_t gone = row;
  auto b = f.session();
  EXPECT_THROW(save_cheque(*b, f.ctx, make("SBI", number, "0100", "1300.00"), gone), base::failure);
  EXPECT_THROW(delete_cheque(*b, f.ctx, gone), base::failure);
}

TEST_F(cheques, refused_while_the_books_are_closed) {
  bank("SBI", "Y");
  const save_result a = save_cheque(*s, f.ctx, make("SBI", 1));
  f.rows(*s, "vou_trn",
         {{{"vou_date", value(base::date(2025, 3, 31))}, {"vou_type", value("JV")},
           {"vou_no", value(9999)}, {"vou_acode", value("0300")}, {"vou_dc", value("D")},
           {"vou_amt", decimal(1)}, {"vou_sptag", value("AT")}}});
  EXPECT_THROW(save_cheque(*s, f.ctx, make("SBI", 2)), base::failure);
  EXPECT_THROW(delete_cheque(*s, f.ctx, a.row), base::failure);
  EXPECT_THROW(repost_cheques(*s, f.ctx), base::failure);
  EXPECT_EQ(rows().size(), 1u);
}

}  // namespace
}  // namespace vemo::ledger::cheques
