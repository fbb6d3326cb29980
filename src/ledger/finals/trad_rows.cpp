/*
 * Pairs the finished side rows of a run into printed lines, and lists the accounts of one nature
 * by record number. The two pairing functions only collect pointers into the caller's row vectors;
 * add_pairs later copies what they point at into bshdet. Those vectors must therefore stay alive
 * and unchanged until add_pairs has run.
 */
#include "ledger/finals/trad_rows.h"

#include <algorithm>

namespace vemo::ledger::finals {

std::vector<const account*> in_record_order(const final_books& b, const char* type) {
  std::vector<const account*> out = b.of(type);
  std::sort(out.begin(), out.end(),
            [](const account* x, const account* y) { return x->recno < y->recno; });
  return out;
}

std::string first_in_record_order(const final_books& b, const char* type) {
  const auto all = in_record_order(b, type);
  return all.empty() ? std::string() : all.front()->code;
}

namespace {

std::vector<const side_row*> flagged(const std::vector<side_row>& side, const std::string& flag) {
  std::vector<const side_row*> out;
  for (const side_row& r : side)
    if (r.flag == flag) out.push_back(&r);
  return out;
}

}  // namespace

section section_pairs(const std::vector<side_row>& left, const std::vector<side_row>& right,
                      const std::string& flag) {
  section s;
  const auto l = flagged(left, flag), r = flagged(right, flag);
  size_t i = 0, j = 0;
  auto stopped = [](const std::vector<const side_row*>& v, size_t k) {
    return k >= v.size() || v[k]->text.empty();
  };
  // The pair is pushed before the test, so a section ends with one pair in which both sides have
  // stopped. With three text rows against one, each side then having a spacer, the right index
  // waits at 1 while the left runs from 0 to 3: four pairs. Two empty sides still give one pair of
  // nulls.
  for (;;) {
    const bool ls = stopped(l, i), rs = stopped(r, j);
    s.pairs.push_back({i < l.size() ? l[i] : nullptr, j < r.size() ? r[j] : nullptr});
    if (ls && rs) break;
    if (!ls) ++i;
    if (!rs) ++j;
  }
  s.left_total = l.empty() ? nullptr : l.back();
  s.right_total = r.empty() ? nullptr : r.back();
  return s;
}

section sheet_pairs(const std::vector<side_row>& left, const std::vector<side_row>& right) {
  section s;
  s.balance_sheet = true;
  size_t i = 0, j = 0;
  auto bs = [](const std::vector<side_row>& v, size_t k) {
    return k < v.size() && v[k].flag == "BS";
  };
  // The test comes first here, so two sides without leading BS rows give no pair.
  while (bs(left, i) || bs(right, j)) {
    s.pairs.push_back(
        {i < left.size() ? &left[i] : nullptr, j < right.size() ? &right[j] : nullptr});
    if (bs(left, i)) ++i;
    if (bs(right, j)) ++j;
  }
  s.left_total = left.empty() ? nullptr : &left.back();
  s.right_total = right.empty() ? nullptr : &right.back();
  return s;
}

void add_pairs(run& r, const section& s) {
  for (const line_pair& p : s.pairs) {
    bshdet_row d;
    // A stopped side shows its spacer row: blank.
    const side_row* a = p.left && !p.left->text.empty() ? p.left : nullptr;
    const side_row* l = p.right && !p.right->text.empty() ? p.right : nullptr;
    if (a) {
      d.acode = a->code;
      d.alyfig = a->lyr;
      d.aname = a->text.substr(0, 35);
      d.adet = a->inner;
      d.aamt = a->amt;
    }
    if (l) {
      d.lcode = l->code;
      d.llyfig = l->lyr;
      d.lname = l->text.substr(0, 35);
      d.ldet = l->inner;
      d.lamt = l->amt;
    }
    // Read from the row itself, not from `a` or `l`, so that a pair of spacers still carries its
    // flag; a null row leaves it empty.
    const side_row* f = s.balance_sheet ? p.left : p.right;
    d.flag = f ? f->flag : std::string();
    r.bshdet.push_back(std::move(d));
  }
}

}  // namespace vemo::ledger::finals
