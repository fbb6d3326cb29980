// The posting interface: numbers, the legs voucher entry writes, modify and delete
// as one unit, and the refusal of a voucher another user changed.
#include "ledger/voucher.h"

#include <gtest/gtest.h>

#include "books.h"
#include "data/upkeep/trl_diff.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

struct posting_books : ::testing::Test {
  books_folder b{"ledger_post"};
  std::unique_ptr<table::session> s = b.session();
  postings p{*s, b.ctx};

  void SetUp() override {
    b.rows(*s, "actmst",
           {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "0"), account("0300", "SALES", "0")});
    b.rows(*s, "items", {item("0010", "10")});
  }
  voucher journal_of(base::date d, const char* amt = "10.00") {
    return entry_voucher('J', d, {line("0100", "D", amt), line("0200", "C", amt)}, "0001");
  }
  // The legs of a voucher as (account, side, amount, tct).
  std::vector<std::string> legs_of(const voucher_key& k) {
    std::vector<std::string> out;
    auto& v = s->select("vou_trn");
    stored_voucher stored = p.load(k);
    for (const auto& [r, bytes] : stored.rows["vou_trn"]) {
      v.go(r);
      out.push_back(v.get("vou_acode").text() + v.get("vou_dc").text() +
                    v.get("vou_amt").number().str(2) + v.get("vou_tct").text());
    }
    return out;
  }
  decimal clbal(const char* code) {
    auto& a = s->select("actmst");
    a.set_order("act_code");
    EXPECT_TRUE(a.seek(value(code)));
    return a.get("am_clbal").number();
  }
};

TEST_F(posting_books, numbers_run_per_date_over_all_types) {
  struct step {
    const char* what;
    char letter;
    int date;
    long long want;
  };
  for (const step& st :
       {step{"first of a date", 'C', 5, 1}, step{"next cash", 'C', 5, 2},
        step{"a journal follows the cash", 'J', 5, 3}, step{"another date starts at 1", 'J', 6, 1},
        step{"contra shares the series", '.', 5, 4}}) {
    // A cash voucher's cash leg balances its line; the others take two lines.
    std::vector<entry_line> lines{line("0100", "D", "5.00")};
    if (st.letter != 'C') lines.push_back(line("0200", "C", "5.00"));
    voucher v = entry_voucher(st.letter, day(st.date), lines, "0001");
    EXPECT_EQ(p.add(v).number, st.want) << st.what;
  }
  // The book-closing journal's 9999 is never the highest.
  voucher closing = journal_of(day(5));
  closing.key.no = closing_number;
  EXPECT_EQ(p.add(closing).number, closing_number);
  EXPECT_EQ(p.propose(day(5)), 5);
  // A deleted voucher's number comes back only when it was the highest.
  p.remove(p.load({day(5), "JV", 4}));
  EXPECT_EQ(p.propose(day(5)), 4);
  p.remove(p.load({day(5), "CV", 2}));
  EXPECT_EQ(p.propose(day(5)), 4);
  // A number shown earlier is taken again at save; the caller learns it changed.
  voucher late = journal_of(day(5));
  table::number_taken t = p.add(late, 3);
  EXPECT_EQ(t.number, 4);
  EXPECT_TRUE(t.changed);
  voucher same = journal_of(day(7));
  EXPECT_FALSE(p.add(same, 1).changed);
  // Nor is 9999 given when the count of a date reaches it.
  b.rows(*s, "vou_trn",
         {{{"vou_date", day(8)},
           {"vou_type", value("SL")},
           {"vou_no", 9998},
           {"vou_acode", value("0100")},
           {"vou_dc", value("D")},
           {"vou_amt", 1}}});
  EXPECT_EQ(p.propose(day(8)), 10000);
}

TEST_F(posting_books, entry_legs_of_cash_journal_and_contra) {
  voucher cash = entry_voucher('C', day(5),
                               {line("0100", "D", "300.00", "rent"), line("0200", "C", "200.00"),
                                line("0300", "C", "50.00")},
                               "0001");
  EXPECT_EQ(cash.key.type, "CV");
  p.add(cash);
  EXPECT_EQ(legs_of(cash.key),
            (std::vector<std::string>{"0100D300.00C", "0001C300.00C", "0200C200.00C",
                                      "0001D200.00C", "0300C50.00C", "0001D50.00C"}));
  voucher contra =
      entry_voucher('.', day(5), {line("0001", "D", "70.00"), line("0200", "C", "70.00")}, "0001");
  p.add(contra);
  EXPECT_EQ(contra.key.type, "JV");
  EXPECT_EQ(legs_of(contra.key), (std::vector<std::string>{"0001D70.00T", "0200C70.00T"}));
  // Headers, user, balances and running totals.
  EXPECT_EQ(p.load(cash.key).rows["vou_mst"].size(), 1u);
  auto& v = s->select("vou_trn");
  v.go(1);
  EXPECT_EQ(base::rtrim(v.get("vou_user").text()), "TESTER");
  EXPECT_EQ(clbal("0200"), decimal::parse("-270.00"));
  EXPECT_EQ(clbal("0001"), decimal::parse("1020.00"));
  auto& a = s->select("actmst");
  EXPECT_EQ(a.get("am_tdr").number(), decimal::parse("320.00"));
  EXPECT_EQ(a.get("am_tcr").number(), decimal::parse("300.00"));
  EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty());
}

TEST_F(posting_books, modify_replaces_the_voucher_whole_and_keeps_its_number_on_its_date) {
  voucher first = journal_of(day(5));
  first.stock = {movement("0010", "O", "4")};
  p.add(first);
  voucher second = journal_of(day(5));
  p.add(second);
  ASSERT_EQ(second.key.no, 2);

  voucher changed = journal_of(day(5), "25.00");
  changed.stock = {movement("0010", "O", "1")};
  EXPECT_FALSE(p.replace(p.load(first.key), changed).changed);
  EXPECT_EQ(changed.key.no, 1);
  EXPECT_EQ(legs_of(first.key), (std::vector<std::string>{"0100D25.00T", "0200C25.00T"}));
  EXPECT_EQ(clbal("0100"), decimal::parse("35.00"));
  auto& it = s->select("items");
  ASSERT_TRUE(it.seek(value("0010")));
  EXPECT_EQ(it.get("item_cls").number(), decimal(9));
  EXPECT_EQ(it.get("item_sale").number(), decimal(5));  // only added to
  EXPECT_EQ(p.load(first.key).rows["mr_trn"].size(), 1u);

  // Moved to another date it takes that date's next number.
  voucher moved = journal_of(day(9), "25.00");
  EXPECT_EQ(p.replace(p.load(first.key), moved).number, 1);
  EXPECT_FALSE(p.load(first.key).exists());
  EXPECT_EQ(p.load({day(9), "JV", 1}).rows["vou_trn"].size(), 2u);
  EXPECT_EQ(p.load({day(9), "JV", 1}).rows["mr_trn"].size(), 0u);
  EXPECT_EQ(it.seek(value("0010")) ? it.get("item_cls").number() : decimal(-1), decimal(10));
}

TEST_F(posting_books, a_voucher_another_user_changed_is_refused) {
  voucher v = journal_of(day(5));
  p.add(v);
  const stored_voucher mine = p.load(v.key);
  {  // the other user modifies it first
    auto other = b.session();
    postings q(*other, b.ctx);
    voucher theirs = journal_of(day(5), "99.00");
    q.replace(q.load(v.key), theirs);
  }
  voucher again = journal_of(day(5), "11.00");
  try {
    p.replace(mine, again);
    FAIL() << "not refused";
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), voucher_changed);
  }
  EXPECT_THROW(p.remove(mine), base::failure);
  EXPECT_EQ(legs_of(v.key), (std::vector<std::string>{"0100D99.00T", "0200C99.00T"}));
}

TEST_F(posting_books, a_header_only_for_legs_that_exist) {
  b.rows(*s, "vou_trn",
         {{{"vou_date", day(3)},
           {"vou_type", value("SR")},
           {"vou_no", 4},
           {"vou_acode", value("0100")},
           {"vou_dc", value("D")},
           {"vou_amt", 5}}});
  EXPECT_TRUE(p.ensure_header({day(3), "SR", 4}));
  EXPECT_FALSE(p.ensure_header({day(3), "SR", 4}));
  // A stock entry's key that names no voucher gets none.
  EXPECT_FALSE(p.ensure_header({day(3), "SR", 5}));
  EXPECT_EQ(p.load({day(3), "SR", 4}).rows["vou_mst"].size(), 1u);
  EXPECT_EQ(p.load({day(3), "SR", 5}).rows["vou_mst"].size(), 0u);
}

// A year whose account master is as the installation left it, before the upgrade
// that adds a column the balance update writes: the voucher is refused before
// anything is written, not undone after.
TEST(posting_columns, a_missing_balance_column_refuses_before_the_first_write) {
  book b("ledger_post_columns");
  std::vector<book_table> ts = voucher_book_tables();
  for (book_table& t : ts)
    if (t.name == "actmst") t.before_upgrades = true;
  b.tables(ts);
  book_settings(b.year, "printset", {{"gluto", value("N")}});
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "0"), account("0100", "RENT", "0")});
  postings p(*s, b.ctx);
  voucher v = entry_voucher('J', day(5), {line("0100", "D", "5.00"), line("0001", "C", "5.00")},
                            "0001");
  try {
    p.add(v);
    FAIL() << "not refused";
  } catch (const base::failure& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("lacks the column am_cldc"), std::string::npos) << m;
    EXPECT_EQ(m.find("opened again"), std::string::npos) << m;
  }
  s->close_all();
  for (const char* t : {"vou_trn", "vou_mst", "actmst"})
    EXPECT_EQ(s->use(t, std::string("look_") + t).reccount(), t[0] == 'a' ? 2u : 0u) << t;
}

}  // namespace
}  // namespace vemo::ledger
