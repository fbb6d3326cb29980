#pragma once
// A date box of a real form, typed into as users write a date and left with
// Enter: "ddmmyy", "ddmmyyyy" and "dd/mm/yy" are each left showing the date
// whole and read as that date; "999999" is refused as not a date, and only so
// (no message of the form's own, such as one of the financial year).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "platform/forms/date_box.h"
#include "runtime/scripted_messages.h"

namespace vemo::testing {

// Shows `w` and makes it the active window, as a form is typed into.
inline void show_active(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Types `text` into `box` (what it held replaced) and leaves it with Enter;
// true when the focus moved on.
inline bool typed_and_left(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  return QApplication::focusWidget() != box;
}

// `read`: the date the form takes from the box (its own reading); by default
// the box's date as a date box reads it.
inline void expect_typed_dates(QLineEdit* box, runtime::scripted_messages& msg,
                               const base::date& day,
                               const std::function<base::date()>& read = {}) {
  const std::string dmy = day.dmy();  // dd/mm/yyyy
  const std::string dd = dmy.substr(0, 2), mm = dmy.substr(3, 2), yyyy = dmy.substr(6);
  for (const std::string& typed :
       {dd + mm + yyyy.substr(2), dd + mm + yyyy, dd + "/" + mm + "/" + yyyy.substr(2)}) {
    SCOPED_TRACE(box->objectName().toStdString() + " typed " + typed);
    msg.clear();
    EXPECT_TRUE(typed_and_left(box, QString::fromStdString(typed)));
    EXPECT_EQ(box->text().toStdString(), dmy);
    EXPECT_EQ(read ? read() : platform::typed_date(box).value_or(base::date()), day);
    EXPECT_TRUE(msg.log().empty()) << msg.log().front().text;
  }
  SCOPED_TRACE(box->objectName().toStdString() + " typed 999999");
  msg.clear();
  EXPECT_FALSE(typed_and_left(box, "999999"));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log().front().text, "99/99/99 is not a date");
  box->setText(QString::fromStdString(dmy));
  msg.clear();
}

// A form and the date boxes typed into once it is shown and active.
struct date_box_case {
  const char* form;
  std::function<std::unique_ptr<QWidget>()> open;  // made and readied (add pressed, ...)
  std::function<std::vector<QLineEdit*>(QWidget&)> boxes;
  base::date day;  // a date each box takes
};

inline void expect_date_boxes(const std::vector<date_box_case>& cases,
                              runtime::scripted_messages& msg) {
  for (const date_box_case& c : cases) {
    SCOPED_TRACE(c.form);
    std::unique_ptr<QWidget> f = c.open();
    ASSERT_TRUE(f);
    show_active(*f);
    for (QLineEdit* box : c.boxes(*f)) expect_typed_dates(box, msg, c.day);
  }
}

}  // namespace vemo::testing
