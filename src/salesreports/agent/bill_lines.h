#pragma once
// The lines of many bills read in one pass along the frame's line source, kept
// by the bill's whole key (kind, series and number) for the bills asked for, in
// stored order; cancelled lines left out.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/decimal.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

struct bill_line {
  std::string icode;
  base::decimal qty, rate, amt, taxable;
};

class bill_lines {
 public:
  explicit bill_lines(table::session& s);
  // Asks for the lines of a bill; before read().
  void want(const std::string& vr, const std::string& sr, long num);
  // One pass over billdata.
  void read();
  // The bill's lines; empty when it has none. Valid while this object lives.
  std::span<const bill_line> of(const std::string& vr, const std::string& sr, long num) const;

 private:
  // The bills wanted of one kind (and series): their places by number, direct
  // for the numbers below `direct_numbers`, the others in a map.
  struct kind_bills {
    std::string vr, sr;
    std::vector<uint32_t> by_num;  // place + 1; 0: not wanted
    std::unordered_map<long, uint32_t> others;
  };
  static constexpr long direct_numbers = 1L << 21;
  // The kind's place in kinds_; kinds_.size() when none.
  size_t kind_of(const std::string& vr, const std::string& sr) const;
  // The bill's place; none: uint32_t(-1).
  uint32_t place_of(const std::string& vr, const std::string& sr, long num) const;

  table::session& s_;
  std::vector<kind_bills> kinds_;
  mutable size_t last_kind_ = 0;
  uint32_t wanted_ = 0;
  std::vector<bill_line> lines_;         // the bills' lines, each bill's together
  std::vector<uint32_t> first_, count_;  // a bill's lines in lines_, by place
};

}  // namespace vemo::salesreports::agent
