/*
 * Drives the totals form of a purchase debit note by keys, over test books with real tables.
 * Leaving a box reworks the amounts shown, Alt+S writes the note and its voucher rows, and the
 * tests then read both the boxes and the tables. The fixture makes the note without storing it, so
 * a save here is its first.
 */
#include "gst/notes/forms/debinfo2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gst/notes/debit_books.h"
#include "support/harness.h"
#include "ui_debinfo2.h"

namespace vemo::gst::notes {
namespace {

using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

class debinfo2_form_test : public vemo::testing::harness {
 protected:
  debinfo2_form_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    // The gross is 1 x 100 + 1 x 50 = 150; the third line has quantity 0 and adds nothing.
    note = b.make("D", 1, "PSR", {{"0010", "1", "100"}, {"0011", "1", "50"}, {"0012", "0", "9"}});
    b.area("prmst");  // a new note: nothing stored
  }
  static bool leave(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return QApplication::focusWidget() != box;
  }
  debit_books b{"vemo_debinfo2_form"};
  purchase_note note;
};

TEST_F(debinfo2_form_test, works_the_net_as_boxes_are_left_and_saves) {
  debinfo2 f(prog, *b.s, note);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Purchase Calculation");
  EXPECT_EQ(u.grsamt->text(), "150.00");
  EXPECT_EQ(u.sgst->text(), "5.50");
  EXPECT_EQ(u.cgst->text(), "5.50");
  // 150.00 + 5.50 + 5.50 = 161.00.
  EXPECT_EQ(u.netamt->text(), "161.00");
  EXPECT_EQ(b.s->select("purtmp").count_visible(), 2u);  // quantity 0 is gone
  leave(u.freight, "105");
  EXPECT_EQ(u.netamt->text(), "266.00");
  leave(u.gstrt, "18");
  // 18 % of the freight 105 is 18.90, taken to the whole 19.00; the net becomes 266 + 19 = 285.
  EXPECT_EQ(u.gstamt->text(), "19.00");
  EXPECT_EQ(u.netamt->text(), "285.00");
  // An ITC date before the party's note date is refused.
  note.header["IM_PCRDT"] = value(base::date(2025, 10, 5));
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(leave(u.itcdt, "01/10/2025"));
  EXPECT_EQ(msg.log().back().text, "Enter Itc Claim Not Prior Then Entered debit note Date");
  // The refused date has to go before Alt+S; with the box empty the save goes through.
  u.itcdt->clear();
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_TRUE(f.saved());
  EXPECT_EQ(b.rows("prmst", {"im_num", "im_frtamt", "im_gstamt", "im_net_amt"}),
            (strings{"1|105|19|285"}));
  // Freight GST of PSR goes to the rows of half its rate.
  EXPECT_EQ(b.rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt"}).back(), "0322|C|9");
}

TEST_F(debinfo2_form_test, a_net_amount_of_0_is_refused_and_the_form_stays) {
  // Without lines the net works out at 0.
  b.s->select("purtmp").zap();
  debinfo2 f(prog, *b.s, note);
  show(f);
  msg.answer(runtime::choice::ok);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_FALSE(f.saved());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(msg.log().back().text, debit_zero_net);
  EXPECT_TRUE(b.rows("prmst", {"im_num"}).empty());
}

}  // namespace
}  // namespace vemo::gst::notes
