/*
 * Collects the lines of many bills in one pass over billdata, so that later lookups need no table
 * access. want() gives each distinct bill a place, numbered from 0; read() sizes first_ and count_
 * by those places and fills lines_; of() cuts a bill's slice out of it. The want() calls come
 * before read(), and another read() invalidates spans handed out earlier.
 */
#include "salesreports/agent/bill_lines.h"

#include <algorithm>

#include "data/open.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::agent {

bill_lines::bill_lines(table::session& s) : s_(s) {}

size_t bill_lines::kind_of(const std::string& vr, const std::string& sr) const {
  // Lines and bills come kind by kind: the last kind found is tried first.
  auto same = [&](const kind_bills& k) { return k.vr == vr && k.sr == sr; };
  // The bound check covers the start, when kinds_ is empty and last_kind_ is 0.
  if (last_kind_ < kinds_.size() && same(kinds_[last_kind_])) return last_kind_;
  for (size_t i = 0; i < kinds_.size(); ++i)
    if (same(kinds_[i])) return last_kind_ = i;
  return kinds_.size();
}

uint32_t bill_lines::place_of(const std::string& vr, const std::string& sr, long num) const {
  const size_t i = kind_of(vr, sr);
  if (i == kinds_.size()) return UINT32_MAX;
  const kind_bills* k = &kinds_[i];
  if (num >= 0 && num < direct_numbers) {
    const auto n = static_cast<size_t>(num);
    return n < k->by_num.size() && k->by_num[n] ? k->by_num[n] - 1 : UINT32_MAX;
  }
  auto at = k->others.find(num);
  return at == k->others.end() ? UINT32_MAX : at->second;
}

void bill_lines::want(const std::string& vr, const std::string& sr, long num) {
  // A repeated request ends here, so a bill keeps its first place and wanted_ counts distinct
  // bills.
  if (place_of(vr, sr, num) != UINT32_MAX) return;
  size_t i = kind_of(vr, sr);
  if (i == kinds_.size()) kinds_.push_back({vr, sr, {}, {}});
  kind_bills& k = kinds_[i];
  if (num >= 0 && num < direct_numbers) {
    const auto n = static_cast<size_t>(num);
    // At least doubling keeps rising numbers from resizing each time: 1501 slots become 3002 when
    // number 1501 comes.
    if (n >= k.by_num.size()) k.by_num.resize(std::max(n + 1, k.by_num.size() * 2), 0);
    // The raised count is stored, one above the place: the first bill gets 1 here and place 0 from
    // place_of.
    k.by_num[n] = ++wanted_;
  } else {
    k.others.emplace(num, wanted_++);
  }
}

void bill_lines::read() {
  lines_.clear();
  first_.assign(wanted_, 0);
  count_.assign(wanted_, 0);
  table::area* bd = data::open_if_exists(s_, "billdata");
  if (!bd || wanted_ == 0) return;
  bd->clear_filter();
  // The lines as read, with their bill's place. A bill's lines come together
  // along the tag, so they mostly stay where they are; else they are put bill
  // after bill, each bill's lines in the order read.
  std::vector<uint32_t> owner;
  lines_.reserve(bd->reccount());
  owner.reserve(bd->reccount());
  bool together = true;
  frame::line_source(
      *bd, frame::line_order::by_document,
      {"id_vr", "id_sr", "id_num", "id_icode", "id_qty", "id_rate", "id_amt", "id_taxable"})
      .in_period({}, {}, [&](const frame::sale_line& l) {
        const uint32_t at = place_of(l.vr, l.sr, l.num);
        if (at == UINT32_MAX) return;
        // A bill's later line must directly follow one of the same bill; reading places 0, 1, 0
        // clears together.
        if (count_[at]++ == 0)
          first_[at] = static_cast<uint32_t>(lines_.size());
        else if (owner.back() != at)
          together = false;
        lines_.push_back({l.icode, l.qty, l.rate, l.amt, l.taxable});
        owner.push_back(at);
      });
  if (together) return;
  uint32_t next = 0;
  for (uint32_t p = 0; p < wanted_; ++p) {
    first_[p] = next;
    next += count_[p];
  }
  std::vector<uint32_t> to(first_);
  std::vector<bill_line> moved(lines_.size());
  // `to` holds each bill's next free slot. With owners 0, 1, 0 the counts are 2 and 1, first_ is 0
  // and 2, and the lines go to slots 0, 2 and 1.
  for (size_t i = 0; i < lines_.size(); ++i) moved[to[owner[i]]++] = std::move(lines_[i]);
  lines_ = std::move(moved);
}

std::span<const bill_line> bill_lines::of(const std::string& vr, const std::string& sr,
                                          long num) const {
  const uint32_t at = place_of(vr, sr, num);
  // A bill wanted only after read() has a place beyond count_ and gets an empty span too.
  if (at == UINT32_MAX || at >= count_.size()) return {};
  return {lines_.data() + first_[at], count_[at]};
}

}  // namespace vemo::salesreports::agent
