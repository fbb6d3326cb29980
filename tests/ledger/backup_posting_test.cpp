// Backups of a year taken while a second process posts vouchers: every archive
// restores, holds each voucher whole (header, legs and stock rows together) and
// its balances and stock agree with a recompute from its rows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "books.h"
#include "data/upkeep/backup.h"
#include "data/upkeep/restore.h"
#include "support/two_users.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;
namespace fsys = std::filesystem;

// All test dates fall in June 2024, so a bare day number is enough.
base::date day(int d) { return base::date(2024, 6, d); }

// A journal of two legs with a stock issue and a receipt, the same each time.
voucher posted_voucher() {
  // The legs balance at 12.50. Every voucher has the same date and type, so the number alone tells
  // them apart in the maps below.
  voucher v =
      entry_voucher('J', day(7), {line("0100", "D", "12.50"), line("0200", "C", "12.50")}, "0001");
  v.stock = {movement("0010", "O", "1"), movement("0011", "I", "2")};
  return v;
}

using voucher_id = std::tuple<std::string, std::string, long long>;  // date, type, number

// The rows of each voucher in a table, by the voucher's key columns.
std::map<voucher_id, int> rows_by_voucher(const year_rows& y, const std::string& table,
                                          const char* date, const char* type, const char* no) {
  // The first row of a voucher creates its entry at zero before the increment, so a value is the
  // number of rows found. A voucher without rows in the table has no entry at all, which is why
  // the checks below use count before at.
  std::map<voucher_id, int> out;
  for (const auto& r : y(table))
    ++out[{date_in(r, date).ymd(), text_in(r, type), number_in(r, no).to_ll()}];
  return out;
}

struct backup_while_posting : ::testing::Test {
  books_folder base{"ledger_backup_posting"};

  // The session here is local and ends with SetUp. None is therefore held by the fixture when the
  // test forks, and the child opens its own.
  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "actmst",
              {account("0001", "CASH", "500.00"), account("0100", "RENT", "0"),
               account("0200", "PARTY", "0")});
    base.rows(*s, "items", {item("0010", "1000"), item("0011", "0")});
    s->close_all();
    totals_in_line(*s);
  }
};

TEST_F(backup_while_posting, each_backup_restores_whole_postings_with_balances_of_its_rows) {
  constexpr int backups = 15;
  // The existence of this file is the stop signal; the poster looks for it before each voucher.
  const fsys::path stop = base.program / "stop";
  int done_pipe[2];
  ASSERT_EQ(::pipe(done_pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit on every path. Returning from here would run the rest of
  // the test, and the tests after it, a second time in the child.
  if (child == 0) {
    ::close(done_pipe[0]);
    int rc = 0;
    try {
      auto s = base.session();
      s->set_retry({100000, std::chrono::milliseconds(1)});  // outwaits any backup
      for (int k = 1; !fsys::exists(stop) && k < 100000; ++k) {
        postings p(*s, base.ctx);
        voucher v = posted_voucher();
        p.add(v);
        // The count is sent after add has returned, so a number read by the parent stands for a
        // finished posting. The write blocks while the pipe is full.
        if (::write(done_pipe[1], &k, sizeof k) != sizeof k) break;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "poster: %s\n", e.what());
      rc = 1;
    }
    ::_exit(rc);
  }
  ::close(done_pipe[1]);
  struct stopper {
    fsys::path stop;
    int fd;
    pid_t child;
    int& status;
    // A destructor does this work so that the poster is also stopped when an ASSERT returns early.
    // The order matters: the stop file first, then reading until the end of the pipe, then the
    // wait. A poster blocked on a full pipe would not get back to look for the file. The read ends
    // at 0 because the parent has already closed its own write end.
    ~stopper() {
      std::ofstream(stop) << "x";
      int k = 0;
      while (::read(fd, &k, sizeof k) > 0) {
      }
      ::close(fd);
      ::waitpid(child, &status, 0);
    }
  };
  data::archive_options o;
  o.program_folder = base.program.string();
  o.backup_folder = (base.program / "backup").string();
  std::vector<std::string> archives;
  int poster_status = 0;
  {
    // The inner block ends the poster before the restores start and fills poster_status, which is
    // declared outside so that it outlives the stopper.
    stopper st{stop, done_pipe[0], child, poster_status};
    int posted = 0;
    for (int n = 0; n < backups; ++n) {
      // Counted, not timed: the poster has posted more since the last backup.
      const int want = 2 * n + 1;
      // For n = 3 the backup waits for the seventh posting. The numbers sent are running counts,
      // so posted takes the latest one and is not added up.
      while (posted < want) {
        int k = 0;
        ASSERT_EQ(::read(done_pipe[0], &k, sizeof k), static_cast<ssize_t>(sizeof k))
            << "the poster stopped";
        posted = k;
      }
      std::vector<std::string> shown;
      // The callback refers to shown, which is new in every round, so it must be set again before
      // each backup.
      o.show = [&shown](std::string_view m) { shown.emplace_back(m); };
      archives.push_back(data::backup(o, base.year.string(), "B" + std::to_string(n)));
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_TRUE(shown[0].starts_with("Postings were held for ")) << shown[0];
    }
  }

  // A poster that failed with an exception leaves with code 1, so an error during posting fails
  // the test even when all the archives are good.
  EXPECT_TRUE(WIFEXITED(poster_status) && WEXITSTATUS(poster_status) == 0);

  std::tm when{};
  // tm_year counts from 1900, so 126 means 2026.
  when.tm_year = 126;
  size_t first = 0, last = 0;
  for (int n = 0; n < backups; ++n) {
    const std::string at = "backup " + std::to_string(n);
    const fsys::path into = base.program / ("restored" + std::to_string(n));
    fsys::create_directories(into);
    ASSERT_NO_THROW(data::restore(into.string(), archives[n], "ABC\\2024\\", when)) << at;
    auto s = year_session(into);
    ledger::recover(*s);  // as the year's next opening
    const year_rows y = year_rows::read(*s, book_tables());
    const auto heads = rows_by_voucher(y, "vou_mst", "VM_DATE", "VM_TYPE", "VM_NO");
    const auto legs = rows_by_voucher(y, "vou_trn", "VOU_DATE", "VOU_TYPE", "VOU_NO");
    const auto stock = rows_by_voucher(y, "mr_trn", "MRT_DATE", "MRT_TYPE", "MRT_NUM");
    // posted_voucher has two legs and two stock rows, so any other count means a voucher was cut
    // in two. A voucher without stock rows counts as 0 and fails too.
    for (const auto& [id, count] : legs) {
      EXPECT_EQ(count, 2) << at << ": legs of voucher " << std::get<2>(id);
      EXPECT_EQ(heads.count(id), 1u)
          << at << ": legs without a header, voucher " << std::get<2>(id);
      EXPECT_EQ(stock.count(id) ? stock.at(id) : 0, 2) << at << ": stock of " << std::get<2>(id);
    }
    // The loop over the legs cannot see a header that has none, and neither loop sees stock rows
    // alone, so the keys of all three tables are walked.
    for (const auto& [id, count] : heads) {
      EXPECT_EQ(count, 1) << at;
      EXPECT_EQ(legs.count(id), 1u) << at << ": a header without legs, voucher " << std::get<2>(id);
    }
    for (const auto& [id, count] : stock)
      EXPECT_EQ(heads.count(id), 1u) << at << ": stock rows without a header";
    // The stored balances and stock are compared with sums made from the restored rows themselves,
    // so the check does not need to know how many vouchers an archive caught.
    const book_totals rows = recomputed_totals(y);
    expect_same_running_totals(stored_totals(y), rows, at);
    expect_closing_of_rows(stored_totals(y), rows, at);
    expect_tags_agree(*s, y, at);
    if (n == 0) first = heads.size();
    last = heads.size();
  }
  // If the archives all held the same vouchers, the checks above would pass without having met a
  // posting in progress.
  EXPECT_GT(last, first) << "the backups did not see the postings go on";
}

}  // namespace
}  // namespace vemo::ledger
