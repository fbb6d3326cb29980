// The item composition screen: the item taken, the grid's cells as they are
// left, the batch refusals and the save.
#include "trades/mfg/forms/mfgsetup.h"

#include "mill_forms.h"
#include "ui_mfgsetup.h"

namespace vemo::trades::mfg {
namespace {

using base::decimal;
using runtime::choice;

// P001 starts with a stored composition of two components and Q001 with none, so the tests can
// take either path. The components are used in KGS but kept in BAG and LTR, which shows whether a
// unit came from the composition or from the item.
class mfgsetup_test : public testing::mill_forms {
 protected:
  mfgsetup_test() {
    testing::make_mfg_comp(dir, ses);
    testing::item(ses, "P001", "PASTE", "KGS");
    testing::item(ses, "A001", "CHALK", "BAG");
    testing::item(ses, "B001", "GUM", "LTR");
    testing::item(ses, "Q001", "QUILL", "PCS");
    ses.close_all();
    save_composition(ses, {"P001", "PASTE", decimal(10), "KGS",
                           {{"A001", "CHALK", decimal(2), "KGS"},
                            {"B001", "GUM", decimal::parse("0.5"), "KGS"}}});
    ses.close_all();
  }
  static void type(QLineEdit* e, const char* text) {
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, text);
  }
};

// PASTE brings its stored batch of 10 and two parts. QUILL has no composition, so the grid drops
// to one empty row while the 7 typed over the batch stays as typed, and only the unit follows the
// item.
TEST_F(mfgsetup_test, another_item_chosen_replaces_the_grid_or_keeps_the_batch_typed) {
  mfgsetup f(prog, ses);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Mfg. Item Composition Setup");
  EXPECT_EQ(QApplication::focusWidget(), f.ui().icode);
  EXPECT_EQ(f.ui().qty->text(), "0.000");
  type(f.ui().icode, "PASTE");  // the nearest name
  f.item_left(Qt::Key_Return);
  EXPECT_EQ(f.ui().icode->text(), "P001");
  EXPECT_EQ(f.ui().qty->text(), "10.000");
  ASSERT_EQ(f.parts().size(), 2u);
  EXPECT_EQ(f.parts()[1].used_qty, decimal::parse("0.5"));
  type(f.ui().qty, "7");
  type(f.ui().icode, "QUILL");  // no composition: one empty row, the batch kept
  f.item_left(Qt::Key_Return);
  EXPECT_EQ(f.ui().unit->text(), "PCS");
  EXPECT_EQ(f.ui().qty->text(), "7");
  ASSERT_EQ(f.parts().size(), 1u);
  EXPECT_TRUE(f.parts()[0].icode.empty());
}

TEST_F(mfgsetup_test, a_component_cell_left_empty) {
  mfgsetup f(prog, ses);
  type(f.ui().icode, "QUILL");
  f.item_left(Qt::Key_Return);
  struct leave_case {
    Qt::Key key;
    bool taken;  // the list (here: the nearest name) gave the row an item
  };
  // Return comes last because it fills the row; the cases before it need the name still empty. Tab
  // and Down leave the cell without choosing an item.
  for (const leave_case& c : {leave_case{Qt::Key_Tab, false}, leave_case{Qt::Key_Down, false},
                              leave_case{Qt::Key_Return, true}}) {
    EXPECT_TRUE(f.code_left(0, "", c.key));
    EXPECT_EQ(!f.parts()[0].iname.empty(), c.taken) << c.key;
  }
  EXPECT_EQ(f.parts()[0].iname, "CHALK");  // the first name
  // The item's own unit, not the KGS that the composition of P001 uses for it.
  EXPECT_EQ(f.parts()[0].used_unit, "BAG");
}

// The two refusals are separate checks with messages of their own, so a save that does not go
// through the quantity box is stopped as well, and nothing is stored for Q001.
TEST_F(mfgsetup_test, a_batch_of_zero_is_refused_on_leaving_and_on_saving) {
  mfgsetup f(prog, ses);
  show(f);
  type(f.ui().icode, "QUILL");
  f.item_left(Qt::Key_Return);
  type(f.ui().qty, "0");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.qty_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "Enter Mfg. Unit Qty ");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.save());
  EXPECT_EQ(msg.log().back().text, "Enter Mfg. Qty");
  EXPECT_FALSE(read_composition(ses, "Q001"));
}

TEST_F(mfgsetup_test, saving_with_a_component_at_zero_removes_it_and_empties_the_screen) {
  mfgsetup f(prog, ses);
  type(f.ui().icode, "PASTE");
  f.item_left(Qt::Key_Return);
  // Row 1 is GUM and column 3 its quantity used; the value goes in through the grid's model, as a
  // cell being edited would put it.
  f.grid()->rows()->setData(f.grid()->rows()->index(1, 3), "0", Qt::EditRole);
  ASSERT_TRUE(f.save());
  EXPECT_TRUE(f.ui().icode->text().isEmpty());
  EXPECT_TRUE(f.parts().empty());
  // The save has emptied the screen, so the result is read back from the tables: CHALK is kept and
  // GUM, at zero, is gone.
  const auto c = read_composition(ses, "P001");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->parts.size(), 1u);
  EXPECT_EQ(c->parts[0].icode, "A001");
}

}  // namespace
}  // namespace vemo::trades::mfg
