#pragma once
// The receivables and payables as on a date, without windows: the open bills of
// the parties of natures 0602 and 1004. A bill is a leg on the bill side (debits
// for the receivables, credits for the payables) or the opening on that side;
// the legs of the other side, with an opening there, are a pool met against the
// bills first in, first out. Each party's legs are one run of tag acdtn, giving
// the balance over the whole year L (every leg counted) and the bills and
// payments to the as-on date together. A party whose L is zero or on the other
// side is left out; rows met in full are dropped, then those younger than the
// day limit. The rows go to a cursor of the run named tmpdr (tmpdr's columns),
// which the layouts and the letter read by that name.
//
// The letter texts live in the one-row table rem_ltr of the program folder,
// made with its texts when none is found and written under its record lock.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::ledger::books {

enum class bills_side { receivable, payable };

struct payrec_options {
  bills_side side = bills_side::receivable;
  base::date as_on;
  base::date year_first;  // org_fdt, the opening bill's date
  int days = 0;           // the day limit
  bool city_wise = false; // town-and-name order (amtamn), else name order
  bool selective = false;
  std::string actcd;      // the chosen party (party-wise)
  std::string citynm;     // the chosen town (city-wise)
};

// A row of tmpdr.
struct open_bill {
  std::string acode, name, add1, add2, town;  // as stored
  base::date date;
  std::string desc;
  base::decimal amt, rec, bal;
  long day = 0;
  base::decimal lgrbal;
};

// The open bills of the parties, in the list's order. Selective without a party
// (or town) chosen lists nothing. actmst and vou_trn are opened shared when not
// open; nothing is written.
std::vector<open_bill> open_bills(table::session& s, const payrec_options& o);

// The cursor tmpdr of the run, emptied and filled with `rows`, at its first row.
// A table open under that name (the shared work table) is closed first.
table::area& fill_tmpdr(table::session& s, const std::vector<open_bill>& rows);

// The letter texts: p_head1 to p_head5, then p_foot1 to p_foot3.
using letter_texts = std::array<std::string, 8>;
inline constexpr std::array<const char*, 8> letter_columns = {
    "p_head1", "p_head2", "p_head3", "p_head4", "p_head5", "p_foot1", "p_foot2", "p_foot3"};
// The texts of a new rem_ltr.
letter_texts default_letter();

// rem_ltr open, made in the program folder with its row of texts when no table
// of that name is found.
table::area& open_rem_ltr(table::session& s);
// The texts of its first row (blank without one).
letter_texts read_letter(table::session& s);
// A row appended when there is none; the first row takes the texts (each cut to
// 100), under its record lock.
void save_letter(table::session& s, const letter_texts& t);

}  // namespace vemo::ledger::books
