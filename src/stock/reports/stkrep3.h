#pragma once
// `stkrep3`, the party-wise sale and purchase: for each debtor ("1004") and
// creditor ("0602") in name order, the items it has stock rows of (one prefix
// run of mrtacic per party), in name order, with the purchase ("I") and sale
// ("O") quantities and values of the rows dated in the period, the difference
// of the quantities and the party's totals, as the text file STKLGR2.PRN of the
// report folder (no printer codes; pages of 56 lines with TOTAL C/F and TOTAL
// B/F, blank lines to 60 or 63 and form feeds), and for the workbook the rows
// of `cb1`.
//
// fill_party_codes first completes the empty mrt_acode of the stock rows (one
// prefix run of mrtacic) from the legs of their vouchers (vtdtypno): a transfer
// leg's account, another leg's party and then its supplier; the last debtor or
// creditor met wins. Stock entry rows (type "SR", blank mrt_vr) are passed over.
// The codes are looked up and written under the posting hold, all in one posting.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "table/session.h"

namespace vemo::stock::reports {

struct party_options {
  base::date from, to;
  bool one_party = false, one_item = false;  // choice1 2, choice2 2
  std::string party, item;                   // their codes (grpcd, itemcd)
  int type = 1;                              // choice3: 1 both, 2 sale only, 3 purchase only
  std::string org_name;
};

// The number of stock rows given a party code.
int fill_party_codes(table::session& s);

// The text of the report; with `cb1` (the workbook's rows, its columns as the
// cursor has them) its rows appended too.
std::string party_report_text(table::session& s, const party_options& o, table::area* cb1 = nullptr,
                              const std::function<void(std::string_view)>& progress = {});

// Completes the party codes, writes STKLGR2.PRN and gives its path.
std::filesystem::path stkrep3(table::session& s, const party_options& o, table::area* cb1 = nullptr,
                              const std::function<void(std::string_view)>& progress = {});

}  // namespace vemo::stock::reports
