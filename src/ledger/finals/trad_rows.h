#pragma once
// What the engine's procedures share inside it: the switches of the options by
// column, accounts in record order (the order of tag am_type within a nature),
// the partners' profit shares and the walk of side-by-side line pairs.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ledger/finals/trad.h"

namespace vemo::ledger::finals {

inline std::array<std::pair<const char*, std::string*>, 18> options_switches(options& o) {
  return {{{"pdep", &o.pdep},
           {"pinttc", &o.pinttc},
           {"pinttd", &o.pinttd},
           {"capsh", &o.capsh},
           {"trad", &o.trad},
           {"lastfig", &o.lastfig},
           {"capshin", &o.capshin},
           {"depshin", &o.depshin},
           {"divpf", &o.divpf},
           {"drlst", &o.drlst},
           {"crlst", &o.crlst},
           {"paylst", &o.paylst},
           {"clubsale", &o.clubsale},
           {"clubpur", &o.clubpur},
           {"unsec", &o.unsec},
           {"inc_exp", &o.inc_exp},
           {"pvt_yn", &o.pvt_yn},
           {"pf_res", &o.pf_res}}};
}

// The accounts of a nature in record order; the first one's code (empty when none).
std::vector<const account*> in_record_order(const final_books& b, const char* type);
std::string first_in_record_order(const final_books& b, const char* type);

// The shares of the net profit `n` among the capital accounts, by name: an account
// with a share % (am_depr) above 0 takes its share, rounded to paise, while
// undivided profit remains; the k-th sharing account takes the remainder when k is
// the number of capital accounts.
std::map<std::string, decimal> profit_shares(const final_books& b, const decimal& n);

// One printed line pair: the rows of the left and the right side (null: blank).
struct line_pair {
  const side_row* left = nullptr;
  const side_row* right = nullptr;
};
struct section {
  std::vector<line_pair> pairs;
  const side_row* left_total = nullptr;  // the section's last row on each side
  const side_row* right_total = nullptr;
  bool balance_sheet = false;  // bshdet's flag from the left row, else the right
};

// A section of the trading, profit and loss or appropriation account: the rows
// of `flag` on both sides, each side stopping at its spacer row or its end.
section section_pairs(const std::vector<side_row>& left, const std::vector<side_row>& right,
                      const std::string& flag);
// The balance sheet: rows "BS" while either side has one, each side stopping at "TT".
section sheet_pairs(const std::vector<side_row>& left, const std::vector<side_row>& right);
// Appends a bshdet row per pair.
void add_pairs(run& r, const section& s);

}  // namespace vemo::ledger::finals
