// The statement's direct entry without windows: the narration shortcuts, cash
// in hand, the cash limit, and the save of a cash or journal voucher row by row,
// with its refusals.
#include "ledger/books/legentry.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "direct_books.h"
#include "ledger/receipts/records.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Month first, then day: day(5, 11) is 11 May 2024.
date day(int m, int d) { return date(2024, m, d); }

class legentry_test : public ::testing::Test {
 protected:
  // The order of these members matters: the session is made from the books, and since members are
  // destroyed in reverse, it goes before them.
  vemo::testing::direct_books b{"vemo_legentry"};
  std::unique_ptr<table::session> s = b.session();
  // Lives as long as the test, so the type and narration of one save are still there for the next.
  entry_memory m;

  legentry_test() {
    b.rows(*s, "actmst",
           {testing::account("0001", "CASH IN HAND", "0"),
            testing::account("0100", "RAM TRADERS", "500.00"),
            testing::account("0200", "SALES", "0")});
    // One code is the beginning of the other, so the shortcut has to match the whole code. The
    // blanks around the first name show that it is trimmed before use.
    b.rows(*s, "stdnar",
           {{{"sn_code", value(".RENT")}, {"sn_name", value("  RENT PAID FOR THE MONTH OF ")}},
            {{"sn_code", value(".R")}, {"sn_name", value("RECEIVED")}}});
  }
  // Puts one row straight into vou_trn, with no vou_mst header, no balance update and none of the
  // save's checks. That lets a test set up vouchers the direct entry would not write itself; more
  // adds columns after the fixed ones.
  void leg(date d, const char* type, int no, const char* code, const char* dc, const char* amt,
           table::changes more = {}) {
    table::changes c = {{"vou_date", value(d)},   {"vou_type", value(type)},
                        {"vou_no", value(no)},    {"vou_acode", value(code)},
                        {"vou_dc", value(dc)},    {"vou_amt", decimal::parse(amt)},
                        {"vou_tct", value("T")}};
    c.insert(c.end(), more.begin(), more.end());
    b.rows(*s, "vou_trn", {c});
  }
  // dr and cr are the amounts on the side of account, the statement's own account; the other leg
  // takes the opposite side. Each call works on the shared b.ctx and m, so what a save changes
  // there remains for the following one.
  direct_saved save(char type, date d, const char* contra, const char* narr, const char* dr,
                    const char* cr, const char* account = "0100") {
    return save_direct(*s, b.ctx, m,
                       {d, type, account, contra, narr, decimal::parse(dr), decimal::parse(cr)});
  }
  // The legs of the voucher: "date|type|no|tct|dc|desc|amt|acode".
  std::vector<std::string> legs(date d, const char* type, long long no) {
    std::vector<std::string> out;
    table::area& v = data::open(*s, "vou_trn");
    for (v.go_top(); !v.eof(); v.skip())
      if (v.get("vou_date").day() == d && base::rtrim(v.get("vou_type").text()) == type &&
          v.get("vou_no").number().to_ll() == no)
        out.push_back(d.dmy() + "|" + type + "|" + std::to_string(no) + "|" +
                      base::rtrim(v.get("vou_tct").text()) + "|" +
                      base::rtrim(v.get("vou_dc").text()) + "|" +
                      base::rtrim(v.get("vou_desc").text()) + "|" +
                      v.get("vou_amt").number().str(2) + "|" +
                      base::rtrim(v.get("vou_acode").text()));
    return out;
  }
  // Counts every match instead of stopping at the first, so a header written twice shows as 2.
  int headers(date d, const char* type, long long no) {
    int n = 0;
    data::open(*s, "vou_mst").scan([&](table::area& a) {
      if (a.get("vm_date").day() == d && base::rtrim(a.get("vm_type").text()) == type &&
          a.get("vm_no").number().to_ll() == no)
        ++n;
    });
    return n;
  }
};

TEST_F(legentry_test, narration_shortcuts) {
  table::area& nar = data::open(*s, "stdnar");
  // typed is what the user leaves in the field and last the previous narration; text, check and
  // refused are the expected result. A blank entry repeats last, and is refused when there is
  // nothing to repeat.
  struct kase {
    const char *typed, *last, *text, *check;
    bool refused;
  } cases[] = {
      {"", "PAID TO RAM", "PAID TO RAM", "", false},
      {"", "", "", "", true},
      {"   ", "", "", "", true},
      {"012", "", "R.NO. 12 ", "", false},
      {"345", "", "CM NO. 345 ", "CM NO. 345 ", false},
      {"12ABC", "", "CM NO. 12ABC ", "CM NO. 12ABC ", false},
      {"123456", "", "CH. NO. 123456", "123456", false},
      {"1234567", "", "1234567", "", false},
      {"0ABCD", "", "0ABCD", "", false},
      {".RENT APRIL 2024", "", "RENT PAID FOR THE MONTH OF APRIL 2024", "", false},
      {".R", "", "RECEIVED ", "", false},
      {".NONE 345", "", ".NONE 345", "", false},
      {".RENT XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "",
       "RENT PAID FOR THE MONTH OF XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "", false},
  };
  for (const kase& k : cases) {
    // The first word picks the case. 012 starts with a zero and becomes R.NO. 12, 345 becomes a CM
    // number, six digits become a CH. number, and seven stay as typed. For .RENT APRIL 2024 the
    // code is replaced by its trimmed name, one blank and the remaining words, while the unknown
    // .NONE is left alone.
    const narration_shortcut n = leave_narration(&nar, k.typed, k.last);
    EXPECT_EQ(n.text, k.text) << k.typed;
    EXPECT_EQ(n.check, k.check) << k.typed;
    EXPECT_EQ(n.refused, k.refused) << k.typed;
  }
}

TEST_F(legentry_test, cash_in_hand_and_the_cash_limit) {
  // The amount is right-aligned in 12 columns, followed by a blank and the side. Zero reads CR in
  // one text and DR in the other, and a negative amount keeps its minus sign beside CR.
  EXPECT_EQ(cih_text(decimal()), "        0.00 CR");
  EXPECT_EQ(date_cash_text(decimal()), "        0.00 DR");
  EXPECT_EQ(cih_text(decimal::parse("-12.50")), "      -12.50 CR");
  EXPECT_EQ(date_cash_text(decimal::parse("1234567.5")), "  1234567.50 DR");
  leg(day(5, 1), "CV", 1, "0001", "D", "300.00");
  leg(day(6, 1), "CV", 1, "0001", "C", "100.00");
  // Debits less credits over all dates: 300.00 - 100.00 = 200.00.
  EXPECT_EQ(cash_in_hand(*s, "0001").str(2), "200.00");
  // Counts only up to the given date, so the June credit is left out here, and on 30 April there
  // is nothing yet.
  EXPECT_EQ(cih2(*s, "0001", day(5, 31)).str(2), "300.00");
  EXPECT_EQ(cih2(*s, "0001", day(4, 30)).str(2), "0.00");

  // The limit follows the start of the year: 20000.00 for 2015 and 10000.00 for 2016. An amount
  // equal to the limit passes, so 20000.01 is the first to warn, and a journal is not limited.
  const date y2015(2015, 4, 1), y2016(2016, 4, 1);
  struct kase {
    const char* type;
    const char* amt;
    date start;
    bool warns;
  } cases[] = {{"C", "15000.00", y2015, false}, {"C", "20000.00", y2015, false},
               {"C", "20000.01", y2015, true},  {"C", "10000.00", y2016, false},
               {"C", "15000.00", y2016, true},  {"J", "99999.00", y2016, false}};
  for (const kase& k : cases)
    EXPECT_EQ(over_cash_limit(k.type, decimal::parse(k.amt), k.start), k.warns)
        << k.type << " " << k.amt << " " << k.start.dmy();
  EXPECT_EQ(cash_limit_message(y2015), "More then 20000.00 not allowed to Pay/Rec from Pary");
  EXPECT_EQ(cash_limit_message(y2016), "More then 10000.00 not allowed to Pay/Rec from Pary");
  EXPECT_EQ(weekday(day(12, 29)), "Sun");
}

TEST_F(legentry_test, numbers_drawn_at_save) {
  EXPECT_EQ(proposed_number(*s, day(5, 10)), 1);
  // A sale numbered 3 on the date: the entry gets 4, whatever the type.
  leg(day(5, 11), "SL", 3, "0100", "D", "50.00");
  leg(day(5, 11), "SL", 3, "0200", "C", "50.00");
  // The highest number on the date is 3, so the next is 4. The sale has no vou_mst row, so its
  // number can only be found through vou_trn.
  EXPECT_EQ(proposed_number(*s, day(5, 11)), 4);
  // Numbers start again on each date: 10 May has no voucher, so this one gets 1 although 11 May
  // already holds number 3.
  direct_saved r = save('C', day(5, 10), "", "FIRST", "10.00", "0");
  EXPECT_EQ(r.what, direct_outcome::saved);
  EXPECT_EQ(r.number, 1);
  r = save('J', day(5, 11), "0200", "SECOND", "10.00", "0");
  EXPECT_EQ(r.number, 4);
}

TEST_F(legentry_test, each_save_row_by_row) {
  // A cash entry names no contra; the second leg goes to the cash account 0001. The credit of
  // 250.00 to 0100 therefore becomes a debit of the same amount there.
  direct_saved r = save('C', day(5, 2), "", "CASH RECEIVED", "0", "250.00");
  ASSERT_EQ(r.what, direct_outcome::saved);
  EXPECT_EQ(legs(day(5, 2), "CV", 1),
            (std::vector<std::string>{"02/05/2024|CV|1|C|C|CASH RECEIVED|250.00|0100",
                                      "02/05/2024|CV|1|C|D|CASH RECEIVED|250.00|0001"}));
  EXPECT_EQ(headers(day(5, 2), "CV", 1), 1);
  // 0100 opened with 500.00 on the debit side, and the credit of 250.00 leaves 250.00. A positive
  // closing is a debit and a negative one a credit.
  EXPECT_EQ(testing::direct_books::closing(*s, "0100").str(2), "250.00");
  EXPECT_EQ(testing::direct_books::closing(*s, "0001").str(2), "250.00");
  // The journal, the narration trimmed; the last date becomes org_tdt and tdt,
  // later than the statement's To.
  r = save('J', day(7, 15), "0200", "  GOODS SOLD  ", "100.00", "0");
  ASSERT_EQ(r.what, direct_outcome::saved);
  EXPECT_EQ(legs(day(7, 15), "JV", 1),
            (std::vector<std::string>{"15/07/2024|JV|1|T|D|GOODS SOLD|100.00|0100",
                                      "15/07/2024|JV|1|T|C|GOODS SOLD|100.00|0200"}));
  EXPECT_EQ(headers(day(7, 15), "JV", 1), 1);
  // 250.00 from the cash entry plus this debit of 100.00; the contra 0200 goes from zero to
  // -100.00.
  EXPECT_EQ(testing::direct_books::closing(*s, "0100").str(2), "350.00");
  EXPECT_EQ(testing::direct_books::closing(*s, "0200").str(2), "-100.00");
  EXPECT_EQ(b.ctx.year.org_tdt, day(7, 15));
  EXPECT_EQ(b.ctx.doc.tdt, day(7, 15));
  // The memory keeps the narration as trimmed for the save, not as typed.
  EXPECT_EQ(m.jc, 'J');
  EXPECT_EQ(m.oldnar, "GOODS SOLD");
  // An entry dated earlier: the last date stays the latest.
  save('J', day(6, 1), "0200", "EARLIER", "5.00", "0");
  EXPECT_EQ(b.ctx.year.org_tdt, day(7, 15));
}

TEST_F(legentry_test, zero_save_keeps_type_and_narration) {
  // With both amounts zero there is no voucher to write, and the outcome is nothing rather than
  // refused. The type and narration are still remembered.
  const direct_saved r = save('J', day(5, 2), "0200", "TYPED ONLY", "0", "0");
  EXPECT_EQ(r.what, direct_outcome::nothing);
  EXPECT_EQ(m.jc, 'J');
  EXPECT_EQ(m.oldnar, "TYPED ONLY");
  EXPECT_EQ(data::open(*s, "vou_trn").reccount(), 0u);
  EXPECT_EQ(data::open(*s, "vou_mst").reccount(), 0u);
  // A blank narration takes the remembered one without looking up a code, so no stdnar table is
  // needed here.
  EXPECT_EQ(leave_narration(nullptr, "", m.oldnar).text, "TYPED ONLY");
}

TEST_F(legentry_test, refusals_write_nothing) {
  // The lock covers only type CV from 1 to 31 May. The other cash cases below are dated 1 June,
  // outside it, so that the lock cannot be the reason they are refused.
  b.rows(*s, "lock",
         {{{"type", value("CV")}, {"lsdate", value(day(5, 1))}, {"ledate", value(day(5, 31))}}});
  // what only labels a failure; line1 is the expected first message line. Contra stands before
  // account here, while save takes account last.
  struct kase {
    const char* what;
    char type;
    date d;
    const char *contra, *account, *line1;
  } cases[] = {
      {"journal without contra", 'J', day(6, 1), "", "0100", enter_contra},
      {"contra the statement's own", 'J', day(6, 1), "0100", "0100", enter_contra},
      {"contra not an account", 'J', day(6, 1), "0999", "0100", enter_contra},
      {"cash on the cash account", 'C', day(6, 1), "", "0001", cash_or_journal},
      {"another letter", 'X', day(6, 1), "", "0100", cash_or_journal},
      {"cash in the CV lock", 'C', day(5, 15), "", "0100", period_is_locked},
      {"outside the year", 'J', date(2025, 4, 1), "0200", "0100", date_out_of_range},
  };
  for (const kase& k : cases) {
    const direct_saved r = save(k.type, k.d, k.contra, "X", "10.00", "0", k.account);
    EXPECT_EQ(r.what, direct_outcome::refused) << k.what;
    EXPECT_EQ(r.line1, k.line1) << k.what;
  }
  // Checked once after all the cases, so a row left behind by any of them fails here. It has to
  // come before the successful save that follows.
  EXPECT_EQ(data::open(*s, "vou_trn").reccount(), 0u);
  // The CV lock does not stop a journal on a date inside it.
  EXPECT_EQ(save('J', day(5, 15), "0200", "IN LOCK", "10.00", "0").what, direct_outcome::saved);
  // The book-closing journal refuses the save with voucher entry's message.
  leg(date(2025, 3, 31), "JV", 9999, "0200", "D", "10.00", {{"vou_sptag", value("AT")}});
  leg(date(2025, 3, 31), "JV", 9999, "0100", "C", "10.00", {{"vou_sptag", value("AT")}});
  // The two closing legs are dated 31 March 2025, yet they stop an entry dated 1 June 2024, so the
  // refusal does not depend on the entry's own date. They are added last because the journal on 15
  // May still had to be saved.
  const direct_saved r = save('J', day(6, 1), "0200", "AFTER CLOSING", "10.00", "0");
  EXPECT_EQ(r.what, direct_outcome::refused);
  EXPECT_EQ(r.line1, receipts::book_closed1);
  EXPECT_EQ(r.line2, receipts::book_closed2);
}

}  // namespace
}  // namespace vemo::ledger::books
