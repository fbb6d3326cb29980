// The copy of a voucher to a new date: the legs and header it writes and the
// refusals that write nothing.
#include "entry/copyvou.h"

#include <gtest/gtest.h>

#include <map>

#include "data/open.h"
#include "entry/voucher_entry.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

// Amounts come as text and are parsed to decimals, one for each side; the unused side is "0".
line typed(const char* code, const char* dr, const char* cr, const char* desc) {
  line l;
  l.acode = code;
  l.dr = decimal::parse(dr);
  l.cr = decimal::parse(cr);
  l.desc = desc;
  return l;
}

// Every test starts from the same voucher state in cash, which is built in memory and not saved:
// copy_voucher takes it as its source.
struct copy_books : ::testing::Test {
  books_folder b{"entry_copy"};
  std::unique_ptr<table::session> s;
  runtime::scripted_messages m;
  state cash;

  void SetUp() override {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "1000"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "0")});
    // The year runs to 31 March 2025, so 1 April is the first day refused as out of year.
    b.ctx.year.org_fdt = base::date(2024, 4, 1);
    b.ctx.year.org_tdt = b.ctx.year.org_end = base::date(2025, 3, 31);
    b.ctx.user.org_new = "Y";
    // A cash state holds only the lines against other accounts. The cash legs on 0001 are not
    // typed here; the copy adds them.
    cash.typ = 'C';
    cash.lines = {typed("0100", "300", "0", "RENT PAID"), typed("0200", "0", "200", "FROM PARTY"),
                  line{}};  // the empty last row writes nothing
    // Voucher 1 already stands on the 9th.
    ledger::postings p(*s, b.ctx);
    // Besides taking number 1 of the 9th, this voucher moves the balances: 0100 starts the tests
    // at 5 debit and 0200 at 5 credit.
    ledger::voucher v = ledger::entry_voucher(
        'J', day(9), {testing::line("0100", "D", "5"), testing::line("0200", "C", "5")}, "0001");
    p.add(v);
  }
  // Taken before and after a call to show that it wrote nothing, or once to count headers.
  uint32_t rows(const char* t) { return data::open(*s, t).count_visible(); }
};

TEST_F(copy_books, a_cash_voucher_copies_to_four_legs_and_a_header_under_the_next_number) {
  EXPECT_EQ(copy_type("C"), "CV");
  EXPECT_EQ(copy_type("jv"), "JV");
  EXPECT_EQ(copy_refusal("SL", cash), only_cash_journal);
  EXPECT_EQ(copy_refusal("CV", state{}), nothing_to_copy);

  const save_result r = copy_voucher(*s, b.ctx, m, "CV", cash, day(9));
  ASSERT_EQ(r.what, saved::written);
  // Voucher 1 of that day is of kind 'J', yet the copy is number 2: the two kinds share the day's
  // numbers.
  EXPECT_EQ(r.key.no, 2);
  EXPECT_EQ(r.key.type, "CV");
  ledger::postings p(*s, b.ctx);
  std::vector<std::string> legs;
  auto& v = s->select("vou_trn");
  // The rows of a stored voucher come with their record numbers, so go(rec) places the area on
  // each leg and the columns are read from the table itself.
  ledger::stored_voucher stored = p.load(r.key);
  for (const auto& [rec, bytes] : stored.rows["vou_trn"]) {
    v.go(rec);
    legs.push_back(v.get("vou_acode").text() + v.get("vou_dc").text() +
                   v.get("vou_amt").number().str(2) + v.get("vou_tct").text() + "|" +
                   base::rtrim(v.get("vou_user").text()) + "|" +
                   (v.get("vou_fdt").day().empty() ? "" : "fdt"));
  }
  // Each line is followed by its counter leg on the cash account with the side turned round: two
  // lines make four legs, and the empty third line makes none.
  EXPECT_EQ(legs, (std::vector<std::string>{"0100D300.00C|TESTER|fdt", "0001C300.00C|TESTER|fdt",
                                            "0200C200.00C|TESTER|fdt", "0001D200.00C|TESTER|fdt"}));
  EXPECT_EQ(rows("vou_mst"), 2u);
  auto& a = data::open(*s, "actmst");
  data::set_order(a, "act_code");
  ASSERT_TRUE(a.seek(value("0001")));
  // 1000 at the start, less 300 paid out, plus 200 received.
  EXPECT_EQ(a.get("am_clbal").number(), decimal::parse("900.00"));
}

TEST_F(copy_books, a_copy_updates_the_balances_only_and_takes_nothing_stored_of_the_legs) {
  // Lines as a modify loads them: with the stored legs' other columns.
  for (line& l : cash.lines) {
    // These columns belong to the stored legs, not to the typed text. Carried over, they would
    // give the new voucher the clearing date, tag and note number of another one.
    l.kept = {{"vou_cleaon", value(day(8))}, {"vou_sptag", value("AT")}, {"vou_cdnum", 4}};
    l.cash_kept = l.kept;
  }
  auto& a = data::open(*s, "actmst");
  data::set_order(a, "act_code");
  struct totals {
    std::string tdr, tcr;
  };
  // Reads the running debit and credit totals, which a copy must leave as they were while the
  // closing balance moves.
  auto running = [&](const char* code) {
    EXPECT_TRUE(a.seek(value(code)));
    return totals{a.get("am_tdr").number().str(2), a.get("am_tcr").number().str(2)};
  };
  std::map<std::string, totals> before;
  for (const char* c : {"0001", "0100", "0200"}) before[c] = running(c);
  ASSERT_EQ(copy_voucher(*s, b.ctx, m, "CV", cash, day(12)).what, saved::written);
  for (const char* c : {"0001", "0100", "0200"}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(running(c).tdr, before[c].tdr);
    EXPECT_EQ(running(c).tcr, before[c].tcr);
  }
  struct balance {
    const char* code;
    const char* want;
  };
  // 0100 goes from 5 to 305 debit with the 300 copied; 0200 goes from 5 to 205 credit, written as
  // a negative balance.
  for (const balance& k :
       {balance{"0001", "900.00"}, balance{"0100", "305.00"}, balance{"0200", "-205.00"}}) {
    ASSERT_TRUE(a.seek(value(k.code)));
    EXPECT_EQ(a.get("am_clbal").number().str(2), k.want) << k.code;
  }
  auto& v = data::open(*s, "vou_trn");
  size_t copied = 0;
  for (v.go_top(); !v.eof(); v.skip()) {
    // Only the copy is dated the 12th, so the date alone tells its legs from those of the voucher
    // made in SetUp.
    if (v.deleted() || v.get("vou_date").day() != day(12)) continue;
    ++copied;
    EXPECT_TRUE(v.get("vou_cleaon").day().empty());
    EXPECT_EQ(base::rtrim(v.get("vou_sptag").text()), "");
    EXPECT_TRUE(v.get("vou_cdnum").number().is_zero());
  }
  EXPECT_EQ(copied, 4u);
  // The refusal test below tags the legs of its book closing with AT, the same tag that the kept
  // columns hold here. The copy must not make the books look closed.
  EXPECT_FALSE(voucher_entry::book_closing_exists(*s));
}

TEST_F(copy_books, refusals_write_nothing) {
  b.rows(*s, "lock", {{{"type", value("CV")}, {"lsdate", day(1)}, {"ledate", day(10)}}});
  struct kase {
    const char* what;
    base::date d;
    const char* right;
    bool closing;
    std::string alert;
  };
  // Each date leaves one reason to refuse: the 20th lies outside the lock, which ends on the 10th.
  // The closing case has to come last, because its voucher stays in the books for any case after
  // it.
  for (const kase& k : std::vector<kase>{
           {"out of year", base::date(2025, 4, 1), "Y", false, out_of_year},
           {"locked", day(5), "Y", false, locked_period},
           {"no right", day(20), "N", false, no_add_right},
           {"book closed", day(20), "Y", true, std::string(book_closed1) + "|" + book_closed2}}) {
    if (k.closing) {
      ledger::postings p(*s, b.ctx);
      ledger::voucher closing = ledger::entry_voucher(
          'J', day(30), {testing::line("0100", "D", "5"), testing::line("0200", "C", "5")}, "0001");
      for (auto& l : closing.legs) l.push_back({"vou_sptag", value("AT")});
      closing.key.no = ledger::closing_number;
      p.add(closing);
    }
    // Counted after the closing voucher is posted, so that the test's own rows are not taken for
    // something the copy wrote.
    const uint32_t legs = rows("vou_trn"), heads = rows("vou_mst");
    b.ctx.user.org_new = k.right;
    // Drops the alerts of the case before, so the list compared below must hold exactly one, that
    // of this refusal.
    m.clear();
    EXPECT_EQ(copy_voucher(*s, b.ctx, m, "CV", cash, k.d).what, saved::refused) << k.what;
    EXPECT_EQ(m.alerts(), std::vector<std::string>{k.alert}) << k.what;
    EXPECT_EQ(rows("vou_trn"), legs) << k.what;
    EXPECT_EQ(rows("vou_mst"), heads) << k.what;
  }
}

}  // namespace
}  // namespace vemo::entry
