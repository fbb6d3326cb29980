/*
 * Calls the methods of the user forms directly, in the order a user would reach them, and then
 * reads the user table to see what was stored. The `leave_` methods return whether the field may
 * be left, and save stores the result. Message boxes are scripted: an answer is queued before the
 * call that shows the box, and the log is checked afterwards. The signed-in name in `ctx` decides
 * what a form allows, so it is set before the form is constructed.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "forms_folder.h"
#include "base/text.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "startup/users/forms/user_forms.h"
#include "ui_admin.h"
#include "ui_chgpass.h"
#include "ui_newpass.h"

namespace vemo::startup {
namespace {

class user_forms_test : public testing::forms_folder_test {
 protected:
  // Creates one user with the password "old" and two rights at "Y", then closes the tables so that
  // the forms start with none open.
  user_forms_test() {
    ctx.user.user_name = "ADMINISTRATOR";
    auto& users = s->use("sysinfo.ini", "sysinfo");
    create_user(users, "Clerk", "old", sv.passwords);
    change_rights(users, {{"org_new", "Y"}, {"org_mas", "Y"}});
    s->close_all();
  }
  // Leaves the pointer on the clerk's row, so the caller reads that user's columns from the
  // returned area. It selects the table if a form left it open and opens it otherwise. The search
  // ignores case: "CLERK" finds "Clerk".
  table::area& clerk() {
    auto& users = s->used("sysinfo") ? s->select("sysinfo") : s->use("sysinfo.ini", "sysinfo");
    EXPECT_TRUE(find_user(users, "CLERK"));
    return users;
  }
  // Collects the texts of boxes that needed an answer, in the order shown. Plain alerts are read
  // through `msg.alerts()` instead.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::box) out.push_back(m.text);
    return out;
  }
};

TEST_F(user_forms_test, only_the_administrator_manages_users) {
  // One letter longer than the administrator's name, so a comparison of the beginning alone would
  // wrongly let this user in.
  ctx.user.user_name = "ADMINISTRATORX";
  admin f(prog, sv);
  EXPECT_FALSE(f.ui().use->isEnabled());
  msg.answer(runtime::choice::ok);
  f.change_rights();
  msg.answer(runtime::choice::ok);
  f.create_user();
  EXPECT_EQ(boxes(),
            std::vector<std::string>(2, "You have not Administrator Rights to Create User Name"));
  EXPECT_EQ(msg.log().back().sign, runtime::icon::stop);
}

TEST_F(user_forms_test, rights_are_saved_as_typed_blank_included) {
  chgpass f(prog, sv);
  f.ui().user_name->setText("clerk");
  // Leaving the name loads the user's rights into the boxes, still read-only.
  EXPECT_TRUE(f.leave_user_name());
  EXPECT_EQ(f.ui().org_new->text(), "Y");
  EXPECT_TRUE(f.ui().org_new->isReadOnly());
  f.ui().user_rights->setChecked(true);
  // setChecked emits no clicked signal, so the method for the choice is called directly.
  f.choose_rights();
  EXPECT_FALSE(f.ui().org_new->isReadOnly());
  EXPECT_FALSE(f.ui().old_password->isEnabled());
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  std::filesystem::create_directories("screenshots");
  f.grab().save("screenshots/chgpass.png");  // for looking at, not kept
  f.ui().org_new->setText("");
  f.ui().org_indel->setText("N");
  f.save();
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Please Restart Software for Effect of Rights"});
  auto& u = clerk();
  // An emptied box is stored as one blank, not as "N", and the untouched `org_mas` keeps its "Y".
  EXPECT_EQ(u.get("org_new").text(), " ");
  EXPECT_EQ(u.get("org_indel").text(), "N");
  EXPECT_EQ(u.get("org_mas").text(), "Y");
  EXPECT_EQ(base::rtrim(u.get("id_name").text()), "Clerk");  // rights leave the name as it was
}

TEST_F(user_forms_test, a_password_changes_only_after_the_old_one_matched) {
  chgpass f(prog, sv);
  QTest::keyClicks(f.ui().user_name, "Clerk");  // turned to upper case as typed
  EXPECT_EQ(f.ui().user_name->text(), "CLERK");
  ASSERT_TRUE(f.leave_user_name());
  f.choose_password();
  f.ui().old_password->setText("wrong");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.leave_old_password());
  EXPECT_FALSE(f.ui().new_password->isEnabled());
  // setText also fills a disabled field, so save receives two matching new passwords here. It has
  // to refuse by checking the old password itself, not by relying on the fields being off.
  f.ui().new_password->setText("new");
  f.ui().retype->setText("new");
  msg.answer(runtime::choice::ok);
  f.save();  // the old password never matched
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Passowrd Mismatch", "Passowrd Mismatch"}));
  // The refused save must leave the stored password as it was.
  EXPECT_EQ(check_password(clerk(), "old", sv.passwords), password_check::matches);

  f.ui().old_password->setText("old");
  EXPECT_TRUE(f.leave_old_password());
  f.ui().retype->setText("nex");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.leave_retype());
  // A wrong retype asks with the question icon, and the field is not left.
  EXPECT_EQ(msg.log().back().sign, runtime::icon::question);
  // Trailing blanks do not count: "new  " agrees with "new", and the stored password then matches
  // "new".
  f.ui().retype->setText("new  ");
  EXPECT_TRUE(f.leave_retype());
  f.save();
  auto& u = clerk();
  EXPECT_EQ(check_password(u, "new", sv.passwords), password_check::matches);
  EXPECT_EQ(base::rtrim(u.get("id_name").text()), "CLERK");  // stored as typed, upper case
}

TEST_F(user_forms_test, the_administrator_resets_a_password_that_cannot_be_checked) {
  // The row is appended directly, bypassing create_user, so its password was not stored by the
  // usual way and no typed text can be matched to it.
  s->use("sysinfo.ini", "sysinfo").append({{"id_name", "OLDUSER"}, {"id_pass", "\x45\x46"}});
  s->close_all();
  for (const char* who : {"CLERK", "ADMINISTRATOR"}) {
    SCOPED_TRACE(who);
    ctx.user.user_name = who;
    chgpass f(prog, sv);
    f.ui().user_name->setText("OLDUSER");
    ASSERT_TRUE(f.leave_user_name());
    f.choose_password();
    f.ui().old_password->setText("anything");
    bool admin = std::string(who) == "ADMINISTRATOR";
    // Only the clerk meets a mismatch box, so only that round queues an answer. The administrator
    // passes with any text, and a single box is logged for both rounds.
    if (!admin) msg.answer(runtime::choice::ok);
    EXPECT_EQ(f.leave_old_password(), admin);
  }
  EXPECT_EQ(boxes(), std::vector<std::string>{"Passowrd Mismatch"});
}

TEST_F(user_forms_test, new_users_need_a_free_name_and_matching_passwords) {
  newpass f(prog, sv);
  // Blanks around the name and its case are ignored, so this counts as the existing "Clerk". The
  // refusal also empties the field.
  f.ui().user_name->setText(" clerk ");
  EXPECT_FALSE(f.leave_user_name());
  EXPECT_EQ(msg.alerts().back(), "This User Name Already Exist");
  EXPECT_TRUE(f.ui().user_name->text().isEmpty());
  f.ui().user_name->setText("SALES");
  EXPECT_TRUE(f.leave_user_name());
  f.ui().password->setText("");
  f.ui().retype->setText("");
  EXPECT_TRUE(f.leave_retype());  // an empty password is accepted
  EXPECT_TRUE(f.ui().save->isEnabled());
  f.save();
  // Selects without opening, so it relies on save leaving the user table open.
  auto& users = s->select("sysinfo");
  ASSERT_TRUE(find_user(users, "sales"));
  EXPECT_EQ(check_password(users, "", sv.passwords), password_check::matches);
  // A new user starts with every right blank, which is the same value an emptied box stores.
  for (const auto& [col, v] : rights_of(users)) EXPECT_EQ(v, " ") << col;
}

}  // namespace
}  // namespace vemo::startup
