// The quick cash and quick journal entries: the narration rules, the vouchers a
// run of rows makes, the refusals before any write, and the form's keys.
#include "entry/quick.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "entry_books.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;
using base::decimal;
using table::value;

base::date day(int d) { return base::date(2024, 6, d); }

TEST(quick_narration, the_rules_as_a_table) {
  // last is the narration remembered before the call. Typing 0 repeats it with its number raised
  // by one: CM NO. 123 gives 124, BILL NO. 45/2 gives 46 without the part after the slash, and an
  // empty last gives a bare 1 after a space. Typing nothing repeats it unchanged.
  struct c {
    const char* last;
    const char* typed;
    const char* text;
    bool stay;
  } cases[] = {
      {"", "123", "CM NO. 123 ", true},
      {"", "0123", "R.NO. 0123 ", false},
      {"", "123456", "CH. NO. 123456 ", true},
      {"", "1234567", "1234567", false},
      {"CM NO. 123", "0", "CM NO. 124", false},
      {"BILL NO. 45/2", "0", "BILL NO. 46", false},
      {"", "0", " 1", false},
      {"RENT PAID", "", "RENT PAID", false},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.typed);
    narration_state st;
    st.last = k.last;
    narration_outcome o = apply_narration(nullptr, {}, st, k.typed);
    EXPECT_EQ(o.text, k.text);
    EXPECT_EQ(o.stay, k.stay);
    if (!k.stay) {
      EXPECT_EQ(st.last, k.text);
    }
  }
  narration_state none;
  EXPECT_EQ(apply_narration(nullptr, {}, none, "").refusal, enter_narration);
  // The journal checks the pending cheque number once, at the next accept.
  narration_rules journal;
  journal.dup = narration_rules::duplicates::cheque;
  // The three calls share st: the first leaves 654321 pending, the second accepts the text and
  // hands the number over, and the third finds nothing left to check.
  narration_state st;
  EXPECT_TRUE(apply_narration(nullptr, journal, st, "654321").stay);
  EXPECT_EQ(apply_narration(nullptr, journal, st, "CH. NO. 654321 ").check_duplicates, "654321");
  EXPECT_EQ(apply_narration(nullptr, journal, st, "RENT").check_duplicates, "");
  // Sale-purchase: transfer rows make bill numbers; the kept text is checked each pass.
  narration_rules sp{false, true, narration_rules::duplicates::kept};
  // Plain digits become a bill number under these rules, and the duplicate check gets the whole
  // text, where the cheque rule gives the bare number.
  narration_state k;
  EXPECT_EQ(apply_narration(nullptr, sp, k, "45").text, "BILL NO. 45 ");
  EXPECT_EQ(apply_narration(nullptr, sp, k, "BILL NO. 45 ").check_duplicates, "BILL NO. 45 ");
}

struct quick_books : ::testing::Test {
  books_folder b{"entry_quick"};
  std::unique_ptr<table::session> s;

  void SetUp() override {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0025", "RENT", "0"),
            account("0300", "BANK", "0")});
    // A journal numbered 7 on 5 June is stored up front, so the cash vouchers made on that day are
    // expected as 8 and 9: numbering runs on across voucher types.
    b.rows(*s, "vou_trn",
           {{{"vou_date", value(day(5))},
             {"vou_no", value(7)},
             {"vou_type", value("JV")},
             {"vou_acode", value("0300")},
             {"vou_dc", value("D")},
             {"vou_amt", value(decimal(1))}}});
  }
  // Packs each leg into account, side, amount and tct: 0025D500.00C is 500.00 debited to 0025 with
  // tct C. The stored voucher has a name of its own so that its rows live as long as the loop over
  // them.
  std::vector<std::string> legs(const ledger::voucher_key& k) {
    ledger::postings p{*s, b.ctx};
    std::vector<std::string> out;
    auto& v = data::open(*s, "vou_trn");
    ledger::stored_voucher stored = p.load(k);
    for (const auto& [r, bytes] : stored.rows["vou_trn"]) {
      v.go(r);
      out.push_back(base::rtrim(v.get("vou_acode").text()) + v.get("vou_dc").text() +
                    v.get("vou_amt").number().str(2) + v.get("vou_tct").text());
    }
    return out;
  }
};

TEST_F(quick_books, rows_become_vouchers_of_their_own) {
  ledger::postings p{*s, b.ctx};
  // The fourth field debits and the fifth credits the account the row is for. Quick cash leaves
  // the row's code empty and uses the head account 0025 instead, with 0001 on the other side. The
  // third row has no amount and makes no voucher, hence two keys from three rows.
  std::vector<quick_row> cash = {{"", "A", day(5), decimal(500), {}},
                                 {"", "B", day(5), {}, decimal(500)},
                                 {"", "NOTHING", day(5), {}, {}}};
  auto keys = save_quick(p, "0025", "0001", cash, false);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].no, 8);
  EXPECT_EQ(keys[1].no, 9);
  EXPECT_EQ(keys[0].type, "CV");
  EXPECT_EQ(legs(keys[0]), (std::vector<std::string>{"0025D500.00C", "0001C500.00C"}));
  EXPECT_EQ(legs(keys[1]), (std::vector<std::string>{"0025C500.00C", "0001D500.00C"}));
  auto& act = data::open(*s, "actmst");
  act.set_order("act_code");
  ASSERT_TRUE(act.seek(value("0025")));
  EXPECT_EQ(act.get("am_tdr").number(), decimal()) << "quick cash leaves the running totals";

  std::vector<quick_row> journal = {{"0025", "X", day(6), decimal(1000), {}}};
  // In the journal the row names its own account and the head account takes the other side. With
  // the cash account 0001 as head the voucher becomes a CV; with 0300 below it becomes a JV and
  // tct turns to T.
  auto cv = save_quick(p, "0001", "0001", journal, true);
  EXPECT_EQ(cv[0].type, "CV");
  EXPECT_EQ(legs(cv[0]), (std::vector<std::string>{"0025D1000.00C", "0001C1000.00C"}));
  journal = {{"0025", "Y", day(6), {}, decimal(250)}};
  auto jv = save_quick(p, "0300", "0001", journal, true);
  EXPECT_EQ(jv[0].type, "JV");
  EXPECT_EQ(legs(jv[0]), (std::vector<std::string>{"0025C250.00T", "0300D250.00T"}));
}

TEST_F(quick_books, refusals_come_before_any_write) {
  b.rows(*s, "lock", {{{"type", value("CV")}, {"lsdate", day(1)}, {"ledate", day(10)}}});
  std::vector<quick_row> rows = {{"", "A", day(5), decimal(5), {}}};
  // The date is inside the lock as well, so this shows that a missing head account is reported
  // first.
  EXPECT_EQ(quick_refusal(*s, "", rows, false), no_head_account);
  EXPECT_EQ(quick_refusal(*s, "0025", rows, false), locked_period);
  rows[0].date = day(11);
  EXPECT_EQ(quick_refusal(*s, "0025", rows, false), "");
  EXPECT_EQ(quick_refusal(*s, "0300", rows, true), "Enter A/c for Row No. 1");
}

// The journal and the sale-purchase entry check the lock of the voucher type
// each row makes: cash (CV) or transfer (JV).
TEST_F(quick_books, journal_and_sale_purchase_refuse_a_locked_period_of_their_voucher_type) {
  // The two locks do not overlap, so a day tells which type was looked up: 5 June is closed to JV
  // and open to CV, 22 June the reverse.
  b.rows(*s, "lock", {{{"type", value("JV")}, {"lsdate", day(1)}, {"ledate", day(10)}},
                      {{"type", value("CV")}, {"lsdate", day(20)}, {"ledate", day(25)}}});
  struct c {
    const char* head;  // journal: the head account; sale-purchase: empty
    const char* tc;    // sale-purchase: T transfer, C cash
    int day;
    const char* refusal;
  } cases[] = {
      {"0300", "", 5, locked_period},  // a journal row is a JV
      {"0300", "", 22, ""},
      {"0001", "", 5, ""},  // on the cash account, a CV
      {"0001", "", 22, locked_period},
      {"", "T", 5, locked_period},
      {"", "T", 22, ""},
      {"", "C", 5, ""},
      {"", "C", 22, locked_period},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(std::string(k.head) + k.tc + std::to_string(k.day));
    if (*k.head) {
      std::vector<quick_row> rows = {{"0025", "A", day(k.day), decimal(5), {}}};
      EXPECT_EQ(quick_refusal(*s, k.head, rows, true), k.refusal);
    } else {
      sp_row r;
      r.code = "0025";
      r.code2 = "0300";
      r.tc = k.tc;
      r.date = day(k.day);
      r.amt = decimal(5);
      EXPECT_EQ(sp_refusal(*s, {r}), k.refusal);
    }
  }
}

TEST(quick_sale_purchase, the_calculation_dialog_as_a_table) {
  auto row = [](const char* rate, const char* sur, bool ro_vat) {
    tax_row t;
    t.type = "Sale";
    t.vat_rate = decimal::parse(rate);
    t.sur_per = decimal::parse(sur);
    t.ro_vat = ro_vat;
    return std::optional<tax_row>(t);
  };
  // With 4 % tax and a surcharge of 5 % of the tax, gross holds 104.2 % of the taxable amount:
  // 1042 / 1.042 = 1000.00. For 102 the surcharge is 0.19 although 5 % of 3.92 is 0.196, which
  // brings the net to 102.00. At 12.5 % the rounded parts 19.56 and 2.45 give 22.01, one hundredth
  // over the gross. With ro_vat the parts are whole: 12.5 becomes 13 and 0.52 becomes 1.
  struct c {
    std::optional<tax_row> t;
    const char *gross, *taxable, *tax, *sur, *net;
  } cases[] = {
      {row("4", "5", false), "1042", "1000.00", "40.00", "2.00", "1042.00"},
      {row("4", "5", false), "102", "97.89", "3.92", "0.19", "102.00"},
      {row("12.5", "0", false), "22", "19.56", "2.45", "0.00", "22.01"},
      {row("4", "0", true), "13", "13", "1", "0", "14"},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.gross);
    sp_figures f;
    f.gross = decimal::parse(k.gross);
    taxable_from_gross(k.t, f);
    // Works on the taxable amount the call before it has just filled in, so the order matters.
    tax_from_taxable(k.t, f);
    EXPECT_EQ(f.taxable, decimal::parse(k.taxable));
    EXPECT_EQ(f.tax, decimal::parse(k.tax));
    EXPECT_EQ(f.surchg, decimal::parse(k.sur));
    EXPECT_EQ(f.net(), decimal::parse(k.net));
  }
  sp_figures none;
  none.taxable = decimal(500);
  none.extra[0] = decimal(-10);
  tax_from_taxable(std::nullopt, none);
  EXPECT_EQ(none.net(), decimal(490)) << "no tax row: taxable plus the extras";
}

TEST_F(quick_books, a_sale_row_posts_its_lines_and_adds_to_the_running_totals) {
  b.rows(*s, "actmst", {account("0400", "SALES 4%", "0"), account("0401", "VAT 4%", "0"),
                        account("0500", "PARTY P", "0"), account("0600", "DISCOUNT", "0")});
  ledger::postings p{*s, b.ctx};
  sp_row r;
  r.code = "0400";
  r.code2 = "0500";
  r.narr = "BILL NO. 7";
  r.date = day(6);
  r.txbamt = decimal(1000);
  r.vatamt = decimal(40);
  r.vatcode = "0401";
  r.extra[0] = decimal(-10);
  r.amt = decimal(1030);
  // Accounts for r.extra by position. The -10 in slot 0 is debited to 0600 as 10; the empty
  // accounts go with zero amounts and make no legs.
  const std::array<std::string, 4> extras = {"0600", "", "", ""};
  auto keys = save_sp(p, {r}, extras, "0001");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].type, "JV");
  EXPECT_EQ(legs(keys[0]), (std::vector<std::string>{"0400C1000.00T", "0401C40.00T", "0600D10.00T",
                                                      "0500D1030.00T"}));
  auto& act = data::open(*s, "actmst");
  act.set_order("act_code");
  ASSERT_TRUE(act.seek(value("0400")));
  EXPECT_EQ(act.get("am_tcr").number(), decimal(1000));
  ASSERT_TRUE(act.seek(value("0500")));
  EXPECT_EQ(act.get("am_tdr").number(), decimal(1030));
  r.tc = "C";
  r.extra[0] = decimal();
  r.amt = decimal(1040);
  auto cash = save_sp(p, {r}, extras, "0001");
  EXPECT_EQ(cash[0].type, "CV");
  EXPECT_EQ(legs(cash[0]).back(), "0001D1040.00C") << "the cash account takes the party line";
  // The row still has a tax amount of 40, which now has no account to go to.
  r.vatcode.clear();
  EXPECT_EQ(sp_refusal(*s, {r}), "No Tax A/c in the Tax Setup for Row No. 1");
}

}  // namespace
}  // namespace vemo::entry
