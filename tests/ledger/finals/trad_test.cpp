// The trading, profit and loss and appropriation accounts over small books, a
// table of cases: closing stock, ratios, partners, private-limited form, paging.
#include "ledger/finals/trad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "data/open.h"
#include "final_book.h"
#include "ledger/finals/trad_rows.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "support/save_walks.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31), jun1(2024, 6, 1);

// A row a case expects: side 'D' (debit, bstrada) or 'C', particulars, detail, amount.
struct want_row {
  char side;
  std::string text;
  const char* inner;
  const char* amt;
};

struct trad_case {
  const char* name;
  std::vector<changes> accounts, legs;
  std::function<void(options&)> opt;
  const char* clstk;  // typed
  const char* grspf;
  const char* clstk_out;
  const char* netpf;
  std::vector<want_row> rows;
  std::vector<std::string> notes;
  std::map<std::string, std::string> dummy;  // am_dummy by code
};

// The last row of these particulars.
const side_row* find(const std::vector<side_row>& side, const std::string& text) {
  const side_row* got = nullptr;
  for (const side_row& r : side)
    if (r.text == text) got = &r;
  return got;
}

void no_options(options&) {}

std::vector<trad_case> cases() {
  std::vector<trad_case> cs;
  // Ratio 10 % on sales of 1,00,000: the profit takes the fraction of the
  // difference so that the closing stock is whole rupees.
  cs.push_back({"ratio",
                {acct("0001", "CASH", "1002", "0"), acct("0400", "OPENING STOCK", "1400", "0"),
                 acct("0500", "PURCHASES", "1500", "0"), acct("0600", "SALES", "1600", "0")},
                {vleg("0500", "D", "95000.40", jun1), vleg("0001", "C", "95000.40", jun1),
                 vleg("0600", "C", "100000.00", jun1), vleg("0001", "D", "100000.00", jun1)},
                [](options& o) { o.bgp = decimal(10); },
                "0",
                "10000.60",
                "5001",
                "10000.60",
                {{'D', "TO PURCHASES", "95000.40", "95000.40"},
                 {'C', "BY SALES", "100000.00", "100000.00"},
                 {'D', "TO GROSS PROFIT", "0", "10000.60"},
                 {'C', "BY CLOSING STOCK", "0", "5001"},
                 {'D', "TOTAL RS....", "0", "10000.60"},
                 {'C', "TOTAL RS....", "0", "10000.60"},
                 {'C', "BY GROSS PROFIT", "0", "10000.60"},
                 {'D', "TO NET PROFIT", "0", "10000.60"}},
                {},
                {{"0400", "5001"}}});
  // Per-account percentages: the sum of each account's rounded figure.
  cs.push_back({"per_account_gp",
                {acct("0400", "OPENING STOCK", "1400", "0"), acct("0500", "PURCHASES", "1500", "0"),
                 acct("0600", "SALES A", "1600", "0", {{"am_gp", decimal(10)}}),
                 acct("0601", "SALES B", "1600", "0", {{"am_gp", decimal(20)}})},
                {vleg("0500", "D", "70000.00", jun1), vleg("0600", "C", "50000.00", jun1),
                 vleg("0601", "C", "30005.00", jun1)},
                no_options,
                "0",
                "11001.00",
                "996",
                "11001.00",
                {{'C', "BY SALES A", "50000.00", "0"},
                 {'C', "BY SALES B", "30005.00", "80005.00"},
                 {'C', "BY CLOSING STOCK", "0", "996"}},
                {},
                {}});
  // A typed closing stock: the profit is credit plus stock minus debit.
  cs.push_back({"typed_stock",
                {acct("0400", "OPENING STOCK", "1400", "2000.00"),
                 acct("0401", "OTHER STOCK", "1400", "0"), acct("0500", "PURCHASES", "1500", "0"),
                 acct("0600", "SALES", "1600", "0"), acct("0700", "WAGES", "1301", "0")},
                {vleg("0500", "D", "8000.00", jun1), vleg("0600", "C", "12000.00", jun1),
                 vleg("0700", "D", "500.00", jun1),
                 // A book-closing leg and a leg after the date change nothing.
                 vleg("0600", "D", "12000.00", mar31, "", "AT"),
                 vleg("0600", "C", "999.00", base::date(2025, 4, 2))},
                no_options,
                "3000",
                "4500.00",
                "3000",
                "4500.00",
                {{'D', "TO OPENING STOCK", "0", "2000.00"},
                 {'D', "TO WAGES", "0", "500.00"},
                 {'C', "BY CLOSING STOCK", "0", "3000"},
                 {'D', "TO GROSS PROFIT", "0", "4500.00"}},
                {},
                {{"0400", "3000"}}});
  // Typed stock equal to the gross balance: "TO GROSS PROFIT" even at 0.
  cs.push_back({"zero_profit_row",
                {acct("0500", "PURCHASES", "1500", "0"), acct("0600", "SALES", "1600", "0")},
                {vleg("0500", "D", "800.00", jun1), vleg("0600", "C", "500.00", jun1)},
                no_options,
                "300",
                "0",
                "300",
                "0",
                {{'D', "TO GROSS PROFIT", "0", "0"}, {'C', "BY CLOSING STOCK", "0", "300"}},
                {},
                {}});
  // Nothing given: the profit is credits less debits, no closing-stock row.
  cs.push_back({"nothing_given",
                {acct("0500", "PURCHASES", "1500", "0"), acct("0600", "SALES", "1600", "0"),
                 acct("0900", "RENT", "1302", "0")},
                {vleg("0500", "D", "800.00", jun1), vleg("0600", "C", "500.00", jun1),
                 vleg("0900", "D", "100.00", jun1)},
                no_options,
                "0",
                "-300.00",
                "0",
                "-400.00",
                {{'D', "TO GROSS PROFIT", "0", "300.00"},
                 {'D', "TO RENT", "0", "100.00"},
                 {'C', "BY NET LOSS", "0", "400.00"},
                 {'C', "TOTAL RS....", "0", "400.00"},
                 {'D', "TOTAL RS....", "0", "400.00"}},
                {"GROSS PROFIT -VE", "COMPANY IN LOSS"},
                {}});
  // Purchases or sales that are returns only: a total below zero still goes in
  // the amount column, so the column adds up to the side's total (the check of
  // each section's two totals below).
  cs.push_back({"purchase_returns_only",
                {acct("0400", "OPENING STOCK", "1400", "4500.00"),
                 acct("0500", "PURCHASE RETURN", "1500", "0"), acct("0600", "SALES", "1600", "0")},
                {vleg("0500", "C", "500.00", jun1), vleg("0600", "C", "1000.00", jun1)},
                no_options,
                "0",
                "-3000.00",
                "0",
                "-3000.00",
                {{'D', "TO PURCHASE RETURN", "-500.00", "-500.00"}},
                {"GROSS PROFIT -VE", "COMPANY IN LOSS"},
                {}});
  cs.push_back({"sales_returns_only",
                {acct("0500", "PURCHASES", "1500", "0"), acct("0600", "SALES RETURN", "1600", "0")},
                {vleg("0500", "D", "1000.00", jun1), vleg("0600", "D", "200.00", jun1)},
                no_options,
                "1500",
                "300.00",
                "1500",
                "300.00",
                {{'C', "BY SALES RETURN", "200.00", "-200.00"}},
                {},
                {}});
  // No sales yet: everything is carried as stock.
  cs.push_back(
      {"no_sales",
       {acct("0400", "OPENING STOCK", "1400", "0"), acct("0500", "PURCHASES", "1500", "0")},
       {vleg("0500", "D", "800.00", jun1)},
       no_options,
       "0",
       "0",
       "800.00",
       "0",
       {{'C', "BY CLOSING STOCK", "0", "800.00"}, {'D', "TO GROSS PROFIT", "0", "0"}},
       {},
       {{"0400", "800.00"}}});
  // Partners at 40, 40 and 20 %: the last takes the remainder.
  cs.push_back({"partners",
                {acct("0201", "A PARTNER", "0200", "0", {{"am_depr", decimal(40)}}),
                 acct("0202", "B PARTNER", "0200", "0", {{"am_depr", decimal(40)}}),
                 acct("0203", "C PARTNER", "0200", "0",
                      {{"am_depr", decimal(20)}, {"am_sub", value("M/S")}}),
                 acct("0910", "COMMISSION", "1302", "0")},
                {vleg("0910", "C", "10000.01", jun1)},
                [](options& o) { o.divpf = "Y"; },
                "0",
                "0",
                "0",
                "10000.01",
                {{'D', "TO NET PROFIT TRF. TO", "0", "0"},
                 {'D', "A PARTNER", "4000.00", "0"},
                 {'D', "B PARTNER", "4000.00", "0"},
                 {'D', "M/S C PARTNER", "2000.01", "10000.01"}},
                {},
                {}});
  // A partner at 0 first by name: every sharing partner its rounded share.
  cs.push_back({"partner_at_zero",
                {acct("0201", "A PARTNER", "0200", "0"),
                 acct("0202", "B PARTNER", "0200", "0", {{"am_depr", decimal(50)}}),
                 acct("0203", "C PARTNER", "0200", "0", {{"am_depr", decimal(50)}}),
                 acct("0910", "COMMISSION", "1302", "0")},
                {vleg("0910", "C", "10000.01", jun1)},
                [](options& o) { o.divpf = "Y"; },
                "0",
                "0",
                "0",
                "10000.01",
                {{'D', "B PARTNER", "5000.01", "0"}, {'D', "C PARTNER", "5000.01", "10000.01"}},
                {},
                {}});
  // Private-limited form: reserve 1,000, profit 500, appropriation 300.
  cs.push_back({"private_limited",
                {acct("0300", "GENERAL RESERVE", "0300", "-1000.00"),
                 acct("0910", "COMMISSION", "1302", "0"), acct("1300", "DIVIDEND", "1303", "0")},
                {vleg("0910", "C", "500.00", jun1), vleg("1300", "D", "300.00", jun1)},
                [](options& o) { o.pvt_yn = "Y"; },
                "0",
                "0",
                "0",
                "1200.00",
                {{'D', "PROFIT & LOSS APPROPIATE A/C ", "0", "500.00"},
                 {'C', "BY RESERVE FUND", "0", "1000.00"},
                 {'C', "BY ADD PROFIT ", "0", "500.00"},
                 {'D', "TO DIVIDEND", "0", "300.00"},
                 {'D', "TO AMOUNT TRF. TO B/SHEET", "0", "1200.00"}},
                {},
                {}});
  // A blank clubpur and clubsale count as "N": a row per account.
  cs.push_back(
      {"blank_club",
       {acct("0400", "OPENING STOCK", "1400", "100.00"), acct("0500", "PURCHASES", "1500", "0"),
        acct("0501", "FREIGHT IN", "1500", "0"), acct("0600", "SALES", "1600", "0")},
       {vleg("0500", "D", "300.00", jun1), vleg("0501", "D", "50.00", jun1),
        vleg("0600", "C", "600.00", jun1)},
       [](options& o) { o.clubpur = o.clubsale = ""; },
       "0",
       "150.00",
       "0",
       "150.00",
       {{'D', "TO OPENING STOCK", "0", "100.00"},
        {'D', "TO FREIGHT IN", "50.00", "0"},
        {'D', "TO PURCHASES", "300.00", "350.00"}},
       {},
       {}});
  // Clubbed: one row each.
  cs.push_back({"clubbed",
                {acct("0500", "PURCHASES", "1500", "0", {{"am_lybal", decimal(7)}}),
                 acct("0501", "FREIGHT IN", "1500", "0", {{"am_lybal", decimal(3)}}),
                 acct("0600", "SALES", "1600", "0")},
                {vleg("0500", "D", "300.00", jun1), vleg("0501", "D", "50.00", jun1),
                 vleg("0600", "C", "600.00", jun1)},
                [](options& o) { o.clubpur = o.clubsale = "Y"; },
                "0",
                "250.00",
                "0",
                "250.00",
                {{'D', "TO PURCHASES A/C", "0", "350.00"}, {'C', "BY SALES A/C", "0", "600.00"}},
                {},
                {}});
  return cs;
}

TEST(trad, a_table_of_books) {
  for (const trad_case& c : cases()) {
    SCOPED_TRACE(c.name);
    final_book b(std::string("finals_trad_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst", c.accounts);
    b.rows(*s, "vou_trn", c.legs);
    final_books books(*s, mar31);
    run r;
    r.opt.clubpur = r.opt.clubsale = r.opt.inc_exp = r.opt.divpf = r.opt.pvt_yn = "N";
    c.opt(r.opt);
    r.year = b.year();
    r.clstk = decimal::parse(c.clstk);
    trad(books, r);
    EXPECT_EQ(r.grspf, decimal::parse(c.grspf));
    EXPECT_EQ(r.clstk, decimal::parse(c.clstk_out));
    EXPECT_EQ(r.netpf, decimal::parse(c.netpf));
    EXPECT_EQ(r.gpamt, r.grspf);
    for (const want_row& w : c.rows) {
      const side_row* got = find(w.side == 'D' ? r.debit : r.credit, w.text);
      ASSERT_NE(got, nullptr) << w.text;
      EXPECT_EQ(got->inner, decimal::parse(w.inner)) << w.text;
      EXPECT_EQ(got->amt, decimal::parse(w.amt)) << w.text;
    }
    EXPECT_EQ(r.alert, c.notes);
    for (const auto& [code, amt] : c.dummy) EXPECT_EQ(r.dummy[code], decimal::parse(amt)) << code;
    // Every section's two sides add up alike.
    for (const char* f : {"TD", "PL", "PA"}) {
      const section sec = section_pairs(r.debit, r.credit, f);
      if (sec.left_total && sec.right_total && sec.left_total->text == "TOTAL RS....") {
        EXPECT_EQ(sec.left_total->amt, sec.right_total->amt) << f;
      }
    }
  }
}

}  // namespace
}  // namespace vemo::ledger::finals

namespace vemo::ledger::finals {
namespace {

// A gross profit wider than setup's gpamt: refused before any work amount is written.
TEST(store_work, a_figure_too_wide_for_its_column_writes_nothing) {
  final_book b("finals_store_wide");
  auto s = b.session();
  b.rows(*s, "actmst", {acct("0400", "OPENING STOCK", "1400", "0", {{"am_dummy", decimal(7)}})});
  b.rows(*s, "setup", {{{"gpamt", decimal(5)}}});
  run r;
  r.dummy["0400"] = decimal(100);
  r.gpamt = decimal::parse("12345678901.00");
  try {
    store_work(*s, r);
    ADD_FAILURE() << "stored";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("GPAMT N(12,2) of setup"), std::string::npos) << e.what();
  }
  const final_books books(*s, mar31);
  auto& act = s->select("actmst");
  act.go_top();
  EXPECT_EQ(act.get("am_dummy").number(), decimal(7));
  auto& setup = s->select("setup");
  setup.go_top();
  EXPECT_EQ(setup.get("gpamt").number(), decimal(5));
}

// The work amounts of a run are one posting (the book closing reads them together):
// a process killed at any write leaves, once the journal is rolled back, every
// account's amount and the gross profit old, or every one new.
TEST(store_work, killed_at_any_write_the_amounts_stay_old_or_all_new) {
  namespace fsys = std::filesystem;
  final_book b("finals_store_kill");
  {
    auto s = b.session();
    std::vector<changes> accounts;
    for (const char* code : {"0400", "0401", "0402", "0403", "0404"})
      accounts.push_back(acct(code, "STOCK", "1400", "0", {{"am_dummy", decimal(7)}}));
    b.rows(*s, "actmst", accounts);
    b.rows(*s, "setup", {{{"gpamt", decimal(5)}}});
  }
  run r;
  for (const char* code : {"0400", "0401", "0402", "0403", "0404"}) r.dummy[code] = decimal(100);
  r.gpamt = decimal(50);
  const fsys::path year = b.program / "ABC" / "2024", pristine = b.program / "pristine";
  fsys::copy(year, pristine);
  auto state = [&] {
    auto s = vemo::testing::session_over(b.program, table::disk(), "ABC/2024");
    recover(*s);
    std::string out;
    data::open(*s, "actmst").scan([&](table::area& a) {
      out += a.number("am_dummy").str(0) + ",";
    });
    table::area& setup = data::open(*s, "setup");
    setup.go_top();
    return out + setup.number("gpamt").str(0);
  };
  const std::string before = "7,7,7,7,7,5", after = "100,100,100,100,100,50";
  ASSERT_EQ(state(), before);
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) {
    fsys::remove_all(year);
    fsys::copy(pristine, year);
  };
  w.work = [&](table::filesystem& fs) {
    auto s = vemo::testing::session_over(b.program, fs, "ABC/2024");
    store_work(*s, r, fs);
  };
  w.check = [&](uint64_t n, bool completed) {
    const std::string now = state();
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(now == before || now == after) << n << ": " << now;
  };
  EXPECT_GT(w.run(), 3);
}

}  // namespace
}  // namespace vemo::ledger::finals

namespace vemo::ledger::finals {
namespace {

std::vector<std::string> shown(std::vector<leg> legs, bool sorted) {
  std::vector<std::string> out;
  for (const leg& g : legs)
    out.push_back(g.day.ymd() + (g.debit ? " D " : " C ") + g.amt.str(2) + " " + g.desc);
  if (sorted) std::sort(out.begin(), out.end());
  return out;
}

// Books large enough that the legs of the accounts whose rows the pass kept are
// read side by side: each account gets the legs its own run of acdtn gives (to
// the run date, book-closing legs and legs without a side left out, rows deleted
// since the pass left out), in date order.
TEST(final_books, legs_of_many_kept_rows_agree_with_each_run) {
  final_book b("finals_books_kept_legs");
  auto s = b.session();
  const char* natures[] = {"0200", "0800", "0501", "1202", "1302", "0300"};
  std::vector<changes> accounts;
  for (int i = 1; i <= 36; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", i);
    accounts.push_back(acct(code, ("ACCOUNT " + std::to_string(i)).c_str(), natures[i % 6], "10.00"));
  }
  b.rows(*s, "actmst", accounts);
  std::mt19937 rng(1522);
  const char* sides[] = {"D", "C", "D", "C", "X"};
  const char* descs[] = {"Depr. for the year", "interest", "SALARY", "bill 12", ""};
  std::vector<changes> legs;
  for (int i = 0; i < 24000; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", static_cast<int>(rng() % 36) + 1);
    const base::date day = base::date(2024, 4, 1) + static_cast<long>(rng() % 380);
    const std::string amt = decimal::from_units(static_cast<long long>(rng() % 100000), 2).str(2);
    legs.push_back(vleg(code, sides[rng() % 5], amt.c_str(), day, descs[rng() % 5],
                        rng() % 11 == 0 ? "AT" : ""));
  }
  b.rows(*s, "vou_trn", legs);
  final_books books(*s, mar31);
  {  // rows deleted after the pass
    auto& vou = data::use_indexed(*s, "vou_trn");
    for (uint32_t r = 3; r <= vou.reccount(); r += 97) {
      vou.go(r);
      vou.delete_row();
    }
  }
  size_t read = 0;
  for (const account& a : books.all()) {
    const std::vector<leg>& got = books.legs(a.code);
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                               [](const leg& x, const leg& y) { return x.day < y.day; }))
        << a.code;
    EXPECT_EQ(shown(got, true), shown(books.legs_in_key_order(a.code), true)) << a.code;
    read += got.size();
  }
  EXPECT_GT(read, 10000u);
}

// What the engine sums, read in the one pass side by side over a table large
// enough to be split: each account's legs are those of its own run of acdtn
// (to the run date, book-closing legs and legs without a side left out), with
// the words its nature is looked at for; of expenses and incomes only those
// holding DISALLOW. Natures the pass leaves (interest, others) go by their runs.
TEST(final_books, legs_of_the_pass_agree_with_each_run) {
  final_book b("finals_books_pass_legs");
  auto s = b.session();
  const struct {
    const char* type;
    uint8_t words;
    bool worded_only;
  } natures[] = {{"0200", word_interest | word_salary, false},
                 {"0800", word_depr, false},
                 {"1202", word_disallow, true},
                 {"1302", word_disallow, true},
                 {"0501", every_word, false},
                 {"0300", every_word, false}};
  std::vector<changes> accounts;
  for (int i = 1; i <= 36; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", i);
    accounts.push_back(
        acct(code, ("ACCOUNT " + std::to_string(i)).c_str(), natures[i % 6].type, "10.00"));
  }
  b.rows(*s, "actmst", accounts);
  std::mt19937 rng(1523);
  const char* sides[] = {"D", "C", "D", "C", "X"};
  const char* descs[] = {"Depr. for the year", "interest",       "SALARY MARCH", "bill 12", "",
                         "intt and salary",    "part disallowed"};
  std::vector<changes> legs;
  for (int i = 0; i < 24000; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", static_cast<int>(rng() % 36) + 1);
    const base::date day = base::date(2024, 4, 1) + static_cast<long>(rng() % 380);
    const std::string amt = decimal::from_units(static_cast<long long>(rng() % 100000), 2).str(2);
    legs.push_back(vleg(code, sides[rng() % 5], amt.c_str(), day, descs[rng() % 7],
                        rng() % 11 == 0 ? "AT" : ""));
  }
  b.rows(*s, "vou_trn", legs);
  const final_books books(*s, mar31);
  auto has = [](const std::string& desc, const char* w) {
    return desc.find(w) != std::string::npos;
  };
  size_t read = 0;
  for (const auto& n : natures)
    for (const account* a : books.of(n.type)) {
      std::multiset<std::string> want, got;
      for (const leg& g : books.legs_in_key_order(a->code)) {
        uint8_t words = 0;
        if (has(g.desc, "DEPR.")) words |= word_depr;
        if (has(g.desc, "INTT") || has(g.desc, "INTEREST")) words |= word_interest;
        if (has(g.desc, "DISALLOW")) words |= word_disallow;
        if (has(g.desc, "SALARY")) words |= word_salary;
        words &= n.words;
        if (n.worded_only && !words) continue;
        want.insert(g.day.ymd() + (g.debit ? " D " : " C ") + g.amt.str(2) + " " +
                    std::to_string(words));
      }
      for (const brief_leg& g : books.brief_legs(a->code))
        got.insert(g.day.ymd() + (g.debit ? " D " : " C ") + g.amt().str(2) + " " +
                   std::to_string(g.words));
      EXPECT_EQ(got, want) << a->code << " " << a->type;
      read += got.size();
    }
  EXPECT_GT(read, 8000u);
}

}  // namespace
}  // namespace vemo::ledger::finals
