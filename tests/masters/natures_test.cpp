/*
 * Checks the fixed table of natures: bars count up from 1 in table order, codes have four
 * characters and do not repeat, and a code the table lacks has no entry but still preselects a
 * bar.
 */
#include "masters/natures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vemo::masters {
namespace {

TEST(natures, table) {
  const auto& all = natures();
  std::set<std::string_view> codes;
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].bar, static_cast<int>(i) + 1);
    EXPECT_EQ(all[i].code.size(), 4u);
    EXPECT_LE(all[i].name.size(), 19u);
    codes.insert(all[i].code);
  }
  // The set drops duplicates, so a repeated code would leave fewer than 22.
  EXPECT_EQ(codes.size(), 22u);
  EXPECT_EQ(find_nature("1004")->name, "Sundry Debtors");
  EXPECT_EQ(find_nature("1004")->bar, 10);
  EXPECT_EQ(find_nature("1303")->name, "Profit & Loss Apro.");
  EXPECT_EQ(find_nature("1303")->bar, 22);
  EXPECT_EQ(find_nature("0606")->name, "Output Vat");
  EXPECT_EQ(find_nature("1302")->name, "P & L A/c");
  EXPECT_FALSE(all[0].key);
  EXPECT_FALSE(all[21].key);
}

TEST(natures, preselection_of_unknown_codes_is_bar_1) {
  EXPECT_EQ(preselected_bar("1004"), 10);
  for (const char* code : {"", "NONE", "1201", "1202", "1004x"})
    EXPECT_EQ(preselected_bar(code), 1) << code;
  EXPECT_EQ(find_nature("1202"), nullptr);
}

}  // namespace
}  // namespace vemo::masters
