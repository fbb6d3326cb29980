// The start-up forms driven by keys only, as a user at the keyboard meets them.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "forms_folder.h"
#include "runtime/scripted_messages.h"
#include "startup/users/forms/user_forms.h"
#include "ui_chgpass.h"

namespace vemo::startup {
namespace {

class keys_test : public testing::forms_folder_test {
 protected:
  keys_test() {
    ctx.user.user_name = "ADMINISTRATOR";
    auto& users = s->use("sysinfo.ini", "sysinfo");
    create_user(users, "Clerk", "old", sv.passwords);
    s->close_all();
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
};

TEST_F(keys_test, change_rights_by_keys_in_the_order_of_its_fields_with_blank_boxes) {
  chgpass f(prog, sv);
  auto& u = f.ui();
  show(f);
  ASSERT_EQ(focus(), u.user_name);
  EXPECT_EQ(u.org_new->text(), "");
  QTest::keyClicks(u.user_name, "clerk");
  press(f, Qt::Key_Return);
  EXPECT_EQ(focus(), u.change_password) << "the option group follows the name";
  press(f, Qt::Key_Right);  // the arrows choose within the group
  EXPECT_EQ(focus(), u.user_rights);
  ASSERT_TRUE(u.user_rights->isChecked());
  // The boxes show the rights read-only until "User Rights" opens them.
  press(f, Qt::Key_Tab);
  EXPECT_EQ(focus(), u.org_new) << "the passwords are off: the first rights box";
  u.org_new->setText(" ");  // a box that holds a blank takes the letter typed
  u.org_new->setCursorPosition(1);
  QTest::keyClicks(u.org_new, "y");
  EXPECT_EQ(u.org_new->text(), "Y");
  press(f, Qt::Key_Return);
  EXPECT_EQ(focus(), u.org_mod);
  // Entering a box selects it: the letter typed replaces it.
  u.org_mod->setText("N");
  press(f, Qt::Key_Backtab);
  press(f, Qt::Key_Tab);
  QTest::keyClicks(u.org_mod, "y");
  EXPECT_EQ(u.org_mod->text(), "Y");
}

TEST_F(keys_test, boxes_that_take_no_input_are_readable_and_passed_over) {
  chgpass f(prog, sv);
  auto& u = f.ui();
  show(f);
  QTest::keyClicks(u.user_name, "clerk");
  press(f, Qt::Key_Return);
  for (QLineEdit* e : {u.org_new, u.inv_purrep}) {
    EXPECT_TRUE(e->isEnabled()) << "not drawn disabled";
    EXPECT_TRUE(e->isReadOnly());
  }
  EXPECT_EQ(focus(), u.change_password);
  press(f, Qt::Key_Tab);
  EXPECT_EQ(focus(), u.exit) << "Change Password chosen, Old Password off, Save off";
}

}  // namespace
}  // namespace vemo::startup
