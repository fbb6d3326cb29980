#pragma once
// The bill that a settlement row of rec_det names and the bill that a party's leg
// carries: its kind letter (r_abc, vou_abc), sub-series (r_sr, vou_sr), number
// (r_bno, vou_bno: one of digits alone by its value, "0" none, any other as trimmed
// text) and date (r_pbdt, vou_date); the opening balance is the bill without letter
// and number dated org_fdt. Every reader and writer of
// settlements meets a row with its bill through bill_lookup.
//
// A row meets a bill of its letter and number whose series and date are its own; a
// blank series or date on either side (a row written before they were kept, a leg
// of a table without vou_sr) agrees with any. Among several bills that agree it
// meets the one whose series and date are both its own, else the first; when none
// agrees on the date, the only bill of its letter, number and series (a bill
// re-dated since), else none.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/date.h"

namespace vemo::ledger {

struct bill_key {
  std::string abc, sr, bno;  // trimmed; bno as above
  base::date day;

  bill_key() = default;
  bill_key(std::string_view abc, std::string_view sr, std::string_view bno, base::date day);
};

class bill_lookup {
 public:
  bill_lookup() = default;
  explicit bill_lookup(const std::vector<bill_key>& bills);

  // Adds the next bill (its place is the number of bills added before).
  void add(const bill_key& bill);
  // The place of the bill that the settlement meets; -1 when none.
  int find(const bill_key& settlement) const;

 private:
  // The bills of one letter and number: the first of each series and date, either
  // of which may stand for any (so that a look-up takes a few finds, however many
  // bills share a number: the legs without one), and how many bills of each series.
  struct number_bills {
    std::map<std::pair<std::string, long>, int> first;
    std::unordered_map<std::string, int> count;
    int size = 0;
  };
  int first_of(const number_bills& n, const std::string& sr, long day) const;

  int added_ = 0;
  std::unordered_map<std::string, number_bills> by_number_;  // letter and number
};

}  // namespace vemo::ledger
