// A voucher posting whose disk fills or fails at each of its writes and syncs,
// with a second user posting in the same year (support/disk_faults.h).
#include <gtest/gtest.h>

#include "books.h"
#include "ledger/totals.h"
#include "support/disk_faults.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

TEST(disk_faults, a_voucher_posting_on_a_full_or_failing_disk_costs_nobody_anything) {
  books_folder base("ledger_disk_faults");
  {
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
  }
  disk_fault_walk w;
  w.program = base.program;
  w.tables = {"vou_mst", "vou_trn", "mr_trn", "actmst", "items"};
  const runtime::context& ctx = base.ctx;
  w.posting = [&](table::session& s, table::filesystem& fs) {
    postings p(s, ctx, fs);
    voucher v = entry_voucher(
        'C', day(5), {line("0200", "D", "50.00", "party"), line("0300", "C", "80.00", "sale")},
        "0001");
    v.stock = {movement("0010", "O", "2"), movement("0011", "I", "3")};
    p.add(v);
  };
  w.other = [&](table::session& s, table::filesystem& fs) {
    postings p(s, ctx, fs);
    voucher v = entry_voucher(
        'J', day(5), {line("0100", "D", "7.00", "USER B"), line("0300", "C", "7.00", "USER B")},
        "0001");
    v.stock = {movement("0010", "I", "5")};
    p.add(v);
  };
  w.also_check = [&](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(w.program / "walks/fault")) << at;
  };
  EXPECT_GT(w.run(), 40);
}

}  // namespace
}  // namespace vemo::ledger
