// A lot of bill-wise cash receipts stopped at each of its writes, by a failing
// write and by killing the process: after the year is opened again the whole lot
// is there or none of it, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include "data/upkeep/trl_diff.h"
#include "ledger/journal.h"
#include "ledger/receipts/lots.h"
#include "lot_books.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// Saves one fixed three-row lot on copies of a small set of books while writes fail or the process
// dies, then compares the tables with two snapshots. SetUp builds the books and takes before; a
// clean save on a copy gives after, which both later walks need. For each step a walk makes a new
// copy, runs work on it through the file system under test and passes the folder to check, which
// reopens it on the real disk and recovers it.
base::date day(int d) { return base::date(2024, 6, d); }

// The opener keeps a reference to fs, so fs must outlive the session, as ff does in the loop
// below.
std::unique_ptr<table::session> session_on(const fsys::path& folder, table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC/2024");
  s->set_retry({20, std::chrono::milliseconds(5)});
  return s;
}

// The table name goes before each row, so a difference names its table. The balances of actmst are
// included because a save changes them without adding a row.
std::vector<std::string> state_of(table::session& s) {
  std::vector<std::string> out;
  auto add = [&](const std::string& t, const std::vector<std::string>& cols) {
    for (auto& l : dump(s, t, cols)) out.push_back(t + "|" + l);
  };
  add("rec_mst", {"rec_pay", "rec_no", "rec_num", "rec_date", "rec_ccode", "rec_amt"});
  add("rec_det", {"r_no", "r_rp", "r_pcode", "r_abc", "r_sr", "r_bno", "r_amt", "r_pbdt", "r_lot"});
  add("vou_trn", leg_cols());
  add("vou_mst", {"vm_date", "vm_type", "vm_no"});
  add("actmst", {"am_code", "am_clbal", "am_cldc"});
  return out;
}

struct lot_crash : ::testing::Test {
  lot_folder base{"lot_crash"};
  std::vector<std::string> before, after;

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "billmst",
              {sale_bill("G", "", 1, base::date(2024, 5, 1), "0100", "600.00"),
               sale_bill("G", "A", 2, base::date(2024, 5, 2), "0500", "700.00")});
    base.rows(*s, "vou_trn",
              {bill_leg("0100", "D", "600.00", "G", "1", base::date(2024, 5, 1), 1),
               bill_leg("0300", "C", "600.00", "G", "1", base::date(2024, 5, 1), 1)});
    base.rows(*s, "vou_mst",
              {{{"vm_date", value(base::date(2024, 5, 1))}, {"vm_type", value("SL")},
                {"vm_no", value(1LL)}}});
    // The balances as the legs give them.
    auto& act = data::use_indexed(*s, "actmst", "fill_act");
    act.scan([](table::area& a) {
      const std::string c = base::alltrim(a.text("am_code"));
      if (c == "0001") a.replace({{"am_clbal", decimal(1000)}, {"am_cldc", value("DR")}});
      if (c == "0100") a.replace({{"am_clbal", decimal(1100)}, {"am_cldc", value("DR")}});
      if (c == "0300") a.replace({{"am_clbal", decimal(-600)}, {"am_cldc", value("CR")}});
    });
    s->close_all();
    before = state_of(*s);
  }
  // Clears what the last step left under this name, so each step starts from the books of SetUp.
  // ABC stays a subfolder because session_on opens ABC/2024.
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(base.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  void work(table::session& s, table::filesystem& fs) {
    std::vector<lot_row> rows;
    // G-1 is on two rows, 250 and 100 of its 600. The zero on GA-2 is replaced by look_up with the
    // pending 700.
    for (const auto& [vr, sr, bno, amt] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"G", "", "1", "250.00"}, {"G", "A", "2", "0"}, {"G", "", "1", "100.00"}}) {
      lot_row r;
      r.vr = vr;
      r.sr = sr;
      r.bno = bno;
      r.brec = decimal::parse(amt);
      // A runtime_error is not caught by the handler for base::failure below, so a wrong set-up
      // cannot pass as a failed save.
      if (look_up(s, r, rows, nullptr) != "") throw std::runtime_error("no bill");
      rows.push_back(r);
    }
    save_lot(s, base.ctx, day(5), 1, rows, false, nullptr, fs);
  }
  void check(const fsys::path& folder, const std::string& at, bool must_be_old, bool must_be_new) {
    auto s = session_on(folder, table::disk());
    recover(*s);
    s->close_all();
    const auto now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at;
    else if (must_be_new)
      EXPECT_EQ(now, after) << at;
    else
      EXPECT_TRUE(now == before || now == after) << at;
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
  }
};

TEST_F(lot_crash, a_lot_is_saved_whole_or_not_at_all) {
  {
    fsys::path f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      work(*s, table::disk());
    }
    auto s = session_on(f, table::disk());
    after = state_of(*s);
    // Three entries, three settlement rows, two legs an entry and three voucher heads. A save that
    // wrote nothing would otherwise make before and after equal.
    ASSERT_EQ(after.size(), before.size() + 3 + 3 + 6 + 3);
  }
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("fail");
    bool completed = false;
    {
      table::faultfs ff(table::disk());
      auto s = session_on(f, ff);
      const uint64_t w0 = ff.writes();
      ff.fail_write(n + 1);
      try {
        work(*s, ff);
        // Fewer than n + 1 writes means the armed one was not reached: a save of 40 writes, say,
        // first completes at n = 40, and the loop ends there.
        completed = ff.writes() - w0 < n + 1;
        if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
      } catch (const base::failure& e) {
        EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
      }
      // s closes after this line, at the end of the block, so the fault is cleared first.
      ff.reset();
    }
    check(f, "failing write " + std::to_string(n), !completed, completed);
    if (completed || HasFailure()) break;
  }
  fsys::path f;
  kill_walk w;
  w.prepare = [&](uint64_t) { f = copy("kill"); };
  w.work = [&](table::filesystem& fs) {
    auto s = session_on(f, fs);
    work(*s, fs);
  };
  // A killed save may leave either state; a completed one must show the new rows.
  w.check = [&](uint64_t n, bool completed) {
    check(f, "killed at " + std::to_string(n), false, completed);
  };
  EXPECT_GT(w.run(), 10);
}

}  // namespace
}  // namespace vemo::ledger::receipts
