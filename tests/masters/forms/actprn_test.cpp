// The account list print by keys: the account master's "Print", a city chosen
// over a beat, the preview, the PDF and workbook files, the bank box, and the
// party export into the template's copy.
#include "masters/forms/actprn.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "account_tools_fixture.h"
#include "base/paths.h"
#include "masters/forms/actadm.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "platform/workbook.h"
#include "platform/workbook_fill.h"
#include "ui_actadm.h"
#include "ui_actprn.h"

namespace vemo::masters {
namespace {

using table::value;
using vemo::testing::when_modal;

// Runs the account list form over four accounts chosen so that each selection yields a different
// set, then reads the results from the table, the saved files and the workbook cells. The
// constructor points the program folder and drive root at the test's own root, and the destructor
// puts them back, since both outlive a single test. Pop-up lists and previews block the click that
// opens them, so take() and close_preview() must be called before that click.
class actprn_test : public testing::account_tools_test {
 protected:
  // The old folder is saved in the initialiser, before the body replaces it.
  actprn_test() : saved(base::program_folder()) {
    base::set_program_folder(root);
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    s->close_all();
    s->use("actmst", {}, true).zap();
    // ZORAWAR shares beat 3 with BHAGAT and the city MOGA with AMAR, so choosing by beat and
    // choosing by city give different pairs.
    account("0001", "ZORAWAR", "MOGA", "1004", 0, {{"am_beat", value(base::decimal(3))}});
    // The only account with a bank name, and on beat 4, outside the beat chosen later.
    account("0002", "AMAR", "MOGA", "0602", 0,
            {{"am_beat", value(base::decimal(4))}, {"am_banknm", value("PUNJAB BANK")}});
    account("0003", "BHAGAT", "JAGRAON", "1004", 0, {{"am_beat", value(base::decimal(3))}});
    // With no city and no beat, this account must add no blank line to either list.
    account("0004", "SALES", "", "1600");
  }
  ~actprn_test() override {
    base::set_program_folder(saved);
    base::set_drive_root({});
  }
  // Takes line `n` of the next pop-up list.
  void take(int n, QStringList* lines = nullptr) {
    // Captures by value because the handler runs after take() has returned. `lines` is still the
    // caller's pointer, so its list must live until the pop-up closes.
    when_modal([=](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_NE(l, nullptr);
      if (lines)
        for (int i = 0; i < l->list()->count(); ++i) lines->push_back(l->list()->item(i)->text());
      // The list opens on its first line, so 0 takes that line and 1 the one below it.
      for (int i = 0; i < n; ++i) QTest::keyClick(l->list(), Qt::Key_Down);
      QTest::keyClick(l->list(), Qt::Key_Return);
    });
  }
  // Closes the preview that comes up next, keeping its title.
  void close_preview(QString* title) {
    when_modal([=](QWidget* w) {
      *title = w->windowTitle();
      w->close();
    });
  }
  std::filesystem::path saved;
};

TEST_F(actprn_test, the_account_master_opens_it) {
  actadm m(prog, *s);
  ASSERT_TRUE(m.ui().btnprint->isEnabled());
  bool seen = false;
  when_modal([&](QWidget* w) {
    seen = qobject_cast<actprn*>(w) != nullptr;
    // Closes the form so that the click that opened it can return.
    press(*w, Qt::Key_Escape);
  });
  m.ui().btnprint->click();
  EXPECT_TRUE(seen);
}

TEST_F(actprn_test, selections_to_preview_pdf_and_workbook) {
  actprn f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_FALSE(u.party->isVisibleTo(&f)) << "no template";
  EXPECT_TRUE(u.nat_all->isChecked());
  // A beat, then a city: the whole city, whatever the beat.
  QStringList beats, towns;
  take(0, &beats);
  u.beat_sel->click();
  // Beat 3 belongs to two accounts but is listed once.
  EXPECT_EQ(beats, (QStringList{"3", "4"}));
  EXPECT_EQ(u.beat_caption->text(), "BEAT NO.          3");
  take(1, &towns);
  u.city_sel->click();
  EXPECT_EQ(towns, (QStringList{"JAGRAON", "MOGA"}));
  EXPECT_EQ(u.city_caption->text(), "City MOGA");
  QString title;
  close_preview(&title);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_FALSE(title.isEmpty());
  std::vector<std::string> numbered;
  table::area& act = table_of("actmst");
  // Drops any filter and order the print left, so the walk visits all four accounts in the order
  // they were added.
  act.clear_filter();
  act.set_order("");
  for (act.go_top(); !act.eof(); act.skip())
    numbered.push_back(text(act, "am_name") + ":" + act.get("am_sr").number().str());
  // Only the printed accounts are numbered, by name: AMAR 1, ZORAWAR 2. BHAGAT is on the chosen
  // beat 3 but not in MOGA, so he stays at 0.
  EXPECT_EQ(numbered, (std::vector<std::string>{"ZORAWAR:2", "AMAR:1", "BHAGAT:0", "SALES:0"}));

  // "ALL" of the city: the beat again.
  u.city_all->click();
  EXPECT_TRUE(u.city_caption->isHidden());
  close_preview(&title);
  u.pdf->click();
  EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "actmaster.pdf"));
  // The bank box over everything: the bank layout, in the workbook too.
  u.bankonly->setChecked(true);
  close_preview(&title);
  u.xls->click();
  platform::workbook_template back((root / "xlsfile" / "actmaster.xlsx").string());
  // Row 1 holds the headings. AMAR is printed although beat 3 is chosen and he is on beat 4, so
  // the bank box overrides the beat; the empty C3 shows nobody else came along.
  EXPECT_EQ(back.value("C2"), "AMAR");
  EXPECT_EQ(back.value("D2"), "PUNJAB BANK");
  EXPECT_EQ(back.value("C3"), "");
  press(f, Qt::Key_Escape);
  // Leaving the form must lift its filter, or later users of actmst would see only part of the
  // accounts.
  EXPECT_EQ(table_of("actmst").count_visible(), 4u);
}

TEST_F(actprn_test, the_party_export_opens_the_filled_copy) {
  {
    platform::workbook_writer wb((root / "master.xlsx").string());
    // Rows and columns count from 0 here, so 0, 10 is cell K1.
    wb.text(wb.add_sheet("Sheet1"), 0, 10, "Name");
    wb.close();
  }
  actprn f(prog, *s);
  std::string opened;
  // Keeps the path and, through the comma operator, returns true as if the file had been opened.
  f.open_file = [&](const std::string& p) { return opened = p, true; };
  show(f);
  ASSERT_TRUE(f.ui().party->isVisibleTo(&f));
  f.ui().gstonly->setChecked(false);
  f.ui().party->click();
  EXPECT_EQ(msg.log().back().text, "Please Export to actxls");
  ASSERT_FALSE(opened.empty());
  platform::workbook_template back(opened);
  // The template's heading survives in the copy and the parties follow below it by name; SALES is
  // left out.
  EXPECT_EQ(back.value("K1"), "Name");
  EXPECT_EQ(back.value("K2"), "AMAR");
  EXPECT_EQ(back.value("K3"), "BHAGAT");
  EXPECT_EQ(back.value("K4"), "ZORAWAR");
  EXPECT_EQ(back.value("K5"), "");
}

}  // namespace
}  // namespace vemo::masters
