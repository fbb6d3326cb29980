/*
 * Drives the upkeep forms against real files in a scratch program folder: the menu, the repair,
 * the backup and restore, the year-end transfer and the data check. The fixture lays out one
 * company year and redirects the program's exit and the current drive; a test then clicks or calls
 * a form and looks at the files, tables and message log it leaves. Answers to questions are queued
 * in msg before the call that asks them, because the call runs to its result without a user.
 * Tables are closed with close_all before a form or a raw file access works on the same files.
 */
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <zip.h>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/installation.h"
#include "data/open.h"
#include "data/upkeep/profile.h"
#include "data/upkeep/restore.h"
#include "data/upkeep/yearend.h"
#include "forms_folder.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "startup/accounting/forms/chkdata_form.h"
#include "startup/accounting/forms/upkeep.h"
#include "startup/accounting/forms/utilbackup.h"
#include "startup/accounting/forms/utilmenu.h"
#include "startup/accounting/forms/yearend_form.h"
#include "startup/names.h"
#include "ui_chkdata.h"
#include "ui_util.h"
#include "ui_utilbackup.h"
#include "ui_yearend.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

class upkeep_test : public testing::forms_folder_test {
 protected:
  // Company ABC gets the year 2024-2025 as a copy of the data folder. ABC has to exist first,
  // because fs::copy creates the target folder but not its parents. The year's path is held twice,
  // with backslashes in the context and forward slashes in the session's search path, and both
  // must name the same folder.
  upkeep_test() {
    fs::create_directories(root / "ABC");
    fs::copy(root / "data", root / "ABC/2024", fs::copy_options::recursive);
    ctx.company.org_code = "ABC";
    ctx.company.org_name = "ABC TRADERS";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_path = "ABC\\2024\\";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    s->set_path("ABC/2024");
    base::set_drive_root(root);  // the backups go to \backup\ of the current drive
    // Counts instead of quitting, so a test can see that the program would have ended and still
    // check what it left behind.
    program_sv.host.quit = [this] { ++quits; };
    register_startup();
    // Comes after register_startup, which could otherwise put the name back. The menu test needs
    // it absent to see a disabled button.
    prog.forms().remove(names::admin);
  }
  // The drive root is set through a free function and not held by the fixture, so it would outlast
  // this test and hand its folder to the next one.
  ~upkeep_test() override { base::set_drive_root({}); }
  int quits = 0;
};

TEST_F(upkeep_test, every_upkeep_name_is_registered) {
  // Forms are opened by these names at run time, so a missing one would not show when compiling.
  for (const char* n : {"indexing", "balupdt", "trl_diff", "backall", "backup", "delcdx",
                        "d_repair", "repair", "util", "year_end", "chkdata"})
    EXPECT_TRUE(prog.forms().has(n)) << n;
}

TEST_F(upkeep_test, the_menu_shows_its_title_and_links_and_rebuilds_voucher_headers) {
  util f(prog, sv);
  EXPECT_EQ(f.windowTitle(),
            QString("VEMO+ SOFTWARE") + QString(61, ' ') + "[ABC TRADERS] [2024-2025]");
  EXPECT_TRUE(f.ui().reindexing->isEnabled());
  EXPECT_TRUE(f.ui().backup->isEnabled());
  EXPECT_FALSE(f.ui().admin->isEnabled());  // not registered here
  // A voucher line without a header in vou_mst. Renumbering has to build the header from it,
  // numbered 12 like the line.
  s->use("vou_trn").append(
      {{"vou_date", base::date(2024, 6, 5)}, {"vou_type", "CV"}, {"vou_no", 12}, {"vou_amt", 5}});
  s->close_all();
  f.ui().renumber->click();
  // Its message line is gone when the work ends, not left over the next form.
  auto last_wait = std::find_if(msg.log().rbegin(), msg.log().rend(), [](const auto& m) {
    return m.what == runtime::shown::kind::wait || m.what == runtime::shown::kind::wait_done;
  });
  ASSERT_NE(last_wait, msg.log().rend());
  EXPECT_EQ(last_wait->what, runtime::shown::kind::wait_done);
  auto& vm = s->select("vou_mst");
  vm.go_top();
  EXPECT_EQ(vm.count_visible(), 1u);
  EXPECT_EQ(vm.get("vm_no").number(), base::decimal(12));
  f.ui().reindexing->click();  // the template year indexes without a fault
  EXPECT_TRUE(msg.alerts().empty()) << (msg.alerts().empty() ? "" : msg.alerts()[0]);
}

TEST_F(upkeep_test, the_repair_chain_mends_reindexes_and_ends_the_program) {
  fs::path items = root / "ABC/2024/items.dbf";
  auto& it = s->use("items");  // the template's row and RICE
  it.append({{"item_code", "0002"}, {"item_desc", "RICE"}});
  // Counted while the header is still right; after the repair the table must have this many rows
  // again.
  const uint32_t rows = it.reccount();
  // The session has to let go of the table before its bytes are changed underneath it.
  s->close_all();
  {
    std::fstream f(items, std::ios::in | std::ios::out | std::ios::binary);
    // A dbf header keeps its record count in the four bytes from offset 4, lowest byte first. The
    // bytes 5, 0, 0, 0 claim five records while the file holds two, so header and file length
    // disagree.
    f.seekp(4);
    const char count[4] = {5, 0, 0, 0};
    f.write(count, 4);
  }
  // A leftover that the repair is expected to clear away.
  std::ofstream(root / "ABC/2024/junk.tmp") << "x";
  // Opening the form by name runs the whole chain through to the quit hook, so the results can be
  // checked directly afterwards.
  prog.forms().open("repair");
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(fs::exists(root / "ABC/2024/junk.tmp"));
  EXPECT_TRUE(fs::exists(root / "ABC/2024/items.cdx"));
  EXPECT_EQ(s->use("items").reccount(), rows);
  bool noted = false;
  for (const auto& m : msg.log()) noted = noted || m.text == "items.dbf is currupted";
  EXPECT_TRUE(noted);
  // The mend waits for a key.
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"items.dbf is Currupted Press any Key..."});
}

TEST_F(upkeep_test, the_repair_deletes_nothing_outside_the_program_folder) {
  // A sibling of the program folder, named after it so that the relative path below can reach it
  // with one step up.
  const fs::path outside = root.parent_path() / (root.filename().string() + "_outside");
  fs::create_directories(outside / "2024");
  std::ofstream(outside / "2024" / "keep.cdx") << "x";
  // The first path climbs out relatively and mixes both separators, the second is absolute. Either
  // must be stopped before a file is touched.
  for (const std::string& path :
       {"../" + outside.filename().string() + "\\2024\\", (outside / "2024").string() + "/"}) {
    SCOPED_TRACE(path);
    ctx.year.org_path = path;
    try {
      prog.forms().open("repair");
      // Reached only when the repair did not throw.
      ADD_FAILURE() << "the repair ran outside";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("outside the program folder"), std::string::npos);
    }
    // The index file is the bait: it must survive, and the refused repair must not end the program
    // either.
    EXPECT_TRUE(fs::exists(outside / "2024" / "keep.cdx"));
    EXPECT_EQ(quits, 0);
  }
  // The folder lies beside root and not in it, so it is removed here by hand.
  fs::remove_all(outside);
}

TEST_F(upkeep_test, the_backup_form_names_and_writes_the_weekday_archive) {
  utilbackup f(prog, sv,
               {root.string(), (root / "backup").string(), platform::credentials::key_file});
  EXPECT_EQ(f.ui().name->text(),
            QDir::toNativeSeparators(QString::fromStdString("/backup/" + f.name())));
  // The first nine characters are the company code, the last two digits of both years and a dot:
  // ABC with 2024-2025 gives "ABC24-25.". What follows depends on the day the test runs and is
  // left unchecked.
  EXPECT_EQ(f.name().substr(0, 9), "ABC24-25.");
  f.ui().yes->click();
  EXPECT_TRUE(fs::exists(root / "backup" / f.name()));
  // Success and the archive's place are said, until a key.
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_EQ(msg.alerts().back(), "Backup Completed Successfully|The archive is " +
                                     (root / "backup" / f.name()).string());
  prog.forms().open("backall");
  EXPECT_EQ(quits, 1);
  // Two files by now: the archive of the year and the one of all companies. A shared name would
  // leave one.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "backup"), fs::directory_iterator()), 2);
  // The all-company backup says what it wrote where before the program ends.
  const std::string all = msg.alerts().back();
  EXPECT_TRUE(all.starts_with("Backup of all Companies Completed: " + (root / "backup").string()))
      << all;
  EXPECT_NE(all.find(".zip|The program ends now"), std::string::npos) << all;
}

// The year's archive carries the company's row of table company; the restore
// brings it back where it is missing and offers it where it differs.
TEST_F(upkeep_test, the_restore_brings_back_or_offers_the_company_profile_of_the_backup) {
  // The restore is refused to other users, as the restore test further down shows with CLERK.
  ctx.user.user_name = "ADMINISTRATOR";
  auto company = [&]() -> table::area& { return data::open(*s, "company"); };
  company().append({{"org_code", table::value("ABC")},
                    {"org_name", table::value("ABC TRADERS")},
                    {"org_state", table::value("MAHARASHTRA")},
                    {"org_gstin", table::value("27AAAAA0000A1Z5")}});
  s->close_all();
  utilbackup backup(prog, sv,
                    {root.string(), (root / "backup").string(), platform::credentials::key_file});
  backup.ui().yes->click();
  const std::string archive = (root / "backup" / backup.name()).string();
  // The cases below mean nothing unless the archive really carries the row, so the test stops here
  // if it does not.
  ASSERT_TRUE(data::archived_profile(archive).has_value());

  struct case_t {
    const char* what;
    bool remove_row;           // the program folder has no row of the company
    const char* answer;        // to the question, "" when none is asked
    const char* gstin_after;   // in the table and the globals
  };
  // The cases share one table and build on each other. The first deletes the row and gets it back;
  // the second blanks the GSTIN and takes the backup's; the third blanks it again and keeps the
  // blank. Each needs the row left by the one before, so a new case must leave a row too.
  const case_t cases[] = {{"row missing: added", true, "", "27AAAAA0000A1Z5"},
                          {"row differs, taken", false, "yes", "27AAAAA0000A1Z5"},
                          {"row differs, kept", false, "no", ""}};
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.what);
    table::area& a = company();
    // Both sides are compared without padding, so the width of the code column does not matter.
    a.locate([](const table::area& r) { return base::alltrim(r.get("org_code").text()) == "ABC"; });
    ASSERT_FALSE(a.eof());
    if (c.remove_row) {
      a.delete_row();
    } else {
      a.replace({{"org_gstin", table::value("")}, {"org_name", table::value("ABC NEW")}});
    }
    s->close_all();
    // Emptied so that a GSTIN found in the context afterwards can only have come from the restore.
    ctx.company.org_gstin.clear();
    utilbackup f(prog, sv, {root.string(), (root / "backup").string(), "vemo.key"});
    f.ui().archive->setText(QString::fromStdString(archive));
    // Answers are used up in the order the questions come: first whether to restore, then whose
    // profile to keep. With an empty answer no second one is queued, and the check on unanswered
    // below proves that none was left over.
    msg.answer(runtime::choice::yes);  // restore the year
    if (*c.answer) msg.answer(std::string(c.answer) == "yes" ? runtime::choice::yes
                                                             : runtime::choice::no);
    EXPECT_TRUE(f.restore());
    EXPECT_EQ(msg.unanswered(), 0u);
    bool asked = false;
    for (const auto& m : msg.log())
      asked = asked || m.text.find("Take the profile of the backup?") != std::string::npos;
    EXPECT_EQ(asked, *c.answer != 0);
    // Drops the log, so a question asked in one case is not found again in the next.
    msg.clear();
    // Opened afresh, so the check reads what the restore left in the table and not the area used
    // before it.
    table::area& b = company();
    b.locate([](const table::area& r) { return base::alltrim(r.get("org_code").text()) == "ABC"; });
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(base::alltrim(b.get("org_gstin").text()), c.gstin_after);
    EXPECT_EQ(base::alltrim(ctx.company.org_gstin), c.gstin_after);
    s->close_all();
  }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folder_bytes(const fs::path& folder) {
  // Takes the top level and skips subfolders. The map is keyed by file name, so two snapshots
  // compare equal whatever order the directory is read in, and a missing, extra or changed file
  // makes them differ. Files are read in binary mode to keep their bytes as they are.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  return out;
}

TEST_F(upkeep_test, the_backup_form_restores_the_year_as_it_was_at_the_backup) {
  ctx.user.user_name = "ADMINISTRATOR";
  {
    auto& a = s->use("actmst");
    // Fifty accounts, 5001 to 5050, with notes of 7 to 350 characters, so the memo file holds
    // texts of many lengths.
    for (int r = 1; r <= 50; ++r)
      a.append({{"am_code", table::value(std::to_string(5000 + r))},
                {"am_name", table::value("PARTY " + std::to_string(r))},
                {"notepad", table::value(std::string(static_cast<size_t>(r * 7), 'p'))}});
    s->close_all();
  }
  utilbackup backup(prog, sv,
                    {root.string(), (root / "backup").string(), platform::credentials::key_file});
  backup.ui().yes->click();
  const fs::path archive = root / "backup" / backup.name();
  ASSERT_TRUE(fs::exists(archive));
  // Taken after the backup, so whatever the backup itself did to the files belongs to the expected
  // state.
  const auto at_backup = folder_bytes(root / "ABC/2024");
  // Without the index and the memo file in the snapshot the final comparison would not cover them.
  ASSERT_TRUE(at_backup.count("actmst.cdx") && at_backup.count("actmst.fpt"));

  // 800 changes, then damage: a table spoiled and an index gone.
  {
    auto& a = s->use("actmst");
    for (int k = 0; k < 800; ++k) {
      // Every fourth step appends, which makes 200 new accounts; the other 600 rewrite rows 1 to
      // 50. Step 51, for example, changes row 2 and gives it a note of 51 characters.
      if (k % 4 == 0) {
        a.append({{"am_code", table::value(std::to_string(7000 + k))},
                  {"am_name", table::value("LATER " + std::to_string(k))}});
      } else {
        a.go(static_cast<uint32_t>(k % 50 + 1));
        a.replace({{"am_name", table::value("CHANGED " + std::to_string(k))},
                   {"notepad", table::value(std::string(static_cast<size_t>(k), 'c'))}});
      }
    }
    s->close_all();
  }
  std::ofstream(root / "ABC/2024/items.dbf", std::ios::trunc) << "spoiled";
  fs::remove(root / "ABC/2024/actmst.cdx");

  // A user other than the administrator cannot restore.
  ctx.user.user_name = "CLERK";
  {
    // The refusal is checked twice, at the button and in restore itself, which can also be called
    // without the button.
    utilbackup f(prog, sv, {root.string(), (root / "backup").string(), "vemo.key"});
    EXPECT_FALSE(f.ui().restore->isEnabled());
    EXPECT_FALSE(f.restore());
  }
  ctx.user.user_name = "ADMINISTRATOR";
  // A new form for the new user; the one above was built for CLERK.
  utilbackup f(prog, sv, {root.string(), (root / "backup").string(), "vemo.key"});
  show(f);
  EXPECT_TRUE(f.ui().restore->isEnabled());
  // The form offers the latest archive by itself, before anything is typed.
  EXPECT_EQ(f.ui().archive->text().toStdString(), archive.string());
  f.ui().archive->setFocus();
  // With the text selected, the typed path replaces it; otherwise it would be added to the path
  // already there.
  f.ui().archive->selectAll();
  QTest::keyClicks(f.ui().archive, QString::fromStdString(archive.string()));
  msg.answer(runtime::choice::yes);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  EXPECT_EQ(msg.unanswered(), 0u);
  // A restore that succeeds closes the form.
  EXPECT_FALSE(f.isVisible());

  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the binary contents of both maps on
  // a failure.
  EXPECT_TRUE(folder_bytes(root / "ABC/2024") == at_backup) << "not as at the backup";
  EXPECT_GT(data::verify_tables((root / "ABC/2024").string()), 10);
  // The damaged year is not thrown away but kept beside the restored one under a name starting
  // with "2024.old-".
  bool kept = false;
  for (const auto& e : fs::directory_iterator(root / "ABC"))
    kept = kept || e.path().filename().string().starts_with("2024.old-");
  EXPECT_TRUE(kept);
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  ASSERT_NE(z, nullptr);
  // zip_name_locate gives -1 for a name that is not in the archive and an index from 0 up
  // otherwise. The key file must be absent in upper or lower case, while the index file must have
  // been packed with its path.
  EXPECT_LT(zip_name_locate(z, "vemo.key", ZIP_FL_NOCASE), 0);
  EXPECT_GE(zip_name_locate(z, "ABC/2024/actmst.cdx", 0), 0);
  // Closes the archive without writing to it.
  zip_discard(z);

  // A spoiled archive is reported and changes nothing.
  const auto restored = folder_bytes(root / "ABC/2024");
  std::ofstream(root / "backup" / "spoiled.zip") << "not an archive";
  utilbackup g(prog, sv, {root.string(), (root / "backup").string(), "vemo.key"});
  g.ui().archive->setText(QString::fromStdString((root / "backup" / "spoiled.zip").string()));
  msg.answer(runtime::choice::yes);
  EXPECT_FALSE(g.restore());
  EXPECT_NE(msg.alerts().back().find("Nothing was restored"), std::string::npos);
  EXPECT_TRUE(folder_bytes(root / "ABC/2024") == restored);
}

TEST_F(upkeep_test, the_transfer_form_refuses_a_missing_year_and_missing_final_figures) {
  yearend_form f(prog, sv);
  // Paths shown in the host's separators throughout.
  EXPECT_EQ(f.ui().next->text(), QDir::toNativeSeparators("ABC/2025/"));
  EXPECT_TRUE(f.ui().current->text().endsWith(QDir::toNativeSeparators("/ABC/2024/")))
      << f.ui().current->text().toStdString();
  EXPECT_TRUE(f.ui().current->text().startsWith(QDir::separator()));
  EXPECT_FALSE(f.ui().current->text().contains(QDir::separator() == '/' ? '\\' : '/'));
  f.ui().books->setChecked(true);
  // One answer for each of the two refusals that follow.
  msg.answer(runtime::choice::ok);
  msg.answer(runtime::choice::ok);
  f.agree();
  EXPECT_EQ(msg.log().back().text, "New Year Yet Not Created for This Company");
  // With the folder of 2025 in place the first refusal no longer applies, and the next one can be
  // reached.
  fs::copy(root / "data", root / "ABC/2025", fs::copy_options::recursive);
  f.ui().sheet->setChecked(true);
  f.agree();
  EXPECT_EQ(msg.log().back().text, data::figures_missing_message);
  // Only the old year gets this party. It has no vouchers, so its opening balance of 12 is also
  // what the new year must open with.
  s->use("ABC/2024/actmst")
      .append({{"am_code", "0007"}, {"am_name", "NEW PARTY"}, {"am_obal", 12}});
  s->close_all();
  f.ui().books->setChecked(true);
  f.ui().create->setText("Y");
  f.agree();
  EXPECT_TRUE(msg.alerts().empty()) << (msg.alerts().empty() ? "" : msg.alerts()[0]);
  // Opened under the alias "next", since the table has the same name in both years.
  auto& next = s->use("ABC/2025/actmst", "next");
  EXPECT_TRUE(next.locate(
      [](const table::area& r) { return base::rtrim(r.get("am_name").text()) == "NEW PARTY"; }));
  EXPECT_EQ(next.get("am_obal").number(), base::decimal(12));
  s->close_all();
  f.ui().item->setChecked(true);
  // isHidden tells whether the widget itself was hidden. isVisible would be false anyway, as the
  // form is never shown here.
  EXPECT_TRUE(f.ui().how->isHidden());
}

TEST_F(upkeep_test, the_check_form_fills_the_message_list) {
  chkdata_form f(prog, sv);
  // Set after the form is built but before the click that runs the checks.
  ctx.company.org_stk = "Y";
  f.ui().run->click();
  EXPECT_TRUE(msg.alerts().empty()) << (msg.alerts().empty() ? "" : msg.alerts()[0]);
  // Reads the cursor that the run leaves open. The all-clear has to be its first line.
  auto& alert = s->select("alert");
  alert.go_top();
  EXPECT_EQ(base::rtrim(alert.get("note").text()), "All Data is Ok");
}

}  // namespace
}  // namespace vemo::startup
