#include "data/units.h"

#include <algorithm>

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

}  // namespace vemo::data
