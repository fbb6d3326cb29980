#pragma once
// Year-end transfer: the closing balances of the open year's accounts, or the
// closing quantities of its items, carried into the opening of the next year's
// masters. Accounts or items without a counterpart there are listed in the list
// file (actnew.txt) and can be created there.
//
// Folders are written as the forms show them (Windows style, relative to the
// program folder, "ABC\2024\"). The current year's actmst is opened exclusively.
// Rows of the next year are written one by one. The list is loaded into the cursor
// `cb` (narr C(100)).
#include <string>
#include <vector>

#include "base/date.h"
#include "data/upkeep/indexing.h"

namespace vemo::data {

struct year_end_options {
  std::string current_folder;
  std::string next_folder;
  bool party = true;              // "Party Balance"; false: "Item Balance"
  bool per_balance_sheet = true;  // "As Per Balance Sheet"; false: "As per Books"
  bool create = false;            // "If A/c Not Found Create New Acclount" is "Y"
  base::date year_end;            // 31 March of the year's second year
  std::string list_path;          // actnew.txt
  // Whether the final accounts have computed the closing stock, depreciation and
  // profit shares that "As Per Balance Sheet" reads.
  bool final_figures = false;
};

enum class year_end_outcome {
  done,
  next_year_missing,  // "New Year Yet Not Created for This Company"; nothing changed
  figures_missing,    // "As Per Balance Sheet" without final accounts figures; nothing changed
};

inline constexpr const char* next_year_missing_message =
    "New Year Yet Not Created for This Company";
inline constexpr const char* figures_missing_message =
    "Closing stock, depreciation and profit shares are not computed yet by the final accounts: "
    "transfer As per Books, or compute the final accounts first";

struct year_end_result {
  year_end_outcome outcome = year_end_outcome::done;
  std::vector<std::string> lines;  // the list file's lines
  bool show_list = false;          // the viewer is shown (the list has a row)
};

// The year-end date: 31 March of the second year of org_fy ("2024-2025").
base::date year_end_date(const std::string& org_fy);

year_end_result year_end(table::session& s, const year_end_options& o, const progress& show = {},
                         table::filesystem& fs = table::disk());

}  // namespace vemo::data
