/*
 * Drives the bill search form through its boxes with key presses and checks which bill it leaves
 * chosen. Each test opens the form over three bills, with the table and ctx both on bill 2; except
 * in the closing test, Return in a box then runs the search. The outcome is read from the dialog
 * result, the logged message, the record of billmst and ctx.doc.num. Message replies and the popup
 * handler are set up before the key that needs them, because a modal window holds up the code that
 * opened it.
 */
#include "gst/sales/forms/findinv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../sale_tables.h"
#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "ui_findinv.h"

namespace vemo::gst {
namespace {

using base::date;
using vemo::testing::when_modal;

class findinv_form_test : public vemo::testing::harness {
 protected:
  findinv_form_test() {
    bm = &vemo::testing::make_table(ses, "billmst",
                                    {{"im_vr", 'C', 1, 0},
                                     {"im_sr", 'C', 1, 0},
                                     {"im_num", 'N', 5, 0},
                                     {"im_date", 'D', 8, 0},
                                     {"im_prefix", 'C', 16, 0},
                                     {"im_vehicle", 'C', 15, 0}});
    bd = &vemo::testing::make_table(ses, "billdata",
                                    {{"id_vr", 'C', 1, 0},
                                     {"id_sr", 'C', 1, 0},
                                     {"id_num", 'N', 5, 0},
                                     {"id_date", 'D', 8, 0},
                                     {"id_idesc", 'C', 200, 0},
                                     {"id_notpad", 'M', 4, 0}});
    // TEA is in all three descriptions and GREEN in one, so the same box can lead to the popup or
    // straight to a bill.
    for (int n : {1, 2, 3}) {
      bm->append({{"im_vr", "G"}, {"im_num", n}, {"im_date", date(2024, 7, n)}});
      bd->append({{"id_vr", "G"},
                  {"id_num", n},
                  {"id_date", date(2024, 7, n)},
                  {"id_idesc", n == 3 ? "GREEN TEA" : "BLACK TEA"}});
    }
    bm->go(2);
    ctx.doc.vr = "G";
    ctx.doc.num = 2;
  }
  // The caller owns the form, so its result and visibility can still be read after it has closed.
  std::unique_ptr<findinv> open() {
    auto f = std::make_unique<findinv>(prog, ses);
    show(*f);
    return f;
  }
  static void type(QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  table::area* bm;
  table::area* bd;
};

TEST_F(findinv_form_test, by_number) {
  auto f = open();
  msg.answer(runtime::choice::ok);
  f->ui().num->setText("");
  type(f->ui().num, "9");
  EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
  EXPECT_TRUE(f->isVisible());
  // A missing number still moves the table, to the last bill, and ctx follows it from 2 to 3.
  EXPECT_EQ(bm->recno(), 3u);
  EXPECT_EQ(ctx.doc.num, 3);
  // keyClicks adds to what the box holds, so a 9 left there would be joined to the new digit.
  f->ui().num->setText("");
  type(f->ui().num, "1");
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(bm->recno(), 1u);
  EXPECT_EQ(ctx.doc.num, 1);
}

TEST_F(findinv_form_test, several_descriptions_in_the_popup) {
  auto f = open();
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Invoice List");
    // Lower-case typing still has to find the upper-case descriptions. The rows stand for bills 1,
    // 2 and 3, so row 1 is bill 2.
    ASSERT_EQ(l->list()->count(), 3);
    l->list()->setCurrentRow(1);
    QTest::keyClick(l->list(), Qt::Key_Escape);  // Esc takes the highlighted row too
  });
  type(f->ui().detail, "tea");
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(ctx.doc.num, 2);
  EXPECT_EQ(bm->recno(), 2u);
}

TEST_F(findinv_form_test, one_description_goes_straight_to_its_bill) {
  auto f = open();
  type(f->ui().detail, "GREEN");
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(ctx.doc.num, 3);
}

TEST_F(findinv_form_test, text_found_nowhere) {
  auto f = open();
  msg.answer(runtime::choice::ok);
  type(f->ui().detail, "COFFEE");
  EXPECT_EQ(msg.log().back().text, "No Record Found with this detail");
  EXPECT_EQ(f->focusWidget(), f->ui().detail);
  EXPECT_TRUE(f->isVisible());

  msg.answer(runtime::choice::ok);
  // Moving off bill 2 makes the last check telling: a vehicle that is not found closes the form,
  // and ctx takes the number of the record the table stands on. A missing detail keeps the form
  // open instead.
  bm->go(1);
  type(f->ui().vehicle, "PB10");
  EXPECT_EQ(msg.log().back().text, "No Record Found with this detail");
  EXPECT_EQ(f->result(), QDialog::Rejected);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(bm->recno(), 1u);
  EXPECT_EQ(ctx.doc.num, 1);
}

TEST_F(findinv_form_test, closing_changes_nothing) {
  auto f = open();
  f->ui().close->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(bm->recno(), 2u);
  EXPECT_EQ(ctx.doc.num, 2);
}

}  // namespace
}  // namespace vemo::gst
