// The words of a narration the final accounts look for, a table of cases: any
// case, a word across the eight-byte steps or at the very end, near misses.
#include "ledger/finals/narration.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::ledger::finals {
namespace {

TEST(narration, words_held_in_any_case_wherever_they_stand) {
  const struct {
    std::string text;
    uint8_t wanted, held;
  } cases[] = {
      {"", every_word, 0},
      {"BEING AMOUNT AGAINST BILL NO 12345" + std::string(38, ' '), every_word, 0},
      {"depr. for the year", every_word, word_depr},
      {"DEPR FOR THE YEAR", every_word, 0},             // the point belongs to the word
      {"1234567DePr.", every_word, word_depr},          // across the first step
      {"12345678DISALLOW", every_word, word_disallow},  // a step of its own
      {"PART DISALLOWED", every_word, word_disallow},
      {"DISALLO", every_word, 0},
      {"BY INTT", every_word, word_interest},  // shorter than a step, at the end
      {"Interest paid", every_word, word_interest},
      {"INT. PAID", every_word, 0},
      {"salary for march", every_word, word_salary},
      {"SALAR", every_word, 0},
      {"DEPR. AND INTT, SALARY; DISALLOW", every_word, every_word},
      {"DEPR. AND INTT, SALARY; DISALLOW", word_depr | word_salary, word_depr | word_salary},
      {"INTEREST", word_depr, 0},
      {"\x04\x09\x13 depr.", every_word, word_depr},  // bytes that fold to no letter
      {"\xc4\xc9\xd3\xc4" "EPR.", every_word, 0},  // nor do bytes above 127
  };
  for (const auto& c : cases)
    EXPECT_EQ(words_held(c.text, c.wanted), c.held) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vemo::ledger::finals
