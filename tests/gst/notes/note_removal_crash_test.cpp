// Deleting and cancelling a note stopped at each of its writes, by a failing write
// and by killing the process: after the year is opened again the books hold the
// note as before or as after, and the trial difference finds nothing. And two users
// deleting and cancelling notes of one year at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/template_cache.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "table/format/dbf.h"
#include "gst/notes/debit_books.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/header.h"
#include "gst/notes/note_books.h"
#include "gst/notes/note_removal.h"
#include "support/save_walks.h"

namespace vemo::gst::notes {
namespace {

namespace fsys = std::filesystem;
using base::date;
using strings = std::vector<std::string>;
using table::value;

// Turns the named tables into one flat list of strings, a line per row in scan order, then adds
// the account balances and item stock. Two states can then be compared as plain vectors. VOU_FDT,
// ENT_TIME and ENT_DT are left out, so books that differ in these columns alone count as equal.
strings state_of(table::session& s, std::initializer_list<const char*> tables) {
  strings out;
  for (const char* t : tables) {
    // Each table is opened under an alias of its own, "look_srmst" for srmst, and that alias is
    // closed after the scan, so the look leaves no extra area behind in the session.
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
  for (const auto& r : vemo::testing::rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc"}))
    out.push_back(r);
  for (const auto& r :
       vemo::testing::rows_of(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

// A LAN installation: mr_trn is not packed after a removal.
void shared_installation(testing::note_year& b) {
  // The session lets go of its files before stamp.dbf is overwritten on disk; the second close_all
  // below ends the edit of the lan flag, so later sessions start from the finished file.
  b.s->close_all();
  std::filesystem::copy_file(vemo::testing::top_template() / "stamp.dbf", b.year / "stamp.dbf",
                             std::filesystem::copy_options::overwrite_existing);
  table::area& st = b.area("stamp");
  st.go_top();
  st.replace({{"lan", value(true)}});
  b.s->close_all();
}

enum class sale_step { erase, cancel };

// The base class drives the walks through failing_writes and killed; the overrides tell it where
// the books are, what to do to them, how to read their state and what else must hold after each
// stop.
struct sale_removal_walks : vemo::testing::save_walks<sale_step> {
  testing::note_books b{"vemo_note_removal_walk"};

  // Two notes of 590 each (500 and 90 tax) are stored, though run removes C-1 alone: C-2 shows
  // whether a stopped removal touches a neighbour. The session is closed before take_before
  // records the starting state.
  void SetUp() override {
    for (long long n : {1, 2}) {
      sale_note note = b.make("C", n, "NTX", {{"0010", "10", "500", "18", "90"}});
      b.post(note);
    }
    b.s->close_all();
    take_before();
  }
  fsys::path program() const override { return b.program; }
  void run(table::session& s, sale_step what, table::filesystem& fs) override {
    // A copy of the context, so nothing a run changes in it carries over to the next run.
    runtime::context ctx = b.ctx;
    ctx.doc.vr = "C";
    testing::answering yes;
    // Both removals act on the note srmst stands on, so the position comes first. Their results
    // are dropped: the walk judges the books, not the return value. Passing fs on is what lets the
    // walk interfere with the writes.
    data::open(s, "srmst").go(find_note(s, "C", 1));
    if (what == sale_step::erase)
      delcr(s, ctx, yes, delete_from::form, fs);
    else
      cancel_sale_note(s, ctx, yes, "DAMAGED", fs);
  }
  vemo::testing::books_state state_of(table::session& s) override {
    // The qualification is needed: inside the struct the member state_of hides the free function
    // of the same name.
    return notes::state_of(s, {"srmst", "srdata", "mr_trn", "vou_trn", "vou_mst"});
  }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    vemo::testing::expect_trial_clean(s, date(2024, 4, 1), date(2025, 3, 31), at);
  }
};

TEST_F(sale_removal_walks, a_failing_write_in_a_deletion_leaves_the_books_as_before) {
  shared_installation(b);
  b.s->close_all();
  // SetUp took its snapshot before the stamp table was changed, so the starting state is taken
  // anew. The count checked next must exceed 5, so a walk that hardly stops anywhere cannot pass.
  take_before();
  EXPECT_GT(failing_writes(sale_step::erase), 5u);
}
TEST_F(sale_removal_walks, a_failing_write_in_a_cancellation_leaves_the_books_as_before) {
  shared_installation(b);
  b.s->close_all();
  take_before();
  EXPECT_GT(failing_writes(sale_step::cancel), 5u);
}
TEST_F(sale_removal_walks, a_killed_deletion_is_whole_or_undone) {
  EXPECT_GT(killed(sale_step::erase), 5u);
}
TEST_F(sale_removal_walks, a_killed_cancellation_is_whole_or_undone) {
  EXPECT_GT(killed(sale_step::cancel), 5u);
}

// There is just one action to walk here, so the step type is a plain int: the tests pass 0 and run
// ignores it.
struct debit_cancel_walks : vemo::testing::save_walks<int> {
  testing::debit_books b{"vemo_debit_cancel_walk"};

  void SetUp() override {
    for (long long n : {1, 2}) {
      purchase_note note = b.make("D", n, "PSR", {{"0010", "10", "100"}, {"0011", "5", "40"}});
      ASSERT_TRUE(b.post(note));
    }
    b.s->close_all();
    take_before();
  }
  fsys::path program() const override { return b.program; }
  void run(table::session& s, int, table::filesystem& fs) override {
    runtime::context ctx = b.ctx;
    testing::answering yes;
    data::open(s, "prmst").go(find_debit(s, "D", 1));
    cancel_debit_note(s, ctx, yes, "RATE DIFF", fs);
  }
  vemo::testing::books_state state_of(table::session& s) override {
    return notes::state_of(s, {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst"});
  }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    // These books lie in the year from April 2025, one later than the sale-side ones, and the
    // trial period has to match.
    vemo::testing::expect_trial_clean(s, date(2025, 4, 1), date(2026, 3, 31), at);
  }
};

TEST_F(debit_cancel_walks, a_failing_write_in_a_cancellation_leaves_the_books_as_before) {
  EXPECT_GT(failing_writes(0), 5u);
}
TEST_F(debit_cancel_walks, a_killed_cancellation_is_whole_or_undone) {
  EXPECT_GT(killed(0), 5u);
}

// Two users at once: one deletes the odd notes, the other cancels the even ones.
TEST(note_removal_shared, two_users_delete_and_cancel_at_once) {
  testing::note_books b("vemo_note_removal_shared");
  shared_installation(b);
  constexpr long long notes = 16;
  for (long long n = 1; n <= notes; ++n) {
    sale_note note = b.make("C", n, "NTX", {{"0010", "1", "100", "18", "18"}});
    b.post(note);
  }
  // Closed before the fork, since a child would otherwise inherit the open files and share their
  // offsets with the parent. Each child opens its own session below.
  b.s->close_all();
  std::vector<pid_t> kids;
  for (int user = 0; user < 2; ++user) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so it neither returns into the test runner nor runs the
    // destructor of its copy of b. Exit code 4 stands for a refused removal, 3 for an exception;
    // the parent prints the code when it is not 0.
    if (pid == 0) {
      int code = 0;
      try {
        auto s = vemo::testing::session_over(b.program, table::disk(), "ABC/2024");
        s->set_retry({12000, std::chrono::milliseconds(5)});
        runtime::context ctx = b.ctx;
        ctx.doc.vr = "C";
        testing::answering yes;
        // User 0 takes 1, 3, ... 15 and user 1 takes 2, 4, ... 16, so no note is wanted by both,
        // while the tables, the item and the party are shared.
        for (long long n = 1 + user; n <= notes; n += 2) {
          data::open(*s, "srmst").go(find_note(*s, "C", static_cast<long>(n)));
          const bool done = user == 0 ? delcr(*s, ctx, yes, delete_from::form).has_value()
                                      : cancel_sale_note(*s, ctx, yes, "BY USER 2");
          if (!done) code = 4;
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
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  }
  b.s->close_all();
  const strings left = b.rows("srmst", {"im_num", "im_cancel", "im_reason"});
  ASSERT_EQ(left.size(), size_t(notes / 2));
  // The odd notes are gone and the even ones remain in order: index 0 must be "2|Y|BY USER 2",
  // index 7 "16|Y|BY USER 2".
  for (size_t i = 0; i < left.size(); ++i)
    EXPECT_EQ(left[i], std::to_string(2 * (i + 1)) + "|Y|BY USER 2");
  // Cancelled notes keep their srdata line, hence 8 rows, while stock movements and vouchers must
  // be gone for all 16 notes. A lost update between the two users would show in the stock of 0010
  // or the balance of 0100 below.
  EXPECT_EQ(b.rows("srdata", {"id_num"}).size(), size_t(notes / 2));
  EXPECT_TRUE(b.rows("mr_trn", {"mrt_ref"}).empty());
  EXPECT_TRUE(b.rows("vou_trn", {"vou_no"}).empty());
  EXPECT_TRUE(b.rows("vou_mst", {"vm_no"}).empty());
  for (const std::string& r : b.rows("items", {"item_code", "item_add", "item_cls"}))
    if (r.rfind("0010", 0) == 0) {
      EXPECT_EQ(r, "0010|0|100");
    }
  for (const std::string& r : b.rows("actmst", {"am_code", "am_clbal"}))
    if (r.rfind("0100", 0) == 0) {
      EXPECT_EQ(r, "0100|0");
    }
  vemo::testing::expect_trial_clean(*b.s, date(2024, 4, 1), date(2025, 3, 31), "two users");
}

}  // namespace
}  // namespace vemo::gst::notes
