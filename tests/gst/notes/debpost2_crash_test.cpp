// The purchase-side note posting stopped at each of its writes, by a failing write
// and by killing the process, in an add, a modify and a delete: after the year is
// opened again the books hold the note as before or as after, and the trial
// difference finds nothing. And two processes adding notes into one year at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "base/failure.h"
#include "data/upkeep/trl_diff.h"
#include "gst/notes/debit_books.h"
#include "gst/notes/debit_header.h"
#include "ledger/journal.h"
#include "ledger/totals.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::gst::notes {
namespace {

namespace fsys = std::filesystem;
using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

enum class step { add, modify, remove };

// Every table of the session is opened through `fs`, so a fault or a kill can strike at any of its
// writes. The opener holds `fs` by reference, so `fs` must outlive the session; callers declare it
// first.
std::unique_ptr<table::session> session_on(const fsys::path& program, table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC/2024");
  // 12000 tries 5 ms apart come to about a minute, so two processes posting at once wait for each
  // other's locks and don't give up early.
  s->set_retry({12000, std::chrono::milliseconds(5)});
  return s;
}

// Note D`num` of RICE and OIL, `qty` each, with freight and its GST, posted on `s`.
void post_note(debit_books& b, table::session& s, long long num, int addmod, const char* qty,
               table::filesystem& fs) {
  // The books' helpers work on b.s: the note is made there, then posted on `s`.
  purchase_note n = b.make("D", num, "PSR", {});
  n.addmod = addmod;
  table::area& c = gst::create_purtmp(s, gst::purchase_layout::debit_note);
  table::area& items = data::open(s, "items");
  const debit_terms t = debit_books::terms("PSR");
  for (const char* code : {"0010", "0011"}) {
    // take_debit_item fills the line from the item row where `items` stands, so the row is looked
    // up first. The quantity is already on the line by then.
    items.go(ledger::row_of_code(items, "item_code", code));
    c.append({{"id_qty", base::decimal::parse(qty)}});
    take_debit_item(c, items, t);
  }
  base::decimal roamt;
  open_debit_totals(s, c, n, nullptr, roamt);
  n.totals.freight = base::decimal(25);
  n.totals.gstrt = base::decimal(18);
  freight_rate_left(n.totals, false);
  // A copy, so that nothing the posting might do to the context carries over to the next run.
  runtime::context ctx = b.ctx;
  debpost2(s, ctx, n, &c, fs);
}

void remove_note(debit_books& b, table::session& s, long long num, table::filesystem& fs) {
  purchase_note n;
  n.kind = "D";
  n.addmod = 3;
  // A delete needs only the kind, the mode and the number; there is no line cursor to pass.
  n.header = {{"IM_NUM", value(num)}};
  runtime::context ctx = b.ctx;
  debpost2(s, ctx, n, nullptr, fs);
}

// Turns the books into lines of text that can be compared as a whole, including row order. Three
// fields are skipped, so that a difference in them between the clean run and an interrupted one
// doesn't count as damage.
strings state_of(table::session& s) {
  strings out;
  for (const char* t : {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst", "audit"}) {
    // Opened under an alias of its own and closed again, so the look doesn't disturb an area open
    // under the table's plain name.
    table::area& a = s.use(t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const auto& [name, v] : r.scatter())
        if (name != "VOU_FDT" && name != "ENT_TIME" && name != "ENT_DT")
          line += "|" + (v.type() == value::kind::text     ? v.text()
                         : v.type() == value::kind::number ? v.number().str()
                         : v.type() == value::kind::date   ? v.day().ymd()
                                                           : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  for (const auto& r :
       vemo::testing::rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc", "pltype"}))
    out.push_back(r);
  for (const auto& r :
       vemo::testing::rows_of(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

struct debit_crash : ::testing::Test {
  debit_books b{"vemo_debit_crash"};
  strings before, after;

  void SetUp() override {
    // Note 1 is there before each test, so the modify and the delete have something to work on.
    // The session is closed before the folder is read or copied.
    post_note(b, *b.s, 1, 1, "5", table::disk());
    b.s->close_all();
    before = state_of(*b.s);
    b.s->close_all();
  }
  // Each attempt gets a fresh copy of the untouched books, so no damage carries over from one
  // stopping point to the next.
  fsys::path copy(const std::string& name) {
    fsys::path to = b.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(b.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  void run(table::session& s, step what, table::filesystem& fs) {
    if (what == step::remove)
      remove_note(b, s, 1, fs);
    else if (what == step::modify)
      post_note(b, s, 1, 2, "3", fs);
    else
      post_note(b, s, 2, 1, "4", fs);
  }
  // Runs the step once undisturbed to learn what the finished books look like. If that equalled
  // `before`, the later checks could not tell a lost step from a finished one, hence the
  // assertion.
  void expect_after(step what) {
    const fsys::path f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      run(*s, what, table::disk());
    }
    auto s = session_on(f, table::disk());
    after = state_of(*s);
    ASSERT_NE(after, before);
  }
  // Recovery comes first, as it would when the year is next opened, and the state is read only
  // after that. `must_be_old` demands the state before the step; otherwise before and after are
  // both accepted, but never a mixture.
  void check(const fsys::path& folder, const std::string& at, bool must_be_old) {
    auto s = session_on(folder, table::disk());
    ledger::recover(*s);
    s->close_all();
    const strings now = state_of(*s);
    // Lists the rows found on one side only, for the failure message. If the list is empty
    // although the check failed, the states differ just in the order or the number of equal rows.
    auto differ = [&](const strings& want) {
      std::string out;
      for (const std::string& r : now)
        if (std::find(want.begin(), want.end(), r) == want.end()) out += "\n+ " + r.substr(0, 200);
      for (const std::string& r : want)
        if (std::find(now.begin(), now.end(), r) == now.end()) out += "\n- " + r.substr(0, 200);
      return out;
    };
    if (must_be_old)
      EXPECT_TRUE(now == before) << at << differ(before);
    else
      EXPECT_TRUE(now == before || now == after) << at << differ(before);
    s->close_all();
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2025, 4, 1), base::date(2026, 3, 31)).empty())
        << at;
  }
  void failing_writes(step what) {
    expect_after(what);
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      const fsys::path f = copy("fail");
      bool completed = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        const uint64_t w0 = ff.writes();
        // Lets n writes of the step pass and fails the next; w0 takes out the writes made while
        // opening. For a step of 5 writes, n = 0 to 4 each hit one, and at n = 5 the count 5 is
        // below 6: the fault was never reached, the step is complete and the loop ends.
        ff.fail_write(w0 + n + 1);
        try {
          run(*s, what, ff);
          completed = ff.writes() - w0 < n + 1;
          // The fault was reached but no exception came, so the user would have been told nothing.
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        ff.reset();
      }
      check(f, "write " + std::to_string(n), !completed);
      if (completed || HasFailure()) break;
    }
  }
  void killed(step what) {
    expect_after(what);
    vemo::testing::kill_walk w;
    fsys::path f;
    // `prepare` sets f before `work` and `check` use it; all three share it by reference.
    w.prepare = [&](uint64_t) { f = copy("kill"); };
    w.work = [&](table::filesystem& fs) {
      auto s = session_on(f, fs);
      run(*s, what, fs);
    };
    // The old state can't be demanded here: a kill may come after the point from which recovery
    // completes the step, so before and after both count as whole.
    w.check = [&](uint64_t n, bool) { check(f, "kill at write " + std::to_string(n), false); };
    // Guards against a walk that ends almost at once and so tests next to nothing.
    EXPECT_GT(w.run(), 10);
  }
};

TEST_F(debit_crash, a_failing_write_in_an_add_leaves_the_books_as_before) {
  failing_writes(step::add);
}
TEST_F(debit_crash, a_failing_write_in_a_modify_leaves_the_books_as_before) {
  failing_writes(step::modify);
}
TEST_F(debit_crash, a_failing_write_in_a_delete_leaves_the_books_as_before) {
  failing_writes(step::remove);
}
TEST_F(debit_crash, a_killed_add_is_whole_or_undone) { killed(step::add); }
TEST_F(debit_crash, a_killed_modify_is_whole_or_undone) { killed(step::modify); }
TEST_F(debit_crash, a_killed_delete_is_whole_or_undone) { killed(step::remove); }

TEST(debit_shared, two_processes_add_200_debit_notes_each) {
  debit_books b("vemo_debit_shared");
  // Closed before the fork, so the children don't inherit open files and share their positions;
  // each opens its own session.
  b.s->close_all();
  constexpr int per_process = 200;
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit. A normal return would run the rest of the test and the
    // destructors in a second process, on the books the other one is still using.
    if (pid == 0) {
      int code = 0;
      try {
        auto s = session_on(b.program, table::disk());
        // n goes up only after a successful posting. A number taken by the other process costs
        // another round, not a note, so each child really adds 200. Any other failure is thrown on
        // and ends the child with code 3.
        for (int n = 1; n <= per_process;) {
          // The number proposed may be taken meanwhile: refused, proposed again.
          const long long num = next_debit_number(*s, "D");
          try {
            post_note(b, *s, num, 1, "1", table::disk());
            ++n;
          } catch (const base::failure& e) {
            if (std::string(e.what()) != debit_number_taken) throw;
          }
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
  auto s = session_on(b.program, table::disk());
  const strings notes = vemo::testing::rows_of(*s, "prmst", {"im_vr", "im_num"});
  EXPECT_EQ(notes.size(), 2u * per_process);
  // As many different keys as rows: no note number was given out twice. The voucher numbers are
  // checked the same way.
  EXPECT_EQ(std::set<std::string>(notes.begin(), notes.end()).size(), 2u * per_process);
  const strings heads = vemo::testing::rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * per_process);
  // Two lines per note, so 2 x 2 x 200 = 800 rows, in the stock table as well. Fewer would mean
  // that one process overwrote the other's rows.
  EXPECT_EQ(vemo::testing::rows_of(*s, "prdata", {"id_num"}).size(), 4u * per_process);
  EXPECT_EQ(vemo::testing::rows_of(*s, "mr_trn", {"mrt_ref"}).size(), 4u * per_process);
  s->close_all();
  // The totals the postings moved equal a recompute from the stock rows.
  strings stored;
  for (const auto& r :
       vemo::testing::rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    if (r.rfind("001", 0) == 0) stored.push_back(r);
  // Each note sends 1 of 0010 and 1 of 0011 back: what was bought falls.
  EXPECT_EQ(stored[0], "0010|-400|0|-300");
  EXPECT_EQ(stored[1], "0011|-400|0|-300");
  // Works the totals out again from the stock rows. If two postings had read the same old total
  // and one had lost its change, the stored figures would differ from these.
  ledger::update_stock(*s, {"0010", "0011"}, table::disk(), ledger::totals_mode::recompute);
  s->close_all();
  strings recomputed;
  for (const auto& r :
       vemo::testing::rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    if (r.rfind("001", 0) == 0) recomputed.push_back(r);
  EXPECT_EQ(recomputed, stored);
  EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2025, 4, 1), base::date(2026, 3, 31)).empty());
}

}  // namespace
}  // namespace vemo::gst::notes
