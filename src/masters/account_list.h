#pragma once
// The account list print: which accounts a choice of the form selects, their
// serial numbers `am_sr`, the report of the layouts `actprn`/`actprn1`, and
// the party export into a copy of the template workbook.
//
// Exactly one condition selects: the last one set in the order nature,
// sub-group, beat, tour day, city, state, agent, "Only GST Regd. Party",
// "Only With bank a/c Detail"; each later one replaces the earlier ones.
#include <optional>
#include <string>
#include <vector>

#include "platform/report_render.h"
#include "platform/workbook_fill.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

struct account_selection {
  std::optional<std::string> nature;  // am_type chosen; unset: "All" (the placeholder left out)
  std::optional<std::string> group, town, state, agent_code;
  std::optional<long> beat, tour;
  bool gst_only = false, bank_only = false;
  // "actprn1" with the bank box ticked, else "actprn".
  const char* layout() const { return bank_only ? "actprn1" : "actprn"; }
};

table::condition account_condition(const account_selection& sel);

// Puts `act` in name order under the selection and numbers the selected
// accounts 1, 2, 3 ... in `am_sr`; the others keep their numbers. Returns how
// many were selected; `act` is left filtered at its first row.
int number_accounts(table::area& act, const account_selection& sel);

// The distinct non-empty values of a column in ascending order, as the
// choice lists show them (numbers as their digits).
std::vector<std::string> distinct_values(table::area& act, const char* column);

// Numbers, then runs the layout over the selected accounts.
platform::report_document account_report(table::area& act, const account_selection& sel,
                                         const std::string& layout_folder);

// The debtors and creditors in name order (with a GSTIN when `gst_only`, with
// a bank name when `bank_only`, the bank box deciding) into rows 2 down of the
// template's first sheet. Returns the rows written. `act` keeps no filter.
int fill_party_export(table::area& act, bool gst_only, bool bank_only,
                      platform::workbook_template& book);

}  // namespace vemo::masters
