// Two processes posting debit notes into one year at once, each on the number the
// form proposed: every number and voucher number is distinct, no row is lost and
// the items' totals add up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

TEST(vat_return_shared, two_processes_post_100_returns_each_on_proposed_numbers) {
  vat_return_books books("vat_pr_shared");
  constexpr int each = 100;
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int i = 0; i < each; ++i) {
          // Both propose the same number: the one saved second draws it again.
          return_save r = vat_return(*s, {{k ? "0011" : "0010", "2", "100", "4"}}, 0);
          r.header["IM_NUM"] = value(decimal(next_return_number(data::open(*s, "prmst"))));
          prpost2(*s, books.ctx, r);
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
  std::set<std::string> numbers;
  for (auto& r : live_rows(*s, "prmst")) numbers.insert(r["IM_NUM"]);
  EXPECT_EQ(numbers.size(), 2u * each);
  std::map<std::string, std::set<std::string>> by_voucher;  // voucher number -> note numbers
  for (auto& r : live_rows(*s, "vou_trn")) by_voucher[r["VOU_NO"]].insert(r["VOU_BNO"]);
  EXPECT_EQ(by_voucher.size(), 2u * each);
  for (const auto& [no, bnos] : by_voucher) EXPECT_EQ(bnos.size(), 1u) << no;
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 2u * each);
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 2u * each);
  std::map<std::string, decimal> qty;
  for (auto& r : live_rows(*s, "prdata")) qty[r["ID_ICODE"]] += pd(r["ID_QTY"].c_str());
  EXPECT_EQ(qty.size(), 2u);
  for (auto& r : live_rows(*s, "items"))
    if (qty.count(r["ITEM_CODE"])) {
      EXPECT_EQ(pd(r["ITEM_ADD"].c_str()), decimal() - qty[r["ITEM_CODE"]]);  // sent back
    }
}

}  // namespace
}  // namespace vemo::vat::purchases
