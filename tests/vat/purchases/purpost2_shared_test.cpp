// Two processes posting VAT purchases into one year at once: every serial and
// voucher number is distinct, no row is lost and the items' inward totals add up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "vat/purchases/vat_purchase_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

TEST(vat_purchase_shared, two_processes_post_200_purchases_each) {
  vat_purchase_books books("vat_pur_shared");
  constexpr int each = 200;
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
        for (int i = 0; i < each; ++i) {
          purchase_save p =
              vat_purchase(*s, {{k ? "0011" : "0010", "2", "100", "4"}}, k * 1000 + i + 1);
          purpost2(*s, books.ctx, p);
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
  std::set<std::string> serials;
  for (auto& r : live_rows(*s, "purmst")) serials.insert(r["IM_PNO"]);
  EXPECT_EQ(serials.size(), 2u * each);
  std::map<std::string, std::set<std::string>> by_voucher;  // number -> serials
  for (auto& r : live_rows(*s, "vou_trn")) by_voucher[r["VOU_NO"]].insert(r["VOU_PNO"]);
  EXPECT_EQ(by_voucher.size(), 2u * each);
  for (const auto& [no, pnos] : by_voucher) EXPECT_EQ(pnos.size(), 1u) << no;
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 2u * each);
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 2u * each);
  std::map<std::string, decimal> qty;
  for (auto& r : live_rows(*s, "purdata")) qty[r["ID_ICODE"]] += pd(r["ID_QTY"].c_str());
  EXPECT_EQ(qty.size(), 2u);
  for (auto& r : live_rows(*s, "items"))
    if (qty.count(r["ITEM_CODE"])) {
      EXPECT_EQ(pd(r["ITEM_ADD"].c_str()), qty[r["ITEM_CODE"]]);
    }
}

}  // namespace
}  // namespace vemo::vat::purchases
