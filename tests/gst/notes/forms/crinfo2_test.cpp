/*
 * Drives the credit note totals dialog as a user would, by typing, clicking and answering
 * messages, and then looks in srmst to see whether the note was stored. The books are built by the
 * fixture, and the harness supplies the program, the message log and the prepared answers.
 */
#include "gst/notes/forms/crinfo2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gst/notes/note_books.h"
#include "support/harness.h"
#include "ui_crinfo2.h"

namespace vemo::gst::notes {
namespace {

using testing::note_books;

class crinfo2_form_test : public vemo::testing::harness {
 protected:
  // The books are declared below but already built when this body runs, so the form works under
  // the same company, year and user.
  crinfo2_form_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
  }
  static void leave(QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    // Selecting everything first makes the typed text replace the old figure; Return then leaves
    // the box, which recalculates the totals.
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  note_books b{"vemo_crinfo2_form"};
};

// The line of quantity 0 is dropped, so its 5 and 1 are in no total.
TEST_F(crinfo2_form_test, figures_a_charge_left_and_save_only) {
  sale_note n =
      b.make("C", 1, "NTX", {{"0010", "10", "500", "18", "90"}, {"0011", "0", "5", "18", "1"}});
  crinfo2 f(prog, *b.s, n);
  show(f);
  EXPECT_EQ(f.ui().grsamt->text(), "500.00");
  EXPECT_EQ(f.ui().taxamt->text(), "90.00");
  EXPECT_EQ(f.ui().netamt->text(), "590.00");
  EXPECT_TRUE(f.ui().grsamt->isReadOnly());
  EXPECT_LE(f.sizeHint().width(), 1366);  // fits the smallest screen
  EXPECT_LE(f.sizeHint().height(), 768);
  EXPECT_FALSE(f.ui().print_save->isEnabled());  // the note print is not registered
  EXPECT_EQ(b.s->select("tmpbill").count_visible(), 1u);
  leave(f.ui().postage, "10.40");
  // 590 + 10.40 gives 600.40, and rounding takes off 0.40.
  EXPECT_EQ(f.ui().roff->text(), "-0.40");  // the sale type rounds the net
  EXPECT_EQ(f.ui().netamt->text(), "600.00");
  f.ui().save_only->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.saved());
  EXPECT_EQ(b.rows("srmst", {"im_num", "im_postage", "im_ro", "im_net_amt"}),
            (std::vector<std::string>{"1|10.4|-0.4|600"}));
}

TEST_F(crinfo2_form_test, a_refused_save_stays_open_and_cancel_asks) {
  sale_note n = b.make("C", 1, "NTX", {{"0010", "1", "0", "18", "0"}});
  crinfo2 f(prog, *b.s, n);
  show(f);
  f.ui().save_only->click();
  EXPECT_EQ(msg.log().back().text, zero_net);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.saved());
  msg.answer(runtime::choice::no);
  f.ui().cancel->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(msg.log().back().text, "Are You Want to Exit Without Save");
  msg.answer(runtime::choice::yes);
  // Escape takes the same way out as the button, and this time the answer is yes.
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(b.rows("srmst", {"im_num"}).empty());
}

}  // namespace
}  // namespace vemo::gst::notes
