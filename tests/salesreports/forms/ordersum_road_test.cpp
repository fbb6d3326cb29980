// The party-wise order-wise sale summary from the billing menu, keys only,
// through the real windows: Alt+R, Alt+A, Down to its bar, Enter; "Select" a
// party, "Select" its order, Alt+P previews the order's items.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "salesreports/analysis/forms/ordersum.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"

namespace vemo::salesreports::analysis {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Walks the order-wise sale summary from the billing menu: the popup of reports, the form, the
// party list, the order list and the print preview. Each window is met by a handler queued with
// when_modal before the key that opens it, and the handlers are nested in the order the windows
// open. Each handler closes its own window, which lets the key press outside it return. The
// report's rows are then read from the ordrep table while the form is still open.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }

// Tab until `target` has the focus, then Space.
void tab_to_and_press(QWidget* target) {
  // Stops after 40 tabs, so a target that cannot take the focus fails the check below instead of
  // looping for ever.
  for (int n = 0; n < 40 && QApplication::focusWidget() != target; ++n) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), target);
  key(Qt::Key_Space);
}

// Fixture with one party, one item and two bills that carry the same order number, so the summary
// has something to add up.
class ordersum_road : public startup::testing::billing_test {
 protected:
  ordersum_road() : billing_test() {
    s->close_all();
    s->use("actmst", "fill_act")
        .append({{"am_code", value("0101")},
                 {"am_name", value("AAA TRADERS")},
                 {"am_town", value("AGRA")}});
    s->use("items", "fill_items")
        .append({{"item_code", value("I001")}, {"item_desc", value("WHEAT")}});
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    // Both bills belong to order PO-7 of 30 April. Bill 1 has 1 WHEAT for 10 and bill 2 has 2 for
    // 20, which should come together as one item line.
    for (int n = 1; n <= 2; ++n) {
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(n)},
                 {"im_date", value(base::date(2024, 5, n))},
                 {"im_ccode", value("0101")},
                 {"im_order", value("PO-7")},
                 {"im_orddt", value(base::date(2024, 4, 30))}});
      bd.append({{"id_vr", value("S")},
                 {"id_num", value(n)},
                 {"id_date", value(base::date(2024, 5, n))},
                 {"id_ccode", value("0101")},
                 {"id_icode", value("I001")},
                 {"id_qty", value(decimal(n))},
                 {"id_amt", value(decimal(10 * n))}});
    }
    // Closed after filling, so the form opens the tables by its own route.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  // Closes windows left open by a failed test, then clears the drive root and layout folder, which
  // are set outside the fixture and would carry over to the next test.
  ~ordersum_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
};

TEST_F(ordersum_road, one_orders_items_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool ran = false;
  when_modal([&](QWidget* w) {  // the popup of "A. Item Wise Sale"
    auto* popup = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(popup) << w->metaObject()->className();
    QListWidget* list = popup->list();
    // Goes down until the wanted bar is highlighted, so bars may be added above it without
    // changing the test. The row count limits the presses and the null test guards the text()
    // call; the two checks after the loop tell whether the bar was found.
    for (int n = 0; n < list->count() && list->currentItem() &&
                    list->currentItem()->text() != "Party Wise Order Wise Sale Summary";
         ++n)
      key(Qt::Key_Down);
    ASSERT_TRUE(list->currentItem());
    ASSERT_EQ(list->currentItem()->text(), "Party Wise Order Wise Sale Summary");
    when_modal([&](QWidget* w2) {
      auto* f = qobject_cast<ordersum_form*>(w2);
      ASSERT_TRUE(f) << w2->metaObject()->className();
      EXPECT_EQ(f->windowTitle(), "Group Wise Party Wise  Summary");
      EXPECT_LE(f->frameGeometry().width(), 1366);
      EXPECT_LE(f->frameGeometry().height(), 768);
      // Preview is off until there is a choice to report on; it is checked again below once party
      // and order are both chosen.
      EXPECT_FALSE(f->preview->isEnabled());
      f->from()->setText("01/04/2024");
      f->to()->setText("31/05/2024");
      bool parties = false;
      when_modal([&](QWidget*) {  // the accounts by name: AAA TRADERS first
        parties = true;
        key(Qt::Key_Return);
      });
      tab_to_and_press(f->party_select);
      ASSERT_TRUE(parties);
      // The party is shown with its town, and the same text heads the report in its pname column.
      EXPECT_EQ(f->party->text(), "AAA TRADERS , AGRA");
      bool orders = false;
      when_modal([&](QWidget* p) {
        EXPECT_EQ(p->windowTitle(), order_list_title);
        orders = true;
        key(Qt::Key_Return);
      });
      tab_to_and_press(f->order_select);
      ASSERT_TRUE(orders);
      EXPECT_EQ(f->order->text(), "PO-7");
      ASSERT_TRUE(f->preview->isEnabled());
      bool previewed = false;
      when_modal([&](QWidget* p) {
        EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
        previewed = true;
        // Closing the preview lets the Alt+P press below return, so the table can be read.
        p->close();
      });
      alt(Qt::Key_P);
      ASSERT_TRUE(previewed);
      table::area& t = *s->find("ordrep");
      // Two rows for two bills is a coincidence: the first carries the party and the order date,
      // the second the item with its totals.
      ASSERT_EQ(t.reccount(), 2u);
      t.go_top();
      EXPECT_EQ(t.text("pname"), "AAA TRADERS , AGRA");
      EXPECT_EQ(t.day("ord_dt"), base::date(2024, 4, 30));
      t.skip();
      EXPECT_EQ(t.text("itnm"), "WHEAT");
      // The two bills added up: quantity 1 + 2 = 3, and amount 10 + 20 = 30 in the next line.
      EXPECT_EQ(t.number("sqty").to_ll(), 3);
      EXPECT_EQ(t.number("samt").to_ll(), 30);
      ran = true;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(ran);
}

}  // namespace
}  // namespace vemo::salesreports::analysis
