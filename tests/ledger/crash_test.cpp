// A modify of a cash voucher with stock rows stopped at each of its writes, by a
// failing write and by killing the process: after the year is opened again the
// books hold exactly the old voucher or exactly the new one.
#include <gtest/gtest.h>

#include "books.h"
#include "ledger/totals.h"
#include "support/save_walks.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

voucher old_voucher() {
  voucher v =
      entry_voucher('C', day(5),
                    {line("0100", "D", "300.00", "rent"), line("0200", "C", "200.00", "party"),
                     line("0300", "C", "50.00", "sale")},
                    "0001");
  v.stock = {movement("0010", "O", "4"), movement("0011", "I", "6", "1")};
  return v;
}
voucher new_voucher() {
  voucher v =
      entry_voucher('C', day(5),
                    {line("0100", "D", "120.00", "rent"), line("0400", "C", "80.00", "other"),
                     line("0300", "C", "65.00", "sale")},
                    "0001");
  v.stock = {movement("0010", "O", "2"), movement("0012", "I", "9")};
  return v;
}

// What the books show: the visible rows of the voucher tables and the stored totals.
books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"vou_mst", "vou_trn", "mr_trn"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const auto& [name, v] : r.scatter())
        line += "|" + (v.type() == value::kind::text     ? v.text()
                       : v.type() == value::kind::number ? v.number().str()
                       : v.type() == value::kind::date   ? v.day().ymd()
                                                         : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  auto& act = data::use_indexed(s, "actmst", "look_act");
  act.scan([&](table::area& r) {
    out.push_back(r.get("am_code").text() + r.get("am_clbal").number().str() +
                  r.get("am_cldc").text());
  });
  s.close("look_act");
  auto& it = data::use_indexed(s, "items", "look_items");
  it.scan([&](table::area& r) {
    out.push_back(r.get("item_code").text() + r.get("item_cls").number().str() + "/" +
                  r.get("item_fsale").number().str());
  });
  s.close("look_items");
  return out;
}

struct crash_walk : save_walks<bool> {
  books_folder base{"ledger_crash"};
  runtime::context& ctx = base.ctx;

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "actmst",
              {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
               account("0200", "PARTY", "0"), account("0300", "SALES", "0"),
               account("0400", "OTHER", "0")});
    base.rows(*s, "items", {item("0010", "10"), item("0011", "0"), item("0012", "1")});
    postings p(*s, ctx);
    voucher v = old_voucher();
    p.add(v);
    voucher other =
        entry_voucher('J', day(5), {line("0100", "D", "1.00"), line("0400", "C", "1.00")}, "0001");
    p.add(other);
    // Every stored total up to date, as the books are after Balance Update.
    update_balances(*s, {"0001", "0100", "0200", "0300", "0400"});
    update_stock(*s, {"0010", "0011", "0012"});
    s->close_all();
    refusal = "not saved";
    take_before();
  }

  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    // The tags agree with the rows: the voucher is found through them.
    postings p(s, ctx);
    const size_t legs = p.load({day(5), "CV", 1}).rows["vou_trn"].size();
    EXPECT_EQ(legs, 6u) << at;
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    for (int n = 1; n <= journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  void run(table::session& s, bool, table::filesystem& fs) override {
    postings p(s, ctx, fs);
    voucher v = new_voucher();
    p.replace(p.load({day(5), "CV", 1}), v);
  }
  // The modify completed only after more writes than a voucher has rows.
  static void expect_whole(uint64_t n) {
    if (!HasFailure()) {
      EXPECT_GT(n, 20u) << "the modify wrote less than a voucher's rows";
    }
  }
};

TEST_F(crash_walk, a_failing_write_at_each_step_leaves_the_old_voucher) {
  expect_whole(failing_writes(true));
}

TEST_F(crash_walk, a_crash_at_each_step_is_undone_when_the_year_is_opened) {
  expect_whole(crashes(true));
}

TEST_F(crash_walk, a_process_killed_at_each_write_is_undone_when_the_year_is_opened) {
  expect_whole(killed(true));
}

}  // namespace
}  // namespace vemo::ledger
