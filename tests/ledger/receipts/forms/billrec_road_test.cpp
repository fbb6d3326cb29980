// The roads with keys only: in the billing menu, Alt+E, two bills received in the
// grid, "Save", then the lot print's preview; in the receipt form the print's
// "Screen", the list's "Screen/Print" and the pending list's "Screen".
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../../../startup/forms/billing_fixture.h"
#include "base/text.h"
#include "data/upkeep/indexing.h"
#include "ledger/receipts/forms/billrec.h"
#include "ledger/receipts/forms/prints.h"
#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/forms/register.h"
#include "output/forms/register.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/menu.h"
#include "support/modal.h"
#include "ui_billrec.h"
#include "ui_invoice.h"
#include "ui_menu.h"
#include "ui_pendbtb.h"
#include "ui_receipt.h"
#include "ui_reclist.h"
#include "ui_reclot.h"
#include "ui_recprn.h"

namespace vemo::ledger::receipts {
namespace {

using base::decimal;

// The books hold two unpaid bills of one party, each written twice: as a row of billmst and as a
// debit leg in vou_trn. The helpers below send keys to whatever has the focus and never name a
// field, so a focus that moves wrongly sends the text to another widget and a later check fails.
class billrec_road : public startup::testing::billing_test {
 protected:
  billrec_road() {
    // The installed layouts are global to the program, not to the fixture, so the destructor sets
    // them back to empty for the next test.
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Bill-to-bill receipts switched on.
    {
      // The inner block ends the life of this reference before close_all shuts the tables.
      table::area& setup = s->use("setup");
      setup.go_top();
      setup.replace("btb", table::value("Y"));
    }
    s->close_all();
    auto& act = data::use_indexed(*s, "actmst");
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"},
                {"am_town", "PUNE"}});
    auto& bm = data::use_indexed(*s, "billmst");
    // The bills are G1 of 1 May 2024 for 1000 and G2 of 2 May 2024 for 2000, both on account 0100.
    for (int k = 1; k <= 2; ++k)
      bm.append({{"im_vr", "G"},
                 {"im_num", k},
                 {"im_date", base::date(2024, 5, k)},
                 {"im_ccode", "0100"},
                 {"im_pty", "RAM TRADERS"},
                 {"im_ptytown", "PUNE"},
                 {"im_net_amt", decimal(1000 * k)}});
    auto& v = data::use_indexed(*s, "vou_trn");
    // These legs repeat the bills above in series, number, day, account and amount. They carry no
    // vou_sptag, so the count of "RR" legs at the end of the first test leaves them out.
    for (int k = 1; k <= 2; ++k)
      v.append({{"vou_date", base::date(2024, 5, k)}, {"vou_type", "SL"}, {"vou_no", k},
                {"vou_acode", "0100"}, {"vou_dc", "D"}, {"vou_amt", decimal(1000 * k)},
                {"vou_tct", "T"}, {"vou_abc", "G"}, {"vou_bno", std::to_string(k)}});
    s->close_all();
    ctx.company.org_cc = "0001";
    ctx.company.org_prn = "TXT";
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_data = "Y";
    register_names(prog, program_sv);
    output::register_names(prog, program_sv);
  }
  ~billrec_road() override { platform::set_installed_layouts({}); }
  // The focus widget of the active modal window comes first, then that of the application; the
  // modal window itself gets the key only when nothing has the focus.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* f = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
    QTest::keyClick(f ? f : top, k.key(), k.keyboardModifiers());
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // Return at the end leaves the field, so the next call of type() lands wherever the form has
  // moved the focus.
  static void type(const QString& t) {
    QTest::keyClicks(QApplication::focusWidget(), t);
    key(Qt::Key_Return);
  }
  // The next modal window is the preview: its title, then closed.
  void expect_preview(const char* title, bool* seen) {
    // Call this before the key that opens the window, because that key does not return until the
    // window is closed. The handler runs after expect_preview has returned, so it captures by
    // copy; the bool behind the pointer must still be alive then.
    vemo::testing::when_modal([=](QWidget* w) {
      EXPECT_EQ(w->windowTitle().toStdString(), title);
      *seen = true;
      // Closing the window ends its modal loop and lets the key that opened it return.
      w->close();
    });
  }
  // Tabs to `b` in the active window.
  static bool tab_to(QWidget* b) {
    // The limit of 100 steps turns a tab chain that never reaches the widget into a false result
    // instead of an endless loop.
    for (int k = 0; k < 100 && QApplication::focusWidget() != b; ++k) key(Qt::Key_Tab);
    return QApplication::focusWidget() == b;
  }
};

// The whole entry runs inside the single Alt+E near the end, which returns once the form is
// closed. Each handler is therefore set before the key that opens its window, and the inner ones
// are set from within the outer one.
TEST_F(billrec_road, bill_wise_cash_receipts_from_the_billing_menu) {
  startup::invoice m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().billrec->isEnabled());
  // An ASSERT inside a handler leaves just that handler, not the test. These flags, checked after
  // Alt+E, show that the handlers got far enough.
  bool entered = false, previewed = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<billrec*>(w);
    ASSERT_NE(f, nullptr);
    // The larger of the size hint and the minimum size is what the window really needs, in each
    // direction.
    const QSize need = f->sizeHint().expandedTo(f->minimumSize());
    EXPECT_LE(need.width(), 1366);
    EXPECT_LE(need.height(), 728);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(QApplication::focusWidget(), f->ui().date);
    // With the whole text selected, the typed date replaces what the box shows instead of being
    // added to it.
    f->ui().date->selectAll();
    type("10/06/2024");
    // No receipt exists yet, so the lot is 1; 10 June 2024 was a Monday.
    EXPECT_EQ(f->ui().lot->text(), "1");
    EXPECT_EQ(f->ui().weekday->text(), "Monday");
    type("G");
    key(Qt::Key_Return);  // the sub-series
    type("1");
    key(Qt::Key_Return);  // the manual number
    key(Qt::Key_Return);  // the pending proposed
    // A completed bill adds an empty row below it: one bill gives two rows, two bills give three,
    // and after the save just the one empty row is left.
    ASSERT_EQ(f->rows().size(), 2u);
    EXPECT_EQ(f->rows()[0].brec.str(2), "1000.00");
    key(Qt::Key_Return);  // the series carried from the row above
    key(Qt::Key_Return);
    type("2");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(f->rows().size(), 3u);
    EXPECT_EQ(f->rows()[1].vr, "G");
    EXPECT_EQ(f->rows()[1].brec.str(2), "2000.00");
    EXPECT_EQ(f->ui().total->text(), "3000.00");
    // The message comes up while Alt+S is still being handled, so its answer has to be ready
    // beforehand.
    msg.answer(runtime::choice::ok);
    alt(Qt::Key_S);
    EXPECT_EQ(msg.log().back().text, data_saved);
    EXPECT_EQ(f->rows().size(), 1u);
    vemo::testing::when_modal([&](QWidget* l) {
      auto* lot = qobject_cast<reclot*>(l);
      ASSERT_NE(lot, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(lot));
      lot->ui().date->selectAll();
      type("10/06/2024");
      expect_preview(preview_title, &previewed);
      alt(Qt::Key_P);
      // Escape closes the lot print, so that Alt+L below returns and the rest of the outer handler
      // can run.
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_L);
    entered = true;
    // Leaving the form asks a question; without Yes the form would stay open and Alt+E would not
    // return.
    msg.answer(runtime::choice::yes);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_E);
  EXPECT_TRUE(entered);
  EXPECT_TRUE(previewed);
  // The tables are closed and opened again, so the checks read what was stored and not an area
  // left positioned by the form.
  s->close_all();
  std::vector<std::string> rows;
  s->use("rec_det").scan([&](table::area& a) {
    rows.push_back(a.text("r_abc") + a.text("r_bno") + "|" + a.number("r_amt").str(2) + "|" +
                   a.number("r_lot").str());
  });
  // Each string is series and number, amount, then lot: bill 1 of series G for 1000.00 in lot 1
  // gives "G1|1000.00|1".
  EXPECT_EQ(rows, (std::vector<std::string>{"G1|1000.00|1", "G2|2000.00|1"}));
  int legs = 0;
  s->use("vou_trn").scan([&](table::area& a) {
    if (a.text("vou_sptag") == "RR") ++legs;
  });
  // Each bill is a receipt of its own here, and a receipt books two legs, so two bills give four.
  EXPECT_EQ(legs, 4);
}

// Leaving the bill number with the left arrow at its start (or the up arrow) keeps
// the typed number unchecked; Enter checks it.
TEST_F(billrec_road, bill_number_left_by_the_arrows_is_not_checked) {
  startup::invoice m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool entered = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<billrec*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->ui().date->selectAll();
    type("10/06/2024");
    type("G");
    key(Qt::Key_Return);  // the sub-series
    // The length of the log is kept so that any message raised by leaving the cell shows up as a
    // difference.
    const size_t said = msg.log().size();
    // No bill 99 is in the books, so a check would have to complain. The keys are sent without
    // type(), whose Return would run that check.
    QTest::keyClicks(QApplication::focusWidget(), "99");
    // Home puts the cursor before the first digit; from there Left goes out of the cell instead of
    // moving within the text.
    key(Qt::Key_Home);
    key(Qt::Key_Left);
    EXPECT_EQ(msg.log().size(), said);
    EXPECT_EQ(base::alltrim(f->rows()[0].bno), "99");
    // The typed number stays in the row, but no bill was looked up, so the bill amount is still
    // zero.
    EXPECT_EQ(f->rows()[0].bamt.str(2), "0.00");
    // Back on the cell from the sub-series: Enter runs the check.
    key(Qt::Key_Tab);
    msg.answer(runtime::choice::ok);
    key(Qt::Key_Return);
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().text, invoice_not_found);
    entered = true;
    key(Qt::Key_Escape);
    msg.answer(runtime::choice::yes);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_E);
  EXPECT_TRUE(entered);
}

TEST_F(billrec_road, prints_and_lists_from_the_receipt_form) {
  {
    auto& r = s->use("rec_mst");
    // One cash receipt of 500 gives the print and the list an entry to show; the pending list
    // draws on the bills of the fixture.
    r.append({{"rec_pay", "R"}, {"rec_no", 1}, {"rec_date", base::date(2024, 6, 10)},
              {"rec_type", "C"}, {"rec_ccode", "0100"}, {"rec_amt", decimal(500)},
              {"rec_nart", "ON A/C"}});
    s->close_all();
  }
  startup::menu m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool done = false, printed = false, listed = false, pending = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<receipt_form*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(f->ui().print->isEnabled());
    // The three windows are opened one after the other, so each handler is set just before its own
    // key and closes its window with Escape before the next is set.
    vemo::testing::when_modal([&](QWidget* p) {
      auto* r = qobject_cast<recprn_form*>(p);
      ASSERT_NE(r, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(r));
      expect_preview(preview_title, &printed);
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_T);
    vemo::testing::when_modal([&](QWidget* p) {
      auto* l = qobject_cast<reclist*>(p);
      ASSERT_NE(l, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(l));
      expect_preview(preview_title, &listed);
      alt(Qt::Key_P);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_L);
    // Keys go to the active modal window, so the receipt form has to be active again before the
    // next one is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(f->ui().pending->isVisible());
    vemo::testing::when_modal([&](QWidget* p) {
      auto* d = qobject_cast<pendbtb*>(p);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      // This is the third level: the detail window opens on top of the pending list, which stands
      // on the receipt form.
      vemo::testing::when_modal([&](QWidget* v) {
        // The title is stored rather than checked here; the flag is tested at the end, which also
        // catches a window that never opened.
        pending = v->windowTitle().startsWith("Show Detail");
        // The lines shown are in the table "cb", still open while the window is. One line among
        // them has to name the party and town as the fixture wrote them, whatever its position.
        table::area* cb = s->find("cb");
        ASSERT_NE(cb, nullptr);
        bool party = false;
        for (cb->go_top(); !cb->eof(); cb->skip())
          party = party || base::alltrim(cb->text("narr")) == "Party : RAM TRADERS Town PUNE";
        EXPECT_TRUE(party);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    ASSERT_TRUE(tab_to(f->ui().pending));
    // Space presses the button that tab_to has just given the focus.
    key(Qt::Key_Space);
    done = true;
    key(Qt::Key_Escape);
  });
  ASSERT_TRUE(tab_to(m.ui().receipt));
  key(Qt::Key_Return);
  EXPECT_TRUE(done);
  EXPECT_TRUE(printed);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(pending);
}

}  // namespace
}  // namespace vemo::ledger::receipts
