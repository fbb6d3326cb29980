#include "salesreports/agent/bill_lines.h"

#include "data/open.h"
#include "ledger/rows.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::agent {

bill_lines::bill_lines(table::session& s) : s_(s) {
  if (table::area* bd = data::open_if_exists(s_, "billdata")) {
    bd->clear_filter();
    series_ = ledger::shape_of(*bd, "idvrnum", "id_vr", "id_sr", "id_num").series;
  }
}

std::string bill_lines::key(const std::string& vr, const std::string& sr, long num) const {
  return vr + "|" + (series_ ? sr : std::string()) + "|" + std::to_string(num);
}

void bill_lines::want(const std::string& vr, const std::string& sr, long num) {
  lines_[key(vr, sr, num)];
}

void bill_lines::read() {
  table::area* bd = data::open_if_exists(s_, "billdata");
  if (!bd || lines_.empty()) return;
  bd->clear_filter();
  frame::line_source(*bd, frame::line_order::by_document)
      .in_period({}, {}, [&](const frame::sale_line& l) {
        auto at = lines_.find(key(l.vr, l.sr, l.num));
        if (at != lines_.end()) at->second.push_back({l.icode, l.qty, l.rate, l.amt, l.taxable});
      });
}

const std::vector<bill_line>& bill_lines::of(const std::string& vr, const std::string& sr,
                                             long num) const {
  static const std::vector<bill_line> none;
  auto at = lines_.find(key(vr, sr, num));
  return at == lines_.end() ? none : at->second;
}

}  // namespace vemo::salesreports::agent
