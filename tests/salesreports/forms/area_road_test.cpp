// The town-wise, day-wise and beat-wise sales from the billing menu, keys
// only, through the real windows.
#include <QApplication>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "salesreports/analysis/forms/ptysale.h"
#include "salesreports/sale/forms/beatday.h"
#include "salesreports/sale/forms/register.h"
#include "salesreports/sale/forms/townsale.h"
#include "startup/billing/forms/invoice.h"
#include "stock/reports/forms/register.h"
#include "support/modal.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Walks the town, day and beat sale reports from the billing window, and the party reports as
// forms of their own, checking the rows left in the report cursors or the files written. As menus,
// forms and previews block their caller, handlers are armed before the key that opens the window,
// and a flag set near the end of a handler shows that it ran through. The fixture's four bills
// give the expected figures. A key goes to the focused widget, or to the active modal window when
// there is none.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void type(const QString& text) {
  // The focus is read anew for each character, so the text carries on in the next field if the
  // focus moves while typing.
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Three parties differ in town, salesman (am_grp) and beat day (am_tour), so each report has
// something to leave out. The destructor closes the windows and empties the drive root and layout
// directory, which are set outside the session.
class area_road : public startup::testing::billing_test {
 protected:
  area_road() : billing_test() {
    s->close_all();
    auto& a = s->use("actmst", "fill_act");
    for (auto [c, n, t, g, tour] :
         {std::tuple{"0101", "RAM", "AGRA", "SURESH", 3}, {"0102", "SHYAM", "DELHI", "SURESH", 5},
          {"0103", "GOPAL", "KANPUR", "MAHESH", 3}})
      a.append({{"am_code", value(c)}, {"am_name", value(n)}, {"am_town", value(t)},
                {"am_grp", value(g)}, {"am_tour", value(tour)}, {"am_type", value("1004")}});
    auto& g = s->use("gp_mast", "fill_gp");
    for (const char* n : {"SURESH", "MAHESH"}) g.append({{"gp_name", value(n)}});
    auto& bm = s->use("billmst", "fill_bm");
    int n = 0;
    // Bill n is dated n May 2024, with a taxable amount of 100 * n and a net amount of 118 * n.
    // Party 0101 has bills 1 and 4, that is 100 and 400 taxable, or 118 and 472 net.
    for (const char* c : {"0101", "0102", "0103", "0101"}) {
      ++n;
      bm.append({{"im_vr", value("S")}, {"im_num", value(n)}, {"im_date", value(base::date(2024, 5, n))},
                 {"im_ccode", value(c)}, {"im_bc", value("B")}, {"im_txb_amt", value(decimal(100 * n))},
                 {"im_net_amt", value(decimal(118 * n))}});
    }
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~area_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  output::report_outputs stock_outputs() { return stock::reports::outputs(program_sv); }
  // Runs `press` expecting a preview, which it closes.
  bool previewed(const std::function<void()>& press) {
    bool seen = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      seen = true;
      p->close();
    });
    press();
    return seen;
  }
};

// The handler meets the town form directly, because the menu popup before it is answered by a key
// put in the program's keyboard queue.
TEST_F(area_road, city_wise_sale_of_two_towns_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::town_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "City Wise Sale Report");
    f->full()->setFocus();
    f->full()->setCurrentIndex(f->full()->model()->index(0, 0));  // AGRA
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // twice: kept once
    key(Qt::Key_Down);    // DELHI; moving adds nothing
    EXPECT_EQ(f->chosen()->model()->rowCount(), 1);
    key(Qt::Key_Return);
    EXPECT_EQ(f->chosen()->model()->rowCount(), 2);
    EXPECT_TRUE(previewed([&] { key(QKeyCombination(Qt::AltModifier, Qt::Key_P)); }));
    // A message box during the preview would otherwise pass unnoticed, so each logged one is
    // reported as a failure with its text.
    for (auto& l : msg.log()) ADD_FAILURE() << l.text;
    std::vector<std::string> rows;
    table::area& t = *s->find("tmpexp");
    for (t.go_top(); !t.eof(); t.skip()) rows.push_back(t.text("city") + "|" + t.text("party"));
    // Each party has a row of its own, followed by its bills numbered from 1. The amounts are the
    // taxable ones, 100.00 for bill 1 and not 118.00, and KANPUR is missing because it was not
    // chosen.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "AGRA|RAM", "AGRA|1    Bill     1 Dt. 01/05/2024   Amt       100.00",
                        "AGRA|2    Bill     4 Dt. 04/05/2024   Amt       400.00", "DELHI|SHYAM",
                        "DELHI|1    Bill     2 Dt. 02/05/2024   Amt       200.00"}));
    // A click on a chosen name removes it; the arrows there remove nothing.
    QTableView* chosen = f->chosen();
    // The position is taken from the viewport because visualRect gives viewport coordinates. Row 0
    // is AGRA, so DELHI remains.
    QTest::mouseClick(chosen->viewport(), Qt::LeftButton, {},
                      chosen->visualRect(chosen->model()->index(0, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(chosen->model()->rowCount(), 1);
    EXPECT_EQ(base::alltrim(chosen->model()->index(0, 0).data().toString().toStdString()), "DELHI");
    key(Qt::Key_Up);
    EXPECT_EQ(chosen->model()->rowCount(), 1);
    // "Remove All", then "Preview": an empty report.
    f->remove_all();
    EXPECT_TRUE(previewed([&] { key(QKeyCombination(Qt::AltModifier, Qt::Key_P)); }));
    EXPECT_EQ(s->find("tmpexp")->reccount(), 0u);
    listed = true;
    key(Qt::Key_Escape);
  });
  // Queued before Alt+B opens the popup, so that the waiting Return takes its highlighted bar.
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "City Wise Sale "
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  ASSERT_TRUE(listed);
}

TEST_F(area_road, day_wise_sale_of_32_days_is_refused_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool refused = false;
  // Kept as a named handler because it is armed from inside the popup's handler, just before the
  // Return that opens the form.
  auto day_form = [&](QWidget* w) {
    auto* f = qobject_cast<sale::daysale_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Day Wise Sale");
    EXPECT_EQ(QApplication::focusWidget(), f->from());
    type("01/05/2024");
    key(Qt::Key_Return);
    // Both ends count: 01/05 to 01/06 is 32 days and refused, while 01/05 to 31/05 is 31 days and
    // runs.
    type("01/06/2024");
    key(Qt::Key_Return);
    msg.answer(runtime::choice::ok);
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    // Stops here if no message was shown, as back() on an empty log is undefined.
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().text, "Day Gap Not Exceed Then 31 days");
    refused = true;
    // 31 days run.
    f->to()->setText("31/05/2024");
    EXPECT_TRUE(previewed([&] { f->run(); }));
    // Four bills give three rows, one for each party: RAM's bills of 1 and 4 May share a row.
    EXPECT_EQ(s->find("tmpcomm")->reccount(), 3u);
    key(Qt::Key_Escape);
  };
  when_modal([&](QWidget* popup) {
    auto* list = qobject_cast<platform::choice_list*>(popup);
    ASSERT_TRUE(list) << popup->metaObject()->className();
    // Limited to 40 steps, so a missing caption ends in the failed check below and not in an
    // endless loop.
    for (int i = 0; i < 40 && list->list()->currentItem()->text() != "Day Wise Party Wise Sale "; ++i)
      key(Qt::Key_Down);
    EXPECT_EQ(list->list()->currentItem()->text(), "Day Wise Party Wise Sale ");
    when_modal(day_form);
    key(Qt::Key_Return);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(refused);
}

TEST_F(area_road, beat_wise_sale_of_beat_day_3_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::beatwise_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    // The preview stays disabled until a salesman has been chosen.
    EXPECT_FALSE(f->preview()->isEnabled());
    f->from()->setText("01/05/2024");
    f->to()->setText("31/05/2024");
    bool popped = false;
    when_modal([&](QWidget* p) {
      EXPECT_EQ(p->windowTitle(), "Salesman List ");
      popped = true;
      key(Qt::Key_Return);  // SURESH
    });
    f->select()->setFocus();
    key(Qt::Key_Return);  // "Select Salesman"
    ASSERT_TRUE(popped);
    EXPECT_EQ(f->salesman()->text(), "SURESH");
    EXPECT_TRUE(f->preview()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->beat_day());
    // Selects the present text so that the typed 3 replaces it and is not added to it.
    f->beat_day()->selectAll();
    type("3");
    EXPECT_TRUE(previewed([&] { key(QKeyCombination(Qt::AltModifier, Qt::Key_P)); }));
    std::vector<std::string> rows;
    table::area& t = *s->find("tmpexp");
    for (t.go_top(); !t.eof(); t.skip())
      rows.push_back(t.number("sn").str() + "|" + t.number("bno").str() + "|" + t.text("pname") + "|" + t.text("cr_cs"));
    // Both conditions have to hold: SHYAM has the same salesman but beat day 5, and GOPAL has beat
    // day 3 but another salesman. That leaves RAM with bills 1 and 4.
    EXPECT_EQ(rows, (std::vector<std::string>{"1|1|RAM|CREDIT", "2|4|RAM|CREDIT"}));
    listed = true;
    key(Qt::Key_Escape);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_N));
  ASSERT_TRUE(listed);
}

TEST_F(area_road, party_wise_sale_to_pdf_and_month_quantities_to_a_workbook) {
  analysis::ptysale_form f(prog, *s, stock_outputs());
  show(f);
  EXPECT_EQ(f.windowTitle(), "Party wise Bill Wise Sale");
  EXPECT_FALSE(f.isModal());
  f.net_bill->setChecked(true);
  // The form is not modal, so key() has no modal window to fall back on. The form must be active
  // and hold the focus for Alt+P to reach it.
  f.activateWindow();
  QApplication::processEvents();
  key(QKeyCombination(Qt::AltModifier, Qt::Key_P));  // "PDF"
  EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "ptysale.pdf"));
  std::vector<std::string> rows;
  table::area& t = *s->find("tmpty");
  for (t.go_top(); !t.eof(); t.skip())
    rows.push_back(t.text("pname") + "|" + t.number("num").str() + "|" + t.number("saleamt").str(2));
  // With net_bill checked the amounts are the net ones, such as 118 * 3 = 354.00 for bill 3. The
  // rows go by party name, and by bill number within RAM.
  EXPECT_EQ(rows, (std::vector<std::string>{"GOPAL|3|354.00", "RAM|1|118.00", "RAM|4|472.00", "SHYAM|2|236.00"}));

  analysis::ptyqty_form q(prog, *s, stock_outputs());
  show(q);
  q.excel->setChecked(true);
  q.run();
  EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "ptyqty.xlsx"));
}

}  // namespace
}  // namespace vemo::salesreports
