// A cheque's save, edit, delete and re-posting stopped at each write, by a failing
// write and by killing the process: after the year is opened again the cheque and
// its voucher are as before or as after, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include "../receipts/receipt_books.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/cheques/issue.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::ledger::cheques {
namespace {

using namespace vemo::testing;

enum class op { add, edit, remove, repost };

// Stores the session opens go through fs, which is how a failing or killing filesystem gets under
// the table writes. The lambda keeps a reference, so fs must outlive the session.
std::unique_ptr<table::session> session_on(const fsys::path& folder, table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC/2024");
  s->set_retry({20, std::chrono::milliseconds(5)});
  return s;
}

// Rows carry their table's name and keep the order dump gives, so two states are equal only when
// all five tables agree row by row, the audit included.
std::vector<std::string> state_of(table::session& s) {
  std::vector<std::string> out;
  auto add = [&](const std::string& t, const std::vector<std::string>& cols) {
    for (auto& l : dump(s, t, cols)) out.push_back(t + "|" + l);
  };
  add("chqdet", {"cno", "dbcode", "pcode", "pdate", "pchqno", "pamt", "vno"});
  add("vou_trn", leg_cols());
  add("vou_mst", {"vm_date", "vm_type", "vm_no"});
  add("audit", {"ent_doc", "ent_mod", "old_amt", "new_amt"});
  add("actmst", {"am_code", "am_clbal", "am_cldc"});
  return out;
}

cheque make(long long no, const char* payee, int d) {
  cheque c;
  c.dbcode = "SBI";
  c.pchqno = no;
  c.pcode = payee;
  c.pdesc = "PAYEE";
  c.pdate = base::date(2024, 6, d);
  c.pamt = decimal(100 * no);
  c.chq_narr = "RENT";
  return c;
}

struct cheque_crash : ::testing::Test {
  receipt_folder base{"cheque_crash"};
  std::vector<std::string> before, after;

  void SetUp() override {
    auto s = base.session();
    base.ctx.user.user_name = "ADMINISTRATOR";
    ensure_tables(*s, "ABC/2024");
    bank_setup b;
    b.bcode = "SBI";
    b.bname = "STATE BANK OF INDIA";
    b.bk_acode = "0010";
    b.bk_post = "Y";
    save_setup(*s, b);
    save_cheque(*s, base.ctx, make(1, "0100", 5));
    save_cheque(*s, base.ctx, make(2, "0001", 5));
    s->close_all();
    before = state_of(*s);
  }
  // Removes what the previous round left and copies the books made in SetUp again, so a round
  // never starts from a half-finished change.
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(base.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  // Row 0 means a new cheque; 1 and 2 are the rows SetUp saved. The edit changes both the payee
  // (0100 to 0200) and the day (5 to 7 June).
  void work(op o, table::session& s, table::filesystem& fs) {
    if (o == op::add) {
      save_cheque(s, base.ctx, make(3, "0200", 6), 0, {}, fs);
    } else if (o == op::edit) {
      cheque c = make(1, "0200", 7);
      save_cheque(s, base.ctx, c, 1, {}, fs);
    } else if (o == op::remove) {
      delete_cheque(s, base.ctx, 2, {}, fs);
    } else {
      repost_cheques(s, base.ctx, fs);
    }
  }
  // Recovery has to run before the tables are read, since an interrupted change may still be half
  // written. With both flags false either state passes, but a mixture of the two does not.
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
  void walks(op o) {
    {
      fsys::path f = copy("clean");
      {
        auto s = session_on(f, table::disk());
        work(o, *s, table::disk());
      }
      auto s = session_on(f, table::disk());
      after = state_of(*s);
      // If the work changed nothing, before and after would be equal and the old-or-new checks
      // below would prove nothing.
      ASSERT_NE(after, before);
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
          work(o, *s, ff);
          // The work completed only if it made fewer than n + 1 writes, so the failing one was
          // never reached. With 12 writes, n = 0 to 11 each fail one, and n = 12 finishes because
          // 12 < 13, which ends the loop. Returning normally after the failing write is itself a
          // test failure.
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        ff.reset();
      }
      check(f, "failing write " + std::to_string(n), !completed, completed);
      if (completed || HasFailure()) break;
    }
    // Declared outside the lambdas because prepare sets it for work and check, and all three hold
    // it by reference.
    fsys::path f;
    kill_walk w;
    w.prepare = [&](uint64_t) { f = copy("kill"); };
    w.work = [&](table::filesystem& fs) {
      auto s = session_on(f, fs);
      work(o, *s, fs);
    };
    // A reported failure must leave the old state, but a kill can land on either side of the point
    // from which recovery keeps the change, so an unfinished run may show old or new.
    w.check = [&](uint64_t n, bool completed) {
      check(f, "killed at " + std::to_string(n), false, completed);
    };
    EXPECT_GT(w.run(), 10);
  }
};

TEST_F(cheque_crash, an_add) { walks(op::add); }
TEST_F(cheque_crash, an_edit) { walks(op::edit); }
TEST_F(cheque_crash, a_delete) { walks(op::remove); }
TEST_F(cheque_crash, a_reposting) { walks(op::repost); }

}  // namespace
}  // namespace vemo::ledger::cheques
