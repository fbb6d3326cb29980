// Two processes post vouchers on one date at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "books.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/rows.h"
#include "support/two_users.h"
#include "table/format/locks.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

constexpr int each = 200;

TEST(shared_postings, two_processes_lose_no_voucher_and_share_no_number) {
  books_folder b("ledger_shared");
  {
    auto s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "0")});
  }
  const base::date day(2024, 7, 1);
  std::vector<pid_t> kids;
  for (int who = 0; who < 2; ++who) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        auto s = b.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        postings p(*s, b.ctx);
        for (int i = 1; i <= each; ++i) {
          const std::string amt = std::to_string(who * 1000 + i) + ".00";
          voucher v = entry_voucher(
              who ? 'C' : 'J', day,
              {line("0100", "D", amt.c_str(), who ? "B" : "A"), line("0200", "C", amt.c_str())},
              "0001");
          p.add(v);
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "posting failed: %s\n", e.what());
        rc = 1;
      }
      ::_exit(rc);
    }
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto s = b.session();
  std::set<long long> numbers;
  std::map<long long, std::set<std::string>> types;
  auto& mst = data::use_indexed(*s, "vou_mst");
  mst.scan([&](table::area& r) {
    numbers.insert(r.get("vm_no").number().to_ll());
    types[r.get("vm_no").number().to_ll()].insert(r.get("vm_type").text());
  });
  EXPECT_EQ(mst.count_visible(), 2u * each);
  EXPECT_EQ(numbers.size(), 2u * each);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * each);
  auto& vou = data::use_indexed(*s, "vou_trn");
  // Journals have two legs, cash vouchers four.
  EXPECT_EQ(vou.count_visible(), 2u * each + 4u * each);
  vou.scan([&](table::area& r) {
    EXPECT_EQ(types[r.get("vou_no").number().to_ll()].count(r.get("vou_type").text()), 1u);
  });
  EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty());
  postings p(*s, b.ctx);
  EXPECT_EQ(p.propose(day), 2 * each + 1);
}

// A user's form appending rows to a table (the engine's append, as the form does it)
// while another process posts vouchers that append to the same table through the
// posting: one side goes on in a loop while the other takes its steps. Both go on
// to the end, one waiting for the other only while its step lasts: no step waits
// out a lock's retry run (their locks are taken in one order), and the table and
// its tags stay whole.
struct side_report {
  int steps = 0;
  long long slowest_ms = 0;
  char failure[240] = {};
};

struct append_case {
  const char* name;
  bool posting_loops;  // else the appends go on while the postings are counted
};

void PrintTo(const append_case& c, std::ostream* os) { *os << c.name; }

class shared_append_beside_posting : public ::testing::TestWithParam<append_case> {};

TEST_P(shared_append_beside_posting, both_go_on_and_the_table_stays_whole) {
  using clock = std::chrono::steady_clock;
  const bool posting_loops = GetParam().posting_loops;
  const int counted = posting_loops ? 200 : 25;  // appends are the quicker steps
  // Every lock waits this long before it gives up (as long as a loaded machine's
  // syncs may hold a step); a step that takes half of it waited out another's
  // hold that could not end.
  constexpr auto lock_limit = std::chrono::seconds(60);
  books_folder b("ledger_append_beside");
  {
    auto s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "0")});
  }
  const base::date day(2024, 7, 1), other_day(2024, 8, 1);
  const fsys::path going = b.program / "going", stop = b.program / "stop";

  // One side in a child: `step(n)` while it loops (until `stop`) or `counted` times
  // once the looping side has gone (`going`).
  auto side = [&](bool loops, const std::function<void(table::session&, int)>& step) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      side_report r;
      try {
        table::set_lock_wait(lock_limit);
        auto s = b.session();
        s->set_retry({static_cast<int>(lock_limit / std::chrono::milliseconds(5)),
                      std::chrono::milliseconds(5)});
        if (!loops)
          while (!fsys::exists(going)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto until = clock::now() + std::chrono::minutes(2);  // a counted side that died
        for (int n = 1; loops ? !fsys::exists(stop) && clock::now() < until : n <= counted; ++n) {
          const auto t0 = clock::now();
          step(*s, n);
          const auto ms =
              std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t0).count();
          r.slowest_ms = std::max<long long>(r.slowest_ms, ms);
          r.steps = n;
          if (loops && n == 1) std::ofstream(going.string()).put('1');
        }
      } catch (const std::exception& e) {
        std::snprintf(r.failure, sizeof r.failure, "%s", e.what());
      }
      std::ofstream((loops ? going : stop).string()).put('1');
      const ssize_t w = ::write(fds[1], &r, sizeof r);
      ::_exit(w == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    ::close(fds[1]);
    return std::pair{pid, fds[0]};
  };
  auto report_of = [](std::pair<pid_t, int> kid) {
    side_report r;
    std::snprintf(r.failure, sizeof r.failure, "%s", "no report");
    if (::read(kid.second, &r, sizeof r) != static_cast<ssize_t>(sizeof r))
      std::snprintf(r.failure, sizeof r.failure, "%s", "no report");
    ::close(kid.second);
    int status = 0;
    ::waitpid(kid.first, &status, 0);
    return r;
  };

  auto appender = side(!posting_loops, [&](table::session& s, int n) {
    table::area& mst = open_table(s, "vou_mst", table::disk());
    mst.append({{"vm_date", value(other_day)}, {"vm_type", value("ZZ")}, {"vm_no", value(n)}});
  });
  auto poster = side(posting_loops, [&](table::session& s, int n) {
    postings p(s, b.ctx);
    const std::string amt = std::to_string(n) + ".00";
    voucher v = entry_voucher('J', day, {line("0100", "D", amt.c_str()), line("0200", "C", amt.c_str())},
                              "0001");
    p.add(v);
  });
  const side_report posted = report_of(poster), appended = report_of(appender);

  EXPECT_STREQ(posted.failure, "") << "the posting";
  EXPECT_STREQ(appended.failure, "") << "the user's append";
  EXPECT_EQ((posting_loops ? appended : posted).steps, counted);
  for (const side_report* r : {&posted, &appended})
    EXPECT_LT(r->slowest_ms, std::chrono::milliseconds(lock_limit).count() / 2)
        << (r == &posted ? "a posting" : "an append") << " waited out another's lock";
  ::testing::Test::RecordProperty("postings", posted.steps);
  ::testing::Test::RecordProperty("appends", appended.steps);

  auto s = b.session();
  auto& mst = data::use_indexed(*s, "vou_mst");
  std::set<long long> numbers, added;
  uint32_t live = 0;
  for (uint32_t r = 1; r <= mst.reccount(); ++r) {
    mst.go(r);
    if (mst.deleted()) continue;
    ++live;
    const long long no = mst.get("vm_no").number().to_ll();
    (base::alltrim(mst.get("vm_type").text()) == "ZZ" ? added : numbers).insert(no);
  }
  EXPECT_EQ(numbers.size(), static_cast<size_t>(posted.steps));
  if (!numbers.empty()) {
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), posted.steps);
  }
  EXPECT_EQ(added.size(), static_cast<size_t>(appended.steps));
  EXPECT_EQ(live, numbers.size() + added.size());
  mst.set_order("vmdtypno");
  EXPECT_EQ(mst.count_visible(), live) << "the tag of vou_mst";
  auto& vou = data::use_indexed(*s, "vou_trn");
  vou.set_order("vtdtypno");
  EXPECT_EQ(vou.count_visible(), 2u * numbers.size());
  EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty());
  EXPECT_TRUE(no_journal_left(b.program));
}

INSTANTIATE_TEST_SUITE_P(
    roles, shared_append_beside_posting,
    ::testing::Values(append_case{"appends_counted_while_vouchers_are_posted", true},
                      append_case{"postings_counted_while_a_user_appends", false}),
    [](const ::testing::TestParamInfo<append_case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vemo::ledger
