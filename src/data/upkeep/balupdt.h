#pragma once
// Balance recompute: every account's debit and credit totals and closing balance
// from all its voucher lines, whatever their date, type or marker.
//
// Uses actmst and vou_trn when they are open (under those aliases) and opens them
// shared otherwise; leaves both open, actmst in the order act_name and vou_trn in
// the order acdtn where those tags exist, and the session's exact setting on.
// Lines whose account code has no account row change nothing.
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "data/upkeep/indexing.h"

namespace vemo::data {

// The debit and credit totals of an account's legs and the closing balance they
// give; balupdt and the posting's updtbal both sum through it.
struct leg_totals {
  base::decimal dr, cr;
  // A leg of side `dc` ("D" debit, anything else credit).
  void add(std::string_view dc, const base::decimal& amt) { (dc == "D" ? dr : cr) += amt; }
  base::decimal closing(const base::decimal& obal) const { return obal + dr - cr; }
};

// am_cldc of a closing balance: "DR" above 0, "CR" below, blank at 0.
std::string closing_side(const base::decimal& balance);

void balupdt(table::session& s, const progress& show = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::data
