// A generated year of cash vouchers and of journals off the cash account: each
// day's closing cash in hand of both books against a recompute from the legs as
// they were made, and the day's cash receipts and payments against the cash
// account's debits and credits.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "cash_folder.h"
#include "ledger/books/book_text.h"
#include "ledger/books/cashbook.h"
#include "ledger/books/cashrpt.h"
#include "runtime/scripted_messages.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::columns;

struct day_cash {
  decimal dr, cr;  // the cash account's legs of the day
};

// The legs are posted and their cash totals kept in the same loop, so the expected figures come
// from the generator and not from the table. Both reports are then read back as text and compared
// day by day with those totals.
TEST(cash_year, both_books_agree_with_a_recompute_of_the_cash_account) {
  vemo::testing::cash_folder f("vemo_cash_year");
  // Expected balances start from this opening alone. The second account of type "1002" has -300,
  // which would shift each closing if a book added it in.
  f.account("0001", "CASH IN HAND", "1002", "2500.50");
  f.account("0002", "PETTY CASH", "1002", "-300");
  for (int i = 3; i <= 12; ++i)
    f.account(i < 10 ? ("000" + std::to_string(i)).c_str() : ("00" + std::to_string(i)).c_str(),
              ("PARTY " + std::to_string(i)).c_str(), "1004", "0");
  std::map<date, day_cash> cash;
  std::mt19937 g(58);
  // Codes run from "0003" to "0012", the parties opened above, so a random leg does not fall on
  // either cash account.
  auto code = [&] {
    const int n = static_cast<int>(g() % 10) + 3;
    return n < 10 ? "000" + std::to_string(n) : "00" + std::to_string(n);
  };
  // From 1 to 500000 units at two decimals, that is 0.01 to 5000.00; the + 1 rules out a zero
  // amount.
  auto money = [&] { return decimal::from_units(g() % 500000 + 1, 2); };
  int legs = 0;
  for (date d = date(2024, 4, 1); !(date(2025, 3, 31) < d); d = d + 1) {
    if (g() % 5 == 0) continue;  // a still day
    // May be 0, in which case the day gets no entry in `cash` although a journal can still be
    // posted on it.
    const int vouchers = static_cast<int>(g() % 4);
    for (int v = 1; v <= vouchers; ++v) {
      const bool receipt = g() % 2 == 0;
      const int others = static_cast<int>(g() % 3) + 1;
      decimal total;
      for (int k = 0; k < others; ++k) {
        const decimal a = money();
        total += a;
        // The order in which the two code() calls run is unspecified in C++, so the codes may swap
        // between compilers. The expected figures use neither code.
        f.leg(d, "CV", v, code().c_str(), receipt ? "C" : "D", a.str(2).c_str(), "C", "CASH LEG",
              {{"vou_scode", value(code())}});
        ++legs;
      }
      // One leg on the cash account balances the voucher: parties credited 10.00 and 5.00 on a
      // receipt give a cash debit of 15.00.
      f.leg(d, "CV", v, "0001", receipt ? "D" : "C", total.str(2).c_str(), "C", "CASH");
      ++legs;
      (receipt ? cash[d].dr : cash[d].cr) += total;
    }
    // Nothing is added to `cash` here, so a journal that moved the cash in hand would show up as a
    // difference.
    if (g() % 3 == 0) {  // a journal off the cash account
      const decimal a = money();
      const std::string to = code(), from = code();
      f.leg(d, "JV", 1, to.c_str(), "D", a.str(2).c_str(), "T", "JOURNAL");
      f.leg(d, "JV", 1, from.c_str(), "C", a.str(2).c_str(), "T", "JOURNAL");
      legs += 2;
    }
  }
  // The book-closing legs count like any other.
  f.leg(date(2025, 3, 31), "JV", 9999, "0003", "D", "10", "T", "BOOKS CLOSED",
        {{"vou_sptag", value("AT")}});
  f.leg(date(2025, 3, 31), "JV", 9999, "0004", "C", "10", "T", "BOOKS CLOSED",
        {{"vou_sptag", value("AT")}});
  ASSERT_GT(legs, 1200);

  // Recompute: the cash account from its opening, day by day.
  std::map<date, decimal> closing;
  decimal bal = decimal::parse("2500.50");
  // The map iterates in date order, which the running balance depends on.
  for (const auto& [d, c] : cash) closing[d] = bal += c.dr - c.cr;
  // Gives the balance of the latest cash day at or before d, or the opening when there is none.
  // With entries on 3 and 7 April, 5 April takes that of the 3rd.
  auto closing_on = [&](const date& d) {
    auto it = closing.upper_bound(d);
    return it == closing.begin() ? decimal::parse("2500.50") : std::prev(it)->second;
  };

  runtime::scripted_messages msg;
  cash_book_options o;
  o.dt = date(2024, 4, 1);
  o.dt1 = date(2025, 3, 31);
  const auto book = vemo::testing::cash_folder::lines(cash_book(*f.s, f.ctx, msg, o));
  date day;
  int days = 0;
  bool closed_books = false;
  for (size_t i = 0; i < book.size(); ++i) {
    const std::string& l = book[i];
    const std::string t = base::alltrim(l);
    if (t.rfind("Cash Book For ", 0) == 0) {
      // The heading is matched by writing out each date of the period. `day` then holds for the
      // rows below until another heading matches.
      for (date d = o.dt; !(o.dt1 < d); d = d + 1)
        if (t == "Cash Book For " + long_date(d)) day = d;
      continue;
    }
    closed_books = closed_books || t.find("TO BOOKS CLOSED") != std::string::npos;
    // Figures are read relative to this row: the payments total one line above, the balancing
    // total of the receipts side two lines below.
    if (l.size() < 136 || columns(l, 71, 105) != "CASH IN HAND =>") continue;
    SCOPED_TRACE(day.dmy());
    ++days;
    // The cash account's balance alone: the other cash account stays out.
    const decimal close = closing_on(day);
    EXPECT_EQ(decimal::parse(columns(l, 108, 119).empty() ? "0" : columns(l, 108, 119)), close);
    const std::string paid = columns(book[i - 1], 108, 119);
    // count() comes first because cash[day] would insert an entry for a day with journals only,
    // and the size of `cash` is compared at the end.
    EXPECT_EQ(decimal::parse(paid.empty() ? "0" : paid),
              cash.count(day) ? cash[day].cr : decimal());
    // The balancing total is payments plus closing cash, so taking the payments off must give the
    // closing again.
    const std::string balancing = columns(book[i + 2], 40, 51);
    EXPECT_EQ(decimal::parse(balancing.empty() ? "0" : balancing) -
                  decimal::parse(paid.empty() ? "0" : paid),
              close);
  }
  EXPECT_GT(days, 200);
  EXPECT_TRUE(closed_books);
  EXPECT_TRUE(msg.alerts().empty());

  const auto hand = vemo::testing::cash_folder::lines(cbrpt(*f.s, f.ctx, {o.dt, o.dt1, "S"}));
  int moved = 0;
  for (const auto& l : hand) {
    if (l.size() < 80 || l.substr(15, 14) != "Cash Allocated") continue;
    const auto d = date::parse_dmy(l.substr(2, 10));
    ASSERT_TRUE(d);
    SCOPED_TRACE(d->dmy());
    ++moved;
    auto amount = [](const std::string& s) { return decimal::parse(s.empty() ? "0" : s); };
    EXPECT_EQ(amount(columns(l, 34, 45)), cash[*d].dr);
    EXPECT_EQ(amount(columns(l, 49, 60)), cash[*d].cr);
    const std::string b = columns(l, 64, 75);
    // The balance is printed as "NIL" for zero and otherwise without a sign, so the "Cr" beside it
    // has to turn it negative before the comparison.
    decimal shown = b.find("NIL") != std::string::npos ? decimal() : amount(b);
    if (l.substr(76, 2) == "Cr") shown = -shown;
    EXPECT_EQ(shown, closing_on(*d));
  }
  // One line for each day with cash legs; a day missing from the report, which the loop above
  // cannot notice, fails here.
  EXPECT_EQ(moved, static_cast<int>(cash.size()));
}

}  // namespace
}  // namespace vemo::ledger::books
