// The grids of the stock list and the stock summary: orders, filters and their
// totals, the balance-sheet total, group drills and the Closes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../reports/stock_reports.h"
#include "base/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "stock/names.h"
#include "stock/reports/forms/itemlgr.h"
#include "stock/reports/forms/stklgr.h"
#include "stock/reports/forms/stklgr1.h"
#include "stock/reports/forms/stkrep2.h"
#include "stock/reports/forms/stock.h"
#include "stock/reports/stkrep4.h"
#include "ui_itemlgr.h"
#include "ui_stklgr.h"
#include "ui_stklgr1.h"
#include "ui_stkrep2.h"
#include "ui_stock.h"

namespace vemo::stock {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sd;
using testing::stock_reports;

// Four items in two groups and one balance-sheet row, set up anew for each grid test. Members are
// destroyed in reverse order, so prog goes before the message log and the context it was built
// with.
struct grids : ::testing::Test {
  stock_reports f{"stock_grids"};
  runtime::scripted_messages msg;
  std::unique_ptr<platform::program> prog;

  grids() {
    platform::application::ensure();
    prog = std::make_unique<platform::program>(f.ctx, msg);
    // Quantities are 5, 2, 4 and 1, 12 in all. Items 0001 and 0003 share the GST rate 5 and the
    // HSN 3401, so either filter leaves 5 + 4 = 9, worth 9 x 12 = 108 at the rate chosen below.
    f.group("G1", "ALPHA");
    f.group("G2", "BETA");
    // short names order them otherwise than their names
    f.item("0001", "soap bar", "G1", "5",
           {{"item_short", value("Z1")}, {"igst", value(sd("5"))}, {"hsn", value("3401")}});
    f.item("0002", "OIL", "G1", "2",
           {{"item_short", value("A1")}, {"igst", value(sd("12"))}, {"hsn", value("1509")}});
    f.item("0003", "SOAP CAKE", "G2", "4",
           {{"item_short", value("M1")}, {"igst", value(sd("5"))}, {"hsn", value("3401")}});
    f.item("0004", "WAX", "G2", "1", {{"item_short", value("B1")}, {"igst", value(sd("18"))}});
    stock_year_rows();
    f.ctx.doc.fdt = date(2024, 4, 1);
    f.ctx.doc.tdt = date(2025, 3, 31);
    f.ctx.report.choice = 4;  // M.R.P 12
    f.ctx.report.choice2 = 3;
    f.ctx.report.choice3 = f.ctx.report.grp = 1;
    f.ctx.report.choice4 = 1;
  }
  void stock_year_rows() {
    testing::stock_year::rows(*f.s, "bsheet", {{{"bstk", value(decimal())}}});
  }
  decimal bstk() {
    table::area& b = f.s->use("bsheet", "read_b");
    b.go_top();
    const decimal d = b.number("bstk");
    f.s->close("read_b");
    return d;
  }
  // sno|icode of the rows in view.
  template <class G>
  std::vector<std::string> shown(G& g) {
    std::vector<std::string> out;
    table::area& stk = *f.s->find("stk");
    // The view holds record numbers of stk in display order. Going to each one moves the record
    // pointer of the shared cursor, so a test that needs a current row sets it afterwards.
    for (uint32_t r : g.view().rows) {
      stk.go(r);
      out.push_back(stk.number("sno").normalized().str() + "|" + stk.text("icode"));
    }
    return out;
  }
};

TEST_F(grids, summary_gst_rate_orders_by_short_name_numbers_and_totals) {
  f.stk(true);
  reports::stklgr1 g(*prog, *f.s, {});
  // The name order minds the case: OIL, SOAP CAKE, WAX and last soap bar, since capitals sort
  // before small letters.
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0002", "2|0003", "3|0004", "4|0001"}));
  EXPECT_EQ(g.ui().totcls->text(), "12.000");
  // The GST filter numbers the rows it leaves from 1 and works out the totals again, unlike the
  // name filter in the next test.
  g.by_gst("5.00");
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0003", "2|0001"}));
  EXPECT_EQ(g.ui().totcls->text(), "9.000");
  EXPECT_EQ(g.ui().totval->text(), "108.00");
  // What is sent is the value of the filtered rows, 9 x 12 = 108; all four items would give 144.
  g.send_to_bsheet();
  EXPECT_EQ(bstk(), decimal(108));
}

TEST_F(grids, summary_name_filter_keeps_numbers_and_totals) {
  f.stk(true);
  reports::stklgr1 g(*prog, *f.s, {});
  // The match ignores case, as soap bar is found too. Rows keep the numbers 2 and 4 and the
  // quantity stays 12.000, though the two in view add up to 9.
  g.ui().filter->setText("SOAP");
  g.filter_left();
  EXPECT_EQ(shown(g), (std::vector<std::string>{"2|0003", "4|0001"}));
  EXPECT_EQ(g.ui().totcls->text(), "12.000");
  g.ui().filter->clear();
  g.filter_left();
  EXPECT_EQ(g.view().rows.size(), 4u);
}

TEST_F(grids, summary_hsn_filter_then_a_refresh_starts_again) {
  f.stk(true);
  reports::stklgr1 g(*prog, *f.s, {});
  g.hsn_filter("3401");
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0003", "2|0001"}));
  EXPECT_EQ(g.ui().totop->text(), "9.000");
  g.refresh();
  EXPECT_EQ(g.view().rows.size(), 4u);
}

TEST_F(grids, summary_group_drill_and_two_closes) {
  f.stk(true);
  f.ctx.report.choice4 = 2;
  // These settings open the grid at group level, narrowed to the group in grpcd, so BETA alone is
  // shown as row 1.
  f.ctx.report.grpwise = f.ctx.report.grpwise1 = true;
  f.ctx.report.grp = f.ctx.report.choice3 = 2;
  f.ctx.report.grpcd = "G2";
  f.ctx.report.grpnm = "BETA";
  reports::stklgr1 g(*prog, *f.s, {});
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|G2"}));
  // enter() takes no argument, so the group row has to be made current first.
  g.rows().setCurrentIndex(g.rows().model()->index(0, 8));
  g.enter();
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0003", "2|0004"}));
  // Shown before the closes, so that isVisible() can tell a close that goes up a level from one
  // that ends the window.
  g.show();
  g.close_level();
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|G1", "2|G2"}));  // all groups
  EXPECT_TRUE(g.isVisible());
  g.close_level();
  EXPECT_FALSE(g.isVisible());
}

TEST_F(grids, list_filter_lowers_the_totals_and_bsheet_sends_them) {
  f.stk(false);
  reports::stklgr g(*prog, *f.s, {});
  EXPECT_EQ(g.ui().totqty->text(), "12.000");
  g.ui().filter->setText("soap");
  g.filter_left();
  // Here the filter renumbers the rows and lowers the quantity to 4 + 5 = 9, where the summary's
  // name filter leaves both alone.
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0003", "2|0001"}));
  EXPECT_EQ(g.ui().totqty->text(), "9.000");
  g.send_to_bsheet();
  EXPECT_EQ(bstk(), decimal(108));
  // The filter text is still in its box, so the refresh changes only the order: by code, 0001
  // comes before 0003.
  g.ui().bycode->setChecked(true);
  g.refresh();
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0001", "2|0003"}));
}

TEST_F(grids, list_group_drill_and_two_closes) {
  f.stk(false);
  f.ctx.report.choice4 = 2;
  f.ctx.report.grpwise = f.ctx.report.grpwise1 = true;
  f.ctx.report.grp = f.ctx.report.choice3 = 2;
  f.ctx.report.grpcd = "G1";
  reports::stklgr g(*prog, *f.s, {});
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|G1"}));
  g.rows().setCurrentIndex(g.rows().model()->index(0, 8));
  g.enter();
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|0002", "2|0001"}));
  g.show();
  g.close_level();
  EXPECT_EQ(shown(g), (std::vector<std::string>{"1|G1", "2|G2"}));
  g.close_level();
  EXPECT_FALSE(g.isVisible());
}

TEST_F(grids, outputs_of_the_list_and_the_ledger) {
  base::set_drive_root(f.program);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  // The drive root and the layout folder outlive the test and a failed ASSERT returns early, so a
  // destructor resets them for the tests that follow.
  struct reset {
    ~reset() {
      base::set_drive_root({});
      platform::set_installed_layouts({});
    }
  } done;
  output::report_outputs out;
  std::vector<std::string> shown_files;
  out.pdf = [](const platform::report_document& d, const std::string& file) {
    platform::write_report_pdf(d, file);
  };
  out.show = [&](const std::string& file) { shown_files.push_back(file); };
  f.stk(false);
  reports::stklgr g(*prog, *f.s, out);
  g.print(true);
  g.excel();
  ASSERT_EQ(shown_files.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(f.program / "xlsfile" / "stkrep1.pdf"));
  EXPECT_GT(std::filesystem::file_size(shown_files[0]), 0u);
  EXPECT_TRUE(std::filesystem::exists(f.program / "xlsfile" / "Stocklist.xlsx"));
  EXPECT_EQ(msg.log().back().text, "Please Export to actxls");

  // mark_item() and stkrep4() come before the form, which shows what they prepared for item 0001.
  ASSERT_TRUE(reports::mark_item(*f.s, "0001"));
  f.ctx.report.choice1 = 1;
  f.ctx.report.choice2 = 2;
  reports::stkrep4(*f.s, f.ctx);
  reports::itemlgr l(*prog, *f.s, out);
  EXPECT_EQ(l.ui().purqty->text(), "5.000");
  l.print('D');
  l.print('E');
  EXPECT_TRUE(std::filesystem::exists(f.program / "xlsfile" / "itemlgr.pdf"));
  EXPECT_TRUE(std::filesystem::exists(f.program / "xlsfile" / "itemlgr.xlsx"));
}

TEST_F(grids, typed_keys_seek_in_the_order_shown_but_not_in_the_filter) {
  f.stk(false);
  reports::stklgr g(*prog, *f.s, {});
  EXPECT_TRUE(g.type_ahead().bound());
  // Grid rows count from 0, so W lands on WAX at index 2.
  g.type_ahead().keypres('W');
  EXPECT_EQ(g.rows().currentIndex().row(), 2);  // OIL, SOAP CAKE, WAX, soap bar
  // The new order takes effect with refresh(); index 2 then stands for M1, which is SOAP CAKE.
  g.ui().byshort->setChecked(true);
  g.refresh();
  g.type_ahead().keypres('M');
  EXPECT_EQ(g.rows().currentIndex().row(), 2);  // A1, B1, M1, Z1
  g.show();
  g.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
  // Typing must reach the filter box as text, so moving the focus there unbinds the seek;
  // refresh() binds it again.
  g.ui().filter->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(g.type_ahead().bound());
  g.refresh();
  ASSERT_TRUE(g.type_ahead().bound());
  // A form opened over the grid (as from its Quick Menu) takes its own digits and
  // letters; the grid seeks again once the focus is back.
  {
    reports::stkrep2_form over(*prog, *f.s, {}, &g);
    over.show();
    over.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&over));
    over.ui().to->clear();
    over.ui().to->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(g.type_ahead().bound());
    QTest::keyClicks(over.ui().to, "31/03/2025");
    EXPECT_EQ(over.ui().to->text(), "31/03/2025");
    over.hide();
  }
  g.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
  g.rows().setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(g.type_ahead().bound());
}

TEST_F(grids, the_stock_sub_menu) {
  bool listed = false;
  // Stands in for the list form and checks what the menu has prepared by the time it calls: the
  // stk cursor with its order and width, and the four tables open.
  prog->forms().add_routine(names::stkrep, [&](platform::program&, QWidget*) {
    table::area* stk = f.s->find("stk");
    // This ASSERT leaves only the lambda; listed then stays false and fails the test at its end.
    ASSERT_TRUE(stk);
    EXPECT_NE(stk->find_order("icode"), nullptr);
    EXPECT_EQ(stk->layout().width("grpnm"), 50);
    for (const char* t : {"actmst", "items", "mr_trn", "grp_mst"}) EXPECT_TRUE(f.s->find(t)) << t;
    listed = true;
  });
  reports::stock_menu m(*prog, *f.s);
  auto& u = m.ui();
  EXPECT_EQ(u.b_list->text(), "STOCK &LIST");
  EXPECT_EQ(u.b_ledger->text(), "STOCK LEDGER");
  EXPECT_FALSE(u.b_partysale->isEnabled());  // `report` is not registered here
  EXPECT_TRUE(u.b_update->isEnabled());
  u.b_update->click();
  u.b_list->click();
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace vemo::stock
