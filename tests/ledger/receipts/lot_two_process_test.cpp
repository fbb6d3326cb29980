// Two processes save lots of 100 rows each against the same 50 bills at once: no
// bill is received beyond its amount, and entry, voucher and lot numbers are
// distinct.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "ledger/receipts/lots.h"
#include "lot_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

constexpr int bills = 50, rows_per_lot = 100, lots_per_process = 3;

struct lot_two_processes : ::testing::Test {
  lot_folder f{"lot_two"};

  std::unique_ptr<table::session> session() {
    auto s = f.session();
    s->set_retry({12000, std::chrono::milliseconds(5)});
    return s;
  }
  // Each lot: 1.00 against every bill twice (a bill on two rows), looked up afresh
  // after a refusal, leaving out the bills with nothing pending.
  int save_lots() {
    auto s = session();
    int refused = 0;
    for (int l = 0; l < lots_per_process; ++l)
      for (int attempt = 0;; ++attempt) {
        if (attempt > 200) throw base::failure("no save after 200 attempts");
        std::vector<lot_row> rows;
        for (int k = 0; k < rows_per_lot; ++k) {
          lot_row r;
          r.vr = "G";
          r.bno = std::to_string(1 + k % bills);
          r.brec = decimal(1);
          if (look_up(*s, r, rows, nullptr).empty()) {
            r.brec = decimal(1);
            rows.push_back(r);
          }
        }
        if (rows.empty()) return refused;
        try {
          save_lot(*s, f.ctx, base::date(2024, 6, 10), 0, rows, false, nullptr);
          break;
        } catch (const lot_refused&) {
          ++refused;
        }
      }
    return refused;
  }
};

TEST_F(lot_two_processes, save_lots_against_the_same_bills) {
  {
    auto s = session();
    std::vector<changes> bs;
    for (int b = 1; b <= bills; ++b)
      bs.push_back(sale_bill("G", "", b, base::date(2024, 5, 1), "0100", "5.00"));
    f.rows(*s, "billmst", bs);
  }
  pid_t kids[2];
  for (int who = 0; who < 2; ++who) {
    kids[who] = ::fork();
    ASSERT_GE(kids[who], 0);
    if (kids[who] == 0) {
      int rc = 0;
      try {
        save_lots();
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
  auto s = session();
  std::set<long long> entries;
  rec_mst(*s).scan([&](table::area& a) {
    EXPECT_TRUE(entries.insert(a.number("rec_no").to_ll()).second) << a.number("rec_no").to_ll();
  });
  std::map<std::string, decimal> received;
  std::map<long long, std::set<long long>> lots;  // lot -> entries
  rec_det(*s).scan([&](table::area& a) {
    received[a.text("r_bno")] += a.number("r_amt");
    lots[a.number("r_lot").to_ll()].insert(a.number("r_no").to_ll());
  });
  // Every bill received in full, none beyond it: 250 of the 600 rows wanted.
  EXPECT_EQ(received.size(), static_cast<size_t>(bills));
  for (const auto& [b, amt] : received) EXPECT_EQ(amt, decimal(5)) << "bill " << b;
  EXPECT_EQ(entries.size(), 250u);
  // A lot's entries are consecutive numbers of its own.
  for (const auto& [lot, es] : lots)
    EXPECT_EQ(*es.rbegin() - *es.begin() + 1, static_cast<long long>(es.size())) << "lot " << lot;
  std::set<long long> vouchers;
  size_t legs = 0;
  open_table(*s, "vou_trn", table::disk()).scan([&](table::area& a) {
    if (a.text("vou_sptag") != "RR") return;
    ++legs;
    vouchers.insert(a.number("vou_no").to_ll());
  });
  EXPECT_EQ(legs, 500u);
  EXPECT_EQ(vouchers.size(), 250u);
}

}  // namespace
}  // namespace vemo::ledger::receipts
