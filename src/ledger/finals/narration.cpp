/*
 * Finds which of a few fixed words a narration holds and returns them as bits. The text is passed
 * in blocks of eight bytes, and a position is compared letter by letter only where its block holds
 * a wanted first letter.
 */
#include "ledger/finals/narration.h"

#include <cstring>

namespace vemo::ledger::finals {

namespace {

// Whether `text` holds `word` (upper case) at `at`, its letters in any case.
bool word_at(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    char c = text[at + k];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[k]) return false;
  }
  return true;
}

}  // namespace

uint8_t words_held(std::string_view text, uint8_t wanted) {
  uint8_t held = 0;
  const bool d = wanted & (word_depr | word_disallow), i = wanted & word_interest,
             s = wanted & word_salary;
  auto at = [&](size_t k) {
    switch (text[k] | 0x20) {
      case 'd':
        if ((wanted & word_depr) && word_at(text, k, "DEPR.")) held |= word_depr;
        if ((wanted & word_disallow) && word_at(text, k, "DISALLOW")) held |= word_disallow;
        break;
      case 'i':
        if ((wanted & word_interest) && (word_at(text, k, "INTT") || word_at(text, k, "INTEREST")))
          held |= word_interest;
        break;
      case 's':
        if ((wanted & word_salary) && word_at(text, k, "SALARY")) held |= word_salary;
        break;
      default:
        break;
    }
  };
  constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  auto has = [](uint64_t v, unsigned char b) {
    const uint64_t x = v ^ (ones * b);
    // The sum is nonzero just when some byte of v equals b: the XOR makes that byte zero, and only
    // a zero byte starts a borrow that sets a high bit.
    return ((x - ones) & ~x & highs) != 0;
  };
  const size_t n = text.size();
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + k, 8);
    w |= ones * 0x20;  // the first letters in either case as lower case
    // Each position is tested against the whole text, so a word that starts at byte 6 and runs
    // into the next block is still found.
    if ((d && has(w, 'd')) || (i && has(w, 'i')) || (s && has(w, 's')))
      for (size_t j = k; j < k + 8; ++j) at(j);
  }
  for (; k < n; ++k) at(k);
  return held;
}

}  // namespace vemo::ledger::finals
