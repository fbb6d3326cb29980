// Clearing dates written by two processes at once, and over a voucher that
// another process changed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "books.h"
#include "data/open.h"
#include "ledger/books/recon.h"
#include "ledger/document.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using base::date;

const date day(2024, 7, 1);

struct recon_shared : ::testing::Test {
  books_folder b{"ledger_recon_shared"};

  recon_shared() {
    auto s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0200", "BANK", "0"),
            account("0100", "PARTY", "0")});
    postings p(*s, b.ctx);
    voucher v =
        entry_voucher('J', day,
                      {line("0200", "D", "100.00", "DEP 1"), line("0200", "D", "200.00", "DEP 2"),
                       line("0100", "C", "300.00", "FROM PARTY")},
                      "0001");
    p.add(v);
  }

  // Runs each body in a process of its own, all let go at once; true when every one
  // returned 0.
  static bool in_processes(const std::vector<std::function<int()>>& bodies) {
    int go[2];
    if (::pipe(go) != 0) return false;
    std::vector<pid_t> kids;
    for (const auto& body : bodies) {
      const pid_t pid = ::fork();
      if (pid < 0) return false;
      if (pid == 0) {
        ::close(go[1]);
        char c;
        (void)!::read(go[0], &c, 1);  // returns when the parent closes its end
        int rc = 1;
        try {
          rc = body();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "failed: %s\n", e.what());
        }
        ::_exit(rc);
      }
      kids.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    bool ok = true;
    for (pid_t k : kids) {
      int status = 0;
      ok = ::waitpid(k, &status, 0) == k && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
  }

  std::vector<date> cleared() {
    auto s = b.session();
    recon_list l;
    l.build(*s, "0200");
    std::vector<date> out;
    for (const auto& leg : l.legs()) out.push_back(leg.cleaon);
    return out;
  }
};

TEST_F(recon_shared, two_processes_clear_two_legs_of_one_voucher_and_both_are_kept) {
  auto clear = [this](int which) {
    return [this, which] {
      auto s = b.session();
      s->set_retry({4000, std::chrono::milliseconds(1)});
      recon_list l;
      l.build(*s, "0200");
      bank_leg leg = l.legs()[size_t(which)];
      for (int i = 0; i < 200; ++i)
        if (!set_clearing(*s, leg, day + long(i % 30) + long(which))) return 2;
      return set_clearing(*s, leg, date(2024, 8, 10 + which)) ? 0 : 3;
    };
  };
  ASSERT_TRUE(in_processes({clear(0), clear(1)}));
  EXPECT_EQ(cleared(), (std::vector<date>{date(2024, 8, 10), date(2024, 8, 11)}));
}

TEST_F(recon_shared, a_date_on_a_leg_whose_voucher_another_process_changed_is_refused) {
  auto s = b.session();
  recon_list l;
  l.build(*s, "0200");
  bank_leg leg = l.legs()[1];
  ASSERT_TRUE(in_processes({[this] {
    auto other = b.session();
    postings p(*other, b.ctx);
    const stored_voucher old = p.load({day, "JV", 1});
    voucher v =
        entry_voucher('J', day,
                      {line("0200", "D", "100.00", "DEP 1"), line("0200", "D", "250.00", "DEP 2"),
                       line("0100", "C", "350.00", "FROM PARTY")},
                      "0001");
    p.replace(old, v);
    return 0;
  }}));
  EXPECT_FALSE(set_clearing(*s, leg, date(2024, 7, 5)));
  // Nothing landed in the removed row, and the list built again takes the date.
  auto& vou = data::open(*s, "vou_trn");
  vou.go(leg.recno);
  EXPECT_TRUE(vou.day("vou_cleaon").empty());
  l.build(*s, "0200");
  ASSERT_EQ(l.legs().size(), 2u);
  bank_leg now = l.legs()[1];
  EXPECT_EQ(now.amt, base::decimal(250));
  EXPECT_TRUE(set_clearing(*s, now, date(2024, 7, 5)));
  EXPECT_EQ(cleared(), (std::vector<date>{date(), date(2024, 7, 5)}));
}

// A posting another user has running may still remove the leg (a voucher being
// changed): the date waits for it, and is written once it has ended.
TEST_F(recon_shared, a_date_is_not_written_under_another_users_running_posting) {
  auto s = b.session();
  s->set_retry({3, std::chrono::milliseconds(1)});
  recon_list l;
  l.build(*s, "0200");
  bank_leg leg = l.legs()[0];
  {
    auto other = b.session();
    posting running(*other);
    EXPECT_ANY_THROW(set_clearing(*s, leg, date(2024, 7, 5)));
    auto& vou = data::open(*other, "vou_trn");
    vou.go(leg.recno);
    EXPECT_TRUE(vou.day("vou_cleaon").empty());
  }
  EXPECT_TRUE(set_clearing(*s, leg, date(2024, 7, 5)));
  EXPECT_EQ(cleared(), (std::vector<date>{date(2024, 7, 5), date()}));
}

}  // namespace
}  // namespace vemo::ledger::books
