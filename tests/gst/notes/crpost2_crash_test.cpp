// The note posting stopped at each of its writes, by a failing write and by killing
// the process, in an add and a modify: after the year is opened again the books hold
// the note as before or as after, and the trial difference finds nothing. And two
// processes adding notes into one year at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "base/failure.h"
#include "data/upkeep/trl_diff.h"
#include "gst/notes/note_books.h"
#include "ledger/journal.h"
#include "ledger/totals.h"
#include "support/disk_faults.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::gst::notes {
namespace {

namespace fsys = std::filesystem;
using strings = std::vector<std::string>;
using table::value;
using testing::note_books;

// Every table file the session opens goes through fs, which is how the tests get a failing or
// killing filesystem under the posting. The opener holds fs by reference, so fs must outlive the
// session.
std::unique_ptr<table::session> session_on(const fsys::path& program, table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC/2024");
  s->set_retry({12000, std::chrono::milliseconds(5)});
  return s;
}

// The note C1 of two lines; the run adds C2 or changes C1 to other quantities.
sale_note make_note(table::session& s, long long num, int addmod, const char* qty) {
  // A quantity of 5 gives an amount of 250.00 and a tax of 45.00, which is the 18 percent written
  // to id_tax.
  const base::decimal q = base::decimal::parse(qty);
  const std::string amt = (q * base::decimal(50)).str(2), tax = (q * base::decimal(9)).str(2);
  // The lines stay in the session's tmpbill and are not part of the returned note. post_on reads
  // them from there, so it has to be given the same session, before another note is made in it.
  table::area& c = gst::create_tmpbill(s, gst::sale_layout::note, 2);
  for (const char* item : {"0010", "0011"})
    c.append({{"id_icode", item},
              {"id_qty", q},
              {"id_rate", base::decimal(50)},
              {"id_amt", base::decimal::parse(amt.c_str())},
              {"id_tax", base::decimal(18)},
              {"id_taxamt", base::decimal::parse(tax.c_str())}});
  sale_note n;
  n.kind = "C";
  // As run() uses it, 1 adds a note and 2 changes one that exists.
  n.addmod = addmod;
  n.header = {{"IM_VR", value("C")},
              {"IM_NUM", value(num)},
              {"IM_DATE", value(base::date(2024, 6, 10))},
              {"IM_CCODE", value("0100")},
              {"IM_PTY", value("ABC TRADERS")},
              {"IM_SLTYPE", value("NTR")},
              {"IM_BC", value("B")}};
  return n;
}

void post_on(table::session& s, const runtime::context& c, sale_note& n, table::filesystem& fs) {
  // The posting works on a copy of the context, so one run cannot change what the next run starts
  // from.
  runtime::context ctx = c;
  table::area& inv = data::open(s, "invsetup");
  table::row st;
  // Looks up the invsetup row of type NTR, the same type that make_note puts in IM_SLTYPE. Its
  // values give the rules for the totals.
  inv.scan([&](table::area& a) {
    if (base::alltrim(a.text("sl_code")) == "NTR") st = a.scatter();
  });
  open_totals(s, s.select("tmpbill"), totals_rules::of(st), n, nullptr);
  n.totals.freight = base::decimal(25);
  // Has to follow the freight, so that the totals are worked out with the 25 in them before the
  // note is posted.
  invcrtot(totals_rules::of(st), n.totals);
  crpost2(s, ctx, n, &s.select("tmpbill"), fs);
}

// Turns the books into a list of strings, one for each row, so that two states can be compared
// with ==. The note, stock and voucher tables are taken whole except for VOU_FDT. Accounts and
// items are cut down to the balances and quantities listed. The order of the rows counts too.
strings state_of(table::session& s) {
  strings out;
  for (const char* t : {"srmst", "srdata", "mr_trn", "vou_trn", "vou_mst"}) {
    // The table is opened under an alias of its own and closed again below, apart from any use of
    // it under its plain name.
    table::area& a = s.use(t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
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
  for (const auto& r : vemo::testing::rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc"}))
    out.push_back(r);
  for (const auto& r :
       vemo::testing::rows_of(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

// Holds books in which note C1 is already posted, and their state as before. The tests run an add
// or a modify on copies of these books, stop it somewhere, and compare the result with before and
// with the state after a clean run.
struct note_crash : ::testing::Test {
  note_books b{"vemo_note_crash"};
  strings before, after;

  void SetUp() override {
    sale_note n = make_note(*b.s, 1, 1, "5");
    post_on(*b.s, b.ctx, n, table::disk());
    // Closed before the state is read and again after it, so that the folder is copied with no
    // table of this session open.
    b.s->close_all();
    before = state_of(*b.s);
    b.s->close_all();
  }
  fsys::path copy(const std::string& name) {
    fsys::path to = b.program / name;
    // What an earlier round left is removed first, otherwise its half-finished posting would be
    // mixed into the new copy.
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(b.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  void run(table::session& s, bool modify, table::filesystem& fs) {
    // The modify takes C1 from quantity 5 to 3. The add posts C2 with quantity 4. Both use items
    // 0010 and 0011, so they move the same stock totals.
    sale_note n = modify ? make_note(s, 1, 2, "3") : make_note(s, 2, 1, "4");
    post_on(s, b.ctx, n, fs);
  }
  void expect_after(bool modify) {
    const fsys::path f = copy("clean");
    {
      // The inner block ends this session before the next one reads the folder.
      auto s = session_on(f, table::disk());
      run(*s, modify, table::disk());
    }
    auto s = session_on(f, table::disk());
    after = state_of(*s);
    // If the run changed nothing, before and after would be equal and the later comparisons would
    // prove nothing.
    ASSERT_NE(after, before);
  }
  void check(const fsys::path& folder, const std::string& at, bool must_be_old) {
    auto s = session_on(folder, table::disk());
    // Recovery has to come before the state is read, since a posting cut short may have left its
    // changes half made. The tables are closed after it, so that state_of reads them afresh.
    ledger::recover(*s);
    s->close_all();
    const strings now = state_of(*s);
    // The rows that differ from the state expected (the nearer one for either).
    auto differ = [&](const strings& want) {
      // Rows marked + are only in the books now, rows marked - are only in the wanted state. This
      // looks for each row anywhere in the other list, so when only the order or the number of
      // equal rows differs, the check below fails with an empty list.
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
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
  }
  void failing_writes(bool modify) {
    expect_after(modify);
    // Round n lets n writes of the posting pass and fails the next one. The walk ends with the
    // first round in which the posting finishes before reaching that write, so the number of
    // writes need not be known.
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      const fsys::path f = copy("fail");
      bool completed = false, saved = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        // Writes made while opening the session are counted out, so that n = 0 is the first write
        // of the run itself.
        const uint64_t w0 = ff.writes();
        ff.fail_write(w0 + n + 1);
        try {
          run(*s, modify, ff);
          // If the posting makes 40 writes, round 39 fails the last of them. Round 40 waits for a
          // 41st that never comes, and 40 < 41 marks it completed. Getting here with the count
          // reached means that an error was swallowed.
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          // A failed pack after the posting: the note stands.
          saved = std::string(e.what()).rfind("The note was saved;", 0) == 0;
          EXPECT_TRUE(saved || std::string(e.what()).find("not saved") != std::string::npos)
              << e.what();
        }
        // The session was declared after ff, so it is destroyed first at the end of this block and
        // never outlives the filesystem it writes through.
        ff.reset();
      }
      if (saved) {
        auto s = session_on(f, table::disk());
        // A note reported as saved must be there in full without recovery being run first.
        EXPECT_TRUE(state_of(*s) == after) << "write " << n;
      } else {
        // A reported failure must leave the old state exactly. Only the completed round may show
        // the new one.
        check(f, "write " + std::to_string(n), !completed);
      }
      if (completed || HasFailure()) break;
    }
  }
  void killed(bool modify) {
    expect_after(modify);
    vemo::testing::kill_walk w;
    fsys::path f;
    w.prepare = [&](uint64_t) { f = copy("kill"); };
    w.work = [&](table::filesystem& fs) {
      auto s = session_on(f, fs);
      run(*s, modify, fs);
    };
    // A killed process reports nothing, so either whole state is accepted, but no mixture of the
    // two.
    w.check = [&](uint64_t n, bool) { check(f, "kill at write " + std::to_string(n), false); };
    EXPECT_GT(w.run(), 10);
  }
};

TEST_F(note_crash, a_failing_write_in_an_add_leaves_the_books_as_before) { failing_writes(false); }
TEST_F(note_crash, a_full_or_failing_disk_at_every_other_index_write_of_an_add) {
  vemo::testing::disk_fault_walk w;
  w.program = b.program;
  w.open = session_on;
  w.books = state_of;
  w.posting = [this](table::session& s, table::filesystem& fs) { run(s, false, fs); };
  // The same message prefix as in failing_writes separates a note that stands from one that was
  // not saved.
  w.saved = [](const std::string& why) { return why.rfind("The note was saved;", 0) == 0; };
  w.also_check = [](table::session& s, const std::string& at) {
    vemo::testing::expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
  };
  w.only = ".cdx";
  w.step = 2;
  EXPECT_GT(w.run(), 2);
}
// A power cut at every 13th event of an add and at its last, after a second user
// changed note C1, and right after "saved".
TEST_F(note_crash, a_power_cut_undoes_no_saved_note_and_leaves_no_torn_row) {
  vemo::testing::disk_fault_walk w;
  w.program = b.program;
  w.open = session_on;
  w.books = state_of;
  w.posting = [this](table::session& s, table::filesystem& fs) { run(s, false, fs); };
  // The other user changes C1 while the posting adds C2. The notes differ but the items are the
  // same, so undoing one must not take back the other's stock movement.
  w.other = [this](table::session& s, table::filesystem& fs) { run(s, true, fs); };
  w.saved = [](const std::string& why) { return why.rfind("The note was saved;", 0) == 0; };
  w.also_check = [&w](table::session& s, const std::string& at) {
    vemo::testing::expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(vemo::testing::no_journal_left(w.program / "walks/fault")) << at;
  };
  w.step = 13;
  EXPECT_GT(w.cuts(), 10);
}
TEST_F(note_crash, a_failing_write_in_a_modify_leaves_the_books_as_before) { failing_writes(true); }
TEST_F(note_crash, a_killed_add_is_whole_or_undone) { killed(false); }
TEST_F(note_crash, a_killed_modify_is_whole_or_undone) { killed(true); }

TEST(note_shared, two_processes_add_200_notes_each) {
  note_books b("vemo_note_shared");
  // Closed before the fork, so that the children do not inherit open tables and each opens a
  // session of its own.
  b.s->close_all();
  constexpr int per_process = 200;
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // An exception must not leave this block, or the child would go on as a second copy of the
      // test program. It ends with _exit, which skips the destructors of the parent's objects,
      // such as b. The child's own session has already been closed at the end of the try.
      int code = 0;
      try {
        auto s = session_on(b.program, table::disk());
        for (int n = 1; n <= per_process; ++n) {
          // Both propose the same numbers: the taken one becomes the highest + 1.
          sale_note note = make_note(*s, n, 1, "1");
          post_on(*s, b.ctx, note, table::disk());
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
    // A child that caught an exception exits with 3, and one ended by a signal fails WIFEXITED.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = session_on(b.program, table::disk());
  const strings notes = vemo::testing::rows_of(*s, "srmst", {"im_vr", "im_num"});
  // The row count shows that no note was lost, and the size of the set shows that no number was
  // given twice. Both must be 400.
  EXPECT_EQ(notes.size(), 2u * per_process);
  EXPECT_EQ(std::set<std::string>(notes.begin(), notes.end()).size(), 2u * per_process);
  const strings heads = vemo::testing::rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * per_process);
  // Each note has two lines, so 400 notes make 800 rows here and in mr_trn.
  EXPECT_EQ(vemo::testing::rows_of(*s, "srdata", {"id_num"}).size(), 4u * per_process);
  EXPECT_EQ(vemo::testing::rows_of(*s, "mr_trn", {"mrt_ref"}).size(), 4u * per_process);
  s->close_all();
  // The totals the postings moved equal a recompute from the stock rows.
  strings stored;
  for (const auto& r :
       vemo::testing::rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    if (r.rfind("001", 0) == 0) stored.push_back(r);
  // Each note brings 1 of 0010 and 1 of 0011 back: what was sold falls.
  EXPECT_EQ(stored[0], "0010|0|-400|500");
  // Two processes with 200 notes of quantity 1 make 400, seen as -400 in item_sale, the third
  // field. A lost update between the processes would leave a smaller figure.
  EXPECT_EQ(stored[1], "0011|0|-400|450");
  // The stored figures were read before this, because the recompute rewrites them from the stock
  // rows. Equal results show that the step-by-step changes added up.
  ledger::update_stock(*s, {"0010", "0011"}, table::disk(), ledger::totals_mode::recompute);
  s->close_all();
  strings recomputed;
  for (const auto& r :
       vemo::testing::rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    if (r.rfind("001", 0) == 0) recomputed.push_back(r);
  EXPECT_EQ(recomputed, stored);
  EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty());
}

}  // namespace
}  // namespace vemo::gst::notes
