/*
 * Runs the programs' entry on a fresh folder and checks how it tells an empty, an installed and a
 * damaged folder apart. The fixture registers start-up's names and calls the entry, while handlers
 * queued beforehand fill in the modal forms it opens. The entry tests then look at the folder, the
 * message log and the open windows. The last two tests call the folder check and the installer
 * directly, without any form. Throughout, a damaged folder has to be refused with a message naming
 * a file, and its files left alone.
 */
#include "startup/company/forms/entry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "data/schema/installation.h"
#include "entry_fixture.h"
#include "platform/forms/application.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "startup/company/folder_state.h"
#include "startup/company/forms/login_form.h"
#include "startup/company/forms/start_form.h"
#include "startup/forms/register.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/temp_folder.h"
#include "ui_first_start.h"
#include "ui_login.h"

#include <gtest/gtest.h>

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

using vemo::testing::when_modal;

class entry_test : public testing::entry_fixture {
 protected:
  entry_test() : entry_fixture("vemo_entry") {}
};

TEST_F(entry_test, first_start_installs_then_login_opens_the_start_form) {
  // The handlers are queued before the entry runs, because the entry does not return until its
  // modal forms have been answered.
  first_start_then_login("s3cret");
  ASSERT_TRUE(run_entry());
  EXPECT_TRUE(data::installed(root));
  EXPECT_TRUE(fs::exists(root / "data" / "actmst.dbf"));
  // A wait message shows while the first password is hashed at Save, while the
  // template is laid out and while the login checks the password, each gone after.
  using k = runtime::shown::kind;
  // The log also holds other kinds of message, so just the wait pairs are kept. Three waits that
  // each end before the next begins give six entries in strict alternation; a wait left open or
  // nested would change the sequence.
  std::vector<k> waits;
  for (const auto& m : msg.log())
    if (m.what == k::wait || m.what == k::wait_done) waits.push_back(m.what);
  EXPECT_EQ(waits,
            (std::vector<k>{k::wait, k::wait_done, k::wait, k::wait_done, k::wait, k::wait_done}));
  // Compares the 13 letters of the name alone, so that blanks padding the field do not matter.
  EXPECT_EQ(ctx.user.user_name.substr(0, 13), "ADMINISTRATOR");
  EXPECT_NE(vemo::testing::top_level<start>(), nullptr);
}

TEST_F(entry_test, leaving_the_first_start_installs_nothing) {
  when_modal([](QWidget* w) {
    auto* first = qobject_cast<first_start_form*>(w);
    ASSERT_NE(first, nullptr);
    first->ui().exit->click();
  });
  EXPECT_FALSE(run_entry());
  EXPECT_FALSE(data::installed(root));
}

TEST_F(entry_test, a_folder_missing_a_program_table_is_damaged_and_kept_as_it_is) {
  first_start_then_login("s3cret");
  ASSERT_TRUE(run_entry());
  // The start form from the first entry and the open tables have to go before files are renamed
  // under them. The program and its services stay, and every later entry in this test uses them
  // again.
  vemo::testing::delete_top_levels<platform::form>();
  ses.close_all();
  const std::string admin_row = vemo::testing::file_bytes(root / "sysinfo.ini");
  const std::string forged_mark =
      "An installation of this folder has not finished.\nrun 0123456789abcdef0123456789abcdef"
      "0123456789abcdef0123456789abcdef\n";
  // One kind of damage: the files taken away, the content of the mark if there is to be one, and
  // the file name the error has to mention. No value for the mark means no install.run at all,
  // which is a different case from an install.run that is empty.
  struct {
    const char* what;
    std::vector<const char*> gone;
    std::optional<std::string> mark;  // install.run put there
    const char* said;
  } cases[] = {
      {"company.dbf deleted", {"company.dbf"}, std::nullopt, "company.dbf"},
      {"company.dbf deleted, an empty install.run made", {"company.dbf"}, "", "company.dbf"},
      {"company.dbf deleted, a mark of another run made",
       {"company.dbf"},
       forged_mark,
       "company.dbf"},
      {"sysinfo.ini deleted", {"sysinfo.ini"}, std::nullopt, "sysinfo.ini"},
      {"both deleted, an empty install.run made",
       {"company.dbf", "sysinfo.ini"},
       "",
       "install.run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Renamed rather than deleted, so that the same bytes can be put back at the end of the round
    // and the next case starts from a whole folder.
    for (const char* gone : c.gone) fs::rename(root / gone, root / (std::string(gone) + ".away"));
    if (c.mark) vemo::testing::write_file(root / data::install_mark, *c.mark);
    // Any form that comes up (a first start asking a new password) is noted and left.
    bool asked = false;
    // A modal form would block the entry for good. The timer still fires inside the form's own
    // event loop, where it notes the form and rejects it, so a wrong prompt ends as a failed check
    // instead of a hanging test.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&asked] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        asked = true;
        d->reject();
      }
    });
    poll.start(10);
    try {
      // The refusal has to be an exception. A plain return, even of false, is counted as a failure
      // by the next line.
      startup::enter(prog, *sv);
      ADD_FAILURE() << "a damaged folder was entered";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
    poll.stop();
    EXPECT_FALSE(asked) << "a form was opened on a damaged folder";
    for (const char* kept : {"fin_year.dbf", "stamp.dbf", "data/actmst.dbf", "vemo.key"})
      EXPECT_TRUE(fs::exists(root / kept)) << kept;
    if (c.mark) {
      EXPECT_EQ(vemo::testing::file_bytes(root / data::install_mark), *c.mark);
      fs::remove(root / data::install_mark);
    }
    // The check for a file made again has to come before the rename, since renaming onto an
    // existing file would replace it and hide the fault.
    for (const char* gone : c.gone) {
      EXPECT_FALSE(fs::exists(root / gone)) << gone << " was made again";
      fs::rename(root / (std::string(gone) + ".away"), root / gone);
    }
  }
  // sysinfo.ini was moved away and back in two of the cases. Equal bytes show that no refused
  // entry wrote a new administrator over the old one.
  EXPECT_EQ(vemo::testing::file_bytes(root / "sysinfo.ini"), admin_row);
  // With the files back the old password still opens the program.
  when_modal([](QWidget* w) {
    auto* login = qobject_cast<login_form*>(w);
    ASSERT_NE(login, nullptr);
    login->ui().user_name->setText("ADMINISTRATOR");
    login->ui().password->setText("s3cret");
    login->ui().ok->click();
  });
  EXPECT_TRUE(startup::enter(prog, *sv));
}

TEST(program_folder_state, only_a_folder_without_any_program_file_is_new) {
  const fs::path dir = vemo::testing::fresh_folder("vemo_folder_state");
  EXPECT_EQ(check_program_folder(dir, "vemo.key").state, folder_state::empty);
  vemo::testing::write_file(dir / "vemo.key", "k");
  // One program file is enough: a folder holding just the key is damaged, not new, and the message
  // names the file that was found.
  folder_check key_only = check_program_folder(dir, "vemo.key");
  EXPECT_EQ(key_only.state, folder_state::damaged);
  EXPECT_NE(key_only.message.find("vemo.key"), std::string::npos);
  EXPECT_EQ(check_program_folder(dir, "").state, folder_state::empty);
  // Written in capitals although the program's own name for it is stamp.dbf, so the check has to
  // find program files whatever their case.
  vemo::testing::write_file(dir / "STAMP.DBF", "x");
  EXPECT_EQ(check_program_folder(dir, "").state, folder_state::damaged);
  EXPECT_THROW(require_usable_folder(dir, ""), std::runtime_error);
  EXPECT_TRUE(fs::exists(dir / "STAMP.DBF"));
  fs::remove_all(dir);
}

TEST(program_folder_state, an_installation_stopped_half_way_is_made_again_only_by_its_own_run) {
  const fs::path dir = vemo::testing::fresh_folder("vemo_folder_unfinished");
  // A stop half-way: the template folder cannot be made, a file stands in its place.
  vemo::testing::write_file(dir / "data", "in the way");
  // Begun by another process that died there: its mark is not this run's.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so that neither the rest of the tests nor the parent's exit
  // handlers run a second time in it. Its exit code is 0 when the failed install left its mark
  // behind.
  if (child == 0) {
    try {
      data::install(dir, "x", data::template_level::base);
    } catch (...) {
    }
    ::_exit(fs::exists(dir / data::install_mark) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  folder_check other = check_program_folder(dir, "");
  EXPECT_EQ(other.state, folder_state::damaged);
  EXPECT_NE(other.message.find("install.run"), std::string::npos) << other.message;
  // The installer itself refuses a mark that is not its own, so a caller that skips the folder
  // check cannot install over another run's remains either.
  EXPECT_THROW(data::install(dir, "y", data::template_level::base), std::runtime_error);
  EXPECT_TRUE(fs::exists(dir / data::install_mark));

  // Begun by this process: made again whole once the way is clear.
  fs::remove(dir / data::install_mark);
  // Here the failure is the file standing where the template folder should go, not a refusal over
  // the mark. The mark stays and belongs to this process.
  EXPECT_THROW(data::install(dir, "x", data::template_level::base), std::exception);
  EXPECT_TRUE(data::install_ours(dir));
  // With its own mark the half-made folder counts as empty again, which is what allows the second
  // attempt below. The same remains under the child's mark counted as damaged.
  EXPECT_EQ(check_program_folder(dir, "").state, folder_state::empty);
  fs::remove(dir / "data");
  data::install(dir, "y", data::template_level::base);
  EXPECT_EQ(check_program_folder(dir, "").state, folder_state::installed);
  EXPECT_FALSE(fs::exists(dir / data::install_mark));
  EXPECT_GT(fs::file_size(dir / "data" / "vou_trn.dbf"), 7u);
  // A missing company.dbf stays damage, with or without a mark beside.
  fs::remove(dir / "company.dbf");
  EXPECT_EQ(check_program_folder(dir, "").state, folder_state::damaged);
  // A mark without this run's content must not turn the missing table into an unfinished
  // installation that may be made again.
  vemo::testing::write_file(dir / data::install_mark, "");
  EXPECT_EQ(check_program_folder(dir, "").state, folder_state::damaged);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vemo::startup
