// Two processes issue 200 cheques each on one posting bank at once: serials,
// cheque numbers and voucher numbers stay distinct, every voucher balances.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "../receipts/receipt_books.h"
#include "ledger/cheques/issue.h"

namespace vemo::ledger::cheques {
namespace {

using namespace vemo::testing;

constexpr int per_process = 200;

TEST(cheque_two_processes, issue_cheques_on_one_bank) {
  receipt_folder f{"cheque_two"};
  {
    // This session ends before the fork, so each process opens its own and none is shared between
    // them.
    auto s = f.session();
    ensure_tables(*s, "ABC/2024");
    bank_setup b;
    b.bcode = "SBI";
    b.bname = "STATE BANK OF INDIA";
    b.bk_acode = "0010";
    b.bk_post = "Y";
    save_setup(*s, b);
  }
  pid_t kids[2];
  for (int who = 0; who < 2; ++who) {
    kids[who] = ::fork();
    ASSERT_GE(kids[who], 0);
    // The child ends in _exit, so it neither returns into the test framework nor destroys f, whose
    // books the parent still reads.
    if (kids[who] == 0) {
      int rc = 0;
      try {
        auto s = f.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        // k moves only after a save. The other process may take the proposed number first; that
        // refusal is swallowed and the loop asks for a new number, while any other failure ends
        // the child with code 2.
        for (int k = 0; k < per_process;) {
          cheque c;
          c.dbcode = "SBI";
          c.pchqno = proposed_number(*s, "SBI");
          c.pcode = "0100";
          c.pdesc = "DEBTOR";
          c.pdate = base::date(2024, 6, 1 + k % 3);
          c.pamt = decimal(10 + who);
          try {
            save_cheque(*s, f.ctx, c);
            ++k;
          } catch (const base::failure& e) {
            if (std::string(e.what()).rfind("This chqno. already Issue to ", 0) != 0) throw;
          }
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
  auto s = f.session();
  std::set<long long> serials, numbers;
  std::set<std::string> vouchers;
  const auto rows = cheque_rows(*s);
  EXPECT_EQ(rows.size(), 2u * per_process);
  for (const auto& [r, c] : rows) {
    EXPECT_TRUE(serials.insert(c.cno).second) << c.cno;
    EXPECT_TRUE(numbers.insert(c.pchqno).second) << c.pchqno;
    // The date is part of the key because voucher numbers start again on another date; both
    // processes cycle through 1, 2 and 3 June and so compete on the same dates.
    EXPECT_TRUE(vouchers.insert(c.pdate.ymd() + std::to_string(c.vno)).second) << c.vno;
  }
  // Debits count plus and credits minus, so a voucher of 10 against 10 nets to zero. Two legs for
  // each of the 400 cheques make 800.
  std::map<std::string, decimal> net;
  size_t legs = 0;
  open_table(*s, "vou_trn", table::disk()).scan([&](table::area& a) {
    ++legs;
    net[a.get("vou_date").day().ymd() + a.text("vou_type") + a.text("vou_no")] +=
        a.text("vou_dc") == "D" ? a.number("vou_amt") : -a.number("vou_amt");
  });
  EXPECT_EQ(legs, 4u * per_process);
  for (const auto& [k, x] : net) EXPECT_TRUE(x.is_zero()) << k;
}

}  // namespace
}  // namespace vemo::ledger::cheques
