// The stock receipt and issue entry from the billing menu, keys only, through
// the real windows: an entry added, printed, listed and chosen, edited into an
// issue, deleted, then the stock rebuilt from the menu.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "../stock_year.h"
#include "base/paths.h"
#include "data/open.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "stock/entry/forms/inlist.h"
#include "stock/entry/forms/printin.h"
#include "stock/entry/forms/stkin.h"
#include "stock/forms/register.h"
#include "stock/stkupdt.h"
#include "support/modal.h"
#include "ui_invoice.h"
#include "ui_stkin.h"

namespace vemo::stock {
namespace {

using base::decimal;
using table::value;
using vemo::testing::stock_year;
using vemo::testing::when_modal;

// A key to the control with the focus in the active window.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  // A window just opened may have no focused control yet; the key then goes to the window itself.
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Adds the stock tables to the billing fixture's year, with one party and one item whose opening
// and closing stock are both 100. As they agree and no movement exists at the start, each expected
// stock figure can be worked out from 100.
class stkin_road : public startup::testing::billing_test {
 protected:
  stkin_road() {
    const auto year = root / "ABC" / "2024";
    s->close_all();
    for (const char* t : {"items", "mr_trn", "stkin", "stkindet", "agtmst", "mfg_comp", "chldata"})
      stock_year::make(year, t);
    stock_year::rows(*s, "actmst",
                     {{{"am_code", value("0101")}, {"am_name", value("RAM TRADERS")}}});
    stock_year::rows(*s, "items",
                     {{{"item_code", value("0001")},
                       {"item_desc", value("SOAP")},
                       {"item_short", value("SP")},
                       {"item_unit", value("PCS")},
                       {"item_oqty", value(decimal(100))},
                       {"item_cls", value(decimal(100))},
                       {"item_rate", value(decimal(10))}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    // The folder and the layouts are set through free functions and outlast this object, so the
    // destructor clears them.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    register_names(prog, program_sv);
  }
  ~stkin_road() override {
    // Open windows are closed before the settings they may rely on are cleared.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  // Opens items under an alias of its own and closes it again, so the form's current record is not
  // moved while its window is open. The first record is enough, as the fixture stores a single
  // item.
  decimal cls() {
    table::area& it = s->use("items", "cls_items");
    it.go_top();
    const decimal d = it.get("item_cls").number();
    s->close("cls_items");
    return d;
  }
  // Closes the preview that comes up next, by Esc.
  static void preview_closed() {
    when_modal([](QWidget* w) {
      EXPECT_TRUE(w->inherits("QPrintPreviewDialog")) << w->metaObject()->className();
      QTest::keyClick(w, Qt::Key_Escape);
    });
  }
};

TEST_F(stkin_road, from_the_billing_menu_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().stkin->isEnabled());
  // Set near the end of the callback below: a failed ASSERT there leaves only the callback, and
  // this flag makes the test stop as well.
  bool drove = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<stkin*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    ASSERT_EQ(f->mode(), 1);
    // The typed date replaces the selected text.
    u.date->selectAll();
    type("05/06/2024");
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // challan
    key(Qt::Key_Return);  // agent
    type("101");
    key(Qt::Key_Return);
    EXPECT_EQ(u.partyname->text(), "RAM TRADERS");
    type("by hand");
    key(Qt::Key_Return);
    type("sp");
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // detail
    type("10");
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // outward
    key(Qt::Key_Return);  // unit
    type("8");
    key(Qt::Key_Return);
    type("+");
    key(Qt::Key_Return);
    ASSERT_EQ(f->mode(), 0);
    EXPECT_EQ(f->shown().h.num, 1);
    // 100 at the start plus the 10 received.
    EXPECT_EQ(cls(), decimal(110));

    // Alt+T, "Screen": the preview; Close
    bool printed = false;
    when_modal([&](QWidget* p) {
      ASSERT_TRUE(qobject_cast<printin*>(p));
      // Set inside the print window's callback, just before the key that opens the preview, so
      // that it meets the preview and not the print window.
      preview_closed();
      key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
      printed = true;
      // The print window has to close before the Alt+T keystroke returns to the entry form.
      QTest::keyClick(p, Qt::Key_Escape);
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_T));
    EXPECT_TRUE(printed);
    EXPECT_EQ(f->shown().h.num, 1);

    // Alt+L, "Screen", Enter on "Num": the entry shown
    bool listed = false;
    when_modal([&](QWidget* l) {
      auto* list = qobject_cast<inlist*>(l);
      ASSERT_TRUE(list);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
      // One header row and one line row.
      ASSERT_EQ(list->rows()->row_total(), 2);
      EXPECT_EQ(list->totals().in, decimal(10));
      listed = true;
      // Enter goes to the list's focused grid, chooses the entry and closes the list, so no Escape
      // is needed.
      key(Qt::Key_Return);
      EXPECT_FALSE(list->isVisible());
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_L));
    ASSERT_TRUE(listed);
    EXPECT_EQ(f->shown().h.num, 1);

    // Alt+E into an issue of 4
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
    ASSERT_EQ(f->mode(), 2);
    for (int k = 0; k < 5; ++k) key(Qt::Key_Return);  // date, challan, agent, party, remark
    type("sp");
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // detail
    // The receipt of 10 must be cleared to 0 so that the line becomes a pure issue.
    type("0");
    key(Qt::Key_Return);
    type("4");
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // unit
    type("10");
    key(Qt::Key_Return);
    type("+");
    key(Qt::Key_Return);
    ASSERT_EQ(f->mode(), 0);
    // The extra line in which "+" was typed is not kept in the saved entry.
    ASSERT_EQ(f->shown().lines.size(), 1u);
    EXPECT_EQ(f->shown().lines[0].oqty, decimal(4));
    EXPECT_TRUE(f->shown().lines[0].iqty.is_zero());
    EXPECT_EQ(u.amount->text(), "-40.00");
    // 110 less the old receipt of 10 is 100, less the issue of 4 is 96; adding the issue without
    // undoing the receipt would give 106.
    EXPECT_EQ(cls(), decimal(96));

    // Alt+D, Yes: gone, the stock as before
    msg.answer(runtime::choice::yes);
    key(QKeyCombination(Qt::AltModifier, Qt::Key_D));
    EXPECT_EQ(f->shown().h.num, 0);
    // Deleting the issue puts its 4 back: 96 + 4 = 100.
    EXPECT_EQ(cls(), decimal(100));
    drove = true;
    // Closes the entry form, so that the menu's Alt+F press returns and the test goes on.
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_F));
  ASSERT_TRUE(drove);

  // Alt+G, Enter on the preselected Yes: the rebuild agrees
  {
    // A wrong closing stock of 7 is stored on purpose. Without it the figure would already be 100,
    // and the check could not tell whether the rebuild did anything.
    table::area& it = s->use("items", "spoil");
    it.go_top();
    it.replace({{"item_cls", value(decimal(7))}});
    s->close("spoil");
  }
  // Queued before Alt+G, because the rebuild asks its question during that key press.
  msg.answer(runtime::choice::yes);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_G));
  // The entry's movements went with it, so the rebuild has only the opening stock of 100 to count.
  EXPECT_EQ(cls(), decimal(100));
  EXPECT_EQ(msg.log().back().text, stock_done);
}

}  // namespace
}  // namespace vemo::stock
