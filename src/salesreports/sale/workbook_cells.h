#pragma once
// Cells of the sale workbooks: column letters by number and back, and a
// template's cell by sheet, column and row.
#include <optional>
#include <string>
#include <string_view>

namespace vemo::salesreports::sale {

// 1 -> "A", 27 -> "AA".
std::string column_letters(int n);
// "A" -> 1, "AB" -> 28; nullopt unless one or two letters A to Z.
std::optional<int> letters_column(std::string_view letters);
// "<sheet>!<column><row>".
std::string sheet_cell(std::string_view sheet, std::string_view column, int row);
std::string sheet_cell(std::string_view sheet, int column, int row);

}  // namespace vemo::salesreports::sale
