#pragma once
// The pieces the summary lines of the single-tax and the multi-tax bill share:
// a reader of the bill's values by name, the amount line, the rate text and
// the list of lines with its running index.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "gst/print/print_data.h"
#include "table/value.h"

namespace vemo::vat::summary_parts {

using base::decimal;
using table::value;

class reader {
 public:
  explicit reader(const std::map<std::string, value>* v) : v_(v) {}
  decimal num(const std::string& n) const {
    if (!v_) return {};
    auto it = v_->find(n);
    return it != v_->end() && it->second.type() == value::kind::number ? it->second.number()
                                                                       : decimal();
  }
  std::string text(const std::string& n) const {
    if (!v_) return {};
    auto it = v_->find(n);
    return it != v_->end() && it->second.type() == value::kind::text ? it->second.text()
                                                                     : std::string();
  }
  bool yes(const std::string& n) const { return base::upper(base::alltrim(text(n))) == "Y"; }

 private:
  const std::map<std::string, value>* v_;
};

inline std::string amount_line(const std::string& label, const decimal& amt) {
  return base::padr(label, 21) + gst::str(amt, 11, 2);
}
inline std::string rate(const decimal& r) { return gst::str(r, 5, 2) + "%"; }
inline std::string plain(const decimal& x) { return round(x, 2).str(2); }
inline std::string dr_cr(const decimal& x) { return x.sign() > 0 ? "Dr" : "Cr"; }

// The list of summary lines with its running index and the fixed entries kept.
class lines {
 public:
  lines(size_t size, int width) : width_(width), ad_(size, std::string(width, ' ')) {}
  // The next entry after the index that no fixed line holds.
  void put(const std::string& s) {
    idx_ = next();
    at(idx_, s);
  }
  // Moves the index on by one entry, leaving it blank.
  void skip() { idx_ = next(); }
  void fixed(size_t n, const std::string& s) {
    at(n, s);
    kept_.insert(n);
  }
  size_t index() const { return idx_; }
  void set_index(size_t n) { idx_ = n; }
  std::vector<std::string> take() { return std::move(ad_); }

 private:
  size_t next() {
    size_t n = idx_ + 1;
    while (kept_.count(n)) ++n;
    return n;
  }
  void at(size_t n, const std::string& s) {
    if (ad_.size() < n) ad_.resize(n, std::string(width_, ' '));
    ad_[n - 1] = s;
  }
  int width_;
  std::vector<std::string> ad_;
  std::set<size_t> kept_;
  size_t idx_ = 0;
};

}  // namespace vemo::vat::summary_parts
