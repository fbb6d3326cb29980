/*
 * Holds the fixed table of account natures and finds entries in it by code, with a default bar for
 * codes it does not hold.
 */
#include "masters/natures.h"

#include "base/text.h"

namespace vemo::masters {

const std::array<nature, 22>& natures() {
  // Access letters are not unique: 'O', 'P' and 'A' each stand at two natures, so only bar or code
  // identifies one. Case counts, as 'a' and 'A' differ.
  static const std::array<nature, 22> all = {{
      {1, "0200", "Capital Accounts", 0},     {2, "0300", "Reserves & Surplus", 'v'},
      {3, "0401", "Secured Loans", 'a'},      {4, "0501", "Unsecured Loans", 'U'},
      {5, "0800", "Fixed Assets", 'F'},       {6, "1400", "Opening Stock", 'O'},
      {7, "1500", "Purchases", 'P'},          {8, "1600", "Sales", 'S'},
      {9, "0602", "Sundry Creditors", 'C'},   {10, "1004", "Sundry Debtors", 'D'},
      {11, "0603", "Sundry Payables", 'y'},   {12, "0606", "Output Vat", 'O'},
      {13, "1002", "Cash Balances", 'h'},     {14, "1003", "Bank Balances", 'B'},
      {15, "1006", "Current Assets", 'A'},    {16, "1007", "Vat Input", 'I'},
      {17, "1008", "Sundry Securities", 'n'}, {18, "1301", "Trading A/c", 'T'},
      {19, "1302", "P & L A/c", 'P'},         {20, "1009", "Loan & Advances", 'A'},
      {21, "2100", "Current Liability", 'L'}, {22, "1303", "Profit & Loss Apro.", 0},
  }};
  return all;
}

const nature* find_nature(std::string_view code) {
  const std::string c = base::alltrim(code);
  // The pointer leads into the static array, so it stays valid and must not be freed.
  for (const nature& n : natures())
    if (n.code == c) return &n;
  return nullptr;
}

int preselected_bar(std::string_view code) {
  const nature* n = find_nature(code);
  // "1002" gives bar 13; an unknown code gives 1.
  return n ? n->bar : 1;
}

}  // namespace vemo::masters
