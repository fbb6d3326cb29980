// The job party master and the milling type setup on the record screen.
#include "trades/mill/forms/masters.h"

#include "mill_forms.h"
#include "ui_jobmst.h"
#include "ui_jobsetup.h"

namespace vemo::trades::mill {
namespace {

using base::decimal;
using runtime::choice;

// Rows are seeded straight into the tables, and the forms are then stepped through the calls of
// the record screen, with messages answered in advance. A form opens on the first row, and after
// the last row there is an end position that shows empty boxes.
class masters_test : public testing::mill_forms {
 protected:
  // Gives codes 0001 to n in the order of the names below; n may be at most 7, the number of
  // names.
  void parties(int n) {
    for (int i = 1; i <= n; ++i)
      ses.use("job_mst").append({{"job_code", party_code(i)}, {"job_name", names[i - 1]}});
  }
  // Out of name order on purpose of the checks: ANIL is the second row but first by name, so row
  // order and name order cannot be mistaken for each other.
  static constexpr const char* names[] = {"MOHAN", "ANIL", "ZORAWAR", "BHOLA",
                                          "KARAN", "DEV",  "CHETAN"};
};

TEST_F(masters_test, the_party_code_is_given_and_kept) {
  jobmst f(prog, ses);
  EXPECT_EQ(f.windowTitle(), "Job Party Master");
  EXPECT_EQ(f.shown(), 0u);  // an empty table: an empty screen
  f.add();
  EXPECT_EQ(f.ui().code->text(), "0001");
  EXPECT_TRUE(f.ui().code->isReadOnly());
  f.ui().name->setText("RAM RICE");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(text("job_mst", 1, "job_code"), "0001");
  EXPECT_EQ(f.mode(), platform::viewing);
}

// From 0001 four steps reach 0005. With that row deleted the highest code left is 0007, so the
// next one is 0008; the gap at 0005 is not filled.
TEST_F(masters_test, codes_follow_the_highest_live_party) {
  parties(7);
  jobmst f(prog, ses);
  for (int i = 1; i < 5; ++i) f.next();
  EXPECT_EQ(f.ui().code->text(), "0005");
  msg.answer(choice::yes);
  f.remove();
  EXPECT_EQ(f.ui().code->text(), "0006");  // the following row
  f.add();
  EXPECT_EQ(f.ui().code->text(), "0008");
  f.cancel();
  EXPECT_EQ(f.shown(), 0u) << "Cancel after Add: the end position";
}

TEST_F(masters_test, modify_keeps_the_code_and_leaves_the_parties_in_name_order) {
  parties(7);
  jobmst f(prog, ses);
  std::vector<std::string> seen;
  QString title;
  // The list is sorted by name, so its first row is the second record, code 0002.
  take_row(0, &seen, &title);  // ANIL, first by name
  f.modify();
  EXPECT_EQ(title, "Job Master");
  EXPECT_EQ(seen.front(), "ANIL | ");
  EXPECT_EQ(f.mode(), platform::modifying);
  EXPECT_TRUE(f.ui().code->isReadOnly());
  f.ui().name->setText("ANIL KUMAR");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(text("job_mst", 2, "job_code"), "0002");
  std::vector<std::string> walk;
  // After Modify the steps go by name, from ANIL KUMAR on to BHOLA; on a form just opened they go
  // by row.
  for (int i = 0; i < 4; ++i) {
    f.next();
    walk.push_back(f.ui().name->text().toStdString());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"BHOLA", "CHETAN", "DEV", "KARAN"}));
}

TEST_F(masters_test, next_past_the_last_row_and_back) {
  parties(2);
  jobmst f(prog, ses);
  struct step_case {
    void (record_screen::*step)();
    const char* code;
  };
  // Prior on the first row stays there. Next from 0002 goes to the end position, and Next or Prior
  // from there comes back to the last row, 0002.
  for (const step_case& c : std::vector<step_case>{{&record_screen::prior, "0001"},
                                                   {&record_screen::next, "0002"},
                                                   {&record_screen::next, ""},
                                                   {&record_screen::next, "0002"},
                                                   {&record_screen::next, ""},
                                                   {&record_screen::prior, "0002"}}) {
    (f.*c.step)();
    EXPECT_EQ(f.ui().code->text().toStdString(), c.code);
  }
  f.next();  // the end position: Delete asks, deletes nothing, shows the last row
  msg.answer(choice::yes);
  f.remove();
  EXPECT_EQ(f.ui().code->text(), "0002");
  EXPECT_EQ(ses.find("job_mst")->count_visible(), 2u);
}

TEST_F(masters_test, an_empty_name_is_refused_and_a_party_in_use_is_not_deleted) {
  parties(2);
  ses.use("milling").append({{"m_no", 1}, {"m_pcode", "0001"}});
  jobmst f(prog, ses);
  f.add();
  // Each message uses up one answer, so one is queued for leaving the name and another for the
  // save.
  msg.answer(choice::ok);
  EXPECT_FALSE(f.name_left(Qt::Key_Return));
  msg.answer(choice::ok);
  EXPECT_FALSE(f.save()) << "Save repeats the check";
  EXPECT_EQ(msg.log().back().text, "Enter Party Name");
  f.cancel();
  // Cancel after Add leaves the form at the end position, so the first step back shows 0002 and
  // the second 0001.
  f.prior();
  f.prior();
  ASSERT_EQ(f.ui().code->text(), "0001");
  // The answers are taken in order: yes to the delete question, then ok to the refusal, which
  // comes because the milling row uses 0001.
  msg.answer(choice::yes);
  msg.answer(choice::ok);
  f.remove();
  EXPECT_EQ(msg.log().back().text, "Party is used in Gate Pass or Milling");
  EXPECT_EQ(ses.find("job_mst")->count_visible(), 2u);
  f.next();
  // Party 0002 is not in use, so here it is the answer No alone that keeps it.
  msg.answer(choice::no);  // No preselected: nothing goes
  f.remove();
  EXPECT_EQ(msg.log().back().preselected, choice::no);
  EXPECT_EQ(ses.find("job_mst")->count_visible(), 2u);
}

TEST_F(masters_test, types_are_saved_as_typed_and_two_of_one_code_kept) {
  jobsetup f(prog, ses);
  EXPECT_EQ(f.windowTitle(), "Job Convertion Setup");
  struct type_case {
    const char *type, *desc;
    std::array<const char*, 5> shares;
  };
  // The shares need not add up to 100: the first type makes 60 + 8 + 2 + 22 + 0 = 92, the second
  // 99, and both are saved.
  for (const type_case& c :
       std::vector<type_case>{{"RAW", "RAW MILLING", {"60", "8", "2", "22", "0"}},
                              {"RAW", "SECOND RAW", {"65", "8", "2", "22", "2"}}}) {
    f.add();
    auto& u = f.ui();
    u.type->setText(c.type);
    u.desc->setText(c.desc);
    // In the same order as the shares of a case, since the two are paired by index.
    QLineEdit* boxes[] = {u.rice, u.bran, u.foose, u.husk, u.dry};
    for (int i = 0; i < 5; ++i) boxes[i]->setText(c.shares[i]);
    ASSERT_TRUE(f.save());
  }
  table::area& t = *ses.find("jobsetup");
  t.go(1);
  EXPECT_EQ(t.number("rice_rt") + t.number("rice_brrt") + t.number("foos_rt") +
                t.number("husk_rt") + t.number("dry_rt"),
            decimal(92));
  EXPECT_EQ(t.reccount(), 2u);
  // With two rows of one code the description of the first is given.
  EXPECT_EQ(type_desc(t, "RAW"), "RAW MILLING");
  // Cancel after Add shows the type shown before; the type code may be changed.
  f.add();
  f.cancel();
  EXPECT_EQ(f.ui().desc->text(), "SECOND RAW");
  // The second row of the list is the second RAW, record 2, so only that one becomes PAR.
  take_row(1);
  f.modify();
  EXPECT_FALSE(f.ui().type->isReadOnly());
  f.ui().type->setText("PAR");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(text("jobsetup", 2, "job_type"), "PAR");
  f.add();
  f.ui().desc->clear();
  msg.answer(choice::ok);
  EXPECT_FALSE(f.desc_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "Enter Type Description");
}

}  // namespace
}  // namespace vemo::trades::mill
