#pragma once
// The lines of many bills read in one pass along the frame's line source, kept
// by bill (kind, series when idvrnum holds it, and number) for the bills asked
// for, in stored order.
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
  // The bill's lines; empty when it has none.
  const std::vector<bill_line>& of(const std::string& vr, const std::string& sr, long num) const;

 private:
  std::string key(const std::string& vr, const std::string& sr, long num) const;
  table::session& s_;
  bool series_ = false;
  std::unordered_map<std::string, std::vector<bill_line>> lines_;
};

}  // namespace vemo::salesreports::agent
