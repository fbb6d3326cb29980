// Two processes adding passes and milling entries to one year folder at once,
// each number proposed first and stored later, as the screens do.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "../mill_folder.h"
#include "support/folder.h"
#include "trades/mill/store.h"

namespace vemo::trades::mill {
namespace {

class two_users_test : public vemo::testing::folder_harness {
 protected:
  // The year folder is built before the test body runs, so the parent and both children work on
  // the same tables under `dir`.
  two_users_test() : folder_harness("vemo_mill_users") { testing::make_mill_year(dir, ses, ctx); }
};

// Adds `n` rows to the table, each with the number proposed before the store.
bool add_rows(table::session& s, const numbered& t, int n, const char* who) {
  table::area& a = s.use(t.table);
  for (int i = 0; i < n; ++i) {
    // Between this proposal and the store the other process can take the same number, and that is
    // the collision the test provokes.
    const long long proposed = next_number(a, t);
    const stored st = store_numbered(
        a, t, 0, proposed, proposed,
        {{std::string(t.table) == "milling" ? "variety" : "g_driver", who}}, "taken");
    // A record number of 0 means the row was not stored. The child then exits with 1, which the
    // parent's status check reports.
    if (st.recno == 0) return false;
  }
  return true;
}

TEST_F(two_users_test, numbers_stay_distinct_and_no_row_is_lost) {
  // The parent lets go of its tables before forking, so that each child opens its own through its
  // own session.
  ses.close_all();
  std::vector<pid_t> children;
  for (const char* who : {"FIRST", "SECOND"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so destructors and exit handlers inherited from the parent
    // never run twice.
    if (pid == 0) {
      bool ok = false;
      try {
        table::session s(dir.string());
        s.set_path("ABC\\2024\\");
        s.set_retry({400, std::chrono::milliseconds(5)});
        ok = add_rows(s, gate_in, 100, who) && add_rows(s, entries, 100, who);
        s.close_all();
      } catch (...) {
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (const numbered* t : {&gate_in, &entries}) {
    SCOPED_TRACE(t->table);
    table::area& a = ses.use(t->table);
    std::set<long long> numbers;
    std::map<std::string, int> by;
    for (a.go_top(); !a.eof(); a.skip()) {
      numbers.insert(a.number(t->column).to_ll());
      ++by[a.text(std::string(t->table) == "milling" ? "variety" : "g_driver")];
    }
    // With 200 rows, 200 distinct numbers and a highest of 200, the numbers run 1 to 200 without a
    // gap, provided none is below 1.
    EXPECT_EQ(a.reccount(), 200u);
    EXPECT_EQ(numbers.size(), 200u);
    EXPECT_EQ(*numbers.rbegin(), 200);
    EXPECT_EQ(by, (std::map<std::string, int>{{"FIRST", 100}, {"SECOND", 100}}));
    EXPECT_EQ(next_number(a, *t), 201) << "the tag holds every row";
  }
}

}  // namespace
}  // namespace vemo::trades::mill
