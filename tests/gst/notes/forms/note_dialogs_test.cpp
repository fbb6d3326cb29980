// The cancel forms and the purchase-side find form on screen: the boxes' answers,
// the cancel button's state, the question answered No and Yes, the form closing
// after its button; the find by number of the kind.
#include "gst/notes/forms/note_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gst/notes/debit_books.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/header.h"
#include "gst/notes/note_books.h"
#include "support/harness.h"
#include "ui_cancr.h"
#include "ui_cannote.h"
#include "ui_finddeb.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using strings = std::vector<std::string>;
using table::value;

// Types `text` into `box` and leaves it with Enter; true when the focus left it.
bool leave(QLineEdit* box, const QString& text) {
  box->setFocus();
  // Clearing first lets an empty `text` really empty the box, which the check of "Y" without a
  // reason depends on.
  box->clear();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
  // Also true when no widget has the focus, so a true result does not by itself show that the form
  // is still open.
  return QApplication::focusWidget() != box;
}

class sale_cancel_form_test : public vemo::testing::harness {
 protected:
  sale_cancel_form_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    // Both kinds get a note numbered 4, so a cancellation that matched by number alone would show
    // up in the other kind's row.
    for (const char* kind : {"C", "D"}) {
      sale_note n = b.make(kind, 4, "NTX", {{"0010", "2", "100", "18", "18"}});
      b.post(n);
    }
  }
  testing::note_books b{"vemo_cancr_books"};
};

TEST_F(sale_cancel_form_test, the_button_follows_the_answers_and_the_question) {
  // The form takes no note as an argument: it works on the record srmst stands on, so the table is
  // positioned before the form is built.
  b.area("srmst").go(find_note(*b.s, "D", 4));
  {
    cancr f(prog, *b.s);
    EXPECT_EQ(f.ui().btncancel->text(), "Cancel Dr.Note");
  }
  b.area("srmst").go(find_note(*b.s, "C", 4));
  auto f = std::make_unique<cancr>(prog, *b.s);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Cancel Note");
  EXPECT_EQ(u.heading->text(), "C A N C E L - I N V O I C E");
  EXPECT_EQ(u.noteno->text(), "C 4");
  EXPECT_EQ(u.dated->text(), "10/06/2024");
  EXPECT_EQ(u.want->text(), "N");
  EXPECT_EQ(u.btncancel->text(), "Cancel Cr.Note");
  EXPECT_TRUE(f->refusal().empty());
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(leave(u.want, "x"));  // typed in capitals, still refused
  EXPECT_EQ(msg.log().back().text, "Want to CANCEL  Y o N");
  ASSERT_TRUE(leave(u.want, "N"));
  EXPECT_TRUE(leave(u.reason, "damaged"));
  // The button needs both answers: "N" with a reason keeps it disabled, and so does "Y" until a
  // reason is given.
  EXPECT_FALSE(u.btncancel->isEnabled());  // "N" with a reason
  ASSERT_TRUE(leave(u.want, "Y"));
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(leave(u.reason, ""));  // "Y" without a reason
  EXPECT_EQ(msg.log().back().text, "Enter Reason for Cancel Invoice");
  EXPECT_FALSE(u.btncancel->isEnabled());
  EXPECT_TRUE(leave(u.reason, "damaged"));
  EXPECT_TRUE(u.btncancel->isEnabled());
  EXPECT_EQ(u.reason->text(), "DAMAGED");
  // No: nothing changes, the form closes all the same.
  msg.answer(runtime::choice::no);
  u.btncancel->click();
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Cancel Note C-4");
  // Accepted tells that the button was used, not that the note was cancelled; the rows below show
  // im_cancel still empty.
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(b.rows("srmst", {"im_vr", "im_cancel"}), (strings{"C|", "D|"}));

  // The first form has closed, so a new one is built on the same standing record, C 4.
  f = std::make_unique<cancr>(prog, *b.s);
  show(*f);
  ASSERT_TRUE(leave(f->ui().want, "Y"));
  ASSERT_TRUE(leave(f->ui().reason, "DAMAGED"));
  msg.answer(runtime::choice::yes);
  f->ui().btncancel->click();
  EXPECT_EQ(b.rows("srmst", {"im_vr", "im_cancel", "im_reason"}),
            (strings{"C|Y|DAMAGED", "D||"}));
  // A form built on the record just cancelled gives the reason it must not be opened; for a note
  // still in force the same call returned an empty text.
  EXPECT_EQ(cancr(prog, *b.s).refusal(), "This Credit Note Already Canceled.....");
}

class debit_forms_test : public vemo::testing::harness {
 protected:
  debit_forms_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    // The numbers of the two kinds do not overlap, so looking for 2 among the credit notes has to
    // fail although a debit note 2 exists.
    for (const auto& [kind, num] : std::vector<std::pair<const char*, long long>>{
             {"D", 1}, {"D", 2}, {"C", 3}, {"C", 6}}) {
      purchase_note n = b.make(kind, num, "PSR", {{"0010", "4", "100"}});
      EXPECT_TRUE(b.post(n));
    }
  }
  // The number of the record prmst stands on, which is how the tests see where a form has moved
  // the table.
  long long standing() { return b.area("prmst").number("im_num").to_ll(); }
  testing::debit_books b{"vemo_cannote_books"};
};

TEST_F(debit_forms_test, find_a_credit_note_by_number) {
  // The kind comes from the context, and prmst starts on C 3 so that any move by the form can be
  // seen.
  ctx.doc.vr = "C";
  b.area("prmst").go(find_debit(*b.s, "C", 3));
  finddeb f(prog, *b.s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "CREDIT NOTE");
  EXPECT_EQ(u.heading->text(), "CREDIT NOTE");
  EXPECT_EQ(u.vr->text(), "C");
  EXPECT_EQ(u.num->text(), "0");
  // Zero counts as no request: the form stays open and the table does not move from note 3.
  leave(u.num, "0");  // nothing
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(standing(), 3);
  msg.answer(runtime::choice::ok);
  leave(u.num, "2");  // a number only the debit notes have
  EXPECT_EQ(msg.log().back().text, "Debit Note Not Found");
  EXPECT_TRUE(f.isVisible());
  // A failed search does move the table: from 3 to 6, the last credit note, and the context's
  // number follows it.
  EXPECT_EQ(standing(), 6);
  EXPECT_EQ(ctx.doc.num, 6);
  // A number that exists closes the form as accepted, with prmst left on the note found for the
  // caller to read.
  leave(u.num, "3");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(standing(), 3);
}

TEST_F(debit_forms_test, cancel_a_debit_note_with_a_reason) {
  b.area("prmst").go(find_debit(*b.s, "D", 2));
  auto f = std::make_unique<cannote>(prog, *b.s);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Cancel  DB-CR Note Purchase");
  EXPECT_EQ(u.heading->text(), "C A N C E L - DB-CR NOTE");
  EXPECT_EQ(u.noteno->text(), "D 2");
  // No answers have been given yet, so the button starts disabled.
  EXPECT_FALSE(u.btncancel->isEnabled());
  ASSERT_TRUE(leave(u.want, "N"));
  EXPECT_TRUE(leave(u.reason, "RETURN"));
  EXPECT_FALSE(u.btncancel->isEnabled());  // "N": disabled whatever the reason
  ASSERT_TRUE(leave(u.want, "Y"));
  EXPECT_TRUE(leave(u.reason, "RETURN"));
  ASSERT_TRUE(u.btncancel->isEnabled());
  msg.answer(runtime::choice::yes);
  u.btncancel->click();
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Cancel Note D-2");
  EXPECT_FALSE(f->isVisible());
  // The header of D 2 stays in prmst, marked and with its reason, so its number remains taken; the
  // other three notes are untouched.
  EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num", "im_cancel", "im_reason"}),
            (strings{"D|1||", "D|2|Y|RETURN", "C|3||", "C|6||"}));
  // The item lines of the cancelled note are removed from prdata, while those of the other notes
  // remain.
  EXPECT_EQ(b.rows("prdata", {"id_vr", "id_num"}), (strings{"D|1", "C|3", "C|6"}));
  // prmst still stands on D 2, so a second form built now refuses it.
  EXPECT_EQ(cannote(prog, *b.s).refusal(), "This Note Already Canceled.....");
}

}  // namespace
}  // namespace vemo::gst::notes
