// Two entries, in two sessions and in two processes, save vouchers of one date
// proposed the same number: each gets its own. A voucher another user changed,
// moved or deleted after it was shown is neither saved over nor deleted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "entry/quick.h"
#include "entry/voucher_entry.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

// Falls inside the year that setup_books opens, 1 April 2024 to 31 March 2025, and so do the dates
// up to day + 3 that the tests move vouchers to.
const base::date day(2024, 7, 1);

// The rows go in through a session that ends with this function, so it is closed before a test
// opens its own sessions or forks. The year dates are put in b.ctx, which the entries of both
// sessions share.
void setup_books(books_folder& b) {
  make_entry_tables(b.year);
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "0"), account("0100", "RENT", "0")});
  b.ctx.year.org_fdt = base::date(2024, 4, 1);
  b.ctx.year.org_end = base::date(2025, 3, 31);
}

// ASSERT_* leaves only this function, so after a failed step the calling test carries on. A caller
// that must know has to ask gtest, as the forked processes do with HasFailure.
void one_voucher(voucher_entry& e, const char* amt, base::date on = day) {
  ASSERT_TRUE(e.add());
  ASSERT_TRUE(e.accept_date(on));
  ASSERT_TRUE(e.accept_type("C"));
  ASSERT_EQ(e.account("100").what, account_found::taken);
  e.lines().current().desc = "RENT";
  e.lines().current().dr = decimal::parse(amt);
  ASSERT_EQ(e.save().what, saved::written);
}

TEST(shared_entry, the_later_save_takes_the_next_number_and_says_so) {
  books_folder b("entry_two");
  setup_books(b);
  auto s1 = b.session(), s2 = b.session();
  runtime::scripted_messages m1, m2;
  voucher_entry e1(*s1, b.ctx, m1, day), e2(*s2, b.ctx, m2, day);
  // Both entries are brought to the same point before either saves. Saving inside this loop would
  // remove the clash, because the second entry would then start from books that already hold the
  // first voucher.
  for (voucher_entry* e : {&e1, &e2}) {
    ASSERT_TRUE(e->add());
    ASSERT_TRUE(e->accept_date(day));
    ASSERT_TRUE(e->accept_type("C"));
    e->account("100");
    e->lines().current().desc = "RENT";
    e->lines().current().dr = decimal::parse("5");
  }
  // The number an entry shows before saving is a proposal and reserves nothing: both show 1, and
  // the save settles it. The first save keeps 1, the second is moved to 2 and raises one alert.
  EXPECT_EQ(e1.number(), 1);
  EXPECT_EQ(e2.number(), 1);
  EXPECT_EQ(e1.save().key.no, 1);
  const save_result r = e2.save();
  EXPECT_EQ(r.key.no, 2);
  EXPECT_TRUE(r.number_changed);
  EXPECT_EQ(m2.alerts().size(), 1u);
}

// Every visible leg of the year: date, type, number, account, side, amount, narration.
std::vector<std::string> all_legs(table::session& s) {
  // The result keeps the order in which the table is walked, so comparing two of these lists also
  // compares the order of the legs. Rows marked deleted are left out.
  std::vector<std::string> out;
  auto& t = s.use("vou_trn");
  for (t.go_top(); !t.eof(); t.skip())
    if (!t.deleted())
      out.push_back(t.get("vou_date").day().ymd() + t.get("vou_type").text() +
                    t.get("vou_no").number().str(0) + t.get("vou_acode").text() +
                    t.get("vou_dc").text() + t.get("vou_amt").number().str(2) +
                    base::rtrim(t.get("vou_desc").text()));
  return out;
}

TEST(shared_entry, a_voucher_changed_since_it_was_shown_is_not_saved_over_or_deleted) {
  books_folder b("entry_stale");
  setup_books(b);
  auto s1 = b.session(), s2 = b.session();
  // The actions below modify and delete, so those rights must be on. They sit in the shared
  // context and so hold for A and B alike.
  b.ctx.user.org_new = b.ctx.user.org_mod = b.ctx.user.org_del = "Y";
  using action = std::function<void(voucher_entry&, runtime::scripted_messages&)>;
  const action changes_it = [](voucher_entry& e, runtime::scripted_messages&) {
    ASSERT_TRUE(e.modify());
    e.lines().lines.at(0).dr = decimal::parse("7");
    ASSERT_EQ(e.save().what, saved::written);
  };
  // Moving the date changes the voucher's key, so the key that A still shows no longer names this
  // voucher.
  const action moves_it = [](voucher_entry& e, runtime::scripted_messages&) {
    ASSERT_TRUE(e.modify());
    ASSERT_TRUE(e.accept_date(day + 3));
    ASSERT_EQ(e.save().what, saved::written);
  };
  const action deletes_it = [](voucher_entry& e, runtime::scripted_messages& m) {
    // The answer is queued first because remove() asks before it deletes.
    m.answer(runtime::choice::yes);
    ASSERT_TRUE(e.remove());
  };
  // A kase holds only a reference to its action, so the actions are named locals that outlive the
  // loop.
  struct kase {
    const char* what;
    const action& by_b;
  };
  for (const kase& k : {kase{"changed", changes_it}, kase{"moved to another date", moves_it},
                        kase{"deleted", deletes_it}}) {
    SCOPED_TRACE(k.what);
    runtime::scripted_messages m0, ma, mb;
    // Every case makes a fresh voucher in the same books. What earlier cases left stays there,
    // such as the voucher changed to 7.
    voucher_entry maker(*s1, b.ctx, m0, day);
    one_voucher(maker, "5");
    const ledger::voucher_key shown = maker.shown();
    // A shows the voucher twice (one to save, one to delete); then B acts on it.
    voucher_entry a_save(*s1, b.ctx, ma, day), a_delete(*s1, b.ctx, ma, day);
    a_save.show(shown);
    a_delete.show(shown);
    voucher_entry by_b(*s2, b.ctx, mb, day);
    by_b.show(shown);
    k.by_b(by_b, mb);
    // Taken after B's action and before A's attempts. Since the books are not emptied between
    // cases, this snapshot, not a fixed list, is what A must leave untouched.
    const std::vector<std::string> as_b_left = all_legs(*s2);

    // Modify still succeeds on a stale voucher, even on one B has deleted. The change is detected
    // at save.
    ASSERT_TRUE(a_save.modify());
    a_save.lines().lines.at(0).desc = "RENT OF A";
    // The refusal arrives as an exception, not as a save_result. The ADD_FAILURE line is reached
    // only if save() returns normally.
    try {
      a_save.save();
      ADD_FAILURE() << "saved over the voucher B changed";
    } catch (const base::failure& x) {
      EXPECT_EQ(std::string(x.what()), ledger::voucher_changed);
    }
    EXPECT_EQ(a_save.current_mode(), mode::modifying) << "the lines stay on screen";
    EXPECT_EQ(a_save.lines().lines.at(0).desc, "RENT OF A");
    // With yes queued, a refused delete cannot be put down to the user saying no.
    ma.answer(runtime::choice::yes);
    try {
      a_delete.remove();
      ADD_FAILURE() << "deleted what B left";
    } catch (const base::failure& x) {
      EXPECT_EQ(std::string(x.what()), ledger::voucher_changed);
    }
    EXPECT_EQ(a_delete.shown(), shown);
    // Read through both sessions, so neither A's own view nor B's may show a trace of the two
    // failed attempts.
    EXPECT_EQ(all_legs(*s1), as_b_left);
    EXPECT_EQ(all_legs(*s2), as_b_left);
  }
}

TEST(shared_entry, a_modify_moved_to_a_date_whose_shown_number_was_taken_says_so) {
  books_folder b("entry_moved");
  setup_books(b);
  auto s1 = b.session(), s2 = b.session();
  b.ctx.user.org_mod = "Y";
  runtime::scripted_messages m1, m2;
  voucher_entry e1(*s1, b.ctx, m1, day), e2(*s2, b.ctx, m2, day);
  one_voucher(e1, "5");
  ASSERT_TRUE(e1.modify());
  ASSERT_TRUE(e1.accept_date(day + 1));
  // No voucher exists on day + 1 yet, so the entry shows 1 there, which happens to equal the
  // number it had on the old date.
  EXPECT_EQ(e1.number(), 1);
  one_voucher(e2, "3", day + 1);  // meanwhile the other user takes number 1 of that date
  // Drops earlier messages, so the alerts compared below come from this save alone.
  m1.clear();
  const save_result r = e1.save();
  ASSERT_EQ(r.what, saved::written);
  EXPECT_EQ(r.key, (ledger::voucher_key{day + 1, "CV", 2}));
  EXPECT_TRUE(r.number_changed);
  EXPECT_EQ(m1.alerts(),
            (std::vector<std::string>{"Voucher number 1 was taken meanwhile; saved as 2."}));

  // Moved to a date whose shown number is still free, it is saved silently.
  ASSERT_TRUE(e1.modify());
  ASSERT_TRUE(e1.accept_date(day + 2));
  m1.clear();
  const save_result again = e1.save();
  EXPECT_EQ(again.key, (ledger::voucher_key{day + 2, "CV", 1}));
  // The number went from 2 to 1 with the move, yet this is false: the flag compares the saved
  // number with the one shown just before the save, not with the voucher's former number.
  EXPECT_FALSE(again.number_changed);
  EXPECT_EQ(m1.alerts(), std::vector<std::string>{});
}

TEST(shared_entry, two_processes_never_share_a_number) {
  books_folder b("entry_procs");
  setup_books(b);
  constexpr int each = 15;
  std::vector<pid_t> kids;
  for (int who = 0; who < 2; ++who) {
    // No session is open at this point. Each process opens its own after the fork, so the two meet
    // only through the files in the folder.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must end in _exit and never return from the test. Otherwise it would go on
    // forking, run the parent's checks and destroy its copy of the books folder.
    if (pid == 0) {
      int rc = 0;
      try {
        auto s = b.session();
        // The retry setting is made on this process's own session, before its first save, because
        // both processes write to the same tables at once.
        s->set_retry({12000, std::chrono::milliseconds(5)});
        runtime::scripted_messages m;
        voucher_entry e(*s, b.ctx, m, day);
        for (int i = 0; i < each; ++i) one_voucher(e, "1");
        // Failures recorded in the child stay in its own copy of gtest. The exit status is all the
        // parent sees, so they are turned into one.
        rc = ::testing::Test::HasFailure() ? 1 : 0;
      } catch (const std::exception& x) {
        std::fprintf(stderr, "save failed: %s\n", x.what());
        rc = 1;
      }
      ::_exit(rc);
    }
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int status = 0;
    // Both processes must have ended before the numbers are read. WIFEXITED also makes a child
    // killed by a signal count as a failure.
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = b.session();
  std::set<long long> numbers;
  auto& vm = s->use("vou_mst");
  for (vm.go_top(); !vm.eof(); vm.skip())
    numbers.insert(std::stoll(vm.get("vm_no").number().str(0)));
  // The set drops duplicates, so 2 * 15 = 30 entries means no number was shared. With 30 also the
  // highest, numbers counted from 1 have no gap.
  EXPECT_EQ(numbers.size(), 2u * each);
  EXPECT_EQ(*numbers.rbegin(), 2 * each);
}

// Quick cash in two processes at once on one date: each row is a voucher of
// its own, none is lost and no number is shared.
TEST(shared_entry, two_processes_run_quick_cash_at_once) {
  books_folder b("entry_quick_procs");
  setup_books(b);
  constexpr int each = 12;
  std::vector<pid_t> kids;
  for (int who = 0; who < 2; ++who) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        auto s = b.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        ledger::postings p{*s, b.ctx};
        for (int i = 0; i < each; ++i) {
          // A run of two rows, one paid and one received, saved as quick cash saves it.
          const std::vector<quick_row> rows = {{"", "PAID", day, decimal(who + 1), {}},
                                               {"", "RECD", day, {}, decimal(who + 1)}};
          // An empty refusal text means the rows are accepted. This child uses no gtest checks; a
          // failure reaches the parent through rc.
          if (!quick_refusal(*s, "0100", rows, false).empty()) rc = 1;
          if (save_quick(p, "0100", "0001", rows, false).size() != 2) rc = 1;
        }
      } catch (const std::exception& x) {
        std::fprintf(stderr, "quick cash failed: %s\n", x.what());
        rc = 1;
      }
      ::_exit(rc);
    }
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = b.session();
  std::set<long long> numbers;
  // Header rows are counted apart from the distinct numbers, so a lost voucher and a shared number
  // show up as different failures.
  int vouchers = 0;
  auto& vm = s->use("vou_mst");
  for (vm.go_top(); !vm.eof(); vm.skip()) {
    ++vouchers;
    EXPECT_EQ(base::rtrim(vm.get("vm_type").text()), "CV");
    numbers.insert(std::stoll(vm.get("vm_no").number().str(0)));
  }
  // Two processes, twelve runs each and two rows a run make 48 vouchers. Each has a leg on 0100
  // and one on cash, hence the 96 legs below.
  EXPECT_EQ(vouchers, 4 * each);
  EXPECT_EQ(numbers.size(), 4u * each) << "no number shared";
  EXPECT_EQ(*numbers.rbegin(), 4 * each);
  int legs = 0;
  decimal paid;
  auto& vt = s->use("vou_trn");
  for (vt.go_top(); !vt.eof(); vt.skip()) {
    ++legs;
    if (base::rtrim(vt.get("vou_acode").text()) == "0100" && vt.get("vou_dc").text() == "D")
      paid += vt.get("vou_amt").number();
  }
  EXPECT_EQ(legs, 8 * each);
  // One process pays 1 and the other 2 in each run: 12 * 1 + 12 * 2 = 36. Different amounts let
  // the sum show whose rows are missing.
  EXPECT_EQ(paid, decimal(3 * each)) << "each process's rows, whole";
}

}  // namespace
}  // namespace vemo::entry
