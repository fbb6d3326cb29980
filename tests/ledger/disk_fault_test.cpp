// A voucher posting whose disk fills or fails at each of its writes and syncs,
// with a second user posting in the same year (support/disk_faults.h).
#include <gtest/gtest.h>

#include "books.h"
#include "ledger/totals.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "table/mend.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

// Journal 1 of 5/06 stored, every total in line with the rows. The failing user
// posts a cash voucher with stock rows, the second user a journal with a receipt.
struct disk_faults : ::testing::Test {
  books_folder base{"ledger_disk_faults"};
  disk_fault_walk w;

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "actmst",
              {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
               account("0200", "PARTY", "0"), account("0300", "SALES", "0")});
    base.rows(*s, "items", {item("0010", "10"), item("0011", "0")});
    postings p(*s, base.ctx);
    voucher v =
        entry_voucher('J', day(5), {line("0100", "D", "1.00"), line("0300", "C", "1.00")}, "0001");
    p.add(v);
    s->close_all();
    totals_in_line(*s);
    w.program = base.program;
    w.tables = {"vou_mst", "vou_trn", "mr_trn", "actmst", "items"};
    w.posting = [this](table::session& s, table::filesystem& fs) {
      postings p(s, base.ctx, fs);
      voucher v = entry_voucher(
          'C', day(5), {line("0200", "D", "50.00", "party"), line("0300", "C", "80.00", "sale")},
          "0001");
      v.stock = {movement("0010", "O", "2"), movement("0011", "I", "3")};
      p.add(v);
    };
    w.other = [this](table::session& s, table::filesystem& fs) {
      postings p(s, base.ctx, fs);
      voucher v = entry_voucher(
          'J', day(5), {line("0100", "D", "7.00", "USER B"), line("0300", "C", "7.00", "USER B")},
          "0001");
      v.stock = {movement("0010", "I", "5")};
      p.add(v);
    };
  }
};

// A walk per fault, each at every write and sync of the posting.
struct per_fault : disk_faults, ::testing::WithParamInterface<table::disk_fault> {};

TEST_P(per_fault, a_voucher_posting_costs_nobody_anything) {
  w.kinds = {GetParam()};
  w.also_check = [&](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(w.program / "walks/fault")) << at;
  };
  EXPECT_GT(w.run(), 40);
}

INSTANTIATE_TEST_SUITE_P(faults, per_fault, disk_fault_kinds(), disk_fault_name);

// A power cut at every write, sync and change of a name in the posting, after the
// second user saved, and right after "saved".
TEST_F(disk_faults, a_power_cut_undoes_no_saved_voucher_and_leaves_no_torn_row) {
  w.also_check = [&](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(w.program / "walks/fault")) << at;
  };
  EXPECT_GT(w.cuts(), 40);
}

// The disk fails at a sync of the posting and turns read-only; once it is mended it
// kept the tables' headers as the posting wrote them but lost the records appended
// since the last sync (all of them, or all but the first and half of the next, in
// turn).
// The year opens as before the posting, and the next posting goes through.
TEST_F(disk_faults, a_year_whose_posting_met_an_io_error_at_a_sync_opens_as_before) {
  const books_state before = w.opened(base.program);
  int failed = 0;
  for (uint64_t sync = 1;; ++sync) {
    const uint32_t kept = sync % 2;
    const std::string at = "sync " + std::to_string(sync) + ", " + std::to_string(kept) + " kept";
    const auto f = w.copy("io");
    {
      table::faultfs ff(table::disk());
      auto mine = w.session_on(f, ff);
      ff.break_at_sync(table::disk_fault::io_error, sync);
      try {
        w.posting(*mine, ff);
        EXPECT_GT(failed, 2) << "the posting synced less than its journal, tables and indexes";
        return;
      } catch (const base::failure& e) {
        EXPECT_NE(std::string(e.what()).find("Input/output error"), std::string::npos) << at;
        // The commit's folder sync, the last: the posting was written whole.
        if (std::string(e.what()).find(posting_unsure) != std::string::npos) {
          EXPECT_GT(failed, 2) << "the posting synced less than its journal, tables and indexes";
          return;
        }
      }
      ff.crash_after(0);
    }
    ++failed;
    const fsys::path year = f / "ABC/2024";
    for (int n = 1; n <= journal_slots; ++n) {
      const fsys::path jnl = year / ("posting" + std::to_string(n) + ".jnl");
      if (!fsys::exists(jnl)) continue;
      const auto plan = journal_plan::decode(file_bytes(jnl));
      ASSERT_TRUE(plan) << at;
      for (const auto& [name, t] : plan->tables) {
        const fsys::path dbf = year / (name + ".dbf");
        const table::header_info h = table::inspect_header(dbf.string());
        if (!t.added || h.count <= t.count) continue;
        const uint32_t left = std::min(t.count + kept, h.count - 1);
        fsys::resize_file(dbf, h.header_length + uint64_t{left} * h.record_length +
                                   (kept ? h.record_length / 2 : 0));
      }
    }
    w.expect_books(w.opened(f), before, at);
    w.tags_agree(f, at);
    auto s = w.session_on(f, table::disk());
    expect_trial_clean(*s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(f)) << at;
    w.other(*s, table::disk());
    s->close_all();
    w.tags_agree(f, at + ", posted again");
  }
}

// The disk fails at a sync of the posting (each in turn) and, once mended, lost
// what was written but not yet synced (all of it, or every other sector, in
// turn), as a real disk may after an I/O error at a sync. The failing user stays in
// the year, holding its tables; a second user opens the year and posts; once the
// failing user has left, the year holds exactly the second user's posting, every
// tag right.
TEST_F(disk_faults, an_io_error_at_a_sync_refuses_nobody_while_the_failing_user_stays) {
  books_state want;
  {
    const auto f = w.copy("theirs");
    auto s = w.session_on(f, table::disk());
    w.other(*s, table::disk());
    s->close_all();
    want = w.opened(f);
  }
  constexpr table::faultfs::cut turns[] = {table::faultfs::cut::drop,
                                           table::faultfs::cut::torn_even,
                                           table::faultfs::cut::torn_odd};
  int met = 0;
  for (uint64_t sync = 1; sync < 200 && !HasFailure(); ++sync) {
    const std::string at = "an I/O error at sync " + std::to_string(sync);
    const auto f = w.copy("io");
    table::faultfs ff(table::disk());
    auto mine = w.session_on(f, ff);
    ff.watch_power();
    ff.break_at_sync(table::disk_fault::io_error, sync);
    std::string why;
    try {
      w.posting(*mine, ff);
    } catch (const base::failure& e) {
      why = e.what();
    }
    if (why.empty() || why.find(posting_unsure) != std::string::npos) break;  // past its syncs
    ++met;
    ff.cut_power(turns[sync % 3]);
    ff.reset();
    try {
      auto theirs = w.session_on(f, table::disk());
      recover(*theirs);
      w.other(*theirs, table::disk());
      theirs->close_all();
    } catch (const std::exception& e) {
      ADD_FAILURE() << at << ", the failing user still in: the second user: " << e.what();
    }
    mine->close_all();
    mine.reset();
    w.expect_books(w.opened(f), want, at);
    w.tags_agree(f, at);
    auto s = w.session_on(f, table::disk());
    expect_trial_clean(*s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(f)) << at;
  }
  EXPECT_GT(met, 5);
}

// A table that lost rows saved before the posting is not set back: the opening
// names the repair, and nothing is written.
TEST_F(disk_faults, a_table_that_lost_earlier_rows_is_left_to_the_repair) {
  const auto f = w.copy("lost");
  {
    table::faultfs ff(table::disk());
    auto mine = w.session_on(f, ff);
    ff.break_at_sync(table::disk_fault::io_error, 2);
    EXPECT_THROW(w.posting(*mine, ff), base::failure);
    ff.crash_after(0);
  }
  const fsys::path dbf = f / "ABC/2024/vou_trn.dbf";
  const table::header_info h = table::inspect_header(dbf.string());
  fsys::resize_file(dbf, h.header_length);
  auto s = w.session_on(f, table::disk());
  try {
    recover(*s);
    ADD_FAILURE() << "the year opened without its rows";
  } catch (const table::table_error& e) {
    EXPECT_NE(std::string(e.what()).find("run Repair F.Year"), std::string::npos) << e.what();
  }
  EXPECT_EQ(table::inspect_header(dbf.string()).count, h.count);
}

}  // namespace
}  // namespace vemo::ledger
