/*
 * Types numbers into the find box over a small srmst and checks where the table and ctx.doc.num
 * end up. A number of the current kind accepts the dialog; one that is not found leaves it open on
 * the kind's last note.
 */
#include "gst/notes/forms/findret.h"

#include <QLineEdit>
#include <QTest>

#include "gst/sale_tables.h"
#include "support/harness.h"
#include "ui_findret.h"

namespace vemo::gst::notes {
namespace {

using base::date;

class findret_form_test : public vemo::testing::harness {
 protected:
  findret_form_test() {
    sr = &vemo::testing::make_table(
        ses, "srmst", {{"im_vr", 'C', 1, 0}, {"im_num", 'N', 5, 0}, {"im_date", 'D', 8, 0}});
    for (int n : {1, 2, 3})
      sr->append({{"im_vr", "C"}, {"im_num", n}, {"im_date", date(2024, 7, n)}});
    sr->append({{"im_vr", "D"}, {"im_num", 4}, {"im_date", date(2024, 7, 4)}});
    // Starting on note 2 makes a move visible in both the record number and ctx.doc.num.
    sr->go(2);
    ctx.doc.vr = "C";
    ctx.doc.num = 2;
  }
  static void type(QLineEdit* box, const char* text) {
    box->setFocus();
    box->setText("");
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  table::area* sr;
};

TEST_F(findret_form_test, a_number_of_the_kind_or_the_last_note) {
  findret f(prog, ses);
  show(f);
  EXPECT_EQ(f.ui().vr->text(), "C");
  type(f.ui().num, "0");  // does nothing
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(ctx.doc.num, 2);
  msg.answer(runtime::choice::ok);
  type(f.ui().num, "4");  // a debit note: not of the kind
  EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
  EXPECT_TRUE(f.isVisible());
  // Number 4 exists under D alone, so record 3, the last C note, becomes current.
  EXPECT_EQ(sr->recno(), 3u);
  EXPECT_EQ(ctx.doc.num, 3);
  type(f.ui().num, "1");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(sr->recno(), 1u);
  EXPECT_EQ(ctx.doc.num, 1);
}

}  // namespace
}  // namespace vemo::gst::notes
