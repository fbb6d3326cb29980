// The repost of a small range stopped at each of its writes (a failing write, a
// killed process): once the year is opened again the range is as before or as
// after, and no journal is left.
#include <gtest/gtest.h>

#include <algorithm>

#include "ledger/totals.h"
#include "support/save_walks.h"
#include "vat/bills/repost.h"
#include "vat_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::value;

books_state books_of(table::session& s) {
  books_state out;
  for (const auto& [t, cols] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"billmst", {"im_num", "im_ro"}},
           {"mr_trn", {"mrt_date", "mrt_num", "mrt_icode", "mrt_qty"}},
           {"vou_trn", {"vou_date", "vou_no", "vou_type", "vou_acode", "vou_dc", "vou_amt"}},
           {"vou_mst", {"vm_date", "vm_no", "vm_type"}},
           {"actmst", {"am_code", "am_clbal"}},
           {"items", {"item_code", "item_sale", "item_cls"}}})
    for (const auto& r : rows_of(s, t, cols)) out.push_back(t + "|" + r);
  return out;
}

// Two bills of 10/06/2024 and an orphan sale voucher with its stock row; the
// repost of June takes the orphan out and numbers the bills again.
struct repost_crash : save_walks<int> {
  vat_books base{"vat_repost_crash"};

  void run(table::session& s, int, table::filesystem& fs) override {
    repost(s, base.ctx, {.from = date(2024, 6, 1), .to = date(2024, 6, 30)}, {}, fs);
  }
  void SetUp() override {
    base.ctx.year.org_fdt = date(2024, 4, 1);
    base.ctx.year.org_end = date(2025, 3, 31);
    auto s = base.session();
    for (long long n : {1, 2}) {
      vat_bill b = vat_sale("V", n, "100.00", "105.00");
      b.calc.tax = decimal(5), b.calc.taxamt = decimal(5);
      invpost1(*s, base.ctx, b, &vat_lines(*s, {{"0010", "2", "0", "100.00"}}));
    }
    base.rows(*s, "vou_trn",
              {{{"vou_date", value(date(2024, 6, 10))}, {"vou_type", value("SL")},
                {"vou_no", value(1)}, {"vou_acode", value("0100")}, {"vou_dc", value("D")},
                {"vou_amt", d("50")}},
               {{"vou_date", value(date(2024, 6, 10))}, {"vou_type", value("SL")},
                {"vou_no", value(1)}, {"vou_acode", value("0600")}, {"vou_dc", value("C")},
                {"vou_amt", d("50")}}});
    base.rows(*s, "mr_trn",
              {{{"mrt_date", value(date(2024, 6, 10))}, {"mrt_type", value("SL")},
                {"mrt_num", value(1)}, {"mrt_icode", value("0011")}, {"mrt_io", value("O")},
                {"mrt_qty", d("4")}}});
    // The totals stand as a recompute of the rows has them.
    ledger::update_balances(*s, {"0100", "0600", "0601"});
    ledger::update_stock(*s, {"0010", "0011"}, table::disk(), ledger::totals_mode::recompute);
    s->close_all();
    refusal = "not done";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
    (void)s;
  }
};

TEST_F(repost_crash, a_failing_write_or_a_killed_process_leaves_the_range_before_or_after) {
  EXPECT_GT(failing_writes(0), 5u);
  killed(0);
  // The books after: the orphan gone, each bill's three legs and stock row once.
  auto count = [&](const std::string& t) {
    return std::count_if(after.begin(), after.end(),
                         [&](const std::string& r) { return r.rfind(t + "|", 0) == 0; });
  };
  EXPECT_EQ(count("vou_trn"), 6);
  EXPECT_EQ(count("mr_trn"), 2);
}

}  // namespace
}  // namespace vemo::vat
