// Two processes add purchase orders at once, each proposing the number Add shows:
// every order is stored under a number of its own and nothing is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "orders/purchase/store.h"
#include "po_books.h"

namespace vemo::orders::purchase {
namespace {

using namespace vemo::testing;

TEST(po_shared, two_processes_add_200_orders_each) {
  po_books b("po_shared");
  constexpr int each = 200;
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        auto s = b.session();
        s->set_retry({60000, std::chrono::milliseconds(5)});
        table::area& tmp = fresh_po_lines(*s);
        for (int n = 0; n < each; ++n) {
          // The number Add proposes, read outside the posting: the other process may take it.
          const long num = highest(data::open(*s, "pomst"), "O") + 1;
          put_po_lines(tmp, {{"0012", k == 0 ? "1" : "2", "10"}, {"0013", "3", "5"}});
          save_po(*s, po_mode::add, po_head(num), po_figs("35"), tmp);
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "process %d: %s\n", k, e.what());
        rc = 2;
      }
      ::_exit(rc);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  auto s = b.session();
  const auto heads = columns_of(*s, "pomst", {"im_num"});
  EXPECT_EQ(heads.size(), 2u * each);
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * each);
  std::map<std::string, int> lines;
  for (const auto& r : columns_of(*s, "podata", {"id_num"})) ++lines[r];
  EXPECT_EQ(lines.size(), 2u * each);
  for (const auto& [num, n] : lines) EXPECT_EQ(n, 2) << num;
  int first = 0;
  for (const auto& r : columns_of(*s, "podata", {"id_icode", "id_qty"})) first += r == "0012|1";
  EXPECT_EQ(first, each);
}

}  // namespace
}  // namespace vemo::orders::purchase
