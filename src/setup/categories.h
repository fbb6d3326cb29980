#pragma once
// The GST sale and purchase categories of tax rows (`group_code` with its name in
// `group`), fixed in the program, and the sale posting's choice among them.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "table/area.h"

namespace vemo::setup {

struct category {
  std::string_view shown;   // as the pop-up lists it
  std::string_view code;    // stored in group_code
  std::string_view stored;  // stored in group (the shown text unless it differs)
};

// "GST Sale Category": 28 entries; "GST Purchase Category": 24 entries.
std::span<const category> sale_categories();
std::span<const category> purchase_categories();

// The VAT-era "Sale Category" (20 entries) and "Purchase Category" (17 entries).
std::span<const category> vat_sale_categories();
std::span<const category> vat_purchase_categories();

inline constexpr const char* sale_category_title = "GST Sale Category";
inline constexpr const char* vat_sale_category_title = "Sale Category";
inline constexpr const char* vat_purchase_category_title = "Purchase Category";
inline constexpr const char* purchase_category_title = "GST Purchase Category";

// The entry a pop-up opens on for a row's current code (compared whole, trailing
// blanks ignored): the first entry holding it, else the first entry.
size_t highlighted(std::span<const category> list, std::string_view code);

// Writes a pop-up's outcome into the current row of `vatsetup`: the chosen
// entry's stored name into `group` and its code into `group_code`; no choice
// (Esc) empties both.
void write_category(table::area& vatsetup, std::span<const category> list,
                    std::optional<size_t> chosen);

// What a sale type says about its bills, for the category choice.
struct sale_scope {
  std::string sc;       // "S", "C" or "O"
  std::string gs;       // "G" or "S"
  std::string inv_vr;   // "G", "U", ...
  std::string igst_yn;  // "Y" for export on payment of IGST
};

// The category code whose "Sale" row takes a rate group of a bill of the type,
// `taxed` telling a rate group with tax from one without. Empty when the type's
// scope, kind or goods/services fit no category.
std::string sale_category(const sale_scope& t, bool taxed);

}  // namespace vemo::setup
