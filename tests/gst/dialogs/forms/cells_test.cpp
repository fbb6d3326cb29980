// The line dialogs opened from the cells of the sale form, driven with keys.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "base/text.h"
#include "common/forms/calc.h"
#include "common/forms/itemlst.h"
#include "common/names.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/dialogs/forms/register_dialogs.h"
#include "gst/dialogs/line_rows.h"
#include "gst/menu/cursors.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_calc.h"
#include "ui_extcess.h"
#include "ui_gstinv.h"
#include "ui_manualtax.h"
#include "ui_nccdcalc.h"
#include "ui_srnform.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using dialogs::number_at;
using dialogs::text_at;
using table::value;
using testing::sale_year;

// Numbers in these tests are parsed from text, so 0.72 or 62.50 reaches the comparison exactly,
// with no binary rounding.
decimal d(const char* t) { return decimal::parse(t); }

// Message boxes that a test did not script answer themselves: when no queued answer remains, the
// first choice of the box's button set is queued and the base class then consumes it. Answers a
// test queues beforehand take precedence.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// What each modal window that comes up in turn gets: its title is recorded and
// the action of that title runs (none: Esc).
struct in_turn {
  std::vector<std::string> titles;
  std::map<std::string, std::function<void(QWidget*)>> acts;
  // Arms one window ahead. The handler arms the next one before it runs the action, because the
  // action's keys close this dialog and the form may then open the following one at once. The
  // handlers hold `this`, so the object must outlive the windows it waits for.
  void arm(int left) {
    if (left <= 0) return;
    vemo::testing::when_modal([this, left](QWidget* w) {
      titles.push_back(w->windowTitle().toStdString());
      arm(left - 1);
      if (auto it = acts.find(titles.back()); it != acts.end())
        it->second(w);
      else
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
  }
};

// Drives the sale form as a user would: open_added() starts a new bill, cell() types into the
// current grid cell and leaves it with Return, and row() reads what reached the tmpbill cursor.
// Cells are named by the form's column numbers, not by their place on screen: 2 is the code, 4 the
// detail, 7 the quantity, 8 the unit and 9 the rate.
class cells : public ::testing::Test {
 protected:
  cells() {
    platform::application::ensure();
    dialogs::register_dialogs(prog, *y.s);
    prog.forms().add_form(common::names::calc,
                          [](platform::program& p) { return new common::calc(p); });
    y.ctx.company.org_code = "ABC";
    y.ctx.year.org_fy = "2024-2025";
    y.account("0100", "LOCAL DEALER", {{"am_state", "Punjab"}});
    y.sale_type("GS", "G", "S");
    // Item 0012 carries extcess and cess_m, so its quantity cell also opens the extra cess dialog.
    // Item 0020 below has neither, which keeps that dialog out of the tests that pick it.
    y.area("items").append({{"item_code", "0012"},
                            {"item_desc", "BLUE PEN"},
                            {"item_rate", d("100")},
                            {"sgst", d("9")},
                            {"cgst", d("9")},
                            {"osgst", d("9")},
                            {"ocgst", d("9")},
                            {"extcess", "Y"},
                            {"cess_m", d("0.72")}});
    y.area("items").append({{"item_code", "0020"},
                            {"item_desc", "RED INK"},
                            {"item_rate", d("10")},
                            {"sgst", d("9")},
                            {"cgst", d("9")},
                            {"osgst", d("9")},
                            {"ocgst", d("9")}});
  }
  // The form goes first, while the program and the year it was built on still exist: members are
  // destroyed after this body. If open_added() was not called, f is null and the delete does
  // nothing.
  ~cells() override {
    delete f;
    vemo::testing::close_top_levels();
  }
  // Leaves the form in add mode with the header filled and the code cell of the first line
  // current, which is where the tests start typing.
  gstinv& open_added() {
    data::set_order(y.area("billmst"), "imvrnum");
    // The line cursor is created before the form is built on the same session; row() later finds
    // it there by name.
    create_tmpbill(*y.s, sale_layout::tax_invoice);
    y.ctx.doc.vr = "G";
    y.ctx.doc.invsr = " ";
    y.ctx.doc.showdet = 1;
    f = new gstinv(prog, *y.s, 0);
    f->show();
    f->activateWindow();
    // Simulated keys go to the application's focus widget, so the window has to be active before
    // typing starts.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    // A fixed clock, 10:00 on 15 August 2024, makes the bill independent of the day the test runs.
    // It agrees with the date put into the header below and lies inside the year 2024-2025.
    f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
    f->add();
    // Lets events queued by add() run before the header boxes are filled, so that they don't come
    // in between.
    QTest::qWait(0);
    f->ui().dt->setText("15/08/2024");
    f->ui().sltype->setText("GS");
    f->ui().pcode->setText("0100");
    f->ui().lst->setText("1");
    at(0, 2);
    return *f;
  }
  // Turns a column number into its position in the grid. A number missing from grid_positions
  // gives the position just past the last one.
  int column_of(int number) {
    return static_cast<int>(std::find(grid_positions.begin(), grid_positions.end(), number) -
                            grid_positions.begin());
  }
  void at(int row, int number) {
    auto* g = f->ui().grid;
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(g->model()->index(row, column_of(number)));
  }
  // The receiver is looked up for each key, because an open cell editor, not the grid, holds the
  // focus while a cell is edited.
  void key(QKeyCombination k) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  // An empty unit opens the unit list, which Esc leaves.
  void cell(const QString& text) {
    // The handler must be armed before Return is sent: the unit list is modal, and the key call
    // does not come back until the list is closed. The line's own unit is checked too, since a
    // filled unit opens no list.
    if (current() == 8 && text.isEmpty() && f->lines()->go(f->ui().grid->currentIndex().row()) &&
        base::alltrim(f->lines()->area().get("id_unit").text()).empty())
      vemo::testing::when_modal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
    // Characters are sent one at a time because the first may open the cell editor; the next one
    // must then go to that editor.
    for (QChar c : text) {
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : f->ui().grid;
      QTest::keyClicks(to, QString(c));
    }
    key(Qt::Key_Return);
    // Runs what leaving the cell has queued, so that current() and row() see the finished move.
    QCoreApplication::processEvents();
  }
  int current() {
    return grid_positions[static_cast<size_t>(f->ui().grid->currentIndex().column())];
  }
  // Walks forward by leaving cells empty. The limit of 20 ends the walk if the column is not
  // reached, and the assertion then reports it; being in a helper, it returns from here and not
  // from the calling test.
  void until(int number) {
    for (int guard = 0; guard < 20 && current() != number; ++guard) cell("");
    ASSERT_EQ(current(), number);
  }
  // Lines count from 1 here and from 0 in the grid, so grid row 0 is row(1). The result is the one
  // shared cursor: a later call with another number moves the references obtained earlier as well.
  table::area& row(uint32_t r) {
    table::area& t = *y.s->find("tmpbill");
    t.go(r);
    return t;
  }

  // Declaration order matters: the program is constructed from the year's context and the message
  // object, so both stand before it and are destroyed after it.
  sale_year y{"gst_line_cells"};
  answering msg;
  platform::program prog{y.ctx, msg};
  gstinv* f = nullptr;
};

TEST_F(cells, quantity_cell_opens_its_dialogs_in_order_and_recalculates) {
  y.printset({{"nccdcalc", "Y"}, {"manual_tax", "Y"}, {"item_disc", "Y"}});
  open_added();
  cell("12");
  until(7);
  in_turn seen;
  seen.acts["NCCD Calculation"] = [](QWidget* w) {
    auto& u = dynamic_cast<dialogs::nccdcalc*>(w)->ui();
    for (auto [e, t] :
         {std::pair{u.qty, "2"}, {u.dcm, "10"}, {u.pcs, "20"}, {u.mrp, "5"}, {u.nccdrt, "1"}}) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, t);
      QTest::keyClick(e, Qt::Key_Return);
    }
    QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
  };
  // Leaving the box with Return splits the 100 over the tax columns, 50 and 50 for this sale type.
  seen.acts["Manual Tax"] = [](QWidget* w) {
    auto& u = dynamic_cast<dialogs::manualtax*>(w)->ui();
    u.mtax->selectAll();
    QTest::keyClicks(u.mtax, "100");
    QTest::keyClick(u.mtax, Qt::Key_Return);
  };
  // Four windows are expected. The cess and discount dialogs have no action and are left with Esc.
  seen.arm(4);
  cell("30");  // amount 3000
  EXPECT_EQ(seen.titles,
            (std::vector<std::string>{"Extra Cess on Cigrette & other Tabacco Product",
                                      "NCCD Calculation", "Discount Form", "Manual Tax"}));
  table::area& l = row(1);
  EXPECT_EQ(number_at(l, "id_qty"), d("2"));  // the NCCD dialog's quantity replaces the line's
  // Worked out from the typed 30 before the NCCD dialog changed the quantity: 30 x 0.72 = 21.6,
  // rounded to 22. With the later quantity of 2 it would have been 1.
  EXPECT_EQ(number_at(l, "id_extcess"), d("22"));
  EXPECT_EQ(number_at(l, "id_nccd"), d("9"));
  // The line calculated afterwards: the manual tax stands, the NCCD joins the taxable value.
  EXPECT_EQ(number_at(l, "id_amt"), d("200"));
  // Half of the manual 100. The item's 9 % of the taxable 209 would have given 18.81.
  EXPECT_EQ(number_at(l, "id_sgstamt"), d("50"));
  EXPECT_EQ(number_at(l, "id_cgstamt"), d("50"));
  EXPECT_EQ(number_at(l, "id_taxable"), d("209"));
}

TEST_F(cells, margin_becomes_the_taxable_value) {
  // Switches margin on in the sale type row that the constructor added.
  table::area& types = y.area("invsetup");
  types.go_top();
  types.replace("margin_yn", value("Y"));
  open_added();
  cell("20");
  until(7);
  in_turn seen;
  seen.acts["Margin Money"] = [](QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w->focusWidget());
    ASSERT_TRUE(e);
    e->selectAll();
    QTest::keyClicks(e, "4");
    QTest::keyClick(e, Qt::Key_Return);
  };
  seen.arm(1);
  cell("5");
  EXPECT_EQ(seen.titles, std::vector<std::string>{"Margin Money"});
  table::area& l = row(1);
  EXPECT_EQ(number_at(l, "id_margin"), d("4"));
  // The margin replaces the amount as the tax base: 5 x 10 = 50 stays in id_amt while 4 is
  // taxable.
  EXPECT_EQ(number_at(l, "id_taxable"), d("4"));
  EXPECT_EQ(number_at(l, "id_amt"), d("50"));
}

TEST_F(cells, detail_cell_opens_its_dialogs_in_order) {
  y.printset({{"footwear", "Y"}, {"batch", "Y"}, {"vehicle", "Y"}, {"glass", "Y"}});
  open_added();
  cell("20");
  ASSERT_EQ(current(), 4);
  in_turn seen;
  // From 1, four numbers: the line gets the list 1,2,3,4 and the quantity 4. The other four
  // dialogs are left with Esc.
  seen.acts["Serial  No"] = [](QWidget* w) {
    auto& u = dynamic_cast<dialogs::srnform*>(w)->ui();
    u.fromno->selectAll();
    QTest::keyClicks(u.fromno, "1");
    u.totno->selectAll();
    QTest::keyClicks(u.totno, "4");
    u.save->click();
  };
  seen.arm(5);
  cell("**");
  EXPECT_EQ(seen.titles, (std::vector<std::string>{"Serial  No", "Sub-Head Footwear", "Batch Info",
                                                   "Vehicle Information", "Glass  & Marble Size"}));
  table::area& l = row(1);
  EXPECT_EQ(l.get("id_notpad").text(), "1,2,3,4");
  EXPECT_EQ(number_at(l, "id_qty"), d("4"));
  EXPECT_EQ(number_at(l, "id_amt"), d("40"));  // calculated after the dialogs
  // Without the switches the cell opens nothing.
  y.printset({{"footwear", "N"}, {"batch", "N"}, {"vehicle", "N"}, {"glass", "N"}});
  // Leaving the detail cell moved the grid on, so the test goes back to the first line. This time
  // the text is also a plain description instead of the two asterisks.
  at(0, 4);
  cell("PLAIN");
  EXPECT_EQ(text_at(row(1), "id_idesc"), "PLAIN");
}

TEST_F(cells, equals_in_the_quantity_cell_takes_the_calculator) {
  open_added();
  cell("20");
  until(7);
  // Armed before the equals key, which opens the calculator modally and returns after it has
  // closed.
  vemo::testing::when_modal([](QWidget* w) {
    auto* c = dynamic_cast<common::calc*>(w);
    ASSERT_TRUE(c);
    QTest::keyClicks(c->ui().values, "12*3");
    QTest::keyClick(c->ui().values, Qt::Key_Escape);
  });
  key(Qt::Key_Equal);
  // The form must be active again before the focus widget can be the cell's editor, which now
  // holds the result 36. The line itself takes it with the Return that follows: 36 x 10 = 360.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->text(), "36");
  key(Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(number_at(row(1), "id_qty"), d("36"));
  EXPECT_EQ(number_at(row(1), "id_amt"), d("360"));
}

TEST_F(cells, copy_and_paste_lines_with_f1_and_f2) {
  open_added();
  cell("20");
  until(9);
  cell("");  // the rate left: the next line's Code cell
  QCoreApplication::processEvents();
  ASSERT_EQ(current(), 2);
  ASSERT_EQ(f->ui().grid->currentIndex().row(), 1);
  row(1).replace("id_notpad", value("MEMO"));
  key(Qt::Key_F2);  // before any F1: line 1, and a blank line after the last
  EXPECT_EQ(text_at(row(2), "id_icode"), "0020");
  EXPECT_EQ(row(2).get("id_notpad").text(), "");
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 3u);
  EXPECT_EQ(f->ui().grid->currentIndex().row(), 2);
  row(2).replace("id_iname", value("COPIED"));
  at(1, 2);
  key(Qt::Key_F1);  // remembers line 2
  at(2, 2);
  key(Qt::Key_F2);
  EXPECT_EQ(text_at(row(3), "id_iname"), "COPIED");
}

TEST_F(cells, f10_after_a_confirmed_rate_takes_a_tax_inclusive_amount) {
  open_added();
  cell("20");
  until(7);
  cell("2");
  until(9);
  cell("");  // the line confirmed: F10 opens incltax on the current line
  QCoreApplication::processEvents();
  EXPECT_EQ(f->key_target(Qt::Key_F10), "incltax");
  // F10 works on the current line, so the grid returns to the confirmed one. The quantity cell is
  // chosen because entering a rate cell would release the key.
  at(0, 7);
  vemo::testing::when_modal([](QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w->focusWidget());
    ASSERT_TRUE(e);
    EXPECT_EQ(w->windowTitle(), "Tax Incl Amount");
    e->selectAll();
    QTest::keyClicks(e, "118");  // at 9 % + 9 %
    QTest::keyClick(e, Qt::Key_Return);
  });
  key(Qt::Key_F10);
  // 118 holds 100 plus 18 % tax, so the rate before tax is 100.
  EXPECT_EQ(number_at(row(1), "id_rate"), d("100"));
  EXPECT_EQ(number_at(row(1), "id_amt"), d("200"));  // the line calculated again
  at(0, 9);                                          // entering a rate cell releases F10
  EXPECT_EQ(f->key_target(Qt::Key_F10), "");
}

TEST_F(cells, earlier_rates_beside_the_grid) {
  y.printset({{"lastrate", "Y"}, {"pick_lrate", "Y"}, {"purrtinv", "Y"}, {"avgprate", "Y"}});
  // One earlier sale of the item to the same party, dated before the bill. Its rate of 77 is to
  // win over the item's own 10.
  y.area("billdata")
      .append({{"id_vr", "G"},
               {"id_num", value(3LL)},
               {"id_date", date(2024, 7, 1)},
               {"id_icode", "0020"},
               {"id_ccode", "0100"},
               {"id_rate", value(d("77"))},
               {"id_qty", value(d("1"))}});
  // 4 pieces for 250 give the average purchase rate of 62.50 shown beside the grid.
  y.area("purdata").append({{"id_icode", "0020"},
                            {"id_date", date(2024, 6, 1)},
                            {"id_qty", value(d("4"))},
                            {"id_amt", value(d("250"))}});
  open_added();
  cell("20");
  // Counts the visible lists, sales and purchases, so 2 means both and 0 neither.
  auto shown = [&] {
    return int(f->earlier().sales()->isVisible()) + int(f->earlier().purchases()->isVisible());
  };
  EXPECT_EQ(number_at(row(1), "id_rate"), d("77"));  // the newest sale's rate, amount 0
  EXPECT_EQ(y.s->find("lastrate")->reccount(), 1u);
  EXPECT_EQ(y.s->find("lastpur")->reccount(), 1u);
  EXPECT_EQ(f->ui().lblavgpur->text(), "Avt.Pur 62.50");
  EXPECT_EQ(shown(), 2);
  until(9);
  cell("");  // leaving the rate cell hides them
  EXPECT_EQ(shown(), 0);
  // A line that has an amount keeps its rate when its item is taken again.
  row(1).replace(
      {{"id_rate", value(d("80"))}, {"id_qty", value(d("2"))}, {"id_amt", value(d("160"))}});
  at(0, 2);
  cell("20");
  EXPECT_EQ(number_at(row(1), "id_rate"), d("80"));
  until(9);
  cell("");
  // An item never sold to the party: no earlier sales.
  cell("12");
  EXPECT_EQ(shown(), 0);  // neither sold nor bought
  // Without an earlier sale the line falls back on the item's own rate.
  EXPECT_EQ(number_at(row(2), "id_rate"), d("100"));
}

}  // namespace
}  // namespace vemo::gst
