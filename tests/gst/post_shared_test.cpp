// Two processes post sale bills into one year folder at once: every bill keeps
// its own bill and voucher number, no row is lost, and the item totals equal a
// recompute from the stock rows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/upkeep/billchk.h"
#include "gst/sales/bills.h"
#include "ledger/totals.h"
#include "post_books.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

TEST(post_shared, two_processes_post_200_bills_each) {
  sale_books books("gst_post_shared");
  constexpr int per_process = 200;
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int n = 1; n <= per_process; ++n) {
          // Both propose the same numbers: the taken one is replaced under the lock.
          sale_bill b = sale("GTX", n, "B", "100.00", "9.00", "118.00");
          fill_tmpbill(*s, {{p == 0 ? "0010" : "0011", "1", "0", "100.00", "9", "9.00"}});
          gstpost1(*s, books.ctx, b, s->find("tmpbill"));
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 3;
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto s = books.session();
  const auto bills = rows_of(*s, "billmst", {"im_num"});
  EXPECT_EQ(bills.size(), 2u * per_process);
  EXPECT_EQ(std::set<std::string>(bills.begin(), bills.end()).size(), 2u * per_process);
  const auto heads = rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * per_process);
  EXPECT_EQ(heads.size(), 2u * per_process);
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no"}).size(), 4u * 2 * per_process);
  EXPECT_EQ(rows_of(*s, "billdata", {"id_num"}).size(), 2u * per_process);
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_ref"}).size(), 2u * per_process);
  s->close_all();
  const auto found = data::billchk(*s, true);
  EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
      << found[0];
  s->close_all();

  // The totals each posting wrote equal a recompute from the stock rows.
  const auto stored = rows_of(*s, "items", {"item_code", "item_sale", "item_cls"});
  EXPECT_EQ(stored[0], "0010|200|-100");
  EXPECT_EQ(stored[1], "0011|200|-150");
  ledger::update_stock(*s, {"0010", "0011"});
  s->close_all();
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale", "item_cls"}), stored);
  const auto act = rows_of(*s, "actmst", {"am_code", "am_clbal"});
  EXPECT_EQ(act[1], "0100|47200");
}

// A bill shown by A and then changed, moved or removed by B: A's save and delete are
// refused and B's bill stands.
TEST(post_shared, a_bill_changed_after_it_was_shown_is_not_saved_over) {
  enum class by_b { modify, renumber, remove };
  for (by_b what : {by_b::modify, by_b::renumber, by_b::remove}) {
    sale_books books("gst_post_stale");
    auto a = books.session();
    sale_bill first = sale("GTX", 5, "B", "100.00", "9.00", "118.00");
    fill_tmpbill(*a, {{"0010", "1", "0", "100.00", "9", "9.00"}});
    gstpost1(*a, books.ctx, first, a->find("tmpbill"));

    // A shows the bill as the entry form does.
    auto show = [&](table::session& s) {
      sale_bill b = first;
      restrict_bills(s, "G", "");
      ASSERT_TRUE(find_bill(s, "G", "", 5));
      s.select("billmst").go(find_bill(s, "G", "", 5));
      show_bill(s, books.ctx, b);
      ASSERT_NE(b.shown.row, 0u);
      first = b;
    };
    show(*a);
    sale_bill seen = first;

    auto b = books.session();
    sale_bill theirs = seen;
    fill_tmpbill(*b, {{"0011", "2", "0", "100.00", "9", "9.00"}});
    if (what == by_b::modify) {
      theirs.addmod = 2;
      theirs.header["IM_PTY"] = value("B'S PARTY");
    } else if (what == by_b::renumber) {
      theirs.addmod = 6;
      theirs.newnum = 9;
    } else {
      theirs.addmod = 3;
    }
    gstpost1(*b, books.ctx, theirs, b->find("tmpbill"));
    b->close_all();
    const auto after_b = rows_of(*b, "billmst", {"im_num", "im_pty"});
    const auto legs_b = rows_of(*b, "vou_trn", {"vou_no", "vou_acode", "vou_amt"});
    b->close_all();

    for (int mode : {2, 3}) {
      sale_bill mine = seen;
      mine.addmod = mode;
      fill_tmpbill(*a, {{"0010", "3", "0", "100.00", "9", "9.00"}});
      EXPECT_THROW(gstpost1(*a, books.ctx, mine, a->find("tmpbill")), base::failure)
          << static_cast<int>(what) << " " << mode;
    }
    a->close_all();
    EXPECT_EQ(rows_of(*a, "billmst", {"im_num", "im_pty"}), after_b) << static_cast<int>(what);
    EXPECT_EQ(rows_of(*a, "vou_trn", {"vou_no", "vou_acode", "vou_amt"}), legs_b);
  }
}

}  // namespace
}  // namespace vemo::gst
