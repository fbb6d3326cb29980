#pragma once
// Amounts in words for the totals of printed documents, on the Indian scale:
// "TWELVE LAKH THIRTY FOUR THOUSAND FIVE HUNDRED SIXTY SEVEN & PAISE EIGHTY
// NINE ONLY ". The amount is first rounded to paise (half away from zero); a
// negative amount is written as its absolute value. Groups from the largest:
// arab (two digits, up to 99), crore, lakh, thousand (two digits each),
// hundred (one digit) and the last two rupee digits without a scale word.
// Whole amounts end in "ONLY" with no blank after it; with paise the text ends
// "& PAISE <words> ONLY " (`conv1`: "& CENT ", for foreign currency). Amounts
// of 100 arab (10^11) and more give an empty text. The text holds neither
// "RUPEES" nor "AND": the layouts print the currency around it.
#include <string>

#include "base/decimal.h"

namespace vemo::common {

std::string conv(const base::decimal& amount);
std::string conv1(const base::decimal& amount);

// The print forms' pair: the amount set before the call, the words read after.
struct amount_in_words {
  base::decimal str_amt;
  std::string rupees;
};
inline void conv(amount_in_words& v) { v.rupees = conv(v.str_amt); }
inline void conv1(amount_in_words& v) { v.rupees = conv1(v.str_amt); }

// The words of 1 to 99 ("TWENTY ONE"); empty for 0 and above 99.
std::string number_words(int n);

}  // namespace vemo::common
