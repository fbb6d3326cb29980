// Two processes enter 200 receipts each against the same 50 bills at once: the
// numbers stay distinct per kind, no bill is settled beyond its amount, no row is
// lost and the balances are those of the legs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "ledger/receipts/allocation.h"
#include "ledger/receipts/save.h"
#include "receipt_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

constexpr int per_process = 200;
constexpr int bills = 50;

struct two_processes : ::testing::Test {
  receipt_folder f{"receipt_two"};

  std::unique_ptr<table::session> session() {
    auto s = f.session();
    s->set_retry({12000, std::chrono::milliseconds(5)});
    return s;
  }

  // One user's entries: a receipt of 30.00 set against the first bill with
  // something left (again when another user settled it meanwhile), and every
  // tenth a cash payment.
  int enter(int who) {
    auto s = session();
    int refused = 0;
    for (int k = 0; k < per_process; ++k) {
      receipt r;
      r.day = base::date(2024, 6, 1 + (k % 5));
      r.party = "0100";
      r.nart = "USER " + std::to_string(who);
      r.amt = decimal::parse("30.00");
      if (k % 10 == 9) {
        r.kind = "P";
        r.party = "0200";
        save(*s, f.ctx, {r, true, std::nullopt, r.party});
        continue;
      }
      for (int attempt = 0;; ++attempt) {
        if (attempt > 200) throw base::failure("no save after 200 attempts");
        allocation_list list;
        list.open(*s, f.ctx.year.org_fdt, {r.party, "R", 0, r.day, r.amt});
        for (size_t b = 0; b < list.bills().size() && list.balance().sign() > 0; ++b)
          list.allocate(b);
        try {
          save(*s, f.ctx, {r, true, list.rows(), r.party});
          break;
        } catch (const bill_settled&) {
          ++refused;
        }
      }
    }
    return refused;
  }
};

TEST_F(two_processes, enter_receipts_against_the_same_bills) {
  {
    auto s = session();
    std::vector<changes> legs;
    for (int b = 1; b <= bills; ++b)
      legs.push_back(bill_leg("0100", "D", "100.00", "G", std::to_string(b).c_str(),
                              base::date(2024, 5, 1), b));
    f.rows(*s, "vou_trn", legs);
  }
  pid_t kids[2];
  for (int who = 0; who < 2; ++who) {
    kids[who] = ::fork();
    ASSERT_GE(kids[who], 0);
    if (kids[who] == 0) {
      int rc = 0;
      try {
        enter(who);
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
  // Numbers: 1..n of each kind, once each.
  std::map<std::string, std::set<long long>> numbers;
  size_t entries = 0;
  rec_mst(*s).scan([&](table::area& a) {
    ++entries;
    EXPECT_TRUE(numbers[a.text("rec_pay")].insert(a.number("rec_no").to_ll()).second)
        << a.text("rec_pay") << a.number("rec_no").to_ll();
  });
  EXPECT_EQ(entries, 2u * per_process);
  const size_t payments = 2 * per_process / 10;
  EXPECT_EQ(numbers["P"].size(), payments);
  EXPECT_EQ(*numbers["P"].rbegin(), static_cast<long long>(payments));
  EXPECT_EQ(*numbers["R"].rbegin(), static_cast<long long>(2 * per_process - payments));

  // No bill beyond its amount; every receipt's rows are there.
  std::map<std::string, decimal> settled;
  std::map<long long, decimal> by_entry;
  rec_det(*s).scan([&](table::area& a) {
    settled[a.text("r_bno")] += a.number("r_amt");
    by_entry[a.number("r_no").to_ll()] += a.number("r_amt");
  });
  // The debtor's opening balance of 500.00 is a bill of its own (blank number).
  for (const auto& [b, amt] : settled)
    EXPECT_LE(amt, decimal(b.empty() ? 500 : 100)) << "bill " << b;
  decimal all;
  for (const auto& [b, amt] : settled) all += amt;
  EXPECT_EQ(all, decimal(bills * 100 + 500));  // 360 receipts of 30.00 cover every bill
  // Two legs per entry, each voucher balanced, the balances those of the legs.
  std::map<std::string, decimal> net, per_voucher;
  size_t legs = 0;
  open_table(*s, "vou_trn", table::disk()).scan([&](table::area& a) {
    const decimal x = a.text("vou_dc") == "D" ? a.number("vou_amt") : -a.number("vou_amt");
    net[a.text("vou_acode")] += x;
    if (a.text("vou_type") == "SL") return;
    ++legs;
    per_voucher[a.get("vou_date").day().ymd() + a.text("vou_type") +
                std::to_string(a.number("vou_no").to_ll())] += x;
  });
  EXPECT_EQ(legs, 4u * per_process);
  EXPECT_EQ(per_voucher.size(), 2u * per_process);
  for (const auto& [k, x] : per_voucher) EXPECT_TRUE(x.is_zero()) << k;
  auto& act = open_table(*s, "actmst", table::disk());
  act.scan([&](table::area& a) {
    EXPECT_EQ(a.number("am_clbal"), a.number("am_obal") + net[a.text("am_code")])
        << a.text("am_code");
  });
}

}  // namespace
}  // namespace vemo::ledger::receipts
