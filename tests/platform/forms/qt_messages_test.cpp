/*
 * Drives the real message windows: questions, boxes, alerts, timed notices and the wait message,
 * along with the clock timer that reports failures through the program's messages. A box blocks
 * its caller, so answer_with has to be called first; it leaves a callback that inspects the box
 * and presses a key once the box is up. Notices and wait messages do not block, and the tests find
 * them by their text among the visible top-level labels.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "platform/forms/clock_timer.h"
#include "platform/forms/qt_messages.h"
#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

using runtime::buttons;
using runtime::choice;

class qt_messages_test : public vemo::testing::harness {
 protected:
  // Runs `look` on the message box once it is up, then presses `key` in it.
  void answer_with(Qt::Key key, std::function<void(QMessageBox&)> look = {}) {
    // Captured by value because answer_with returns before the box exists. What `look` refers to
    // must live until the box is answered.
    vemo::testing::when_modal([=](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_TRUE(box);
      if (look) look(*box);
      QTest::keyClick(box, key);
    });
  }
  qt_messages m;
};

TEST_F(qt_messages_test, a_question_preselects_no_and_esc_answers_no) {
  QString text;
  answer_with(Qt::Key_Escape, [&](QMessageBox& box) {
    text = box.text();
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    EXPECT_TRUE(box.button(QMessageBox::Yes));
  });
  EXPECT_FALSE(m.ask("Are You Sure to Delete"));
  EXPECT_EQ(text, "Are You Sure to Delete");

  answer_with(Qt::Key_Return);
  EXPECT_FALSE(m.ask("Are You Sure to Delete"));  // Enter takes the preselected No
  answer_with(Qt::Key_Return);
  // The third argument moves the preselection to Yes, so the same Enter key now answers yes.
  EXPECT_TRUE(m.ask("Are Your Sure To Quit Software", "VEMO+", choice::yes));
}

TEST_F(qt_messages_test, a_box_returns_the_button_chosen) {
  answer_with(Qt::Key_Escape, [](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Bill");
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
  });
  // Ok is preselected when no choice is passed, yet Esc still returns cancel.
  EXPECT_EQ(m.box("Save", "Bill", buttons::ok_cancel), choice::cancel);

  answer_with(Qt::Key_Return);
  EXPECT_EQ(m.box("Retry", "", buttons::abort_retry_ignore, runtime::icon::stop, choice::retry),
            choice::retry);
}

TEST_F(qt_messages_test, an_alert_shows_both_lines) {
  QString text;
  answer_with(Qt::Key_Return, [&](QMessageBox& box) { text = box.text(); });
  m.alert("Date is Out of Financial Year", "01/04/2024 - 31/03/2025");
  EXPECT_EQ(text, "Date is Out of Financial Year\n01/04/2024 - 31/03/2025");
}

TEST_F(qt_messages_test, notices_go_by_themselves_and_the_wait_message_until_done) {
  auto visible_note = [](const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text() == text) return true;
    return false;
  };
  m.wait("Please Wait...");
  m.notice("Saved", std::chrono::milliseconds(20));
  EXPECT_TRUE(visible_note("Please Wait..."));
  // A notice does not replace the wait message: both are up together, and the notice's end leaves
  // the other in place.
  EXPECT_TRUE(visible_note("Saved"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !visible_note("Saved"); }, 2000));
  EXPECT_TRUE(visible_note("Please Wait..."));
  m.wait_done();
  EXPECT_FALSE(visible_note("Please Wait..."));
}

using clock_test = vemo::testing::harness;

TEST_F(clock_test, ticks_every_100_ms_while_its_form_lives_and_shows_failures) {
  auto f = std::make_unique<form>(prog);
  int ticks = 0;
  // The second tick throws. The wait for a third shows that the timer goes on after a failure,
  // whose text arrives as a single alert.
  auto* c = new clock_timer(f.get(), [&] {
    if (++ticks == 2) throw std::runtime_error("clock failed");
  });
  QPointer<clock_timer> alive(c);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"clock failed"});
  // The timer is deleted along with its form, which clears the QPointer.
  f.reset();
  EXPECT_TRUE(alive.isNull());
}

// Counts the paints of message windows (labels) with a text.
class paint_counter : public QObject {
 public:
  // A filter on the application object sees the events of the other objects too, so windows made
  // later are counted without being known here.
  paint_counter() { QCoreApplication::instance()->installEventFilter(this); }
  ~paint_counter() override { QCoreApplication::instance()->removeEventFilter(this); }
  std::map<QString, int> painted;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Labels inside another window, such as a message box's text, are left out by isWindow().
    if (e->type() == QEvent::Paint)
      if (auto* l = qobject_cast<QLabel*>(o); l && l->isWindow()) ++painted[l->text()];
    // False lets the event go on to its receiver, so counting does not stop the painting.
    return false;
  }
};

TEST_F(qt_messages_test,
       messages_are_painted_before_the_work_and_outlive_the_form_that_showed_them) {
  paint_counter paints;
  // Work that runs without an event loop, as a re-indexing does.
  m.wait("Re-Indexing actmst");
  // No events are processed between the two lines, so the paint must have happened inside wait()
  // itself. A text never painted would read as 0 from the map.
  EXPECT_GT(paints.painted["Re-Indexing actmst"], 0) << "seen while the work runs";
  m.wait("Re-Indexing vou_trn");
  EXPECT_GT(paints.painted["Re-Indexing vou_trn"], 0);
  int windows = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text().startsWith("Re-"))
      ++windows;
  EXPECT_EQ(windows, 1) << "the next text replaces the last";
  m.wait_done();

  // A notice shown by a form that closes at once stays its time, clear of a
  // message box that follows it.
  QRect note;
  {
    form f(prog);
    show(f);
    // Five seconds keep the notice up past the end of the form's scope and into the message box
    // below.
    m.notice("User Rights Revised......", std::chrono::seconds(5));
    f.close();
  }
  QLabel* shown_note = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<QLabel*>(w);
        l && l->isVisible() && l->text() == "User Rights Revised......")
      shown_note = l;
  ASSERT_TRUE(shown_note) << "gone with its form";
  EXPECT_GT(paints.painted["User Rights Revised......"], 0);
  // The frames are compared while the box is up, as alert() does not return until it is answered.
  answer_with(Qt::Key_Return, [&](QMessageBox& box) {
    EXPECT_FALSE(box.frameGeometry().intersects(shown_note->frameGeometry()))
        << "the notice hides the message";
  });
  m.alert("Please Restart Software for Effect of Rights");
  // Closed by hand, since its five seconds may not have passed.
  shown_note->close();
}

}  // namespace
}  // namespace vemo::platform::testing
