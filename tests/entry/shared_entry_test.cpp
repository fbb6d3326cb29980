// Two entries, in two sessions and in two processes, save vouchers of one date
// proposed the same number: each gets its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "entry/voucher_entry.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

const base::date day(2024, 7, 1);

void setup_books(books_folder& b) {
  make_entry_tables(b.year);
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "0"), account("0100", "RENT", "0")});
  b.ctx.year.org_fdt = base::date(2024, 4, 1);
  b.ctx.year.org_end = base::date(2025, 3, 31);
}

void one_voucher(voucher_entry& e, const char* amt) {
  ASSERT_TRUE(e.add());
  ASSERT_TRUE(e.accept_date(day));
  ASSERT_TRUE(e.accept_type("C"));
  ASSERT_EQ(e.account("100").what, account_found::taken);
  e.lines().current().desc = "RENT";
  e.lines().current().dr = decimal::parse(amt);
  ASSERT_EQ(e.save().what, saved::written);
}

TEST(shared_entry, the_later_save_takes_the_next_number_and_says_so) {
  books_folder b("entry_two");
  setup_books(b);
  auto s1 = b.session(), s2 = b.session();
  runtime::scripted_messages m1, m2;
  voucher_entry e1(*s1, b.ctx, m1, day), e2(*s2, b.ctx, m2, day);
  for (voucher_entry* e : {&e1, &e2}) {
    ASSERT_TRUE(e->add());
    ASSERT_TRUE(e->accept_date(day));
    ASSERT_TRUE(e->accept_type("C"));
    e->account("100");
    e->lines().current().desc = "RENT";
    e->lines().current().dr = decimal::parse("5");
  }
  EXPECT_EQ(e1.number(), 1);
  EXPECT_EQ(e2.number(), 1);
  EXPECT_EQ(e1.save().key.no, 1);
  const save_result r = e2.save();
  EXPECT_EQ(r.key.no, 2);
  EXPECT_TRUE(r.number_changed);
  EXPECT_EQ(m2.alerts().size(), 1u);
}

TEST(shared_entry, two_processes_never_share_a_number) {
  books_folder b("entry_procs");
  setup_books(b);
  constexpr int each = 15;
  std::vector<pid_t> kids;
  for (int who = 0; who < 2; ++who) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        auto s = b.session();
        s->set_retry({4000, std::chrono::milliseconds(2)});
        runtime::scripted_messages m;
        voucher_entry e(*s, b.ctx, m, day);
        for (int i = 0; i < each; ++i) one_voucher(e, "1");
        rc = ::testing::Test::HasFailure() ? 1 : 0;
      } catch (const std::exception& x) {
        std::fprintf(stderr, "save failed: %s\n", x.what());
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
  auto& vm = s->use("vou_mst");
  for (vm.go_top(); !vm.eof(); vm.skip())
    numbers.insert(std::stoll(vm.get("vm_no").number().str(0)));
  EXPECT_EQ(numbers.size(), 2u * each);
  EXPECT_EQ(*numbers.rbegin(), 2 * each);
}

}  // namespace
}  // namespace vemo::entry
