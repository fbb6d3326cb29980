#pragma once
// The summary values a multi-tax bill's layouts print around its lines: the
// per-rate table `taxcalc` worked out again from the stored lines (never
// written back), the summary lines `ad` (35 entries of 38 characters, more
// when a bill of many rates needs them), the tax totals the legends read, the
// net in words and the statutory-form text. Screen and Print place the
// round-off and ledger-balance lines differently. Exact decimals.
#include <map>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/value.h"
#include "vat/bills/print_lines.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

// The sale type's columns; `found` false when the bill's is not in invsetup.
struct multi_sale_type : summary_sale_type {
  bool found = false, round_tax = false, incl_tax = false;
  base::decimal sur_per, tax_rt;
};

struct multi_summary_input {
  // The bill's columns by upper-case name (IM_VR, IM_DATE, IM_DISC1, SCHG_AMT, ...).
  const std::map<std::string, table::value>* bill = nullptr;
  std::vector<rate_line> lines;  // the stored lines as loaded
  base::decimal totamt;          // the numbered lines' amount (Screen only)
  base::decimal lgrbal;          // the party's ledger balance (0: none)
  multi_sale_type type;
  bool new_print = false, showtax = false;
  summary_variant variant = summary_variant::screen;  // screen or print
};

struct multi_summary {
  int dcm = 2;
  std::vector<rate_row> taxcalc;
  base::decimal dis1amt, ttslamt, forschg, ttamt, ttaxamt, tttax;
  base::decimal totaltax, nonitc, nonitc1, packtax;
  std::vector<std::string> ad;
  std::string rupees, agform;
};

multi_summary multi_summary_lines(const multi_summary_input& in);

}  // namespace vemo::vat
