#pragma once
// The rules of the GST sale type form `gstinvset`, without windows: the field
// checks, the code check, the defaults of a new type and the save.
//
// A code is unique among the GST types: Add and Modify both refuse a code that
// another GST type holds (readers take the first row of a code, so a second one
// would lend its bills the first one's accounts). VAT-era types are not compared.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"

namespace vemo::setup {

inline constexpr const char* sale_type_exists = "This Sale Type Already Exist";

// The message of a field left with `text`, or nullopt when it passes. `field` is
// the column: sl_code, sl_name, inv_vr, sc, gs, igst_yn, rev_chg, margin_yn, pre_fix.
std::optional<std::string> sale_type_field_refusal(std::string_view field, std::string_view text);

// Whether a type of the kind `vatgst` ("G" GST, "V" VAT-era) other than row
// `self` (0: none) holds `code`.
bool sale_type_code_taken(table::area& invsetup, std::string_view code, uint32_t self,
                          std::string_view vatgst = "G");

// The checks of Save, in order: scope, goods or services, kind.
std::optional<std::string> sale_type_save_refusal(const table::row& values);

// The values a new type starts with (Add).
table::row new_sale_type();

// The phrases the "*" remark offers, the first highlighted; the list shows the
// last two inside double quotation marks.
const std::vector<std::string>& remark_phrases();

// Writes `values` (by column; names that are no column are skipped) and
// `vatgst` into a new row (add) or row `recno`, after the code check.
// Throws base::failure with sale_type_exists when the code is taken. The row
// stays current. Returns its record number.
uint32_t save_sale_type(table::area& invsetup, const table::row& values, bool add, uint32_t recno,
                        std::string_view vatgst = "G");

// The VAT-era types (`vatgst` "V"): the message of a field left with `text`
// (sl_code, sl_name, inv_vr, inclexcise), or nullopt; their codes are unique
// among the VAT-era types on Add and on Modify alike, for the reason above.
std::optional<std::string> vat_sale_type_field_refusal(std::string_view field,
                                                       std::string_view text);
// The values a new VAT-era type starts with.
table::row new_vat_sale_type();

}  // namespace vemo::setup
