#pragma once
// Balance recompute: every account's debit and credit totals and closing balance
// from all its voucher lines, whatever their date, type or marker.
//
// Uses actmst and vou_trn when they are open (under those aliases) and opens them
// shared otherwise; leaves both open, actmst in the order act_name and vou_trn in
// the order acdtn where those tags exist, and the session's exact setting on.
// Lines whose account code has no account row change nothing.
#include "data/upkeep/indexing.h"

namespace vemo::data {

void balupdt(table::session& s, const progress& show = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::data
