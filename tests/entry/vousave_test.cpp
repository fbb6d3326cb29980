// Save and delete of voucher entry through the posting interface: the legs of a
// cash voucher, the refusals before any write, a modify and a cleared modify.
#include "entry/vousave.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

line typed(const char* code, const char* dr, const char* cr, const char* desc = "X") {
  line l;
  l.acode = code;
  l.dr = decimal::parse(dr);
  l.cr = decimal::parse(cr);
  l.desc = desc;
  return l;
}

// The members depend on each other in this order: the session is opened on the folder, and the
// postings work on that session and the folder's context. They are destroyed in reverse, so none
// outlives what it refers to.
struct save_books : ::testing::Test {
  books_folder b{"entry_save"};
  std::unique_ptr<table::session> s = b.session();
  ledger::postings p{*s, b.ctx};
  runtime::scripted_messages m;

  // A100 is a real account here, so its refusal later is due to the letter in the code and not to
  // a missing row. Cash opens at 1000.00, the base of the balances checked below.
  void SetUp() override {
    b.rows(*s, "actmst",
           {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "0"), account("0300", "SALES", "0"),
            account("A100", "LETTER", "0")});
  }
  // Reads the legs back from the table by the record numbers that load gives, so it shows what was
  // written and not what was passed in. Each reads as account, side, amount and vou_tct:
  // 0100D300.00C. A key whose voucher is gone gives an empty list.
  std::vector<std::string> legs_of(const ledger::voucher_key& k) {
    std::vector<std::string> out;
    auto& v = s->select("vou_trn");
    ledger::stored_voucher stored = p.load(k);
    for (const auto& [r, bytes] : stored.rows["vou_trn"]) {
      v.go(r);
      out.push_back(v.get("vou_acode").text() + v.get("vou_dc").text() +
                    v.get("vou_amt").number().str(2) + v.get("vou_tct").text());
    }
    return out;
  }
  // The order on the account code must be set before the seek, which looks the value up in the
  // current order.
  decimal col(const char* code, const char* c) {
    auto& a = s->select("actmst");
    a.set_order("act_code");
    EXPECT_TRUE(a.seek(table::value(code)));
    return a.get(c).number();
  }
  state of(char typ, std::vector<line> lines) {
    state st;
    st.typ = typ;
    st.lines = std::move(lines);
    return st;
  }
  // Saves as a new voucher: the null pointer says there is no stored one to replace, and the
  // number is proposed just before the save. The last argument is the cash account.
  save_result add(const state& st, int d = 5) {
    return save(p, m, st, day(d), p.propose(day(d)), nullptr, "0001");
  }
};

// Every typed line gets a leg of the same amount on the other side of 0001, so one line is enough
// for a voucher that balances. Cash ends at 1000 - 300 + 200 = 900.00.
TEST_F(save_books, cash_voucher_writes_a_cash_leg_after_each_line) {
  const save_result r = add(of('C', {typed("0100", "300.00", "0"), typed("0200", "0", "200.00")}));
  ASSERT_EQ(r.what, saved::written);
  EXPECT_EQ(r.key.type, "CV");
  EXPECT_EQ(legs_of(r.key), (std::vector<std::string>{"0100D300.00C", "0001C300.00C",
                                                      "0200C200.00C", "0001D200.00C"}));
  EXPECT_EQ(col("0001", "am_tcr"), decimal::parse("300.00"));
  EXPECT_EQ(col("0001", "am_tdr"), decimal::parse("200.00"));
  EXPECT_EQ(col("0001", "am_clbal"), decimal::parse("900.00"));
  EXPECT_EQ(col("0100", "am_clbal"), decimal::parse("300.00"));
  EXPECT_TRUE(m.alerts().empty());
}

TEST_F(save_books, refusals_write_nothing) {
  struct kase {
    const char* what;
    state st;
    const char* message;
  };
  // The second code of the same-account journal has a trailing blank and must still count as the
  // same account. That journal balances, as does the one with 0000, so the balance check cannot be
  // what refuses them.
  const std::vector<kase> cases = {
      {"journal out of balance", of('J', {typed("0100", "10", "0"), typed("0200", "0", "9")}),
       not_equal},
      {"contra out of balance", of('.', {typed("0100", "10", "0")}), not_equal},
      {"two-line journal on one account",
       of('J', {typed("0100", "10", "0"), typed("0100 ", "0", "10")}), same_account},
      {"letter-coded account", of('C', {typed("A100", "10", "0")}), empty_code},
      {"empty account", of('C', {typed("", "10", "0")}), empty_code},
      {"account 0000", of('J', {typed("0000", "10", "0"), typed("0200", "0", "10")}), empty_code},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    // Alerts pile up in m, and each case compares the whole list, so it has to start empty.
    m.clear();
    EXPECT_EQ(add(k.st).what, saved::refused);
    EXPECT_EQ(m.alerts(), std::vector<std::string>{k.message});
  }
  // Counted before the last add below, which does write.
  EXPECT_EQ(data::open(*s, "vou_trn").reccount(), 0u);
  EXPECT_EQ(data::open(*s, "vou_mst").reccount(), 0u);
  // Three lines on one account pass the same-account check.
  EXPECT_EQ(
      add(of('J', {typed("0100", "10", "0"), typed("0100", "0", "4"), typed("0100", "0", "6")}))
          .what,
      saved::written);
}

// A contra is stored under the type JV and draws its number from the same series as the journals,
// hence one more than the journal before it. Its legs carry "T" and no cash leg is added.
TEST_F(save_books, journal_and_contra_legs_are_transfers) {
  const save_result j = add(of('J', {typed("0100", "50", "0"), typed("0200", "0", "50")}));
  const save_result c = add(of('.', {typed("0100", "70", "0"), typed("0300", "0", "70")}));
  EXPECT_EQ(j.key.type, "JV");
  EXPECT_EQ(c.key.type, "JV");
  EXPECT_EQ(c.key.no, j.key.no + 1);
  EXPECT_EQ(legs_of(c.key), (std::vector<std::string>{"0100D70.00T", "0300C70.00T"}));
}

// Each modify has to undo the stored legs in the balances before the new ones count. The cash leg
// of 300 therefore vanishes when the voucher turns into a journal, and at the end cash is back at
// its opening 1000.00.
TEST_F(save_books, modify_moves_the_date_and_back_and_cleared_amounts_remove) {
  const save_result r = add(of('C', {typed("0100", "300.00", "0")}));
  state st = of('C', {typed("0200", "300.00", "0")});
  // Moved to another day and to another account: both balances follow.
  ledger::stored_voucher old = p.load(r.key);
  // A non-null old voucher makes this a modify. On the new day it gets a new key, so the old key
  // must no longer find any legs.
  const save_result moved = save(p, m, st, day(9), 0, &old, "0001");
  ASSERT_EQ(moved.what, saved::written);
  EXPECT_EQ(moved.key.day, day(9));
  EXPECT_TRUE(legs_of(r.key).empty());
  EXPECT_EQ(col("0100", "am_clbal"), decimal());
  EXPECT_EQ(col("0200", "am_clbal"), decimal::parse("300.00"));
  // Back to its day, as a journal: no cash legs, "T" legs.
  old = p.load(moved.key);
  st = of('J', {typed("0200", "300.00", "0"), typed("0100", "0", "300.00")});
  const save_result back = save(p, m, st, day(5), 0, &old, "0001");
  EXPECT_EQ(legs_of(back.key), (std::vector<std::string>{"0200D300.00T", "0100C300.00T"}));
  // Every amount cleared: the voucher goes.
  old = p.load(back.key);
  st = of('J', {typed("0200", "0", "0"), typed("0100", "0", "0")});
  // With a stored voucher, lines without amounts mean removal; the same lines on an add give
  // saved::nothing.
  EXPECT_EQ(save(p, m, st, day(5), 0, &old, "0001").what, saved::removed);
  EXPECT_FALSE(p.load(back.key).exists());
  EXPECT_EQ(col("0200", "am_clbal"), decimal());
  EXPECT_EQ(col("0001", "am_clbal"), decimal::parse("1000.00"));
  // An add with no amount writes nothing.
  EXPECT_EQ(add(of('C', {typed("0100", "0", "0")})).what, saved::nothing);
}

// propose does not reserve a number. Both saves start from 1, the first one takes it, and the
// second must move on to 2 and tell the user, who may have noted the proposed number.
TEST_F(save_books, a_number_taken_meanwhile_is_told) {
  const long long proposed = p.propose(day(5));
  add(of('C', {typed("0100", "1", "0")}));  // another user saves first
  const save_result r =
      save(p, m, of('C', {typed("0200", "2", "0")}), day(5), proposed, nullptr, "0001");
  EXPECT_EQ(r.key.no, proposed + 1);
  EXPECT_TRUE(r.number_changed);
  EXPECT_EQ(m.alerts(), std::vector<std::string>{"Voucher number 1 was taken meanwhile; saved "
                                                 "as 2."});
}

}  // namespace
}  // namespace vemo::entry
