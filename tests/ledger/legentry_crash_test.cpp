// The direct entry's save stopped at each of its writes (a failing write, a
// crash of the filesystem, the process killed): once the year is opened again
// the voucher is whole or absent and trl_diff finds nothing. Two processes
// saving 200 entries each on one date draw distinct numbers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/open.h"
#include "direct_books.h"
#include "ledger/books/legentry.h"
#include "support/save_walks.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using base::date;

// Text is trimmed on both sides, so field padding does not show up as a difference; a value that
// is neither text, number nor date gives an empty string.
std::string text(const table::value& v) {
  return v.type() == table::value::kind::text     ? base::alltrim(v.text())
         : v.type() == table::value::kind::number ? v.number().str()
         : v.type() == table::value::kind::date   ? v.day().ymd()
                                                  : std::string();
}

// Turns the books into comparable lines such as vou_mst|20240603|CV|1, the table name first and
// then the chosen columns. A change in a column not listed here goes unnoticed by the walks.
books_state dump(table::session& s) {
  books_state out;
  auto rows = [&](const char* t, std::vector<const char*> cols) {
    // The table is opened under an alias of its own and closed after the scan, so an area open on
    // it under another name keeps its record position.
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const char* c : cols) line += "|" + text(r.get(c));
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  };
  rows("vou_trn", {"vou_date", "vou_type", "vou_no", "vou_tct", "vou_acode", "vou_dc", "vou_amt",
                   "vou_desc"});
  rows("vou_mst", {"vm_date", "vm_type", "vm_no"});
  rows("actmst", {"am_code", "am_clbal", "am_cldc"});
  // Sorted, so two states are equal whenever they hold the same rows, whatever the record order.
  std::sort(out.begin(), out.end());
  return out;
}

// The char is the voucher type handed to run, C for cash or J for journal. The fixture supplies
// the books, the save, the state to compare and one further check; the stops come from the base
// class.
struct legentry_walks : save_walks<char> {
  direct_books b{"vemo_legentry_walk"};

  void SetUp() override {
    auto s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH IN HAND", "0"), account("0100", "RAM TRADERS", "500.00"),
            account("0200", "SALES", "0")});
    // The stored balances as the books give them.
    table::area& codes = create_tmpac(*s);
    for (const char* c : {"0001", "0100", "0200"}) codes.append({{"acode", table::value(c)}});
    updtbal(*s);
    s->close_all();
    // Comes after updtbal because a save recomputes balances too: a stored balance that was
    // already off would otherwise look like a change made by the save.
    take_before();
  }
  std::filesystem::path program() const override { return b.program; }
  void run(table::session& s, char type, table::filesystem& fs) override {
    // A copied context and a fresh memory for each run: a save moves the context's last date and
    // fills the memory, so shared ones would carry one run's result into the next.
    runtime::context ctx = b.ctx;
    entry_memory m;
    const direct_saved r =
        save_direct(s, ctx, m,
                    {date(2024, 6, 3), type, "0100", type == 'J' ? "0200" : "", "WALKED",
                     base::decimal::parse("75.50"), {}},
                    fs);
    // A refusal is returned, not thrown. Throwing here keeps a run that wrote no voucher from
    // passing as a completed save.
    if (r.what != direct_outcome::saved) throw base::failure("not saved: " + r.line1);
  }
  books_state state_of(table::session& s) override { return dump(s); }
  void also_check(table::session& s, const std::filesystem::path&, const std::string& at) override {
    expect_trial_clean(s, b.ctx.year.org_fdt, b.ctx.year.org_end, at);
  }
};

TEST_F(legentry_walks, a_failing_write_leaves_the_books_as_they_were) {
  // The returned count must exceed 3, so a walk that met hardly any write fails instead of passing
  // with nothing tried.
  for (char t : {'C', 'J'}) EXPECT_GT(failing_writes(t), 3u) << t;
}

TEST_F(legentry_walks, a_crash_leaves_the_voucher_whole_or_absent) { EXPECT_GT(crashes('J'), 3u); }

TEST_F(legentry_walks, a_kill_at_each_write_leaves_the_voucher_whole_or_absent) {
  EXPECT_GT(killed('C'), 3u);
}

TEST(legentry_two_users, two_processes_save_200_entries_each_on_one_date) {
  direct_books b{"vemo_legentry_two"};
  {
    auto s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH IN HAND", "0"), account("0100", "RAM TRADERS", "0"),
            account("0200", "SALES", "0")});
  }
  constexpr int each = 200;
  pid_t kids[2];
  for (int who = 0; who < 2; ++who) {
    kids[who] = ::fork();
    ASSERT_GE(kids[who], 0);
    if (kids[who] == 0) {
      // Failures in the child travel through its exit status, because gtest results recorded here
      // would stay in this process. The catch and _exit also keep it from returning into the test
      // runner or running the destructors of the books it shares with its parent.
      int rc = 0;
      try {
        auto s = b.session();
        // Both processes compete for the same tables; 12000 tries 5 ms apart allow about 60
        // seconds of waiting before a lock is given up.
        s->set_retry({12000, std::chrono::milliseconds(5)});
        runtime::context ctx = b.ctx;
        entry_memory m;
        for (int k = 0; k < each; ++k) {
          // Even k saves a cash voucher and odd k a journal, so both types draw from the date's
          // numbers.
          const char type = k % 2 ? 'J' : 'C';
          const direct_saved r = save_direct(
              *s, ctx, m,
              {date(2024, 6, 3), type, who ? "0200" : "0100", type == 'J' ? (who ? "0100" : "0200") : "",
               "USER " + std::to_string(who), base::decimal(k + 1), {}});
          if (r.what != direct_outcome::saved) throw base::failure(r.line1);
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "user %d: %s\n", who, e.what());
        rc = 2;
      }
      ::_exit(rc);
    }
  }
  for (pid_t k : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  auto s = b.session();
  std::set<long long> numbers;
  data::open(*s, "vou_mst").scan([&](table::area& a) {
    // insert reports false for a number already in the set, which is how a number drawn twice is
    // caught.
    EXPECT_TRUE(numbers.insert(a.get("vm_no").number().to_ll()).second);
  });
  EXPECT_EQ(numbers.size(), 2u * each);
  // 400 distinct numbers, counted from 1 and with 400 as the largest, leave no gap: no number was
  // drawn and then lost.
  EXPECT_EQ(*numbers.rbegin(), 2 * each);
  std::map<long long, int> legs;
  data::open(*s, "vou_trn").scan([&](table::area& a) { ++legs[a.get("vou_no").number().to_ll()]; });
  EXPECT_EQ(legs.size(), 2u * each);
  // Two legs under each number show that no voucher lost a leg and that no two share a number in
  // vou_trn either.
  for (const auto& [no, n] : legs) EXPECT_EQ(n, 2) << no;
  expect_trial_clean(*s, b.ctx.year.org_fdt, b.ctx.year.org_end, "two users");
}

}  // namespace
}  // namespace vemo::ledger::books
