// Two processes post vouchers on one date at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "books.h"
#include "data/upkeep/trl_diff.h"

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

}  // namespace
}  // namespace vemo::ledger
