#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/scripted_messages.h"

namespace vemo::runtime {
namespace {

TEST(messages, button_sets_in_shown_order) {
  struct row {
    buttons set;
    std::vector<choice> want;
  };
  const row rows[] = {
      {buttons::ok, {choice::ok}},
      {buttons::ok_cancel, {choice::ok, choice::cancel}},
      {buttons::abort_retry_ignore, {choice::abort, choice::retry, choice::ignore}},
      {buttons::yes_no_cancel, {choice::yes, choice::no, choice::cancel}},
      {buttons::yes_no, {choice::yes, choice::no}},
      {buttons::retry_cancel, {choice::retry, choice::cancel}},
  };
  for (const auto& r : rows) EXPECT_EQ(choices(r.set), r.want);
}

TEST(messages, preselection_is_first_button_unless_given_and_must_be_in_the_set) {
  scripted_messages m;
  m.answer(choice::cancel);
  m.answer(choice::no);
  EXPECT_EQ(m.box("Save changes?", "Bill", buttons::yes_no_cancel), choice::cancel);
  EXPECT_EQ(m.log().back().preselected, choice::yes);
  EXPECT_EQ(m.box("Print?", "", buttons::yes_no, icon::question, choice::no), choice::no);
  EXPECT_EQ(m.log().back().preselected, choice::no);

  EXPECT_THROW(m.box("x", "", buttons::ok, icon::none, choice::cancel), std::invalid_argument);
  EXPECT_EQ(m.log().size(), 2u);  // the refused box was not shown
}

TEST(messages, ask_preselects_no_unless_told) {
  scripted_messages m;
  m.answer(choice::yes);
  m.answer(choice::no);
  EXPECT_TRUE(m.ask("Delete This Bill"));
  EXPECT_FALSE(m.ask("Are Your Sure To Quit Software", "VEMO+", choice::yes));
  ASSERT_EQ(m.log().size(), 2u);
  EXPECT_EQ(m.log()[0].set, buttons::yes_no);
  EXPECT_EQ(m.log()[0].preselected, choice::no);
  EXPECT_EQ(m.log()[1].preselected, choice::yes);
  EXPECT_EQ(m.log()[1].detail, "VEMO+");
  EXPECT_EQ(m.unanswered(), 0u);
}

TEST(scripted_messages, records_everything_shown_in_order) {
  scripted_messages m;
  m.alert("Enter Company Name");
  m.alert("Date is Out of Financial Year", "01/04/2024 - 31/03/2025");
  m.wait("Please Wait...");
  m.wait_done();
  m.notice("Saved");
  EXPECT_EQ(m.alerts(),
            (std::vector<std::string>{"Enter Company Name",
                                      "Date is Out of Financial Year|01/04/2024 - 31/03/2025"}));
  std::vector<shown::kind> kinds;
  for (const auto& s : m.log()) kinds.push_back(s.what);
  EXPECT_EQ(kinds,
            (std::vector<shown::kind>{shown::kind::alert, shown::kind::alert, shown::kind::wait,
                                      shown::kind::wait_done, shown::kind::notice}));
  EXPECT_EQ(m.log()[2].text, "Please Wait...");
  EXPECT_EQ(m.log()[4].text, "Saved");
}

TEST(scripted_messages_death, a_box_without_a_scripted_answer_fails_the_test) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  scripted_messages m;
  EXPECT_DEATH(m.ask("Delete This Bill"), "no answer queued for message box \"Delete This Bill\"");
  m.answer(choice::ok);
  EXPECT_DEATH(m.ask("Delete This Bill"), "not one of the buttons");
}

}  // namespace
}  // namespace vemo::runtime
