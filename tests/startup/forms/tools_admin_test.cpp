#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "billing_fixture.h"
#include "startup/users/forms/user_forms.h"
#include "ui_admin.h"

namespace vemo::startup {
namespace {

// The table tool as the administrator reaches it: the buttons of `admin`, with the
// table and its order typed in "File Name" and "Order By".
class admin_tool_test : public testing::billing_test {
 protected:
  void SetUp() override {
    table::area& g = s->use("grp_mst");
    for (const char* n : {"OILS", "BISCUITS", "SOAPS"}) g.append({{"group_name", n}});
    s->close_all();
  }
  // "Use", then the name and the order typed, each field left by Enter.
  void use(admin& f, const char* name, const char* order) {
    f.ui().use->click();
    ASSERT_TRUE(f.ui().file_name->isVisible());
    ASSERT_EQ(f.focusWidget(), f.ui().file_name);
    QTest::keyClicks(f.ui().file_name, name);
    QTest::keyClick(f.ui().file_name, Qt::Key_Return);
    ASSERT_EQ(f.focusWidget(), f.ui().order_by);
    QTest::keyClicks(f.ui().order_by, order);
    QTest::keyClick(f.ui().order_by, Qt::Key_Return);
  }
  std::string group() { return base::rtrim(s->select("grp_mst").get("group_name").text()); }
};

TEST_F(admin_tool_test, the_four_buttons_use_browse_restructure_and_go_to_the_last_row) {
  admin f(prog, sv);
  show(f);
  auto& ui = f.ui();
  for (QWidget* w : {static_cast<QWidget*>(ui.file_name), static_cast<QWidget*>(ui.order_by),
                     static_cast<QWidget*>(ui.file_name_label), static_cast<QWidget*>(ui.order_by_label)})
    EXPECT_FALSE(w->isVisible());
  for (auto* b : {ui.use, ui.browse, ui.modi_stru, ui.go_bott}) EXPECT_TRUE(b->isEnabled());

  ui.browse->click();  // before any Use
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"No Data base in Used "});
  msg.clear();

  // Names outside the folders' plain table names are not looked for.
  for (const char* n : {"nosuch", "../company", "/etc/passwd", "..\\..\\sysinfo", "c:vou_trn"}) {
    use(f, n, "");
    EXPECT_EQ(msg.alerts(), std::vector<std::string>{"File Not Found"}) << n;
    EXPECT_EQ(ctx.upkeep.fl, "");
    msg.clear();
  }
  ui.go_bott->click();
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"No Data base in Used "});
  msg.clear();

  use(f, "grp_mst", "");
  EXPECT_FALSE(ui.file_name->isVisible());
  EXPECT_FALSE(ui.order_by->isVisible());
  EXPECT_EQ(ctx.upkeep.fl, "grp_mst.dbf");
  EXPECT_TRUE(s->select("grp_mst").data().exclusive());
  EXPECT_EQ(group(), "OILS");  // the stored order

  use(f, " grp_mst ", " group_name ");
  EXPECT_EQ(ctx.upkeep.ord, "group_name");
  EXPECT_EQ(group(), "BISCUITS");
  ui.go_bott->click();
  EXPECT_EQ(group(), "SOAPS");

  // Browse and Modi Stru wait for their windows; Esc closes each.
  prog.keyboard(QKeyCombination(Qt::Key_Escape));
  ui.browse->click();
  prog.keyboard(QKeyCombination(Qt::Key_Escape));
  ui.modi_stru->click();
  EXPECT_TRUE(msg.alerts().empty());
  EXPECT_TRUE(s->used("grp_mst"));

  // "Use" closes every table first.
  ui.use->click();
  EXPECT_FALSE(s->used("grp_mst"));
  EXPECT_EQ(ctx.upkeep.fl, "");
}

TEST_F(admin_tool_test, another_user_finds_the_tool_buttons_disabled) {
  ctx.user.user_name = "CLERK";
  admin f(prog, sv);
  for (auto* b : {f.ui().use, f.ui().browse, f.ui().modi_stru, f.ui().go_bott}) EXPECT_FALSE(b->isEnabled());
}

}  // namespace
}  // namespace vemo::startup
