/*
 * Converts between column numbers and Excel letters, a base-26 count without a zero digit, and
 * builds cell addresses from them.
 */
#include "salesreports/sale/workbook_cells.h"

namespace vemo::salesreports::sale {

std::string column_letters(int n) {
  std::string s;
  // For 28, 27 % 26 gives "B", then n is 1 and "A" goes in front; n below 1 gives an empty string.
  for (; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
  return s;
}

std::optional<int> letters_column(std::string_view letters) {
  if (letters.empty() || letters.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : letters) {
    if (c < 'A' || c > 'Z') return std::nullopt;
    n = n * 26 + (c - 'A' + 1);
  }
  return n;
}

std::string sheet_cell(std::string_view sheet, std::string_view column, int row) {
  return std::string(sheet) + "!" + std::string(column) + std::to_string(row);
}

std::string sheet_cell(std::string_view sheet, int column, int row) {
  return sheet_cell(sheet, column_letters(column), row);
}

}  // namespace vemo::salesreports::sale
