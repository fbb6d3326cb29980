/*
 * Shows the message box and the error form as live Qt widgets and reads back their captions,
 * labels, rows and buttons. Key presses and clicks drive the forms, and the tests then check what
 * is visible or what was recorded. The error form reads the cursor named alert from a session the
 * fixture owns, so that cursor must exist before the form is made.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "../platform/harness.h"
#include "actmst_fixture.h"
#include "common/alert.h"
#include "common/err.h"
#include "common/forms.h"

namespace vemo::common {
namespace {

using messages_test = platform::testing::forms_test;

TEST_F(messages_test, message_box_shows_both_lines_as_given_and_closes_on_esc) {
  alert box(prog, "Date is Out of Financial Year", "");
  show(box);
  EXPECT_EQ(box.windowTitle(), "Message Box");
  auto labels = box.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 3);
  EXPECT_EQ(labels[0]->text(), "Message");
  EXPECT_EQ(labels[1]->text(), "Date is Out of Financial Year");
  EXPECT_EQ(labels[2]->text(), "");
  press(box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
}

TEST_F(messages_test, the_routine_waits_for_the_form) {
  form_messages m;
  m.attach(prog);
  QString seen;
  // Queued before the call that shows the box, because that call returns only when the box closes.
  // The timer fires inside the box's own event loop, reads the labels and clicks the button;
  // without it the test would wait for ever.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<alert*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    seen = box->findChildren<QLabel*>()[1]->text() + "|" + box->findChildren<QLabel*>()[2]->text();
    box->findChild<QPushButton*>()->click();
  });
  m.alert("Invoice No. Already Exist", " ");
  EXPECT_EQ(seen, "Invoice No. Already Exist| ");
}

struct err_test : messages_test {
  err_test() {
    table::structure st;
    st.add("note", 'C', 100);
    table::area& a = s.create_cursor("alert", st);
    for (int i = 1; i <= 500; ++i) a.append({{"note", table::value("HSN wrong in line " + std::to_string(i))}});
    s.create_cursor("other", st);
  }
  table::session s{std::filesystem::temp_directory_path().string()};
};

TEST_F(err_test, lists_every_row_and_prints_from_the_first_without_an_engine_disabled) {
  {
    err f(prog, s);
    EXPECT_EQ(f.windowTitle(), "Error Form");
    EXPECT_EQ(f.rows().rowCount(), 500);
    EXPECT_EQ(f.rows().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ERROR ALERT");
    EXPECT_EQ(f.rows().data(f.rows().index(499, 0), Qt::DisplayRole).toString(), "HSN wrong in line 500");
    // No errprn routine is registered at this point, so only Close may be enabled.
    for (auto* b : f.findChildren<QPushButton*>()) {
      if (b->text() != "&Close") {
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
      }
    }
  }
  std::vector<std::string> runs;
  prog.forms().add_routine("errprn", [&](platform::program&, QWidget*, const platform::registry::args& a) {
    table::area& c = s.current();
    std::string run = c.alias() + " " + std::to_string(c.recno());
    for (const auto& x : a) run += " " + std::any_cast<std::string>(x);
    runs.push_back(run);
  });
  err f(prog, s);
  show(f);
  // Moves the record to 300 and makes another area current, so "alert 1" in the runs can come only
  // from the form selecting its cursor and going to the first row before it prints.
  s.find("alert")->go(300);
  s.select("other");
  for (auto* b : f.findChildren<QPushButton*>())
    if (b->text() != "&Close") b->click();
  EXPECT_EQ(runs, (std::vector<std::string>{"alert 1 preview", "alert 1 pdf \\xlsfile\\errprn.pdf"}));
  press(f, Qt::Key_Escape);
  EXPECT_EQ(s.current().alias(), "alert");
  EXPECT_EQ(s.find("alert")->reccount(), 500u) << "the cursor is the caller's";
}

TEST_F(err_test, needs_the_cursor) {
  s.close("alert");
  EXPECT_THROW(err(prog, s), table::table_error);
}

}  // namespace
}  // namespace vemo::common
