// The party-wise sale and purchase from the billing menu's reports, keys only:
// Alt+R, Alt+W, the dates, "Selective ", a party, "Screen": the preview;
// "Excel": salerep.xlsx.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "../../startup/forms/billing_fixture.h"
#include "../stock_year.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"
#include "startup/billing/forms/invoice.h"
#include "stock/forms/register.h"
#include "stock/reports/forms/stkrep3.h"
#include "support/modal.h"
#include "ui_stkrep3.h"

namespace vemo::stock {
namespace {

using base::decimal;
using table::value;
using vemo::testing::stock_year;
using vemo::testing::when_modal;

// Drives the party-wise report from the billing menu down to its preview, its workbook and its
// PDF, and checks the party, the item and the balance in each. The fixture stores one item, one
// party and one movement in a year folder; both tests report on those rows, and the second adds a
// larger movement. Keys go to the focused control or, with no focus, to the active modal window,
// so focus has to be right before each step. Every window opened is modal, so its callback is set
// before the key that opens it.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
// The focus is looked up again for each character, because a keystroke may move it. Unlike key(),
// there is no fallback to the modal window: some control must have the focus.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

class party_road : public startup::testing::billing_test {
 protected:
  party_road() {
    const auto year = root / "ABC" / "2024";
    table::area& u = s->use("sysinfo.ini", "sysinfo");
    u.go_top();
    u.replace({{"inv_salrep", "Y"}});
    s->close_all();
    stock_year::make(year, "items");
    stock_year::make(year, "mr_trn");
    // The short name and the description come back in the workbook as cells D3 and E3.
    stock_year::rows(*s, "items",
                     {{{"item_code", value("0001")},
                       {"item_desc", value("SOAP")},
                       {"item_short", value("SP")}}});
    table::area& act = s->use("actmst");
    // The test types only "ZORBA" and expects this full name in the form, in the preview's rows
    // and in the workbook.
    act.append({{"am_code", value("0601")},
                {"am_name", value("ZORBA SUPPLIERS")},
                {"am_type", value("0602")}});
    s->close_all();
    // The date lies between the typed limits 01/04/2024 and 31/03/2025, and the two codes match
    // the party and the item above; a mismatch would leave the report without this row.
    stock_year::rows(*s, "mr_trn",
                     {{{"mrt_num", value(7)},
                       {"mrt_date", value(base::date(2024, 5, 5))},
                       {"mrt_type", value("PV")},
                       {"mrt_io", value("I")},
                       {"mrt_acode", value("0601")},
                       {"mrt_icode", value("0001")},
                       {"mrt_qty", value(decimal(5))},
                       {"mrt_amt", value(decimal(45))}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    // These settings are made through free functions and outlast the fixture object, so the
    // destructor puts them back to empty for the next test.
    base::set_drive_root(root);
    base::set_report_folder(root / "reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The menu opens its windows by registered name, so both sets must be in place before a test
    // builds the menu.
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~party_road() override {
    // Windows go first, while the folders and layouts they may use are still set.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    base::set_report_folder({});
    platform::set_installed_layouts({});
  }
};

TEST_F(party_road, dates_party_screen_and_excel_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  // A failed ASSERT inside a callback leaves only that callback, not the test. The flag is set
  // near its end, so the check after Alt+W also catches a window that never opened.
  bool ran = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<reports::stkrep3_form*>(w);
    ASSERT_TRUE(f);
    // The keys below follow the focus, so a form that opened on another control would receive the
    // date in the wrong place.
    ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
    // With the old text selected, the typed date replaces it instead of being added to it.
    f->ui().from->selectAll();
    type("01/04/2024");
    key(QKeyCombination(Qt::Key_Return));
    f->ui().to->selectAll();
    type("31/03/2025");
    key(QKeyCombination(Qt::Key_Return));
    // "Selective ": the account list, the party typed and taken
    when_modal([&](QWidget*) {
      type("ZORBA");
      key(QKeyCombination(Qt::Key_Return));
    });
    f->ui().party2->setFocus();
    // Space opens the account list, and this call comes back once the callback above has taken the
    // party and the list has closed; the name can then be read at once.
    key(QKeyCombination(Qt::Key_Space));
    EXPECT_EQ(f->ui().partyname->text(), "ZORBA SUPPLIERS");
    bool previewed = false;
    when_modal([&](QWidget* p) {
      table::area& cb = *s->find("cb");
      bool party = false;
      // Record numbers start at 1. The whole table is searched, so the check does not depend on
      // where the party's heading row falls.
      for (uint32_t r = 1; r <= cb.reccount(); ++r) {
        cb.go(r);
        party = party || base::rtrim(cb.get("narr").text()) == "Party : ZORBA SUPPLIERS";
      }
      EXPECT_TRUE(party);
      previewed = true;
      // Until the preview closes, the Alt+S keystroke that opened it does not return.
      QTest::keyClick(p, Qt::Key_Escape);
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_TRUE(previewed);
    // The preview took the activation with it; the report window is made active and given a
    // focused control again so that Alt+E reaches it.
    QApplication::activeModalWidget()->activateWindow();
    f->ui().from->setFocus();
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
    const auto book = root / "xlsfile" / "salerep.xlsx";
    ASSERT_TRUE(std::filesystem::exists(book));
    platform::workbook_template t(book.string());
    EXPECT_EQ(t.value("Sheet1!E2"), "PARTY: ZORBA SUPPLIERS");  // a4
    EXPECT_EQ(t.value("Sheet1!D3"), "SP");
    EXPECT_EQ(t.value("Sheet1!E3"), "SOAP");
    ran = true;
    // Closes the report window, which lets the menu's Alt+W press return.
    key(QKeyCombination(Qt::Key_Escape));
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_W));
  EXPECT_TRUE(ran);
}

// The PDF (srep1, 111 columns) shows the last column, "Bal.Qty.", in full.
TEST_F(party_road, the_pdf_shows_the_balance_column_in_full) {
  // Same party and item as the fixture's movement of 5, so the balance is 5 + 99995.5 = 100000.5.
  // Printed with three decimals that takes ten characters, a wide value for the last column.
  stock_year::rows(*s, "mr_trn",
                   {{{"mrt_num", value(8)},
                     {"mrt_date", value(base::date(2024, 5, 6))},
                     {"mrt_type", value("PV")},
                     {"mrt_io", value("I")},
                     {"mrt_acode", value("0601")},
                     {"mrt_icode", value("0001")},
                     {"mrt_qty", value(decimal::parse("99995.5"))},
                     {"mrt_amt", value(decimal(99))}}});
  s->close_all();
  std::vector<std::string> shown;
  output::report_outputs o;
  // The real writer makes the file, while the show callback only notes its path, so no viewer
  // opens during the test.
  o.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  o.show = [&](const std::string& f) { shown.push_back(f); };
  reports::stkrep3_form f(prog, *s, o);
  f.ui().from->setText("01/04/2024");
  f.ui().to->setText("31/03/2025");
  f.run_report(2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (root / "xlsfile" / "salerep.pdf").string());
  QProcess p;
  // "-layout" keeps the columns side by side and "-" sends the text to standard output. The wait
  // also fails when pdftotext cannot be started, so the tool must be installed.
  p.start("pdftotext", {"-layout", QString::fromStdString(shown[0]), "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const std::string text = p.readAllStandardOutput().toStdString();
  EXPECT_NE(text.find("Bal.Qty    |"), std::string::npos) << text;
  // The balance and the closing rule of its column, on the party line and the total.
  const size_t at = text.find("100000.500 |");
  ASSERT_NE(at, std::string::npos) << text;
  // The search resumes one character past the first match, so one printed balance cannot count
  // twice.
  EXPECT_NE(text.find("100000.500 |", at + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace vemo::stock
