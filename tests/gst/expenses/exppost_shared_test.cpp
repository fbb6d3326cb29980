// Two processes saving expense bills into one year at once: every serial and
// voucher number is distinct, no bill is lost and every voucher balances.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "gst/expenses/expense_books.h"

namespace vemo::gst::expenses {
namespace {

using namespace vemo::testing;

TEST(expense_shared, two_processes_save_100_bills_each) {
  expense_books books("gx_shared");
  constexpr int each = 100;
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        // The other process holds the posting lock for a whole posting, which takes
        // long on a loaded machine under the sanitizers.
        s->set_retry({12000, std::chrono::milliseconds(5)});
        runtime::scripted_messages m;
        for (int i = 0; i < each; ++i) {
          table::row b = a123();
          b["GX_INV"] = value(std::to_string(k) + "-" + std::to_string(i));
          b["GX_NETAMT"] = value(xd(k ? "1181" : "1180"));
          // Every process shows serial 1, as a form that opened on an empty table.
          if (!save_bill(*s, books.ctx, m, save_mode::add, 1, b).saved) code = 3;
        }
      } catch (const std::exception& e) {
        fprintf(stderr, "child %d: %s\n", k, e.what());
        code = 1;
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = books.session();
  std::set<std::string> serials, invoices;
  for (auto& r : live(*s, "gstexp")) {
    serials.insert(r["GX_SNO"]);
    invoices.insert(r["GX_INV"]);
  }
  EXPECT_EQ(serials.size(), 2u * each);
  EXPECT_EQ(invoices.size(), 2u * each);
  std::map<std::string, std::set<std::string>> by_voucher;  // number -> serials
  std::map<std::string, decimal> balance;                   // number -> debit - credit
  size_t legs = 0;
  for (auto& r : live(*s, "vou_trn")) {
    by_voucher[r["VOU_NO"]].insert(r["VOU_ANO"]);
    balance[r["VOU_NO"]] +=
        r["VOU_DC"] == "D" ? xd(r["VOU_AMT"].c_str()) : -xd(r["VOU_AMT"].c_str());
    ++legs;
  }
  EXPECT_EQ(by_voucher.size(), 2u * each);
  for (const auto& [no, snos] : by_voucher) EXPECT_EQ(snos.size(), 1u) << no;
  for (const auto& [no, b] : balance) EXPECT_TRUE(b.is_zero()) << no;
  EXPECT_EQ(legs, 2u * each * 4 + each);
  EXPECT_EQ(live(*s, "vou_mst").size(), 2u * each);
}

}  // namespace
}  // namespace vemo::gst::expenses
