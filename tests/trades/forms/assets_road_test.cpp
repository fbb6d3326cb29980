// The asset register and the item composition from the billing main menu,
// keys only: an inward entry added and the stock previewed from the Reports
// page, then a composition of two components saved with F3.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "../../startup/forms/billing_fixture.h"
#include "../mill_folder.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/page_frame.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "trades/assets/forms/asset.h"
#include "trades/assets/forms/asset_report.h"
#include "trades/forms/register.h"
#include "trades/mfg/composition.h"
#include "trades/mfg/forms/mfgsetup.h"
#include "ui_asset.h"
#include "ui_mfgsetup.h"

namespace vemo::trades {
namespace {

using base::date;
using vemo::testing::when_modal;

// The fixture puts the tables into the billing test's year folder, and the static helpers then
// send keys to whichever widget has the focus, so the forms are driven through their own focus
// order. A key that opens a modal window returns only once that window is closed, so each
// when_modal handler is set before the key that opens its window, and the handlers nest as the
// windows do.
class assets_road : public startup::testing::billing_test {
 protected:
  assets_road() {
    ctx.year.org_end = date(2025, 3, 31);
    {
      // The register's tables as a billing start makes them, made beside and copied in.
      const auto other = vemo::testing::fresh_folder("vemo_asset_tables");
      // A session of its own, so that making these tables leaves the areas of the billing session
      // alone. Its tables are closed before the copy, so no file is copied while still open.
      table::session o(other.string());
      runtime::context c;
      testing::make_mill_year(other, o, c);
      testing::make_mfg_comp(other, o);
      o.close_all();
      // Files are picked by their stem in lower case, so each file of a table comes along whatever
      // its extension and the case of its name.
      for (const auto& e : std::filesystem::directory_iterator(other / "ABC" / "2024")) {
        const std::string stem = base::lower(e.path().stem().string());
        if (stem == "asset" || stem == "mfg_comp")
          std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing);
      }
      std::filesystem::remove_all(other);
    }
    // M001 is the item of the asset entry, P001 the item composed, and A001 and B001 its
    // components.
    s->use("items").append({{"item_code", "M001"}, {"item_desc", "LATHE"}, {"item_unit", "NOS"}});
    s->use("items").append({{"item_code", "A001"}, {"item_desc", "CHALK"}, {"item_unit", "KGS"}});
    s->use("items").append({{"item_code", "B001"}, {"item_desc", "GUM"}, {"item_unit", "KGS"}});
    s->use("items").append({{"item_code", "P001"}, {"item_desc", "PASTE"}, {"item_unit", "KGS"}});
    s->use("actmst").append({{"am_code", "9001"}, {"am_name", "RAM MACHINES"}, {"am_town", "KARNAL"}});
    s->close_all();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    register_names(prog, program_sv);
  }
  // The layouts folder is set by a free function and outlives the fixture, so it is put back to
  // empty for the tests that follow.
  ~assets_road() override {
    platform::set_installed_layouts({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // A modal window comes before the active one, as it is the one that takes the keys. A window
  // with no focused child gets the key itself; null comes back only when there is no window and no
  // focus at all.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // The target is looked up again for each key, as the key before may have moved the focus or
  // closed the window. Pending events run before the next key is sent.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // The characters go to one widget and Return to whichever has the focus after them. Nothing is
  // cleared first, so a box that already holds text needs its cursor placed or its text selected
  // beforehand.
  static void enter(const char* text) {
    QTest::keyClicks(keyboard(), text);
    key(Qt::Key_Return);
  }
  // The height leaves 40 of 768 pixels for the title bar. The larger of hint and minimum counts
  // for each side: a hint of 800x500 with a minimum of 900x400 is measured as 900x500.
  static bool fits(QWidget& w) {
    const QSize s = w.sizeHint().expandedTo(w.minimumSize());
    return s.width() <= 1366 && s.height() <= 728;
  }
};

TEST_F(assets_road, an_entry_and_its_stock_then_a_composition_with_keys) {
  // Held by pointer so that this menu can be destroyed before the second one is built.
  auto m = std::make_unique<startup::invoice>(prog, b);
  show(*m);
  alt(Qt::Key_R);  // the Reports page
  // A failed ASSERT inside a handler leaves only that handler, so these flags, checked after the
  // windows have closed, show that the inner steps were reached.
  bool entered = false, previewed = false;
  long long counted = 0;
  when_modal([&](QWidget* w) {  // the pop-up of "A. Item Wise Sale"
    auto* popup = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(popup);
    QListWidget* list = popup->list();
    // The row is found by its text, trailing space included, so the test does not depend on its
    // place in the list; -1 means it is not there.
    int at = -1;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "Asset Stock ") at = i;
    ASSERT_GE(at, 0);
    when_modal([&](QWidget* f) {
      auto* a = qobject_cast<assets::asset*>(f);
      ASSERT_TRUE(a) << f->metaObject()->className();
      EXPECT_TRUE(fits(*a));
      alt(Qt::Key_A);
      ASSERT_EQ(QApplication::focusWidget(), a->ui().date);
      // The cursor goes to the start of the date box, so the eight digits fill it from the first
      // place; the separators are not typed.
      key(Qt::Key_Home);
      enter("15052024");
      enter("M001");
      enter("9001");
      enter("I");
      enter("SN-77");
      // Both names come from the rows seeded for the codes just typed: M001 in items, 9001 in
      // actmst.
      EXPECT_EQ(a->ui().iname->text(), "LATHE");
      EXPECT_EQ(a->ui().pname->text(), "RAM MACHINES");
      alt(Qt::Key_S);
      ASSERT_EQ(a->mode(), platform::viewing);
      entered = true;
      when_modal([&](QWidget* d) {
        auto* r = qobject_cast<assets::asset_report*>(d);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->windowTitle(), "Asset Stock List");
        when_modal([&](QWidget* p) {
          previewed = p->windowTitle() == "Asset Stock List";
          // The list's cursor is read while the preview is still open, and the preview is then
          // closed so that the Alt+P below can return.
          table::area& c = *s->find("asslist");
          c.go_top();
          counted = c.number("stock").to_ll();
          p->close();
        });
        alt(Qt::Key_P);  // "Print Preview"
        key(Qt::Key_Escape);
      });
      // The same Alt+S saved the entry while adding; with the form back to viewing it opens the
      // stock window.
      alt(Qt::Key_S);  // "Stock"
      key(Qt::Key_Escape);  // Exit
    });
    list->setCurrentRow(at);
    key(Qt::Key_Return);
  });
  alt(Qt::Key_A);
  EXPECT_TRUE(entered);
  EXPECT_TRUE(previewed);
  // One inward entry of M001 and no other makes a stock of 1.
  EXPECT_EQ(counted, 1);

  m.reset();  // a menu opened again opens on its Billing Module page
  startup::invoice again(prog, b);
  show(again);
  ASSERT_EQ(again.pages()->currentIndex(), 0);
  bool saved = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<mfg::mfgsetup*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_TRUE(fits(*f));
    ASSERT_EQ(QApplication::focusWidget(), f->ui().icode);
    // The item is given by its name, and its code P001 is what the composition is read back under
    // at the end.
    enter("PASTE");
    key(Qt::Key_Home);
    // Home and Shift+End select the whole batch quantity, so the 10 replaces it instead of being
    // typed in front of it.
    QTest::keyClick(keyboard(), Qt::Key_End, Qt::ShiftModifier);
    enter("10");
    EXPECT_EQ(f->ui().unit->text(), "KGS");
    key(Qt::Key_Return);  // the unit, into the grid
    EXPECT_TRUE(f->grid()->isAncestorOf(QApplication::focusWidget()));
    enter("A001");
    EXPECT_EQ(f->parts().at(0).iname, "CHALK");
    key(Qt::Key_Return);  // past the name
    enter("2");
    enter("KGS");
    enter("B001");
    key(Qt::Key_Return);
    enter("0.5");
    enter("KGS");
    {
      std::string seen;
      // Return on the second unit has opened a third, empty row, which shows here as ":0.000:;".
      // It is not saved: the composition read back has two parts.
      for (const auto& c : f->parts()) seen += c.icode + ":" + c.used_qty.str(3) + ":" + c.used_unit + ";";
      EXPECT_EQ(seen, "A001:2.000:KGS;B001:0.500:KGS;:0.000:;") << f->ui().qty->text().toStdString();
    }
    key(Qt::Key_F3);
    saved = !msg.log().empty() && msg.log().back().text == "Data Saved ..... ";
    // The answer is queued before Escape, so that it is ready if leaving the form asks.
    msg.answer(runtime::choice::yes);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_J);
  EXPECT_TRUE(saved);
  const auto c = mfg::read_composition(*s, "P001");
  // The message is built only when the check fails, and then lists the compositions that are
  // stored.
  ASSERT_TRUE(c) << [&] {
    std::string all;
    for (const auto& [code, name] : mfg::composed_items(*s)) all += code + " " + name + ";";
    return all;
  }();
  EXPECT_EQ(c->mfg_qty, base::decimal(10));
  ASSERT_EQ(c->parts.size(), 2u);
  EXPECT_EQ(c->parts[1].used_qty, base::decimal::parse("0.5"));
}

}  // namespace
}  // namespace vemo::trades
