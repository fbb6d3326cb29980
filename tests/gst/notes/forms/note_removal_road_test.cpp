// Listing, cancelling and erasing notes through the windows with keys only: from
// the GST module menu, the sale-side note form's List, "All" and Enter on a Net
// Amount, "Cancel Note" with a reason, Ctrl+D on another note; the purchase-side
// form's Find and "Cancel Note".
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "gst/notes/debit_books.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstdnote.h"
#include "gst/notes/forms/note_dialogs.h"
#include "gst/notes/forms/note_list.h"
#include "gst/notes/note_books.h"
#include "platform/credentials.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_gstcr.h"
#include "ui_gstdnote.h"
#include "ui_notelist.h"

namespace vemo::gst::notes {
namespace {

using strings = std::vector<std::string>;
using vemo::testing::when_modal;

// A key to the focused control of the window on top.
void key(QKeyCombination k) {
  QWidget* top = QApplication::activeModalWidget();
  // Falls back to the window itself when none of its controls has the focus. With no modal window
  // up `to` is null, and the assertion then leaves only this helper: the calling test runs on.
  QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
  ASSERT_NE(to, nullptr);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  // Handles the events the key has queued, so that focus and text are settled before the caller
  // reads them.
  QCoreApplication::processEvents();
}
void type(const char* text) {
  QWidget* top = QApplication::activeModalWidget();
  ASSERT_NE(top, nullptr);
  // The target is picked once, so the whole text goes to the same control even if the focus moves
  // while typing.
  QTest::keyClicks(top->focusWidget() ? top->focusWidget() : top, text);
}
std::string focused() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName().toStdString() : std::string();
}
// Tab until the control `name` has the focus.
void tab_to(const char* name) {
  // The limit of 80 turns a control that Tab can't reach into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 80 && focused() != name; ++i) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), name);
}
// On the cancel form up next: "Y", the reason, the cancel button.
void cancel_by_keys(const char* reason, bool& done) {
  // This only sets the handler; it runs once the cancel form opens. So call it before the key that
  // opens the form, and keep `done` alive until that form has closed.
  when_modal([reason, &done](QWidget* w) {
    ASSERT_TRUE(qobject_cast<cancr*>(w) || qobject_cast<cannote*>(w));
    EXPECT_EQ(focused(), "want");
    type("y");
    key(Qt::Key_Return);
    type(reason);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), "btncancel");
    key(Qt::Key_Return);
    // An entry the form refuses leaves it open and `done` false, which the caller then reports.
    done = !w->isVisible();
  });
}

// One fixture for both sides: `Books` has to offer the session `s`, the context `ctx` and the
// `make`, `post` and `rows` calls used below.
template <class Books>
class removal_road : public vemo::testing::harness {
 protected:
  removal_road() : harness("vemo_removal_road") {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*b.s, *cred);
  }
  ~removal_road() override {
    // Windows go first, while the services and the books they may work on still exist; members are
    // destroyed only after this body.
    vemo::testing::close_top_levels();
    std::filesystem::remove_all(key_dir);
  }
  // The order of these members matters: `sv` is built on `b` and `cred`, so it is declared last
  // and destroyed first.
  Books b{"vemo_removal_road_books"};
  std::filesystem::path key_dir = vemo::testing::fresh_folder("vemo_removal_road_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

using sale_road = removal_road<testing::note_books>;
using purchase_road = removal_road<testing::debit_books>;

TEST_F(sale_road, list_cancel_and_erase_sale_side_notes_by_keys) {
  for (long long n : {1, 2, 3}) {
    sale_note note = b.make("C", n, "NTX", {{"0010", "1", "100", "18", "18"}});
    b.post(note);
  }
  register_names(prog, *sv);
  gstform menu(prog, *b.s);
  show(menu);
  bool listed = false, cancelled = false, erased = false;
  // Each handler is set before the key that opens its window. A failed ASSERT inside a handler
  // leaves only that handler, so the flags tell the outer code whether it got to its end.
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstcr*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    // The form opens on the last of the three notes.
    EXPECT_EQ(u.num->text(), "3");
    // List, "All", Enter on the second note's Net Amount.
    when_modal([&](QWidget* l) {
      auto* list = qobject_cast<crlist*>(l);
      ASSERT_TRUE(list);
      EXPECT_LE(list->sizeHint().expandedTo(list->minimumSize()).width(), 1366);
      EXPECT_LE(list->sizeHint().expandedTo(list->minimumSize()).height(), 728);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
      EXPECT_EQ(list->ui().tcount->text(), "3");
      EXPECT_EQ(focused(), "grid");
      // One Down lands on note 2, the middle row of three; the cell under the cursor must be the
      // Net Amount, column 9, when Enter is pressed.
      key(Qt::Key_Down);
      EXPECT_EQ(list->ui().grid->currentIndex().column(), 9);
      key(Qt::Key_Return);
      listed = !l->isVisible();
    });
    tab_to("btnlist");
    key(Qt::Key_Return);
    EXPECT_TRUE(listed);
    EXPECT_EQ(u.num->text(), "2");

    // "Cancel Note", "Y", a reason, the cancel button, Yes.
    msg.answer(runtime::choice::yes);
    // Both the answer and the handler are set up beforehand, because the question comes up during
    // the last Return inside the cancel form.
    cancel_by_keys("damaged", cancelled);
    tab_to("cancelnote");
    key(Qt::Key_Return);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(u.title->text(), " ***** THIS NOTE CANCELED ***** ");
    EXPECT_EQ(msg.log().back().text, "Are You Sure to Cancel Note C-2");

    // The first note, Ctrl+D, Yes: the form moves to the next.
    key(QKeyCombination(Qt::AltModifier, Qt::Key_F));
    // Ctrl+D erases the note on show, so the test stops here if that is not note 1.
    ASSERT_EQ(u.num->text(), "1");
    msg.answer(runtime::choice::yes);
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
    EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Invoice C-1");
    EXPECT_EQ(u.num->text(), "2");
    erased = true;
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
  });
  press(menu, QKeyCombination(Qt::AltModifier, Qt::Key_G));
  EXPECT_TRUE(erased);
  // Cancelling keeps the header of note 2 with its reason in capitals, while erasing removes the
  // header of note 1.
  EXPECT_EQ(b.rows("srmst", {"im_num", "im_cancel", "im_reason"}),
            (strings{"2|Y|DAMAGED", "3||"}));
  // Both ways take the stock entry out, so of the three only that of note 3 is left, its number
  // padded to ten digits.
  EXPECT_EQ(b.rows("mr_trn", {"mrt_ref"}), (strings{"0000000003"}));
}

TEST_F(purchase_road, find_and_cancel_a_purchase_side_note_by_keys) {
  for (long long n : {1, 2, 3}) {
    purchase_note note = b.make("D", n, "PSR", {{"0010", "2", "100"}});
    ASSERT_TRUE(b.post(note));
  }
  register_names(prog, *sv);
  gstform menu(prog, *b.s);
  show(menu);
  bool found = false, cancelled = false, done = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstdnote*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_EQ(u.num->text(), "3");
    // Find, a number.
    when_modal([&](QWidget* d) {
      ASSERT_TRUE(qobject_cast<finddeb*>(d));
      EXPECT_EQ(focused(), "num");
      type("1");
      key(Qt::Key_Return);
      found = !d->isVisible();
    });
    tab_to("btnfind");
    key(Qt::Key_Return);
    EXPECT_TRUE(found);
    EXPECT_EQ(u.num->text(), "1");
    // "Cancel Note" with a reason.
    msg.answer(runtime::choice::yes);
    cancel_by_keys("rate diff", cancelled);
    tab_to("cancelnote");
    key(Qt::Key_Return);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(u.num->text(), "1");
    EXPECT_NE(u.title->text().indexOf("N C E L L E D"), -1) << u.title->text().toStdString();
    done = true;
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
  });
  press(menu, QKeyCombination(Qt::AltModifier, Qt::Key_J));
  EXPECT_TRUE(done);
  // The cancelled note 1 keeps its header, but its line is gone from prdata; notes 2 and 3 are
  // untouched.
  EXPECT_EQ(b.rows("prmst", {"im_num", "im_cancel", "im_reason"}),
            (strings{"1|Y|RATE DIFF", "2||", "3||"}));
  EXPECT_EQ(b.rows("prdata", {"id_num"}), (strings{"2", "3"}));
}

}  // namespace
}  // namespace vemo::gst::notes
