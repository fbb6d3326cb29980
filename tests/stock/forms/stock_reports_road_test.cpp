// The stock list and the stock summary from the billing menu, keys only,
// through the real windows: the list as on a date, an item's ledger and a
// movement's voucher, the quick menu; the summary group-wise, its PDF, the
// closing stock sent to the balance sheet, a group's items and back.
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "../../startup/forms/billing_fixture.h"
#include "../reports/stock_reports.h"
#include "base/paths.h"
#include "data/names.h"
#include "data/open.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "stock/forms/register.h"
#include "stock/reports/forms/itemlgr.h"
#include "stock/reports/forms/stklgr.h"
#include "stock/reports/forms/stklgr1.h"
#include "stock/reports/forms/stkrep.h"
#include "stock/reports/forms/stksum.h"
#include "support/modal.h"
#include "ui_invoice.h"
#include "ui_stklgr1.h"
#include "ui_stkrep.h"
#include "ui_stksum.h"

namespace vemo::stock {
namespace {

using base::decimal;
using table::value;
using vemo::testing::stock_reports;
using vemo::testing::stock_year;
using vemo::testing::when_modal;

// Sends a key to whatever has the focus, else to the open modal window, then runs the events it
// caused, so that the next key finds the new focus. The ASSERT leaves this helper only, not the
// calling test.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
void type(const QString& text) {
  // The focus widget is looked up again for each character, as a form may move the focus while it
  // is being typed in.
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// The billing fixture with its year folder refilled: two items in two groups and one purchase, few
// enough to work out the stock value by hand.
class stock_road : public startup::testing::billing_test {
 protected:
  stock_road() {
    const auto year = root / "ABC" / "2024";
    // The tables are made anew below, so they are closed in the session first.
    s->close_all();
    stock_year::make(year, "items", stock_reports::items_columns());
    stock_year::make(year, "mr_trn", stock_reports::mr_columns());
    stock_year::make(year, "grp_mst", {{"group_code", 'C', 4}, {"group_name", 'C', 30}});
    stock_year::make(year, "bsheet", {{"bstk", 'N', 12, 2}});
    stock_year::rows(*s, "bsheet", {{{"bstk", value(decimal())}}});
    stock_year::rows(*s, "grp_mst",
                     {{{"group_code", value("G1")}, {"group_name", value("ALPHA")}},
                      {{"group_code", value("G2")}, {"group_name", value("BETA")}}});
    // oqty is the opening quantity and both items are rated 8, so the openings are worth 80 for
    // SOAP and 24 for WAX.
    auto item = [](const char* code, const char* desc, const char* grp, int oqty) {
      return table::changes{{"item_code", value(code)},          {"item_desc", value(desc)},
                            {"item_grpcd", value(grp)},          {"item_unit", value("PCS")},
                            {"item_oqty", value(decimal(oqty))}, {"item_rate4", value(decimal(8))}};
    };
    stock_year::rows(*s, "items", {item("0001", "SOAP", "G1", 10), item("0002", "WAX", "G2", 3)});
    // One receipt of 5 at 9, 45 in all, takes SOAP from 10 to 15 pieces. Its number, type and date
    // are what the voucher key is checked against later.
    stock_year::rows(*s, "mr_trn",
                     {{{"mrt_num", value(7)},
                       {"mrt_date", value(base::date(2024, 5, 5))},
                       {"mrt_stkdt", value(base::date(2024, 5, 5))},
                       {"mrt_type", value("PV")},
                       {"mrt_vr", value("P")},
                       {"mrt_io", value("I")},
                       {"mrt_icode", value("0001")},
                       {"mrt_qty", value(decimal(5))},
                       {"mrt_rate", value(decimal(9))},
                       {"mrt_amt", value(decimal(45))},
                       {"mrt_nart", value("B.NO. 12 TO RAM TRADERS")}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    base::set_report_folder(root / "reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    register_names(prog, program_sv);
    // Takes the place of the voucher form: it only notes the key it is called with, so the test
    // can see which voucher Enter asked for.
    prog.forms().add_routine(data::names::voucher,
                             [this](platform::program&, QWidget*,
                                    const data::names::voucher_key& k) { opened_voucher = k; });
  }
  ~stock_road() override {
    // Windows go first, while the folders and layouts are still set.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    base::set_report_folder({});
    platform::set_installed_layouts({});
  }
  decimal bstk() {
    table::area& b = s->use("bsheet", "read_bsheet");
    b.go_top();
    const decimal d = b.number("bstk");
    s->close("read_bsheet");
    return d;
  }
  data::names::voucher_key opened_voucher;
};

TEST_F(stock_road, list_and_summary_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().stkrep->isEnabled());

  // Alt+H, a date, Alt+S; Enter on the item's stock, Enter on its purchase; Esc, Esc
  bool listed = false;
  // when_modal() has to be set up before the key that opens the window, since that key does not
  // return until the window is closed. So the callbacks nest, one for each window, and each must
  // close its own window for the outer one to go on.
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<reports::stkrep*>(w);
    ASSERT_TRUE(f);
    f->ui().tdt->selectAll();
    type("31/03/2025");
    when_modal([&](QWidget* g) {
      auto* grid = qobject_cast<reports::stklgr*>(g);
      ASSERT_TRUE(grid);
      ASSERT_EQ(grid->view().rows.size(), 2u);
      // SOAP 15 at (10 x 8 + 45) / 15, WAX 3 at 8
      EXPECT_EQ(grid->view().totals.stkval, decimal(149));
      bool ledger = false;
      when_modal([&](QWidget* l) {
        auto* lg = qobject_cast<reports::itemlgr*>(l);
        ASSERT_TRUE(lg);
        // Down leaves the first line of the ledger for the purchase, and Enter there calls the
        // voucher routine with number 7.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_EQ(opened_voucher.number, 7);
        EXPECT_EQ(opened_voucher.type, "PV");
        EXPECT_EQ(opened_voucher.day, base::date(2024, 5, 5));
        ledger = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      EXPECT_TRUE(ledger);
      // Alt+Q: the quick menu
      bool quick = false;
      when_modal([&](QWidget* q) {
        EXPECT_NE(q, g);
        quick = true;
        QTest::keyClick(q, Qt::Key_Escape);
        QApplication::processEvents();
      });
      alt(Qt::Key_Q);
      EXPECT_TRUE(quick);
      listed = true;
      QApplication::activeModalWidget()->activateWindow();
      // Sent to the list itself and not through key(), so it does not matter which widget got the
      // focus when the quick menu closed.
      QTest::keyClick(g, Qt::Key_Escape);
    });
    alt(Qt::Key_S);
    EXPECT_TRUE(listed);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_H));
  // A failed ASSERT in a callback leaves just that callback, so the flag tells whether the chain
  // ran to its end.
  ASSERT_TRUE(listed);

  // Alt+I, "GROUP WISE", Alt+V; Alt+D; "Send Stk to B.Sheet"; Enter on a group, Esc, Esc
  bool summed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<reports::stksum_form*>(w);
    ASSERT_TRUE(f);
    f->ui().kind2->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(f->ui().kind2->isChecked());
    when_modal([&](QWidget* g) {
      auto* grid = qobject_cast<reports::stklgr1*>(g);
      ASSERT_TRUE(grid);
      ASSERT_EQ(grid->view().rows.size(), 2u);  // ALPHA, BETA
      alt(Qt::Key_D);
      EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "stksum.pdf"));
      grid->ui().bsheet->setFocus();
      key(Qt::Key_Space);
      // 149 as in the list: 80 + 45 for SOAP and 24 for WAX. It is read while the grid is still
      // open, so the button itself must have written it.
      EXPECT_EQ(bstk(), decimal(149));
      grid->rows().setFocus();
      // Row 0 is ALPHA, which holds one item. grpwise1 follows the level: false among the items,
      // true again once Escape is back at the groups.
      grid->rows().setCurrentIndex(grid->rows().model()->index(0, 8));
      key(Qt::Key_Return);
      EXPECT_EQ(grid->view().rows.size(), 1u);  // SOAP of ALPHA
      EXPECT_FALSE(ctx.report.grpwise1);
      key(Qt::Key_Escape);
      EXPECT_EQ(grid->view().rows.size(), 2u);
      EXPECT_TRUE(ctx.report.grpwise1);
      summed = true;
      // At group level the same key closes the grid, and the Alt+V below returns.
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_V);
    EXPECT_TRUE(summed);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // The menu takes its activation (which closes the tables) before the key.
  m.activateWindow();
  QApplication::processEvents();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_I));
  ASSERT_TRUE(summed);
}

}  // namespace
}  // namespace vemo::stock
