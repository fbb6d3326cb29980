#pragma once
// The bill that a settlement row of rec_det names and the bill that a party's leg
// carries: its kind letter (r_abc, vou_abc), sub-series (r_sr, vou_sr), number
// (r_bno, vou_bno: trimmed text, "0" none) and date (r_pbdt, vou_date); the
// opening balance is the bill without letter and number dated org_fdt. Every
// reader and writer of settlements meets a row with its bill through bill_lookup.
//
// A row meets a bill of its letter and number, the bills of its number's exact
// text first, those of its value ("012" and "12") only when none of them agrees;
// among those, one whose series and date are its own; a blank series or date on
// either side (a row written before they were kept, a leg of a table without
// vou_sr) agrees with any. Among several bills that agree it meets the one whose
// series and date are both its own, else the first; when none agrees on the date,
// the only bill of its letter, number and series (a bill re-dated since) when that
// bill is of the row's financial year, else none: numbers start again each year.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/date.h"

namespace vemo::ledger {

struct bill_key {
  std::string abc, sr, bno;  // trimmed; bno "" for no number
  base::date day;

  bill_key() = default;
  bill_key(std::string_view abc, std::string_view sr, std::string_view bno, base::date day);
};

class bill_lookup {
 public:
  bill_lookup() = default;
  explicit bill_lookup(const std::vector<bill_key>& bills);

  // Room for `n` bills in all.
  void reserve(size_t n);
  // Adds the next bill (its place is the number of bills added before).
  void add(const bill_key& bill);
  // The place of the bill that the settlement meets; -1 when none.
  int find(const bill_key& settlement) const;

 private:
  // A group of many bills (the legs without a number) keeps the first of each
  // series and date, either of which may stand for any, and how many of each
  // series, so that a look-up takes a few finds however many bills share it.
  struct index {
    std::map<std::pair<std::string, long>, int> first;
    std::unordered_map<std::string, int> count;
  };
  struct group {
    int head = -1, tail = -1, size = 0;
    std::unique_ptr<index> many;
  };
  struct entry {
    std::string sr;
    long day;
    int next;  // the next bill of its group, -1 at the end
  };
  // What a group gives a settlement: the first bill of its series and date, the
  // first that agrees, and the bills of an agreeing series (the last of them).
  struct match {
    int exact = -1, first = -1, agreeing = 0, one = -1;
  };
  static void put(group& g, std::vector<entry>& bills, int place);
  void search(const group& g, const std::string& sr, long day, match& m) const;
  int chosen(const match& m, long day) const;

  std::vector<entry> bills_;  // by place
  // The groups of a letter and number's exact text, and of a letter and digit
  // number's value the bills written with leading zeros.
  std::unordered_map<std::string, group> by_text_, zeros_;
};

}  // namespace vemo::ledger
