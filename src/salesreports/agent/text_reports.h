#pragma once
// The agent text reports of the bag trade on the text road, sharing the
// four company lines of the page header (declared below with the others):
//   agtrep3  "AGTBRND.": for each agent and item the net bags of its bills'
//            lines less the bag returns naming the agent, the commission per
//            bag from pt_it_rt, and the less bags; a page per agent, broken
//            at 58 with C/F and B/F totals; no closing form feed. Each
//            agent's bills read once; cancelled bills left out.
//   agtrep7  "AGTBRND.": for each agent's parties (amgtnm) and item the bags
//            taken back on its live bills and every bag return of the party,
//            whatever agent it names; the running page broken at 58.
// A bill's lines are found by its kind, series and number; cancelled lines
// are left out. Agents come in agtmst's current order (name order once the
// agent popup has ordered it); `choice` 1 reports the picked agent alone.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

struct agent_text_request {
  bool screen = true;  // psf 1; else the printer codes
  int choice = 0;      // 1 the agent agtcd alone
  std::string agtcd;
  base::date fdt, tdt;
  bool com = false;  // agtrep3: "Calculate Commision"
  int choice2 = 2;   // agtrep7: 1 the party actcd alone
  std::string actcd;
};

// xBase TRANSFORM of a number by a picture of 9s, commas and a point:
// right-aligned in the picture's width, a comma only between two digits,
// stars when it does not fit; all blanks for 0 with `blank_zero`.
std::string picture(const base::decimal& x, std::string_view pic, bool blank_zero);

// "AGTPARTY.": each agent's parties (amgtnm) with addresses, phones and TIN.
std::filesystem::path agtrep2(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r);
std::filesystem::path agtrep3(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r);
std::filesystem::path agtrep7(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r);

// "AGTSALE.": each agent's bills of the period (cancelled ones left out) with the
// party and net amount, with `com` their items and bags; broken at 50.
std::filesystem::path agtrep4(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r);
// "AGTADJ.": each agent's bills of the period carrying an agent adjustment
// (im_agtadj) or, with `discount`, a discount amount (im_dis1amt); the page
// broken at 56 only while the agent's running total is not 0.
std::filesystem::path agtrep5(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r, bool discount);

}  // namespace vemo::salesreports::agent
