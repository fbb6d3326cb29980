// The purchase line dialogs driven with keys on a purtmp line.
#include "gst/purchase/forms/line_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/text.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/services.h"
#include "ui_filhsn.h"
#include "ui_hpccalc.h"
#include "ui_milkcalc.h"
#include "ui_pbatch.h"
#include "ui_purbag.h"

namespace vemo::gst::purchase {
namespace {

using table::value;
using vemo::testing::when_modal;

base::decimal d(const char* s) { return base::decimal::parse(s); }

// Each test starts with one purtmp row of 10 at 100, amount 1000. The harness base comes first
// because with_services is handed its session, and the names are registered so that a dialog can
// be opened through prog.forms().
class line_dialogs_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  line_dialogs_test() : with_services(ses) {
    register_names(prog, sv);
    table::area& t = create_purtmp(ses, purchase_layout::purchase);
    t.append({{"id_qty", value(d("10"))},
              {"id_basic", value(d("100"))},
              {"id_rate", value(d("100"))},
              {"id_amt", value(d("1000"))}});
  }
  // Looks purtmp up again on each call and reads its current row, so it shows what the dialog left
  // there.
  base::decimal at(const char* col) { return ses.find("purtmp")->get(col).number(); }
  // The old text is selected first so that the keys replace it; otherwise they would be added to
  // what the field already shows.
  static void type(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
  }
};

// The expected rate works out as 100 less 5 = 95, less 2 = 93, plus 1 = 94, less 10% = 84.6. The
// amount follows from the quantity: 10 x 84.6 = 846.
TEST_F(line_dialogs_test, hpccalc_stores_the_net_rate_on_close) {
  // The callback must be set before open(), which comes back only when the modal dialog has ended.
  // A failed ASSERT in here leaves the callback, not the test.
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<hpccalc*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Disc.Calculation");
    EXPECT_TRUE(f->ui().qty->isReadOnly());
    type(f->ui().reb, "5");
    QTest::keyClick(f->ui().reb, Qt::Key_Return);
    type(f->ui().gtd, "2");
    QTest::keyClick(f->ui().gtd, Qt::Key_Return);
    type(f->ui().hc, "1");
    QTest::keyClick(f->ui().hc, Qt::Key_Return);
    type(f->ui().cdrt, "10");
    QTest::keyClick(f->ui().cdrt, Qt::Key_Return);
    EXPECT_EQ(f->ui().netrate->text(), "84.6000");
    QTest::keyClick(f->ui().close, Qt::Key_Escape);
  });
  prog.forms().open(names::hpccalc, nullptr);
  EXPECT_EQ(at("id_rate"), d("84.6"));
  EXPECT_EQ(at("id_amt"), d("846"));
  EXPECT_EQ(at("id_reb"), d("5"));
  EXPECT_EQ(at("id_cdrt"), d("10"));
}

// Return in the packing field multiplies: 4 x 12.5 = 50. With 0 bags the product is not taken and
// the quantity stays 10, and Esc in that field leaves the row as it was.
TEST_F(line_dialogs_test, purbag_sets_the_quantity_when_packing_is_left) {
  struct c {
    const char *bags, *pack;
    bool leave;
    const char* qty;
  } cases[] = {{"4", "12.5", true, "50"}, {"0", "12.5", true, "10"}, {"4", "3", false, "10"}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.bags);
    // Puts the row back for each case, or the 50 of the first would still be there in the second.
    ses.find("purtmp")->replace({{"id_qty", value(d("10"))}, {"id_bags", value(d("0"))}});
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<purbag*>(w);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->windowTitle(), "Packing Detail");
      type(f->ui().bags, k.bags);
      QTest::keyClick(f->ui().bags, Qt::Key_Return);
      type(f->ui().pack, k.pack);
      QTest::keyClick(f->ui().pack, k.leave ? Qt::Key_Return : Qt::Key_Escape);
    });
    prog.forms().open(names::purbag, nullptr);
    EXPECT_EQ(at("id_qty"), d(k.qty));
    // After Return even a bag count of 0 is stored. After Esc the typed 4 is dropped, although
    // Return had already left the bags field.
    EXPECT_EQ(at("id_bags"), k.leave ? d(k.bags) : d("0"));
  }
}

// 6.5 x 7.40 = 48.1 goes into both rates. A fat of 0 or below leaves them alone, so the later
// cases expect the 48.1 of the first; the row is not reset and the order of the cases matters.
TEST_F(line_dialogs_test, milkcalc_sets_both_rates_from_fat) {
  struct c {
    const char *fat, *per, *rate;
  } cases[] = {{"6.5", "7.40", "48.1"}, {"0", "7.40", "48.1"}, {"-1", "7", "48.1"}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.fat);
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<milkcalc*>(w);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->windowTitle(), "Milk Rate calc");
      type(f->ui().fat, k.fat);
      QTest::keyClick(f->ui().fat, Qt::Key_Return);
      type(f->ui().perfat, k.per);
      QTest::keyClick(f->ui().perfat, Qt::Key_Return);
    });
    prog.forms().open(names::milkcalc, nullptr);
    EXPECT_EQ(at("id_basic"), d(k.rate));
    EXPECT_EQ(at("id_rate"), d(k.rate));
    EXPECT_EQ(at("id_reb"), d(k.fat));  // stored even when the rates stay
  }
}

// The cases build on each other: Return replaces OLD with the upper-cased B-12, then Esc drops x9
// and B-12 must still be there.
TEST_F(line_dialogs_test, pbatch_stores_the_batch_on_enter_only) {
  ses.find("purtmp")->replace("id_batch", value("OLD"));
  struct c {
    const char* typed;
    Qt::Key key;
    const char* stored;
  } cases[] = {{"b-12 ", Qt::Key_Return, "B-12"}, {"x9", Qt::Key_Escape, "B-12"}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.typed);
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<pbatch*>(w);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->windowTitle(), "Batch Info");
      type(f->ui().batch, k.typed);
      QTest::keyClick(f->ui().batch, k.key);
    });
    prog.forms().open(names::pbatch, nullptr);
    EXPECT_EQ(base::rtrim(ses.find("purtmp")->get("id_batch").text()), k.stored);
  }
}

// Unlike the batch dialog, Esc here keeps what was typed. Row 1 has no code and gets 3004; row 2
// gets no keys and keeps its 1006.
TEST_F(line_dialogs_test, filhsn_fills_the_items_hsn_and_leaves_the_line) {
  table::structure it;
  it.add("item_code", 'C', 4);
  it.add("hsn", 'C', 12);
  table::area& items = ses.create_cursor("items", it);
  items.append({{"item_code", value("0010")}});
  items.append({{"item_code", value("0011")}, {"hsn", value("1006")}});
  struct c {
    uint32_t row;
    const char* typed;
    const char* hsn;
  } cases[] = {{1, "3004 ", "3004"}, {2, "", "1006"}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.row);
    items.go(k.row);
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<filhsn*>(w);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->windowTitle(), "Fill HSN Code of Item");
      EXPECT_EQ(f->ui().note->text(), "This Item does not assing HSN CODE");
      if (*k.typed) type(f->ui().hsn, k.typed);
      QTest::keyClick(f->ui().hsn, Qt::Key_Escape);
    });
    prog.forms().open(names::filhsn, nullptr);
    // Goes back to the row by number, so the check does not depend on where the dialog left the
    // record pointer.
    items.go(k.row);
    EXPECT_EQ(base::rtrim(items.get("hsn").text()), k.hsn);
  }
  // The code belongs to the item only: the purchase line had no id_hsn and must not get one.
  EXPECT_EQ(base::rtrim(ses.find("purtmp")->get("id_hsn").text()), "");
}

}  // namespace
}  // namespace vemo::gst::purchase
