#pragma once
// The words of a leg's narration that the final accounts and book closing look
// for, their letters in any case.
#include <cstdint>
#include <string_view>

namespace vemo::ledger::finals {

enum narration_word : uint8_t {
  word_depr = 1,      // "DEPR."
  word_interest = 2,  // "INTT" or "INTEREST"
  word_disallow = 4,  // "DISALLOW"
  word_salary = 8,    // "SALARY"
};
inline constexpr uint8_t every_word = word_depr | word_interest | word_disallow | word_salary;

// Which of the words `wanted` `text` holds. The bytes that begin none of them
// are passed eight at a time.
uint8_t words_held(std::string_view text, uint8_t wanted = every_word);

}  // namespace vemo::ledger::finals
