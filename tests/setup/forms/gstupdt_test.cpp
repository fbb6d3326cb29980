// The generator's screen, driven offscreen.
#include "setup/forms/gstupdt.h"

#include <QLineEdit>
#include <set>

#include "setup/forms/gstinvset.h"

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

// Fixture with a full year directory made of copies of the template tables. The generator writes
// into these tables, so each test starts from fresh copies and leaves the template as it was.
class gstupdt_form_test : public vemo::testing::harness {
 protected:
  gstupdt_form_test() : harness("vemo_gstupdt_form") {
    const auto year = dir / "ABC" / "2024";
    std::filesystem::create_directories(year);
    for (const auto& e :
         std::filesystem::directory_iterator(vemo::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    // Names the directory created above; without it the session would not find the copied tables.
    ses.set_path("ABC\\2024\\");
  }
  // Counts only message boxes that carry the closing text. Other messages in the log, such as the
  // question about the charge accounts, do not count.
  int notices() const {
    int n = 0;
    for (const shown& s : msg.log()) n += s.what == shown::kind::box && s.text == gstupdt_done;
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
  // Service heads start blank because the service box is off, while goods heads start at Y.
  EXPECT_EQ(f.rows().text(32, "yn"), "") << "a service sale head";
  EXPECT_EQ(f.rows().text(0, "yn"), "Y");
  EXPECT_EQ(f.rows().text(0, "aname"), "SALE GST T/FREE REGD. (WITHIN STATE)");

  // Unchecking sets every head to N, and checking again sets every head to Y. The second click
  // therefore does not bring back the opening state, in which the service heads were blank.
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
  // Column 2 is the Y/N cell: a lower-case y is stored as Y in the form's own list. Column 1
  // cannot be edited.
  EXPECT_TRUE(f.rows().setData(f.rows().index(5, 2), "y", Qt::EditRole));
  EXPECT_EQ(f.list()[5].yn, "Y");
  EXPECT_FALSE(f.rows().flags(f.rows().index(5, 1)) & Qt::ItemIsEditable);
}

TEST_F(gstupdt_form_test, agree_to_create_runs_the_generator_and_stays_open) {
  gstupdt f(prog, ses);
  show(f);
  // The answers are used in the order they are queued: yes to the charge accounts question, then
  // ok for the closing notice.
  msg.answer(choice::yes);  // the round-off and freight accounts
  msg.answer(choice::ok);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));  // "&Agree to Create"
  EXPECT_EQ(notices(), 1) << "a box that stays until a key";
  int asked = 0;
  for (const shown& m : msg.log()) asked += m.text == charge_accounts_question;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sale_types_without_charge_accounts(ses), 0);
  table::area& inv = *ses.find("invsetup");
  // Sets drop duplicates, so a size of 1 after the loop means that all GST types share one
  // account.
  std::set<std::string> round_off, freight;
  int types = 0;
  for (uint32_t r = 1; r <= inv.reccount(); ++r) {
    inv.go(r);
    // Types that are not GST are passed over, since only GST types are expected to carry the
    // charge accounts.
    if (base::alltrim(inv.get("vatgst").text()) != "G") continue;
    ++types;
    round_off.insert(base::alltrim(inv.get("r_code").text()));
    freight.insert(base::alltrim(inv.get("d_code").text()));
    EXPECT_EQ(base::alltrim(inv.get("ro_nm").text()), "ROUND OFF");
    EXPECT_EQ(base::alltrim(inv.get("fr_nm").text()), "FREIGHT");
  }
  EXPECT_GE(types, 4);
  EXPECT_EQ(round_off.size(), 1u) << "one account for every sale type";
  EXPECT_EQ(freight.size(), 1u);
  // Both sets hold one code each by now, and the two codes must differ.
  EXPECT_NE(*round_off.begin(), *freight.begin());
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.list()[0].actcode.empty());
  const uint32_t accounts = ses.find("actmst")->reccount();
  msg.answer(choice::ok);
  // A repeated run must find everything in place. All four counts are 0 and actmst does not grow,
  // so agreeing twice creates no duplicate accounts.
  const gstupdt_result again = f.agree();
  EXPECT_EQ(again.accounts + again.sale_rows + again.purchase_rows + again.sale_types, 0);
  EXPECT_EQ(ses.find("actmst")->reccount(), accounts);
  EXPECT_EQ(notices(), 2) << "the notice comes also when nothing was added";
  // Calls the function twice, and neither call may add an account or change a sale type.
  EXPECT_EQ(set_charge_accounts(ses).accounts + set_charge_accounts(ses).sale_types, 0)
      << "a second time writes nothing";
  EXPECT_EQ(ses.find("actmst")->reccount(), accounts);
  press(f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_NE(ses.find("vatsetup"), nullptr) << "tables stay open";
}

// Runs the generator without its screen to obtain realistic sale types, then measures the setup
// form that shows the last one.
TEST_F(gstupdt_form_test, the_sale_type_setup_shows_every_value_whole_at_1366_by_768) {
  std::vector<proposal> list = proposals();
  run_gstupdt(ses, list, {}, msg);
  set_charge_accounts(ses);
  gstinvset f(prog, ses);  // on the last GST sale type
  show(f);
  // Lets pending layout work finish; sizes measured earlier could be wrong.
  QApplication::processEvents();
  EXPECT_LE(f.frameGeometry().width(), 1366);
  EXPECT_LE(f.frameGeometry().height(), 768);
  int checked = 0;
  for (QLineEdit* e : f.findChildren<QLineEdit*>()) {
    if (!e->isVisibleTo(&f) || e->text().trimmed().isEmpty()) continue;
    ++checked;
    // The width left for text inside the frame and margins. The check keeps 4 pixels in reserve:
    // with 100 pixels of room, a text may be at most 96 wide.
    const int room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right();
    EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), room - 4)
        << e->objectName().toStdString() << ": " << e->text().toStdString();
  }
  // Guards against an empty pass: if the fields were hidden or blank, the loop would skip them all
  // and check nothing.
  EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace vemo::setup
