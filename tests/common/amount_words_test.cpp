/*
 * Feeds one table of amounts to conv and conv1 and compares the whole text, trailing blanks
 * included. The text expected of conv1 is derived from that of conv by changing the label before
 * the hundredths. A second test pins the fixed lengths at both ends of the text by cutting the
 * number words out with constant offsets.
 */
#include "common/amount_words.h"

#include <gtest/gtest.h>

namespace vemo::common {
namespace {

using base::decimal;

TEST(conv, writes_amounts_in_words_on_the_indian_scale) {
  // A text with hundredths ends in a blank after ONLY, one without does not. Amounts are rounded
  // to two places first, so 10.995 gives ELEVEN but 10.994 keeps NINETY NINE, and the sign is
  // dropped. Twelve digits before the point give an empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "ONLY"},
      {"0.50", "& PAISE FIFTY ONLY "},
      {"100", "ONE HUNDRED ONLY"},
      {"101", "ONE HUNDRED ONE ONLY"},
      {"100000", "ONE LAKH ONLY"},
      {"10000000", "ONE CRORE ONLY"},
      {"1000000000", "ONE ARAB ONLY"},
      {"12345678",
       "ONE CRORE TWENTY THREE LAKH FORTY FIVE THOUSAND SIX HUNDRED SEVENTY EIGHT ONLY"},
      {"1005.05", "ONE THOUSAND FIVE & PAISE FIVE ONLY "},
      {"10.999", "ELEVEN ONLY"},
      {"10.995", "ELEVEN ONLY"},
      {"10.994", "TEN & PAISE NINETY NINE ONLY "},
      {"1234567.89",
       "TWELVE LAKH THIRTY FOUR THOUSAND FIVE HUNDRED SIXTY SEVEN & PAISE EIGHTY NINE ONLY "},
      {"10000000.01", "ONE CRORE & PAISE ONE ONLY "},
      {"999999999.99",
       "NINETY NINE CRORE NINETY NINE LAKH NINETY NINE THOUSAND NINE HUNDRED NINETY NINE & PAISE "
       "NINETY NINE ONLY "},
      {"9999999999.99",
       "NINE ARAB NINETY NINE CRORE NINETY NINE LAKH NINETY NINE THOUSAND NINE HUNDRED NINETY NINE "
       "& PAISE NINETY NINE ONLY "},
      {"-0.30", "& PAISE THIRTY ONLY "},
      {"-2520.40", "TWO THOUSAND FIVE HUNDRED TWENTY & PAISE FORTY ONLY "},
      {"12345678901.00",
       "TWELVE ARAB THIRTY FOUR CRORE FIFTY SIX LAKH SEVENTY EIGHT THOUSAND NINE HUNDRED ONE ONLY"},
      {"99999999999.99",
       "NINETY NINE ARAB NINETY NINE CRORE NINETY NINE LAKH NINETY NINE THOUSAND NINE HUNDRED "
       "NINETY NINE & PAISE NINETY NINE ONLY "},
      {"100000000000", ""},
      {"-100000000000.50", ""},
      {"20", "TWENTY ONLY"},
      {"90.19", "NINETY & PAISE NINETEEN ONLY "},
  };
  for (auto [amount, text] : cases) {
    EXPECT_EQ(conv(decimal::parse(amount)), text) << amount;
    std::string cents = text;
    if (auto at = cents.find("& PAISE "); at != std::string::npos) cents.replace(at, 8, "& CENT ");
    EXPECT_EQ(conv1(decimal::parse(amount)), cents) << amount;
  }
}

TEST(conv, fixed_ends_of_the_text_bind_for_hours_and_minutes) {
  const std::string hours = conv(decimal(5));
  EXPECT_EQ(hours.substr(0, hours.size() - 4), "FIVE ");
  const std::string minutes = conv(decimal::parse("-0.30"));
  // "& PAISE" takes 7 characters in front and "ONLY " 5 at the end, so of the 20 characters the 8
  // of " THIRTY " remain.
  EXPECT_EQ(minutes.substr(7, minutes.size() - 7 - 5), " THIRTY ");
  amount_in_words v{decimal::parse("1.5"), "old"};
  // This overload replaces rupees and leaves the amount, so conv1 can convert it again.
  conv(v);
  EXPECT_EQ(v.rupees, "ONE & PAISE FIFTY ONLY ");
  conv1(v);
  EXPECT_EQ(v.rupees, "ONE & CENT FIFTY ONLY ");
}

}  // namespace
}  // namespace vemo::common
