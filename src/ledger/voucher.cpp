/*
 * Turns voucher entry lines into legs, and turns the add, replace and remove calls into a single
 * document for `posting`. The public overloads differ only in which of the old voucher, the new
 * voucher and the keyed rows they pass to the private `post`, where the order of steps matters.
 * `ensure_header` posts a document of its own, holding one vou_mst row.
 */
#include "ledger/voucher.h"

#include <limits>
#include <set>

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/totals.h"

namespace vemo::ledger {

using table::value;

// The fixed widths make the text usable as an index prefix: number 12 of type JV on 1 April 2024
// gives "20240401JV    12", which cannot also match number 120.
std::string voucher_key::text() const {
  return day.ymd() + base::padr(type, 2) + base::padl(std::to_string(no), 6);
}

std::string type_of_letter(char letter) {
  if (letter == '.') return "JV";
  return std::string(1, letter) + "V";
}

voucher entry_voucher(char letter, base::date day, const std::vector<entry_line>& lines,
                      const std::string& cash_code) {
  voucher v;
  v.key.day = day;
  v.key.type = type_of_letter(letter);
  const bool cash = v.key.type == "CV";
  for (const entry_line& l : lines) {
    table::changes leg = l.more;
    put(leg, "vou_acode", value(l.acode));
    put(leg, "vou_dc", value(l.dc));
    put(leg, "vou_amt", value(l.amt));
    put(leg, "vou_tct", value(cash ? "C" : "T"));
    v.legs.push_back(leg);
    // The leg just stored was a copy, so the same object is turned into its counterpart: a "D"
    // line of 500 on another account is followed by "C" 500 on the cash account. A line on the
    // cash account itself gets no second leg.
    if (cash && base::rtrim(l.acode) != base::rtrim(cash_code)) {
      put(leg, "vou_acode", value(cash_code));
      put(leg, "vou_dc", value(l.dc == "D" ? "C" : "D"));
      v.legs.push_back(std::move(leg));
    }
  }
  return v;
}

bool stored_voucher::exists() const {
  for (const auto& [t, r] : rows)
    if (!r.empty()) return true;
  return false;
}

postings::postings(table::session& s, const runtime::context& ctx, table::filesystem& fs)
    : s_(s), ctx_(ctx), fs_(fs) {}

long long postings::propose(base::date day) {
  const long long n = highest_voucher(open_table(s_, "vou_trn", fs_), day) + 1;
  // With 9998 as the highest number, n is 9999 and 10000 is proposed.
  return n == closing_number ? n + 1 : n;  // the closing journal's number is never given
}

stored_voucher postings::load(const voucher_key& k) { return load_voucher(s_, k, fs_); }

bool postings::ensure_header(const voucher_key& k) {
  table::area& vou = open_table(s_, "vou_trn", fs_);
  if (rows_with_prefix(vou, "vtdtypno", k.text()).empty()) return false;
  table::area& mst = open_table(s_, "vou_mst", fs_);
  if (!rows_with_prefix(mst, "vmdtypno", k.text()).empty()) return false;
  posting p(s_, ctx_, fs_);
  // Asked again once the posting is open, since another user may have appended the header after
  // the first look.
  if (!rows_with_prefix(mst, "vmdtypno", k.text()).empty()) return false;
  document d;
  d.tables.push_back(
      {"vou_mst",
       {},
       {},
       {{{"vm_date", value(k.day)}, {"vm_type", value(k.type)}, {"vm_no", value(k.no)}}}});
  d.balances = false;
  d.stock = false;
  p.post(d);
  return true;
}

table::number_taken postings::add(voucher& v, long long proposed) {
  return post(nullptr, &v, proposed);
}

table::number_taken postings::replace(const stored_voucher& old, voucher& v) {
  return post(&old, &v, 0);
}

void postings::remove(const stored_voucher& old) { post(&old, nullptr, 0); }

table::number_taken postings::add(voucher& v, keyed_rows& beside) {
  return post(nullptr, &v, 0, &beside);
}

table::number_taken postings::replace(const stored_voucher& old, voucher& v, keyed_rows& beside) {
  return post(&old, &v, 0, &beside);
}

void postings::remove(const stored_voucher& old, keyed_rows& beside) {
  post(&old, nullptr, 0, &beside);
}

table::number_taken postings::post(const stored_voucher* old, voucher* v, long long proposed,
                                   keyed_rows* beside) {
  posting p(s_, ctx_, fs_);
  if (old) p.check_unchanged(old->rows);
  table::number_taken taken;
  document d;
  if (v) {
    // The number is written into the caller's voucher; the flag beside it is true only when a
    // number was proposed and another was taken, as with 12 shown and 13 given.
    v->key.no = p.number_for(*v, old);
    taken = {v->key.no, proposed != 0 && proposed != v->key.no};
  }
  if (beside) {
    table::area& a = p.table(beside->table);
    p.hold(a);
    // The callback may still change the removes, updates and rows, so they are copied into the
    // document only after it returns.
    if (beside->under_lock) beside->under_lock(a, *beside);
    d.tables.push_back({beside->table, beside->removes, beside->updates, beside->rows});
  }
  if (old) d.removed.push_back(*old);
  if (v) d.vouchers.push_back(*v);
  p.post(d);
  return taken;
}

}  // namespace vemo::ledger
