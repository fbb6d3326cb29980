// The generator's screen, driven offscreen.
#include "setup/forms/gstupdt.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "../year.h"
#include "base/text.h"
#include "support/harness.h"
#include "ui_gstupdt.h"

namespace vemo::setup {
namespace {

using runtime::choice;
using runtime::shown;

class gstupdt_form_test : public vemo::testing::harness {
 protected:
  gstupdt_form_test() : harness("vemo_gstupdt_form") {
    const auto year = dir / "ABC" / "2024";
    std::filesystem::create_directories(year);
    for (const auto& e :
         std::filesystem::directory_iterator(vemo::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    ses.set_path("ABC\\2024\\");
  }
  int notices() const {
    int n = 0;
    for (const shown& s : msg.log()) n += s.what == shown::kind::notice && s.text == gstupdt_done;
    return n;
  }
};

TEST_F(gstupdt_form_test, opens_with_the_defaults_and_the_marks_follow_the_boxes) {
  gstupdt f(prog, ses);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "GST INVOICE UPDATE Module");
  EXPECT_EQ(f.rows().rowCount(), 151);
  EXPECT_TRUE(u.create_all->isChecked());
  EXPECT_TRUE(u.goods->isChecked());
  EXPECT_FALSE(u.service->isChecked());
  EXPECT_TRUE(u.close_option->isChecked());
  EXPECT_EQ(f.rows().text(32, "yn"), "") << "a service sale head";
  EXPECT_EQ(f.rows().text(0, "yn"), "Y");
  EXPECT_EQ(f.rows().text(0, "aname"), "SALE GST T/FREE REGD. (WITHIN STATE)");

  u.create_all->click();
  for (const proposal& p : f.list()) ASSERT_EQ(p.yn, "N");
  u.create_all->click();
  for (const proposal& p : f.list()) ASSERT_EQ(p.yn, "Y") << "service heads included";

  u.dont_show->click();
  EXPECT_FALSE(u.agree->isEnabled());
  u.dont_show->click();
  EXPECT_TRUE(u.agree->isEnabled());
}

TEST_F(gstupdt_form_test, the_yn_cell_takes_y_n_or_blank) {
  gstupdt f(prog, ses);
  msg.answer(choice::ok);
  EXPECT_FALSE(f.valid_yn("X", Qt::Key_Return));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, enter_y_or_n);
  EXPECT_TRUE(f.valid_yn("X", Qt::Key_Escape)) << "Esc skips the check";
  for (const char* ok : {"Y", "n", "", " "}) EXPECT_TRUE(f.valid_yn(ok, Qt::Key_Return)) << ok;
  EXPECT_TRUE(f.rows().setData(f.rows().index(5, 2), "y", Qt::EditRole));
  EXPECT_EQ(f.list()[5].yn, "Y");
  EXPECT_FALSE(f.rows().flags(f.rows().index(5, 1)) & Qt::ItemIsEditable);
}

TEST_F(gstupdt_form_test, agree_to_create_runs_the_generator_and_stays_open) {
  gstupdt f(prog, ses);
  show(f);
  f.ui().agree->click();
  EXPECT_EQ(notices(), 1);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.list()[0].actcode.empty());
  const uint32_t accounts = ses.find("actmst")->reccount();
  const gstupdt_result again = f.agree();
  EXPECT_EQ(again.accounts + again.sale_rows + again.purchase_rows + again.sale_types, 0);
  EXPECT_EQ(ses.find("actmst")->reccount(), accounts);
  EXPECT_EQ(notices(), 2) << "the notice comes also when nothing was added";
  press(f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_NE(ses.find("vatsetup"), nullptr) << "tables stay open";
}

}  // namespace
}  // namespace vemo::setup
