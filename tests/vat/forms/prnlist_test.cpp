// The proforma list: the period of the kind, "All" highest number first with its
// totals, Enter on "Net Amount" choosing a proforma, Print on a row, and the
// row's packing list by keys.
#include "vat/proforma/forms/prnlist.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_prnlist.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Fills a sale year with three proformas of kind "R" and copies the year's context into the
// harness, so the list form and the test bodies read the same values. Party, date and net amount
// change from one proforma to the next, which lets a cell or a total be traced to its row; the
// taxable amount stays at 100.
class prnlist_test : public vemo::testing::harness {
 protected:
  prnlist_test() {
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL", {{"am_town", "AGRA"}});
    const struct {
      long num;
      date d;
      const char* party;
      const char* net;
    } docs[] = {{1, date(2024, 5, 1), "0020", "105"},
                {2, date(2024, 6, 1), "0001", "210"},
                {3, date(2024, 7, 1), "0020", "315"}};
    // saleret takes the header and saletrn one line of quantity 1 under the same kind and number.
    // All three headers carry the typed name RAMESH, so a row that shows MOHAN LAL has taken it
    // from the account.
    for (const auto& d : docs) {
      y.area("saleret").append({{"im_vr", "R"},
                                {"im_num", value(static_cast<long long>(d.num))},
                                {"im_date", d.d},
                                {"im_ccode", d.party},
                                {"im_pty", "RAMESH"},
                                {"im_net_amt", value(decimal::parse(d.net))},
                                {"im_txb_amt", value(decimal(100))}});
      y.area("saletrn").append({{"id_vr", "R"},
                                {"id_num", value(static_cast<long long>(d.num))},
                                {"id_qty", value(decimal(1))}});
    }
    // Must be set before ctx is copied from y.ctx, or the form would not know 0001 as the cash
    // account.
    y.ctx.company.org_cc = "0001";
    ctx = y.ctx;
  }
  gst::testing::sale_year y{"vat_prnlist"};
};

TEST_F(prnlist_test, all_lists_the_highest_first_and_enter_chooses) {
  prnlist f(prog, *y.s);
  auto& u = f.ui();
  // The opening period runs from the date of the earliest proforma to that of the latest.
  EXPECT_EQ(u.from->text(), "01/05/2024");
  EXPECT_EQ(u.to->text(), "01/07/2024");
  EXPECT_EQ(ctx.doc.num, 3);  // the highest, when nothing is chosen
  f.all();
  ASSERT_EQ(u.grid->model()->rowCount(), 3);
  auto cell = [&](int r, int c) {
    return u.grid->model()->index(r, c).data().toString().trimmed().toStdString();
  };
  EXPECT_EQ(cell(0, 3), "3");
  EXPECT_EQ(cell(0, 4), "MOHAN LAL");
  EXPECT_EQ(cell(1, 4), "RAMESH");  // the cash account's typed name
  EXPECT_EQ(u.count->text(), "3");
  // 3 x 100 taxable; the net below it is 105 + 210 + 315.
  EXPECT_EQ(u.sale->text(), "300.00");
  EXPECT_EQ(u.netamt->text(), "630.00");
  show(f);
  u.grid->setFocus();
  // Rows count from 0 in the order 3, 2, 1, so Enter here replaces the 3 set at opening with 2.
  u.grid->setCurrentIndex(u.grid->model()->index(1, 9));
  QTest::keyClick(u.grid, Qt::Key_Return);
  EXPECT_EQ(ctx.doc.num, 2);
}

TEST_F(prnlist_test, print_on_a_row_opens_the_print_on_that_proforma) {
  prnlist f(prog, *y.s);
  auto& u = f.ui();
  bool printed = false;
  // Stands in for the print form and notes whether saleret rests on proforma 1 at the moment of
  // the call.
  prog.forms().add_routine(names::print3, [&](platform::program&, QWidget*) {
    printed = y.area("saleret").number("im_num") == decimal(1);
  });
  // A period from June drops proforma 1 and leaves 3 and 2, so index 1 is proforma 2.
  u.from->setText("01/06/2024");
  f.all();
  ASSERT_EQ(u.grid->model()->rowCount(), 2);
  u.grid->setCurrentIndex(u.grid->model()->index(1, 9));
  f.print_row();
  EXPECT_FALSE(printed);  // row 2 is proforma 2
  u.from->setText("01/01/2024");
  f.all();
  u.grid->setCurrentIndex(u.grid->model()->index(2, 9));
  f.print_row();
  EXPECT_TRUE(printed);
}

TEST_F(prnlist_test, packing_list_by_keys_on_the_rows_proforma) {
  std::vector<long> packed;
  prog.forms().add_routine(names::packprn1, [&](platform::program&, QWidget*) {
    packed.push_back(static_cast<long>(y.area("saleret").number("im_num").to_ll()));
  });
  prnlist f(prog, *y.s);
  auto& u = f.ui();
  show(f);
  f.activateWindow();
  // Keys go to whatever holds the focus at that moment, as from a keyboard, so the window has to
  // be active first.
  auto key = [](QKeyCombination k) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_TRUE(to);
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QApplication::processEvents();
  };
  key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_EQ(QApplication::focusWidget(), u.grid);
  key(QKeyCombination(Qt::Key_Down));  // proforma 2
  // Alt+K from the grid: the packing list of the row's proforma, back in the grid.
  key(QKeyCombination(Qt::AltModifier, Qt::Key_K));
  // A single entry also shows that the keys before Alt+K did not start the packing list.
  EXPECT_EQ(packed, std::vector<long>{2});
  EXPECT_EQ(QApplication::focusWidget(), u.grid);
}

}  // namespace
}  // namespace vemo::vat
