// A sale posting stopped at each of its writes, by a failing write, by a crash of
// the filesystem and by killing the process: after the year is opened again the
// books hold the bill exactly as before the save or exactly as after it.
#include <gtest/gtest.h>

#include "data/upkeep/billchk.h"
#include "post_books.h"
#include "support/save_walks.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

// Writes the books out as strings so that two states can be compared. Each row starts with its
// table's name, which keeps equal rows of different tables apart.
books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "chlmst"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      // Takes the columns as stored, without the trimming and normalizing of rows_of, so a change
      // in blanks or decimals shows too. VOU_FDT is left out, so a difference in it alone does not
      // count.
      for (const auto& [name, v] : r.scatter())
        if (name != "VOU_FDT")
          line += "|" + (v.type() == value::kind::text     ? v.text()
                         : v.type() == value::kind::number ? v.number().str()
                         : v.type() == value::kind::date   ? v.day().ymd()
                                                           : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  // From accounts and items only the code and the running figures are taken.
  for (const auto& r : rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc", "am_tran"}))
    out.push_back(r);
  for (const auto& r : rows_of(s, "items", {"item_code", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

// Bill 12 (two lines, freight, a challan) is stored; the walk either adds bill 13 or
// modifies bill 12 to other quantities, another transporter and freight.
struct post_crash : save_walks<bool> {
  // Must stay declared before ctx, which refers into it, because members are initialized in order
  // of declaration.
  sale_books base{"gst_post_crash"};
  runtime::context& ctx = base.ctx;

  // Only the second quantity varies. With 5 the taxable amount is 100 + 50 = 150.00, each half of
  // the tax 13.50, and the net 150 + 27 + 100 + 18 = 295.00.
  static sale_bill bill(int num, int addmod, const char* qty2) {
    const decimal q2 = d(qty2);
    const decimal tx = d("100.00") + q2 * d("10"), g = base::round((tx * d("0.09")), 2);
    const decimal net = tx + g + g + d("100") + d("18");
    sale_bill b = sale("GTX", num, "B", tx.str(2).c_str(), g.str(2).c_str(), net.str(2).c_str());
    b.addmod = addmod;
    b.totals.focamt = d("100");
    // On a freight of 100 the rate and the tax amount are both 18; with another freight they would
    // differ.
    b.totals.frtrt = d("18");
    b.totals.frtgst = d("18");
    b.totals.tpt = addmod == 2 ? "ROADWAYS" : "EXPRESS";
    return b;
  }
  // Must get the same qty2 as bill(), or lines and totals disagree. With 3 the line taxes are 9.00
  // and 2.70, which add up to the 11.70 of the bill.
  static void lines(table::session& s, const char* qty2) {
    const decimal q2 = d(qty2);
    const std::string tx = (q2 * d("10")).str(2), g = base::round(q2 * d("0.9"), 2).str(2);
    fill_tmpbill(s, {{"0010", "10", "0", "100.00", "9", "9.00"},
                     {"0011", qty2, "0", tx.c_str(), "9", g.c_str()}});
    // The appends leave the area on the last line, so without this step the challan number would
    // go to the second line.
    s.find("tmpbill")->go_top();
    s.find("tmpbill")->replace("id_chlno", value(7));
  }
  // Only the posting is given fs; the lines are filled before it, through the session.
  void run(table::session& s, bool modify, table::filesystem& fs) override {
    sale_bill b = modify ? bill(12, 2, "3") : bill(13, 1, "4");
    lines(s, modify ? "3" : "4");
    gstpost1(s, ctx, b, s.find("tmpbill"), {}, fs);
  }

  void SetUp() override {
    auto s = base.session();
    base.set_printset(*s, {{"chl_pick", value("Y")}});
    base.rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    sale_bill b = bill(12, 1, "5");
    lines(*s, "5");
    gstpost1(*s, ctx, b, s->find("tmpbill"));
    // Bill 12 must be stored and its areas closed before the state is taken, since the modify
    // starts from that bill.
    s->close_all();
    refusal = "not saved";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  // Equal rows are not enough: the bills check must find nothing or report only its Ok line, the
  // trial must hold for the whole year, and no journal file may remain.
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    const auto found = data::billchk(s, true);
    EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
        << at << ": " << (found.empty() ? "" : found[0]);
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    // Slots count from 1, so the last one is included.
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  // The count keeps the walk from passing on a posting that hardly writes: 20 writes fail, 21
  // pass. It is skipped after an earlier failure, when the number would mean little.
  void failing_writes_of(bool modify) {
    const uint64_t n = failing_writes(modify);
    if (!HasFailure()) {
      EXPECT_GT(n, 20u) << "the posting wrote less than a bill's rows";
    }
  }
};

TEST_F(post_crash, a_failing_write_at_each_step_of_an_add_leaves_the_books_as_before) {
  failing_writes_of(false);
}

TEST_F(post_crash, a_failing_write_at_each_step_of_a_modify_leaves_the_books_as_before) {
  failing_writes_of(true);
}

// The crash and kill walks use the modify only; the add is covered by failing writes.
TEST_F(post_crash, a_crash_at_each_step_of_a_modify_is_undone_when_the_year_is_opened) {
  crashes(true);
}

TEST_F(post_crash, a_process_killed_at_each_write_of_a_modify_is_undone_when_the_year_is_opened) {
  killed(true);
}

}  // namespace
}  // namespace vemo::gst
