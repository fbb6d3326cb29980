/*
 * Tests the message box and the error list. A modal form holds its caller until it closes, so a
 * test that opens one hands a callback to when_modal beforehand, which reads or closes the window
 * while the call waits. The error list shows the rows of a cursor named alert that the caller
 * fills and keeps; its button prints them to a PDF under the drive root, which the test points at
 * a temporary folder.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "../actmst_fixture.h"
#include "base/paths.h"
#include "common/forms/alert.h"
#include "common/forms/err.h"
#include "common/forms/register.h"
#include "support/harness.h"
#include "support/temp_folder.h"
#include "ui_alert.h"
#include "ui_err.h"

namespace vemo::common {
namespace {

using messages_test = vemo::testing::harness;

TEST_F(messages_test, message_box_shows_both_lines_as_given_and_closes_on_esc) {
  alert box(prog, "Date is Out of Financial Year", "");
  show(box);
  EXPECT_EQ(box.windowTitle(), "Message Box");
  ASSERT_EQ(box.findChildren<QLabel*>().size(), 3);
  EXPECT_EQ(box.ui().heading->text(), "Message");
  EXPECT_EQ(box.ui().line1->text(), "Date is Out of Financial Year");
  EXPECT_EQ(box.ui().line2->text(), "");
  press(box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
}

// A line longer than a window may be goes on below: the box stays on the screen
// and shows the whole text, for a line of most of the screen's width as for one
// of several.
TEST_F(messages_test, a_long_line_wraps_inside_the_box) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  // The first line is narrower than the screen and may stay on one line or wrap; the second is
  // three times as wide and must wrap.
  for (const int wide : {screen.width() * 4 / 5, screen.width() * 3}) {
    SCOPED_TRACE(wide);
    QString text = "Nothing was restored:";
    while (QFontMetrics(QApplication::font()).horizontalAdvance(text) < wide) text += " ARCHIVE";
    alert box(prog, text.toStdString(), "");
    show(box);
    QLabel& line = *box.ui().line1;
    EXPECT_LE(box.frameGeometry().width(), screen.width());
    EXPECT_EQ(line.text(), text);
    EXPECT_TRUE(line.wordWrap() || line.width() >= line.fontMetrics().horizontalAdvance(text))
        << "the line is cut: " << line.width() << " of "
        << line.fontMetrics().horizontalAdvance(text);
    EXPECT_LE(line.geometry().right(), box.width());
    box.close();
  }
}

TEST_F(messages_test, the_routine_waits_for_the_form) {
  form_messages m;
  m.attach(prog);
  QString seen;
  // Set before m.alert, which does not return until the click on close ends the box. seen stays
  // empty if no box came up.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* box = qobject_cast<alert*>(w);
    ASSERT_TRUE(box);
    seen = box->ui().line1->text() + "|" + box->ui().line2->text();
    box->ui().close->click();
  });
  m.alert("Invoice No. Already Exist", " ");
  EXPECT_EQ(seen, "Invoice No. Already Exist| ");
}

struct err_test : messages_test {
  err_test() {
    table::structure st;
    st.add("note", 'C', 100);
    table::area& a = s.create_cursor("alert", st);
    for (int i = 1; i <= 500; ++i)
      a.append({{"note", table::value("HSN wrong in line " + std::to_string(i))}});
    s.create_cursor("other", st);
  }
  table::session& s = ses;
};

// Closes the next modal window (the preview) once it is up; counts them.
void close_modal_soon(int* seen) {
  vemo::testing::when_modal([seen](QWidget* w) {
    ++*seen;
    w->close();
  });
}

TEST_F(err_test, lists_every_row_and_prints_from_the_first) {
  base::set_program_folder(VEMO_SOURCE_DIR);
  const std::filesystem::path root = vemo::testing::temp_path("vemo_err");
  // A PDF left by an earlier run would satisfy the exists() check below.
  std::filesystem::remove_all(root);
  base::set_drive_root(root);
  err f(prog, s);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Error Form");
  EXPECT_EQ(f.rows().rowCount(), 500);
  EXPECT_EQ(f.rows().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ERROR ALERT");
  EXPECT_EQ(f.rows().data(f.rows().index(499, 0), Qt::DisplayRole).toString(),
            "HSN wrong in line 500");
  // Moves both the row and the selected area away, so the print has to select alert and go to row
  // 1 by itself, as checked after the second print.
  s.find("alert")->go(300);
  s.select("other");
  QPushButton* pdf = f.ui().pdf;
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->text(), "P&DF");
  int previews = 0;
  close_modal_soon(&previews);
  pdf->click();
  const std::filesystem::path file = root / "xlsfile" / "errprn.pdf";
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto first_size = std::filesystem::file_size(file);
  s.find("alert")->go(500);
  // One row fewer, so a replaced file is not expected to grow, while appending to it would make it
  // larger. The bound below still allows an equal size.
  s.find("alert")->delete_row();
  close_modal_soon(&previews);
  pdf->click();
  EXPECT_EQ(previews, 2);
  EXPECT_LT(std::filesystem::file_size(file), first_size + 1) << "replaced, not appended";
  EXPECT_EQ(s.current().alias(), "alert");
  EXPECT_EQ(s.find("alert")->recno(), 1u) << "from the first row";
  press(f, Qt::Key_Escape);
  EXPECT_EQ(s.current().alias(), "alert");
  // reccount() still includes the row deleted above, and reading it after Esc shows that the form
  // left the cursor open.
  EXPECT_EQ(s.find("alert")->reccount(), 500u) << "the cursor is the caller's";
  // The drive root is kept outside the fixture and would outlast this test, so it is cleared here.
  base::set_drive_root({});
  std::filesystem::remove_all(root);
}

TEST_F(err_test, needs_the_cursor) {
  // The constructor itself needs alert, so the form cannot be built without it.
  s.close("alert");
  EXPECT_THROW(err(prog, s), table::table_error);
}

}  // namespace
}  // namespace vemo::common
