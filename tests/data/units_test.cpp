/*
 * Pins the table of unit codes from three sides: its set of codes, the exact, case-sensitive
 * lookup by code, and the row order of the sale and item lists.
 */
#include "data/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vemo::data {
namespace {

TEST(units, the_codes_and_the_two_lists) {
  // The 45 unit quantity codes of GST documents.
  const std::set<std::string> codes = {
      "BAG", "BAL", "BDL", "BKL", "BOU", "BOX", "BTL", "BUN", "CAN", "CBM", "CCM", "CMS",
      "CTN", "DOZ", "DRM", "GGK", "GMS", "GRS", "GYD", "KGS", "KLR", "KME", "LTR", "MLT",
      "MTR", "MTS", "NOS", "OTH", "PAC", "PCS", "PRS", "QTL", "ROL", "SET", "SQF", "SQM",
      "SQY", "TBS", "TGM", "THD", "TON", "TUB", "UGS", "UNT", "YDS"};
  // A set drops duplicates, so the size check beside the comparison is what shows that no code
  // occurs twice.
  std::set<std::string> have;
  for (const unit& u : units()) have.emplace(u.code);
  EXPECT_EQ(units().size(), 45u);
  EXPECT_EQ(have, codes);

  struct {
    const char* code;
    const char* name;  // nullptr: no such unit
  } finds[] = {{"KGS", "KILOGRAMS"}, {"MLT", "MILILITRE"}, {"GGK", "GREAT GROSS"},
               {"OTH", "OTHERS"},    {"GGR", nullptr},     {"kgs", nullptr},
               {"KG", nullptr},      {"KGS ", nullptr},    {"", nullptr}};
  for (const auto& f : finds) {
    const unit* u = find_unit(f.code);
    // "-" stands for "not found" on both sides, so no null is read and a wrong hit on "kgs" shows
    // as a mismatch.
    EXPECT_EQ(u ? std::string(u->name) : "-", f.name ? f.name : "-") << f.code;
  }

  const auto sale = unit_rows(unit_list::sale), item = unit_rows(unit_list::item);
  // The rows below index up to 44 and 45, so a shorter list has to end the test here.
  ASSERT_EQ(sale.size(), 45u);
  ASSERT_EQ(item.size(), 46u);
  struct {
    const std::vector<std::string>& list;
    size_t at;
    const char* row;
  } rows[] = {{sale, 0, "BAG-BAGS"},    {sale, 21, "KME-KILOMETRE"}, {sale, 22, "MLT-MILILITRE"},
              {sale, 23, "LTR-LITRES"}, {sale, 44, "OTH-OTHERS"},    {item, 0, ""},
              {item, 1, "BAG-BAGS"},    {item, 23, "LTR-LITRES"},    {item, 24, "MLT-MILILITRE"},
              {item, 25, "MTR-METERS"}, {item, 45, "OTH-OTHERS"}};
  for (const auto& r : rows) EXPECT_EQ(r.list[r.at], r.row) << r.at;
  // Apart from the blank row and the order of litres the two lists are one.
  for (size_t i = 0; i < sale.size(); ++i) {
    // Past the blank row, sale[i] sits at item[i + 1], but sale[22] is MLT while item[23] is LTR;
    // the rows above check this swapped pair.
    if (i == 22 || i == 23) continue;
    EXPECT_EQ(item[i + 1], sale[i]) << i;
  }
}

}  // namespace
}  // namespace vemo::data
