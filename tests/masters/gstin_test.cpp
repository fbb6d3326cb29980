/*
 * Checks the GSTIN and TIN rules through tables of inputs and expected results. A whole number
 * goes through check_gstin first, and PAN and state are read only from numbers it accepts. The
 * check character, the state names and the TIN findings are then tested by themselves, so a
 * failure in the combined table can be narrowed down. The last test is the only one that needs a
 * table: it lets validtin write its result into a current account row.
 */
#include "masters/gstin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/text.h"

#include "table/session.h"

namespace vemo::masters {
namespace {

// One input with what check_gstin must report. In refused rows pan and state are left empty and
// are not compared.
struct gstin_case {
  const char* gstin;
  bool ok;
  const char* message;  // refusal
  // True where the check character took part in accepting the number. It is false in each refused
  // row, even where a wrong check character is the cause, as in 03ABCDE1234F1ZB.
  bool check_tested;
  const char* pan;
  const char* state;
};

TEST(gstin, format_check_pan_and_state) {
  // Must be declared before the table and outlive it, since the rows keep only the pointer from
  // c_str().
  const std::string wrong = "You Have Enter Wrong GSTIN";
  const gstin_case cases[] = {
      {"27AAPFU0939F1ZV", true, "", true, "AAPFU0939F", "Maharashtra"},
      {"24AAQCA8719H1ZC", true, "", true, "AAQCA8719H", "Gujarat"},
      {"29AABCR1718E1ZL", true, "", true, "AABCR1718E", "Karnataka"},
      {"05AAACG2115R1ZN", true, "", true, "AAACG2115R", "Uttarakhand"},
      {"03ABCDE1234F1ZA", true, "", true, "ABCDE1234F", "Punjab"},
      {"  03ABCDE1234F1ZA ", true, "", true, "ABCDE1234F", "Punjab"},
      {"03ABCDE1234F1ZB", false, wrong.c_str(), false, "", ""},
      {"01AABCE2207R1Z5", false, wrong.c_str(), false, "", ""},
      {"29AAFCA7488L1Z0", false, wrong.c_str(), false, "", ""},
      // A digit at position 7: no check character.
      {"03ABCD91234F1Z0", true, "", false, "ABCD91234F", "Punjab"},
      {"34ABCD91234F1Z0", true, "", false, "ABCD91234F", "Pondicherry"},
      {"97ABCD91234F1Z0", true, "", false, "ABCD91234F", ""},
      {"99ABCD91234F1Z0", true, "", false, "ABCD91234F", ""},
      {"38ABCD91234F1Z0", true, "", false, "ABCD91234F", "Ladakh"},
      {"21ABCD91234F1Z0", true, "", false, "ABCD91234F", "Odisha"},
      {"X", false, "Invalid GSTIN ", false, "", ""},
      {"03ABCDE1234F1Z", false, "Invalid GSTIN ", false, "", ""},
      {"A/F", false, "Invalid GSTIN First Must between 0-9", false, "", ""},
      {"A3ABCDE1234F1ZA", false, "Invalid GSTIN First Must between 0-9", false, "", ""},
      {"-3ABCDE1234F1ZA", false, "Invalid GSTIN First Must between 0-9", false, "", ""},
      {"0AABCDE1234F1ZA", false, "Invalid GSTIN 2nd Must between 0-9", false, "", ""},
      {"03AB1DE1234F1ZA", false, wrong.c_str(), false, "", ""},
      {"03ABCDE-234F1ZA", false, wrong.c_str(), false, "", ""},
      {"03ABCDE12345"
       "1ZA",
       false, wrong.c_str(), false, "", ""},
      // Position 14 other than Z, even with a fitting check character.
      {"03ABCD91234F1Y0", false, wrong.c_str(), false, "", ""},
      // "A/F" lifts the length rule only.
      {"03ABCD9A/F", false, wrong.c_str(), false, "", ""},
  };
  for (const gstin_case& c : cases) {
    SCOPED_TRACE(c.gstin);
    const gstin_verdict v = check_gstin(c.gstin);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.message, c.message);
    EXPECT_EQ(v.check_tested, c.check_tested);
    // A refused number has no PAN or state worth reading, so the row ends here.
    if (!c.ok) continue;
    // The padded row is accepted by check_gstin, but the PAN is expected from the bare number, so
    // leading spaces are cut first. Accepted rows hold at least one other character; on a blank
    // string find_first_not_of would give npos and substr would throw.
    const std::string g = std::string(c.gstin).substr(std::string(c.gstin).find_first_not_of(' '));
    EXPECT_EQ(pan_of_gstin(g), c.pan);
    // Here gstin_state gets the full number; the state name test passes the bare two-digit code to
    // the same function.
    EXPECT_EQ(gstin_state(g), c.state);
  }
}

TEST(gstin, check_character) {
  // Worked in base 36 with weights 1 and 2 in turn, the digit sums of these 14 characters come to
  // 170. 170 mod 36 is 26, and 36 - 26 = 10, which is written A.
  EXPECT_EQ(gstin_check_char("03ABCDE1234F1Z"), 'A');
  EXPECT_EQ(gstin_check_char("27AAPFU0939F1Z"), 'V');
  // This and the next result explain two refusals in the table above: 01AABCE2207R1Z5 would need
  // V, and 29AAFCA7488L1Z0 would need W.
  EXPECT_EQ(gstin_check_char("01AABCE2207R1Z"), 'V');
  EXPECT_EQ(gstin_check_char("29AAFCA7488L1Z"), 'W');
  // Input that is one character short, or has lower case letters, gives the null character instead
  // of a guess.
  EXPECT_EQ(gstin_check_char("03ABCDE1234F1"), '\0');
  EXPECT_EQ(gstin_check_char("03abcde1234F1Z"), '\0');
}

// Unknown, malformed and empty codes give an empty name from both functions, not an error. Codes
// 97 and 99 are nameless too, although check_gstin accepts numbers that begin with them.
TEST(gstin, state_names_of_tin_and_gstin_differ_at_21_and_38) {
  const struct {
    const char* code;
    const char* tin;
    const char* gstin;
  } cases[] = {{"01", "Jammu and Kashmir", "Jammu and Kashmir"},
               {"21", "Orissa", "Odisha"},
               {"28", "Andhra Pradesh", "Andhra Pradesh"},
               {"37", "Andhra Pradesh", "Andhra Pradesh"},
               {"38", "", "Ladakh"},
               {"34", "Pondicherry", "Pondicherry"},
               {"35", "Andaman and Nicobar Island", "Andaman and Nicobar Island"},
               {"00", "", ""},
               {"39", "", ""},
               {"97", "", ""},
               {"99", "", ""},
               {"X", "", ""},
               {"", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(tin_state(c.code), c.tin);
    EXPECT_EQ(gstin_state(c.code), c.gstin);
  }
}

TEST(gstin, tin_findings_and_punjab_check_digits) {
  const struct {
    const char* tin;
    const char* org;
    const char* state;
    // Both flags report a finding, not a match: the sound Punjab number 03123456789 leaves both
    // false, while the short 0312345 sets own_state. The row with " punjab " shows that the state
    // is compared without regard to case or outer spaces.
    bool own, not_punjab;
    // The characters that are not digits, in the order they occur: 07A2345B789 gives AB.
    std::string invalid;
  } cases[] = {
      {"03123456789", "03999999999", "Punjab", false, false, ""},
      {"0312345", "03999999999", "Punjab", true, false, ""},
      {"03129456789", "03999999999", "Punjab", true, false, ""},
      {"07123456789", "03999999999", " punjab ", false, true, ""},
      {"07123456789", "03999999999", "Delhi", false, false, ""},
      {"07A2345B789", "03999999999", "Delhi", false, false, "AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tin);
    const tin_findings f = check_tin(c.tin, c.org, c.state);
    EXPECT_EQ(f.own_state, c.own);
    EXPECT_EQ(f.not_punjab, c.not_punjab);
    EXPECT_EQ(std::string(f.invalid.begin(), f.invalid.end()), c.invalid);
  }
  // The pairs differ in one digit: 03111111111 fails where 03141111111 passes, and 03480012345
  // fails where 03490012345 passes.
  EXPECT_FALSE(punjab_tin_right("03111111111"));
  EXPECT_TRUE(punjab_tin_right("03141111111"));
  EXPECT_TRUE(punjab_tin_right("03490012345"));
  EXPECT_FALSE(punjab_tin_right("03480012345"));
  EXPECT_FALSE(punjab_tin_right("0349001234X"));
}

TEST(gstin, validtin_marks_the_current_account) {
  table::session s{std::filesystem::temp_directory_path().string()};
  table::structure st;
  st.add("am_tin", 'C', 11);
  st.add("am_chktin", 'C', 1);
  st.add("am_sr", 'N', 5);
  table::area& a = s.create_cursor("actmst", st);
  // Each row starts with am_sr at 7, so a 7 afterwards shows that validtin left the field alone. A
  // wrong Punjab number sets Y and 1. A right one sets am_sr to 0 but does not take back an
  // earlier Y.
  const struct {
    const char* tin;
    const char* chktin_before;
    const char* chktin;
    int sr;
  } cases[] = {{"03111111111", "", "Y", 1},
               {"03141111111", "Y", "Y", 0},
               {"03141111111", "", "", 0},
               {"07111111111", "", "", 7},
               {"", "", "", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tin);
    a.append({{"am_tin", table::value(std::string(c.tin))},
              {"am_chktin", table::value(std::string(c.chktin_before))},
              {"am_sr", table::value(base::decimal(7))}});
    // The appended row is the current one, and validtin has to work on it and leave the record
    // pointer there.
    const auto rec = a.recno();
    validtin(a, c.tin);
    EXPECT_EQ(a.recno(), rec);
    EXPECT_EQ(base::rtrim(a.get("am_chktin").text()), c.chktin);
    EXPECT_EQ(a.get("am_sr").number(), base::decimal(c.sr));
  }
}

}  // namespace
}  // namespace vemo::masters
