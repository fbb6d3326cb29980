// The rice mill from the billing main menu's "Sheller" page, keys only: an
// inward pass added and saved, its list previewed, then a milling entry whose
// five quantities make up the milled quantity.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "../mill_folder.h"
#include "platform/forms/page_frame.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "trades/forms/register.h"
#include "trades/mill/forms/gatepass.h"
#include "trades/mill/forms/mill_list.h"
#include "trades/mill/forms/milling.h"
#include "ui_gatepass.h"
#include "ui_milling.h"

namespace vemo::trades::mill {
namespace {

using base::date;
using base::decimal;

// Adds the mill's tables and master rows to the billing fixture's year folder, then drives the
// real windows by sending keys to whatever holds the focus. The helpers look the target up afresh,
// so the focus order of the forms is tested along with their arithmetic.
class sheller_road : public startup::testing::billing_test {
 protected:
  sheller_road() {
    // The setup row is changed before the test builds the main form, whose Sheller page it then
    // opens.
    table::area& st = s->use("setup");
    st.go_top();
    st.replace("sheller", table::value("Y"));
    s->close_all();
    ctx.year.org_end = date(2025, 3, 31);
    {
      // The mill's tables as a billing start makes them, made beside and copied in.
      const auto other = vemo::testing::fresh_folder("vemo_mill_tables");
      table::session o(other.string());
      runtime::context c;
      testing::make_mill_year(other, o, c);
      // Closed before the copy, so the files on disk are complete and no longer held open.
      o.close_all();
      for (const auto& e : std::filesystem::directory_iterator(other / "ABC" / "2024")) {
        // Matching on the lower-cased stem ignores the case of the file names and takes a table's
        // companion files with it, whatever their extension.
        const std::string stem = base::lower(e.path().stem().string());
        if (stem == "job_mst" || stem == "jobsetup" || stem == "gatein" || stem == "gateout" ||
            stem == "milling")
          std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing);
      }
      // The folder was needed just for the copy; its session has no table open by now.
      std::filesystem::remove_all(other);
    }
    s->use("job_mst").append(
        {{"job_code", "0001"}, {"job_name", "RAM RICE"}, {"job_town", "KARNAL"}});
    s->use("items").append({{"item_code", "PD01"}, {"item_desc", "PADDY 1121"}});
    s->use("jobsetup")
        .append({{"job_type", "RAW"},
                 {"job_desc", "RAW MILLING"},
                 {"rice_rt", 65},
                 {"rice_brrt", 8},
                 {"foos_rt", 2},
                 {"husk_rt", 22},
                 {"dry_rt", 2}});
    s->close_all();
    // The layouts are read from the source tree, and the destructor takes the setting back.
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    trades::register_names(prog, program_sv);
  }
  ~sheller_road() override {
    platform::set_installed_layouts({});
    // The gate pass opens as a top-level window of its own, so forms still there at the end are
    // deleted here and cannot catch the keys of a later test.
    vemo::testing::delete_top_levels<platform::form>();
  }
  // A modal dialog comes before the active window, as it would for a real keyboard. Where nothing
  // inside the window has the focus, the window itself gets the key.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // Waiting events are handled after the key, so a change of focus or window has happened before
  // the next target is looked up.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // Types into the focused box, then Enter.
  static void enter(const char* text) {
    QTest::keyClicks(keyboard(), text);
    key(Qt::Key_Return);
  }
  // The larger of the size hint and the minimum size has to fit into 1366 by 728, in width and in
  // height.
  static bool fits(QWidget& w) {
    const QSize s = w.sizeHint().expandedTo(w.minimumSize());
    return s.width() <= 1366 && s.height() <= 728;
  }
};

// The gate pass is reached as an ordinary window, while the list, its preview and the milling form
// are modal and are handled by callbacks set up beforehand.
TEST_F(sheller_road, a_pass_its_list_and_a_milling_entry_with_keys) {
  startup::invoice m(prog, b);
  show(m);
  alt(Qt::Key_S);  // the Sheller page
  ASSERT_EQ(m.pages()->currentIndex(), 2);
  alt(Qt::Key_B);
  auto* g = vemo::testing::top_level<gatepass>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(fits(*g));
  // Keys go to the active window, so the test waits until the pass has really become that before
  // it types.
  g->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(g));
  alt(Qt::Key_A);
  ASSERT_EQ(g->mode(), platform::adding);
  ASSERT_EQ(QApplication::focusWidget(), g->ui().gno);
  key(Qt::Key_Return);  // the number proposed
  enter("15052024");
  enter("0001");
  enter("PD01");
  enter("PR 11");
  enter("50");
  enter("100");
  enter("30.5");
  // Of the last three figures, 100 - 30.5 gives the net 69.5, and 69.5 - 69 gives the shortage
  // 0.5.
  enter("69");
  EXPECT_EQ(g->ui().pname->text(), "RAM RICE");
  EXPECT_EQ(g->ui().iname->text(), "PADDY 1121");
  EXPECT_EQ(g->ui().net->text(), "69.500");
  EXPECT_EQ(g->ui().shortage->text(), "0.500");
  alt(Qt::Key_S);
  // Back in viewing mode means the save went through; a refused one would have left the form
  // adding.
  ASSERT_EQ(g->mode(), platform::viewing);
  table::area& in = *s->find("gatein");
  ASSERT_EQ(in.reccount(), 1u);
  in.go(1);
  EXPECT_EQ(in.day("g_date"), date(2024, 5, 15));
  EXPECT_EQ(in.number("g_shortage"), decimal::parse("0.5"));

  bool previewed = false, listed = false;
  // Set up before the key that opens the list, because a modal dialog keeps that key call from
  // returning until it closes.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* l = qobject_cast<mill_list*>(w);
    // A failed ASSERT in here leaves just the lambda. The flags checked after Alt+L tell whether
    // the body ran to its end.
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(fits(*l));
    listed = true;
    // The preview is a second modal window inside the first, so its callback too must be waiting
    // before Alt+P is sent.
    vemo::testing::when_modal([&](QWidget* p) {
      previewed = p->windowTitle() == "Gate In Ward List";
      // Closing the preview lets Alt+P return, after which Escape closes the list.
      p->close();
    });
    alt(Qt::Key_P);  // "Preview"
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_L);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(previewed);
  g->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(g));
  key(Qt::Key_Escape);  // Exit
  // The main form must be active again, or Alt+D would go elsewhere.
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));

  bool milled = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<milling*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(fits(*f));
    alt(Qt::Key_A);
    ASSERT_EQ(QApplication::focusWidget(), f->ui().num);
    key(Qt::Key_Return);  // the number
    key(Qt::Key_Return);  // the date proposed
    enter("0001");
    enter("PD01");
    enter("PR 11");
    enter("100");
    enter("RAW");
    auto& u = f->ui();
    // The boxes are added up as shown: 65 + 8 + 2 + 22 + 3 = 100.
    decimal sum;
    for (QLineEdit* e : {u.rc_qty, u.br_qty, u.fs_qty, u.hsk_qty, u.dry_qty})
      sum += decimal::parse(e->text().toStdString());
    EXPECT_EQ(sum, decimal(100));
    // The type's dry share is 2, but dry takes what the others leave: 100 - 97 = 3.
    EXPECT_EQ(u.dry_qty->text(), "3.000");
    alt(Qt::Key_S);
    // The mode is read before Escape closes the form and lets Alt+D return.
    milled = f->mode() == platform::viewing;
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_D);
  EXPECT_TRUE(milled);
  // The table may or may not still be open in the session, so it is opened only when find gives
  // nothing.
  table::area& ml = s->find("milling") ? *s->find("milling") : s->use("milling");
  ASSERT_EQ(ml.reccount(), 1u);
  ml.go(1);
  EXPECT_EQ(ml.number("m_cqty"), decimal(100));
  EXPECT_EQ(ml.number("m_rc_qty") + ml.number("m_br_qty") + ml.number("m_fs_qty") +
                ml.number("m_hsk_qty") + ml.number("m_dry_qty"),
            decimal(100));
}

}  // namespace
}  // namespace vemo::trades::mill
