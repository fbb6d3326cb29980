/*
 * Exercises the user table, login and the pacing of failed logins on real files in a program
 * folder, under a clock the tests set by hand and which lists the waits asked for. A login matches
 * the typed name to a row, waits for what is left of the delay that name's earlier failures cost,
 * and then either adds a failure to the pacing file or clears the count and fills the context with
 * the user and rights. Searches and appends leave a row current, and the password and rights
 * helpers work on that row, so they have to come first. The count lives in the folder, not in the
 * settings, so new settings still find it.
 */
#include "startup/users/users.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "program_folder.h"
#include "runtime/rights.h"
#include "support/files.h"
#include "support/paced_clock.h"
#include "support/temp_folder.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;
using platform::hash_cost;

// GoogleTest builds a new fixture object for each test, so the clock's list of waits and the
// settings start afresh and a test may change them freely.
class users_test : public testing::program_folder_test {
 protected:
  // The pointer belongs to this opening of the table. Tests that call close_all() do not use it
  // afterwards; they let login open the table or take the area from the session again.
  users_test() { users = &s->use("sysinfo.ini", "sysinfo"); }
  // Stores pass exactly as given, so the caller picks the form: a hash, a scrambled text or
  // nothing. The rights go to the row just appended, which is the current one, so nothing may move
  // the table between the two calls. Rights left out stay blank.
  void add(std::string name, std::string pass, std::map<std::string, std::string> rights = {}) {
    users->append({{"id_name", name}, {"id_pass", pass}});
    change_rights(*users, rights);
  }

  table::area* users = nullptr;
  // Must stay declared above set: members are initialised in declaration order, and set's
  // initialiser calls paced.clock().
  vemo::testing::paced_clock paced;
  // No scramble offset is set here, so a scrambled row cannot be checked until a test supplies
  // one. The minimal hash cost keeps the many logins quick.
  password_settings set{std::nullopt, hash_cost::minimal, paced.clock(), &cred};
};

// The whole name has to match once outer blanks and case are put aside. "RAVI K" begins "Ravi
// Kumar" yet finds nothing, and "ravi" finds the row RAVI although another name starts with it.
// "administrator" is found without being added, as the installed table already holds it.
TEST_F(users_test, names_match_without_blanks_and_case) {
  add("Ravi Kumar", platform::hash_password("r", hash_cost::minimal));
  add("RAVI", platform::hash_password("r2", hash_cost::minimal));
  struct {
    const char* typed;
    bool found;
    const char* row;
  } cases[] = {{"  ravi kumar ", true, "Ravi Kumar"},
               {"RAVI KUMAR", true, "Ravi Kumar"},
               {"ravi", true, "RAVI"},
               {"RAVI K", false, ""},
               {"administrator", true, "ADMINISTRATOR"},
               {"", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(find_user(*users, c.typed), c.found);
    if (c.found) {
      // A successful search leaves the found row current, which is what makes this read valid.
      // After a miss the row is not looked at.
      EXPECT_EQ(base::alltrim(users->get("id_name").text()), c.row);
    }
  }
  // An empty string means the name is accepted; otherwise the result is the message to show. A
  // name of blanks counts as no name, and one that merely extends an existing name is free.
  EXPECT_EQ(new_user_refusal(*users, "  "), "Enter User Name");
  EXPECT_EQ(new_user_refusal(*users, "ravi kumar"), "This User Name Already Exist");
  EXPECT_EQ(new_user_refusal(*users, "RAVI KUMARI"), "");
}

TEST_F(users_test, login_checks_the_hash_and_leaves_the_user_and_rights) {
  add("Clerk", platform::hash_password("pw", hash_cost::minimal),
      {{"org_new", "Y"}, {"org_indel", "N"}});
  EXPECT_EQ(login(*s, ctx, "clerk", "wrong", set), login_result::wrong_password);
  EXPECT_EQ(login(*s, ctx, "nobody", "pw", set), login_result::unknown_user);
  // Neither failure above has touched the context: the user name is still empty.
  EXPECT_EQ(ctx.user.user_name, "");
  // Blanks after the password do not count, so "pw  " matches the hash of "pw". The earlier wrong
  // guess makes this login wait, but only on the paced clock.
  EXPECT_EQ(login(*s, ctx, " CLERK ", "pw  ", set), login_result::ok);
  EXPECT_EQ(base::rtrim(ctx.user.user_name), "Clerk");  // as stored
  EXPECT_EQ(ctx.user.org_new, "Y");
  EXPECT_EQ(ctx.user.org_indel, "N");
  // This right was not given to add(), so it arrives as one blank, which is neither "Y" nor "N".
  EXPECT_EQ(ctx.user.org_mod, " ");
  EXPECT_FALSE(runtime::is_administrator(ctx));
  EXPECT_EQ(login(*s, ctx, "administrator", "admin", set), login_result::ok);
  EXPECT_TRUE(runtime::is_administrator(ctx));
}

TEST_F(users_test, scrambled_rows_are_carried_over_or_need_a_reset) {
  add("OLD", scramble("secret", 5));
  // Without the offset the stored text can be neither confirmed nor refuted, so the answer is a
  // reset and not a wrong password.
  EXPECT_EQ(login(*s, ctx, "old", "secret", set), login_result::needs_reset);  // offset unknown
  set.scramble_offset = 5;
  // A password that is merely the beginning of the right one is refused, so the comparison covers
  // the full length.
  EXPECT_EQ(login(*s, ctx, "old", "secre", set), login_result::wrong_password);
  EXPECT_EQ(login(*s, ctx, "old", "secret", set), login_result::ok);
  // The first good login replaces the scrambled text with a hash. That is why the login further
  // down succeeds even though the offset has been taken away again.
  ASSERT_TRUE(find_user(*users, "old"));
  EXPECT_TRUE(platform::is_password_hash(users->get("id_pass").text()));
  set.scramble_offset.reset();
  EXPECT_EQ(login(*s, ctx, "old", "secret", set), login_result::ok);
  // A row with nothing checkable: only a new password helps.
  add("BLANK", "");
  ASSERT_TRUE(find_user(*users, "blank"));
  EXPECT_TRUE(needs_reset(*users, set));
  EXPECT_EQ(login(*s, ctx, "blank", "", set), login_result::needs_reset);
}

TEST_F(users_test, an_earlier_narrow_password_column_is_widened_at_login) {
  // The table has to be closed before its file is removed and made again with another layout.
  s->close_all();
  std::filesystem::remove(root / "sysinfo.ini");
  // This is a copy of the definition, so narrowing its layout does not alter the one that
  // data::find_table hands to others.
  data::table_def narrow = *data::find_table("sysinfo.ini");
  narrow.layout = data::layout({{"id_name", 'C', 20}, {"id_pass", 'C', 20}, {"org_new", 'C', 1}});
  data::create_tables(root, {narrow}, table::table_format::older);
  s->use("sysinfo.ini", "sysinfo").append({{"id_name", "OLD"}, {"id_pass", scramble("pw", 3)}});
  set.scramble_offset = 3;
  // The hash does not fit the 20 characters of id_pass, so this login has to widen the column
  // before it can store it. The table also lacks most rights columns, and that must not stop the
  // login.
  EXPECT_EQ(login(*s, ctx, "old", "pw", set), login_result::ok);
  EXPECT_EQ(data::width_of(*s, "sysinfo.ini", "id_pass"), data::password_hash_width);
  EXPECT_EQ(login(*s, ctx, "old", "pw", set), login_result::ok);  // now by its hash
  // Login has rewritten the table, so the area is taken from the session afresh instead of through
  // the fixture's pointer.
  auto& u = s->select("sysinfo");
  ASSERT_TRUE(find_user(u, "old"));
  EXPECT_TRUE(platform::is_password_hash(u.get("id_pass").text()));
}

TEST_F(users_test, a_new_user_has_blank_rights_and_any_password_even_empty) {
  // Leading blanks are dropped and the case is kept: the row reads "new one", not "NEW ONE".
  create_user(*users, "  new one ", "", set);
  ASSERT_TRUE(find_user(*users, "NEW ONE"));
  EXPECT_EQ(users->get("id_name").text().substr(0, 8), "new one ");
  for (const auto& [col, v] : rights_of(*users)) EXPECT_EQ(v, " ") << col;
  // An empty password is a real one here: it is hashed, so "" matches and "x" differs. That is
  // unlike a row whose id_pass is blank, which needs a reset.
  EXPECT_EQ(check_password(*users, "", set), password_check::matches);
  EXPECT_EQ(check_password(*users, "x", set), password_check::differs);
  // The name passed along is stored as well, so the row takes on the new spelling together with
  // the new password.
  change_password(*users, "NEW ONE", "pw2", set);
  EXPECT_EQ(users->get("id_name").text().substr(0, 8), "NEW ONE ");
  EXPECT_EQ(check_password(*users, "pw2", set), password_check::matches);
}

// The two gates part on everything except "Y" and "N". granted() wants exactly "Y", while
// not_refused() lets through whatever is not "N", so a blank right, or a lower-case "y", fails the
// first and passes the second.
TEST(rights_gates, each_gate_reads_blanks_its_own_way) {
  struct {
    const char* right;
    bool asks_y, refuses_n;
  } cases[] = {{"Y", true, true}, {"N", false, false}, {" ", false, true},
               {"", false, true}, {"y", false, true},  {"X", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    EXPECT_EQ(runtime::granted(c.right), c.asks_y);
    EXPECT_EQ(runtime::not_refused(c.right), c.refuses_n);
  }
  runtime::context ctx;
  for (const char* n : {"ADMINISTRATOR", "  ADMINISTRATOR  "}) {
    ctx.user.user_name = n;
    EXPECT_TRUE(runtime::is_administrator(ctx)) << n;
  }
  // Outer blanks are ignored but case is not. This works for logins because they put the name as
  // stored, not as typed, into the context.
  for (const char* n : {"ADMINISTRATORS", "Administrator", "ADMIN"}) {
    ctx.user.user_name = n;
    EXPECT_FALSE(runtime::is_administrator(ctx)) << n;
  }
}

TEST_F(users_test, failed_logins_wait_longer_each_time_and_a_restart_keeps_the_count) {
  using std::chrono::milliseconds;
  add("CLERK", platform::hash_password("pw", hash_cost::minimal));
  // The wait doubles with each failure, 1000, 2000, 4000, 8000 ms, and stops growing at one hour,
  // so a large count such as 40 cannot overflow it.
  EXPECT_EQ(login_wait(0), milliseconds(0));
  EXPECT_EQ(login_wait(1), milliseconds(1000));
  EXPECT_EQ(login_wait(4), milliseconds(8000));
  EXPECT_EQ(login_wait(40), milliseconds(3600 * 1000));

  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(login(*s, ctx, "clerk", "x", set), login_result::wrong_password);
  // Three failures give two waits: the first guess finds a count of 0 and goes straight through,
  // the second waits for one failure and the third for two.
  EXPECT_EQ(paced.waits, (std::vector<milliseconds>{milliseconds(1000), milliseconds(2000)}));
  const auto last_failure = paced.at;
  // An unknown name is paced alike and does not touch the known one's count.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(login(*s, ctx, "nobody", "x", set), login_result::unknown_user);
  EXPECT_EQ(failed_logins(root, " Nobody ", cred), 2);

  // Another start: new settings, the count read back from the program folder; time
  // that has passed since the last failure is not waited again.
  vemo::testing::paced_clock later;
  // Three failures cost 4000 ms. With 1500 ms already gone since the last one, the login below
  // waits the remaining 2500 ms.
  later.at = last_failure + milliseconds(1500);
  password_settings restarted{std::nullopt, hash_cost::minimal, later.clock(), &cred};
  EXPECT_EQ(failed_logins(root, "CLERK", cred), 3);
  EXPECT_EQ(login(*s, ctx, "CLERK", "pw", restarted), login_result::ok);
  EXPECT_EQ(later.waits, std::vector<milliseconds>{milliseconds(2500)});
  EXPECT_EQ(failed_logins(root, "clerk", cred), 0);  // a good login clears it
  EXPECT_EQ(login(*s, ctx, "clerk", "x", restarted), login_result::wrong_password);
  EXPECT_EQ(later.waits.size(), 1u);  // the first failure after a good login waits nothing
  EXPECT_EQ(failed_logins(root, "clerk", cred), 1);

  // A clock set back never waits more than the wait itself.
  vemo::testing::paced_clock earlier;
  // The last failure now lies 48 hours in the future of this clock. Adding that gap to the wait
  // would lock the user out for two days, so the wait is held to the 1000 ms one failure costs.
  earlier.at = later.at - std::chrono::hours(48);
  password_settings back{std::nullopt, hash_cost::minimal, earlier.clock(), &cred};
  EXPECT_EQ(login(*s, ctx, "clerk", "pw", back), login_result::ok);
  EXPECT_EQ(earlier.waits, std::vector<milliseconds>{milliseconds(1000)});
}

TEST_F(users_test, a_damaged_pacing_file_counts_nothing_and_is_written_again) {
  add("CLERK", platform::hash_password("pw", hash_cost::minimal));
  // Holds a line without a number, one with a negative count for a real name, and stray bytes with
  // no line end. None may yield a count or stop the login, and the next failure must start a
  // readable file.
  vemo::testing::write_file(root / login_pacing_file, "garbage\n-3 x\tCLERK\n\x01\x02");
  EXPECT_EQ(failed_logins(root, "CLERK", cred), 0);
  EXPECT_EQ(login(*s, ctx, "clerk", "x", set), login_result::wrong_password);
  EXPECT_TRUE(paced.waits.empty());
  EXPECT_EQ(failed_logins(root, "CLERK", cred), 1);
}

TEST_F(users_test, the_pacing_file_is_private_and_keeps_no_name) {
  add("CLERK", platform::hash_password("pw", hash_cost::minimal));
  // An earlier file: names in clear, readable by all.
  vemo::testing::write_file(root / login_pacing_file, "3 1000\tCLERK\n2 1000\tMY SECRET PW\n");
  fs::permissions(root / login_pacing_file, fs::perms(0644), fs::perm_options::replace);
  // Counts from a file in the earlier form still apply: 3 for CLERK and 2 for the other name, so
  // changing the form forgives nobody.
  EXPECT_EQ(failed_logins(root, "clerk", cred), 3);
  EXPECT_EQ(failed_logins(root, "my secret pw", cred), 2);
  // A password typed into the name box, and a known name.
  EXPECT_EQ(login(*s, ctx, "hunter2 typed as a name", "x", set), login_result::unknown_user);
  EXPECT_EQ(login(*s, ctx, "clerk", "x", set), login_result::wrong_password);
  // The three failures carried over and the one just made. Writing that one also replaces the old
  // file, so the checks below look at the new form.
  EXPECT_EQ(failed_logins(root, "CLERK", cred), 4);
  // Upper-cased first, so that a name kept in any mix of case would be found.
  const std::string bytes = base::upper(vemo::testing::file_bytes(root / login_pacing_file));
  for (const char* name : {"CLERK", "SECRET", "HUNTER2"})
    EXPECT_EQ(bytes.find(name), std::string::npos) << name << " is kept in clear";
  EXPECT_EQ(fs::status(root / login_pacing_file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Another installation's key reads none of these counts.
  const fs::path other = vemo::testing::fresh_folder("vemo_other_key");
  fs::copy_file(root / login_pacing_file, other / login_pacing_file);
  // The records are tied to the key of the folder they were made in. Copied beside another key the
  // file is still readable, but CLERK's count is 0 there.
  EXPECT_EQ(failed_logins(other, "CLERK", platform::credentials::open(other)), 0);
  fs::remove_all(other);
}

TEST_F(users_test, failures_under_other_names_never_drop_a_names_count) {
  EXPECT_EQ(login(*s, ctx, "ADMINISTRATOR", "x", set), login_result::wrong_password);
  // The clock is not moved between guesses, so no record's wait has run out and all 301 names have
  // to be kept. Each guess is its own name's first failure, hence no waits.
  for (int i = 0; i < 300; ++i)
    EXPECT_EQ(login(*s, ctx, "guess" + std::to_string(i), "x", set), login_result::unknown_user);
  EXPECT_TRUE(paced.waits.empty());
  EXPECT_EQ(failed_logins(root, "ADMINISTRATOR", cred), 1);
  EXPECT_EQ(login(*s, ctx, "ADMINISTRATOR", "admin", set), login_result::ok);
  EXPECT_EQ(paced.waits, std::vector<std::chrono::milliseconds>{login_wait(1)});
}

TEST_F(users_test, the_pacing_file_stays_bounded_and_a_users_count_stays) {
  using std::chrono::milliseconds;
  // Six failures cost waits of 1, 2, 4, 8 and 16 seconds and leave 32 seconds due. The 2000
  // guesses below move the clock by 2002 seconds, so that wait is long over when the count is
  // read.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(login(*s, ctx, "ADMINISTRATOR", "x", set), login_result::wrong_password);
  const auto size = [&] { return fs::file_size(root / login_pacing_file); };
  // Names typed one after another, each after the last one's wait has passed: past
  // 256 records a record whose wait has passed gives its place, a waiting name's
  // never does, nor a user's long after its own wait has passed.
  for (int i = 0; i < 2000; ++i) {
    paced.at += milliseconds(1001);
    EXPECT_EQ(login(*s, ctx, "guess" + std::to_string(i), "x", set), login_result::unknown_user);
  }
  const auto bound = size();
  EXPECT_LE(bound, 20u + 257u * 61u);
  EXPECT_EQ(failed_logins(root, "ADMINISTRATOR", cred), 6);
  EXPECT_EQ(failed_logins(root, "guess1999", cred), 1);
  EXPECT_EQ(failed_logins(root, "guess0", cred), 0);  // its wait had passed: gone
  EXPECT_EQ(login(*s, ctx, "late", "x", set), login_result::unknown_user);
  // The new record took the place of one whose wait had passed, so the size is unchanged. It also
  // shows that a record's length does not depend on the name's.
  EXPECT_EQ(size(), bound);
  EXPECT_EQ(failed_logins(root, "ADMINISTRATOR", cred), 6);
  EXPECT_EQ(login(*s, ctx, "ADMINISTRATOR", "admin", set), login_result::ok);
  // Only the five waits of the opening failures are listed: the guesses each used a new name, and
  // the final login came long after its wait had ended.
  EXPECT_EQ(paced.waits,
            std::vector<milliseconds>({milliseconds(1000), milliseconds(2000), milliseconds(4000),
                                       milliseconds(8000), milliseconds(16000)}));
}

TEST_F(users_test, the_user_table_holding_the_hashes_is_private) {
  // Reads the mode from the disk at each call, so it also sees a table that has been replaced by a
  // new file.
  const auto mode = [&] { return fs::status(root / "sysinfo.ini").permissions() & fs::perms::all; };
  const auto owner = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(mode(), owner) << "as installed";
  // An older installation's table, readable by all: private from the next login on.
  s->close_all();
  fs::permissions(root / "sysinfo.ini", fs::perms(0644), fs::perm_options::replace);
  EXPECT_EQ(login(*s, ctx, "administrator", "admin", set), login_result::ok);
  EXPECT_EQ(mode(), owner) << "after a login";
  // The table written anew for a column it lacked stays so.
  s->close_all();
  ASSERT_TRUE(data::add_column(*s, "sysinfo.ini", {"org_savepr", 'C', 1}, table::value("Y"),
                               data::fill::every_row));
  EXPECT_EQ(mode(), owner) << "after a column was added";
}

TEST_F(users_test, guesses_at_one_name_from_parallel_processes_each_wait_their_turn) {
  using std::chrono::milliseconds;
  constexpr int guesses = 16;
  EXPECT_EQ(login(*s, ctx, "ADMINISTRATOR", "x", set), login_result::wrong_password);
  // Closed before forking, because a child inherits open descriptors and would share their file
  // positions with the parent. Each child opens a session of its own.
  s->close_all();
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < guesses; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each process has a clock of its own, standing at the same time.
      int64_t waited = -1;
      try {
        vemo::testing::paced_clock own;
        own.at = paced.at;
        password_settings mine{std::nullopt, hash_cost::minimal, own.clock(), &cred};
        table::session other(root.string());
        runtime::context c;
        if (login(other, c, "administrator", "guess" + std::to_string(i), mine) ==
                login_result::wrong_password &&
            own.waits.size() == 1)
          waited = own.waits[0].count();
      } catch (...) {
      }
      // A write this small to a pipe is not split or mixed with another child's. _exit then ends
      // the child here, so it neither runs the rest of the test nor destroys the parent's fixture.
      const bool sent = ::write(out[1], &waited, sizeof waited) == sizeof waited;
      ::_exit(sent ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(out[1]);
  // The parent's own write end is closed by now, so the reads below come to an end once the last
  // child has exited. With it open they would block for good.
  std::vector<milliseconds> waits, want;
  int64_t w = 0;
  while (::read(out[0], &w, sizeof w) == static_cast<ssize_t>(sizeof w)) waits.emplace_back(w);
  ::close(out[0]);
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Each guess waited the wait of the failures before it: none shared a wait.
  for (int n = 1; n <= guesses; ++n) want.push_back(login_wait(n));
  // The children finish in any order, so only the set of waits is compared. If two had read the
  // same count, one wait would appear twice and a longer one would be absent.
  std::sort(waits.begin(), waits.end());
  EXPECT_EQ(waits, want);
  EXPECT_EQ(failed_logins(root, "ADMINISTRATOR", cred), guesses + 1);
}

}  // namespace
}  // namespace vemo::startup
