#include "data/units.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace vemo::data {

namespace {

constexpr unit table[] = {
    {"BAG", "BAGS"},
    {"BAL", "BALE"},
    {"BDL", "BUNDLES"},
    {"BKL", "BUCKLES"},
    {"BOU", "BILLION OF UNITS"},
    {"BOX", "BOX"},
    {"BTL", "BOTTLES"},
    {"BUN", "BUNCHES"},
    {"CAN", "CANS"},
    {"CBM", "CUBIC METERS"},
    {"CCM", "CUBIC CENTIMETERS"},
    {"CMS", "CENTIMETERS"},
    {"CTN", "CARTONS"},
    {"DOZ", "DOZENS"},
    {"DRM", "DRUMS"},
    {"GGK", "GREAT GROSS"},
    {"GMS", "GRAMMES"},
    {"GRS", "GROSS"},
    {"GYD", "GROSS YARDS"},
    {"KGS", "KILOGRAMS"},
    {"KLR", "KILOLITRE"},
    {"KME", "KILOMETRE"},
    {"MLT", "MILILITRE"},
    {"LTR", "LITRES"},
    {"MTR", "METERS"},
    {"MTS", "METRIC TON"},
    {"NOS", "NUMBERS"},
    {"PAC", "PACKS"},
    {"PCS", "PIECES"},
    {"PRS", "PAIRS"},
    {"QTL", "QUINTAL"},
    {"ROL", "ROLLS"},
    {"SET", "SETS"},
    {"SQF", "SQUARE FEET"},
    {"SQM", "SQUARE METERS"},
    {"SQY", "SQUARE YARDS"},
    {"TBS", "TABLETS"},
    {"TGM", "TEN GROSS"},
    {"THD", "THOUSANDS"},
    {"TON", "TONNES"},
    {"TUB", "TUBES"},
    {"UGS", "US GALLONS"},
    {"UNT", "UNITS"},
    {"YDS", "YARDS"},
    {"OTH", "OTHERS"},
};

std::string row_of(const unit& u) { return std::string(u.code) + "-" + std::string(u.name); }

}  // namespace

std::span<const unit> units() { return table; }

const unit* find_unit(std::string_view code) {
  for (const unit& u : table)
    if (u.code == code) return &u;
  return nullptr;
}

std::vector<std::string> unit_rows(unit_list list) {
  std::vector<std::string> rows;
  if (list == unit_list::item) rows.emplace_back();
  for (const unit& u : table) rows.push_back(row_of(u));
  if (list == unit_list::item) {
    auto mlt = std::find(rows.begin(), rows.end(), "MLT-MILILITRE");
    std::iter_swap(mlt, mlt + 1);
  }
  return rows;
}

namespace {

constexpr std::pair<char, std::string_view> sale_letters[] = {
    {'P', "PCS"},  {'R', "CRAT"}, {'K', "KGS"},  {'M', "MTR"},  {'F', "FT."}, {'L', "LTR."},
    {'D', "DOZ."}, {'S', "SET"},  {'Q', "SqFt"}, {'T', "TONS"}, {'B', "BAG"}};

}  // namespace

std::string sale_unit_of(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(typed.front())));
    for (const auto& [letter, unit] : sale_letters)
      if (letter == c) return std::string(unit);
  }
  return std::string(typed);
}

}  // namespace vemo::data
