/*
 * Checks small helpers one by one: the expression evaluator with its live form, the routines that
 * write to the current bill line, and the trimming of a text file's end. The evaluator tests are
 * tables of inputs and results and need no files. The others run in a folder harness, which
 * supplies the session for the bill cursor, the folder for the files and the log of shown
 * messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "common/delchar.h"
#include "common/evaluator.h"
#include "common/line_notes.h"
#include "data/schema/schema.h"
#include "support/folder.h"

namespace vemo::common {
namespace {

using base::decimal;

// Operators of equal rank go from left to right, so 10-4-3 is 3 and not 9, and 12/4/3 is 1.
// Division is cut to a fixed number of decimals, which is why 1/3*3 falls just short of 1. A zero
// divisor, stray text or a product too large for the decimal type gives no value instead of a
// wrong one.
TEST(evaluator, values_and_refusals) {
  struct {
    const char* text;
    const char* value;  // nullptr: not valid
  } cases[] = {
      {"12*3", "36"},       {"2+3*4", "14"},
      {"(2+3)*4", "20"},    {"10-4-3", "3"},
      {"12/4/3", "1"},      {"5*-3", "-15"},
      {"-(2+3)", "-5"},     {" 1 + .5 ", "1.5"},
      {"+-2", "-2"},        {"1/3*3", "0.999999999999999999"},
      {"7/8", "0.875"},     {"5/0", nullptr},
      {"5/(2-2)", nullptr}, {"", nullptr},
      {"1..2", nullptr},    {"1.2.3", nullptr},
      {"2(3)", nullptr},    {"(2+3", nullptr},
      {"2+3)", nullptr},    {"1e3", nullptr},
      {"abs(2)", nullptr},  {"2+3;", nullptr},
      {".", nullptr},       {"99999999999999999999999*99999999999999999999", nullptr},
  };
  for (auto& c : cases) {
    auto v = evaluate(c.text);
    if (!c.value) {
      EXPECT_FALSE(v) << c.text;
    } else {
      ASSERT_TRUE(v) << c.text;
      // Normalized first, so trailing zeros left by the arithmetic do not matter.
      EXPECT_EQ(v->normalized().str(), c.value) << c.text;
    }
  }
}

// The box's text after each key, and what the box and the result then show.
TEST(evaluator, live_evaluation_follows_the_typing) {
  struct step {
    const char* typed;
    const char* box;
    const char* shown;
  };
  std::vector<std::vector<step>> runs = {
      {{"1", "1", "1"}, {"12", "12", "12"}, {"12*", "12*", "12"}, {"12*3", "12*3", "36"}},
      {{"(", "(", ""},
       {"(2", "(2", ""},
       {"(2+", "(2+", ""},
       {"(2+3", "(2+3", ""},
       {"(2+3)", "(2+3)", "5"},
       {"(2+3)*", "(2+3)*", "5"},
       {"(2+3)*4", "(2+3)*4", "20"}},
      {{"5", "5", "5"}, {"5)", "5", "5"}, {"5)+", "5)+", "5"}},
      {{"5", "5", "5"}, {"5/", "5/", "5"}, {"5/0", "5/0", "5"}},
      {{"5", "5", "5"}, {"5*", "5*", "5"}, {"5*-", "5*-", "5"}, {"5*-3", "5*-3", "-15"}},
      // one state, not a count: the second ")" leaves the box
      {{"((", "((", ""}, {"((1", "((1", ""}, {"((1)", "((1)", ""}, {"((1))", "((1)", ""}},
      {{"7", "7", "7"}, {"", "", ""}, {"(", "(", ""}, {"(1)", "(1)", "1"}},
  };
  for (const auto& run : runs) {
    // One object serves a whole run, because the result depends on earlier keys: 12* is not a full
    // expression and still shows the 12 from the step before. Each run starts with a new one so
    // that no result carries over.
    live_eval e;
    for (const step& s : run) {
      // The step must come first, as it both returns the corrected box text and updates the result
      // read next. For example, 5) comes back as 5, while an emptied box also clears the result.
      EXPECT_EQ(e.step(s.typed), s.box) << s.typed;
      EXPECT_EQ(e.shown(), s.shown) << s.typed;
    }
  }
}

// The first argument is what the cell holds, the second the result. A result of zero is not
// written even to a zero cell.
TEST(evaluator, a_cell_takes_the_value_only_while_it_holds_zero) {
  EXPECT_EQ(calc_lands(decimal(0), decimal::parse("36")), decimal::parse("36"));
  EXPECT_FALSE(calc_lands(decimal::parse("12.50"), decimal::parse("36")));
  EXPECT_FALSE(calc_lands(decimal(0), decimal(0)));
}

class line_notes_test : public vemo::testing::folder_harness {
 protected:
  line_notes_test()
      : line(ses.create_cursor("tmpbill", data::layout({{"id_qty", 'N', 12, 3},
                                                        {"id_idesc2", 'C', 150},
                                                        {"id_notpad", 'M'},
                                                        {"id_pklist", 'C', 50},
                                                        {"sel", 'C', 1}}))) {
    line.append_blank();
    line.append_blank();
    // The appends leave the pointer on row 2. Going back to row 1 keeps row 2 blank as a witness
    // that only the current line is written.
    line.go(1);
  }
  std::string get(const char* c) { return base::rtrim(line.get(c).text()); }
  table::area& line;
};

TEST_F(line_notes_test, length_packing_and_note) {
  // The expression comes with its total, here 1-1 and 0, and a zero total keeps the text from
  // being stored as well.
  save_length(line, decimal(0), "1-1");
  save_length(line, std::nullopt, "");
  EXPECT_TRUE(line.get("id_qty").number().is_zero()) << "a blank or 0 total writes nothing";
  EXPECT_EQ(get("id_idesc2"), "");
  save_length(line, decimal::parse("30"), " 12.5+7.5+10 ");
  EXPECT_EQ(line.get("id_qty").number(), decimal::parse("30"));
  EXPECT_EQ(get("id_idesc2"), "12.5+7.5+10");

  // The column holds 50 characters: "BOX OF " takes 7, so 43 of the 60 letters remain, all in
  // capitals. The note below goes to a memo column and keeps its case and line break.
  save_packing(line, "box of " + std::string(60, 'x'));
  EXPECT_EQ(get("id_pklist"), "BOX OF " + std::string(43, 'X'));
  save_note(line, "deliver\r\nby noon");
  EXPECT_EQ(line.get("id_notpad").text(), "deliver\r\nby noon");
  EXPECT_EQ(line.recno(), 1u);
  line.go(2);
  EXPECT_EQ(get("id_pklist"), "") << "only the current line";
  // Row 2 is the last, so this moves past the end, where there is no line to write to.
  line.skip();
  EXPECT_THROW(save_note(line, "x"), table::table_error);
}

TEST_F(line_notes_test, selbar_toggles_without_moving) {
  line.go(2);
  selbar(line);
  EXPECT_EQ(get("sel"), "Y");
  EXPECT_EQ(line.recno(), 2u);
  selbar(line);
  EXPECT_EQ(get("sel"), "");
  line.go(1);
  EXPECT_EQ(get("sel"), "");
}

class delchar_test : public vemo::testing::folder_harness {
 protected:
  // Binary mode here and in read() keeps the bytes exact; text mode may turn line breaks into
  // others on some platforms and hide what was trimmed.
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// At most one closing 0x1A goes, and then at most one CR LF pair. A lone LF is not taken for a
// line break, so "ab\n" keeps it.
TEST_F(delchar_test, trims_only_what_is_there) {
  struct {
    const char* bytes;
    const char* left;
  } cases[] = {
      {"abc\r\n\x1a", "abc"}, {"abc", "abc"},   {"abc\r\n", "abc"}, {"abc\x1a", "abc"},
      {"ab\n\x1a", "ab\n"},   {"\r\n\x1a", ""}, {"\x1a", ""},       {"", ""},
  };
  for (auto& c : cases) {
    std::string f = write("EINVOICE.txt", c.bytes);
    delchar(f, msg);
    EXPECT_EQ(read("EINVOICE.txt"), c.left);
    delchar(f, msg);
    EXPECT_EQ(read("EINVOICE.txt"), c.left) << "a second call changes nothing";
  }
  // Kept out of the loop above because a second call would take the remaining line break too.
  std::string f = write("caneway.txt", "a\r\n\r\n\x1a");
  delchar(f, msg);
  EXPECT_EQ(read("caneway.txt"), "a\r\n") << "one line break only";
  write("TOKEN.JSON", "{}\r\n\x1a");
  delchar((dir / "token.json").string(), msg);
  EXPECT_EQ(read("TOKEN.JSON"), "{}") << "found ignoring case";
  EXPECT_TRUE(msg.log().empty());
}

TEST_F(delchar_test, a_missing_file_only_shows_the_notice) {
  std::string f = (dir / "eway.txt").string();
  delchar(f, msg);
  EXPECT_FALSE(std::filesystem::exists(f));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].what, runtime::shown::kind::notice);
  EXPECT_EQ(msg.log()[0].text, "File " + f + " does not exist !");
}

}  // namespace
}  // namespace vemo::common
