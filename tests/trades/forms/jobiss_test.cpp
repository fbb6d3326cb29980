// The job issue dialog on a job-work receipt line.
#include "trades/mfg/forms/jobiss.h"

#include "data/schema/schema.h"
#include "mill_forms.h"
#include "ui_jobiss.h"

namespace vemo::trades::mfg {
namespace {

using base::date;

// The dialog is given only the program and the session, never a line: it reads and writes the
// current row of "tmpsale". The cursor must therefore exist and stand on the right row before the
// dialog is built.
class jobiss_test : public testing::mill_forms {
 protected:
  table::area& lines() {
    table::area& t = ses.create_cursor(
        "tmpsale", data::layout({{"id_qty", 'N', 10, 3}, {"job_no", 'N', 5}, {"job_dt", 'D'}}));
    t.append({{"id_qty", 5}, {"job_no", 3}, {"job_dt", date(2024, 5, 1)}});
    t.append({{"id_qty", 2}});
    // The second line has no job number or date, so the dialog opens on 0 with an empty slate to
    // fill.
    t.go(2);
    return t;
  }
};

TEST_F(jobiss_test, a_number_and_a_date_are_written_to_the_line_as_the_date_box_is_left) {
  table::area& t = lines();
  jobiss f(prog, ses);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Job Issue Detail");
  EXPECT_EQ(f.ui().job_no->text(), "0");
  f.ui().job_no->setFocus();
  // With the 0 selected, the 15 replaces it.
  f.ui().job_no->selectAll();
  QTest::keyClicks(f.ui().job_no, "15");
  QTest::keyClick(f.ui().job_no, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), f.ui().job_dt);
  QTest::keyClicks(f.ui().job_dt, "20062024");
  // Return in the date box writes both values to the line and closes the dialog; no separate save
  // is needed.
  QTest::keyClick(f.ui().job_dt, Qt::Key_Return);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(t.recno(), 2u);
  EXPECT_EQ(t.number("job_no").to_ll(), 15);
  EXPECT_EQ(t.day("job_dt"), date(2024, 6, 20));
  t.go(1);
  EXPECT_EQ(t.number("job_no").to_ll(), 3);  // another line untouched
}

TEST_F(jobiss_test, esc_chooses_close_and_writes_what_the_boxes_hold) {
  table::area& t = lines();
  t.go(1);
  jobiss f(prog, ses);
  show(f);
  EXPECT_EQ(f.ui().job_no->text(), "3");
  EXPECT_EQ(f.ui().job_dt->text(), "01/05/2024");
  // The 9 is set without leaving the box, so Escape has to pick it up from the box itself.
  f.ui().job_no->setText("9");
  QTest::keyClick(f.ui().job_no, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(t.number("job_no").to_ll(), 9);
}

}  // namespace
}  // namespace vemo::trades::mfg
