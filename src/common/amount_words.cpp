/*
 * Writes a decimal amount as English words. words() works on whole paise, splits the rupees into
 * digit groups from the right and writes them from the largest down, with number_words() supplying
 * the words of each group. conv() and conv1() differ only in the fraction text they pass.
 */
#include "common/amount_words.h"

namespace vemo::common {

namespace {

constexpr const char* units[] = {"",        "ONE",     "TWO",       "THREE",    "FOUR",
                                 "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                 "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                 "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
// Indexed by the tens digit; the first two entries are blank because number_words() takes values
// below 20 from units.
constexpr const char* tens[] = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

std::string words(const base::decimal& amount, const char* fraction) {
  base::decimal a = amount.rescale(2);
  if (a.sign() < 0) a = -a;
  const base::int128 units_total = a.units();  // paise
  // 1234567.89 is 123456789 units: paise 89, then last 67, hundred 5, thousand 34 and lakh 12.
  const long long paise = static_cast<long long>(units_total % 100);
  long long rupees = static_cast<long long>(units_total / 100);
  // Tested on the 128-bit value, so the narrowing above cannot hide a large amount. The limit
  // keeps arab below 100, the most number_words() can express.
  if (units_total / 100 >= 100'000'000'000LL) return {};
  struct group {
    long long size;
    const char* scale;
  };
  // From the right: the last two digits, hundreds, thousands, lakhs, crores, arabs.
  const long long last = rupees % 100;
  rupees /= 100;
  const long long hundred = rupees % 10;
  rupees /= 10;
  const long long thousand = rupees % 100;
  rupees /= 100;
  const long long lakh = rupees % 100;
  rupees /= 100;
  const long long crore = rupees % 100;
  rupees /= 100;
  const long long arab = rupees;  // below 100
  std::string out;
  const group groups[] = {{arab, "ARAB"},
                          {crore, "CRORE"},
                          {lakh, "LAKH"},
                          {thousand, "THOUSAND"},
                          {hundred, "HUNDRED"}};
  // An empty group loses its scale word as well: 10000005 gives "ONE CRORE FIVE ONLY". Zero leaves
  // just "ONLY".
  for (const group& g : groups)
    if (g.size != 0) out += number_words(static_cast<int>(g.size)) + " " + g.scale + " ";
  if (last != 0) out += number_words(static_cast<int>(last)) + " ";
  if (paise == 0) return out + "ONLY";
  return out + fraction + number_words(static_cast<int>(paise)) + " ONLY ";
}

}  // namespace

std::string number_words(int n) {
  if (n <= 0 || n > 99) return {};
  if (n < 20) return units[n];
  std::string t = tens[n / 10];
  if (n % 10 != 0) t += std::string(" ") + units[n % 10];
  return t;
}

std::string conv(const base::decimal& amount) { return words(amount, "& PAISE "); }
std::string conv1(const base::decimal& amount) { return words(amount, "& CENT "); }

}  // namespace vemo::common
