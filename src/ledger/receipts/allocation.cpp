/*
 * Lists the bills a party's entry can settle and keeps the entry's allocations to them. The
 * opening balance and the voucher legs become bills, and the settlement rows are then charged to
 * them through a lookup from bill key to position in the list. The allocation list holds the
 * bills, that lookup and the entry's own rows, and works out what a bill can still take from these
 * each time it is asked. It has to be opened before use, and its bills must not be reordered
 * afterwards, since the lookup holds positions.
 */
#include "ledger/receipts/allocation.h"

#include <algorithm>

#include "base/text.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using table::area;

std::vector<bill> party_bills(table::session& s, base::date org_fdt, const allocation_input& in,
                              std::vector<allocation>* own, table::filesystem& fs,
                              bill_lookup* keys) {
  std::vector<bill> out;
  const std::string code = base::padr(alltrim(in.party), 4);
  area& act = open_table(s, "actmst", fs);
  if (uint32_t r = row_of_code(act, "act_code", alltrim(in.party))) {
    act.go(r);
    decimal ob = act.number("am_obal");
    if (!ob.is_zero()) {
      bill b;
      b.pdate = org_fdt;
      // The bill is positive whichever sign the opening balance has: -500 gives a bill of 500. It
      // has no number, and its date is the year's first day.
      b.pamt = b.pbal = ob.sign() < 0 ? -ob : ob;
      out.push_back(b);
    }
  }
  area& v = open_table(s, "vou_trn", fs);
  const table::structure& l = v.layout();
  // `col` uses the index unchecked, so it suits only columns that `vou_trn` must have; `vou_sr`
  // may be absent and is tested separately.
  auto col = [&](const char* c) -> const table::field& {
    return l[static_cast<size_t>(v.column(c))];
  };
  const table::field &tct = col("vou_tct"), &dc = col("vou_dc"), &amt = col("vou_amt"),
                     &day = col("vou_date"), &abc = col("vou_abc"), &bno = col("vou_bno");
  const int sr_at = v.column("vou_sr");
  const table::field* sr = sr_at < 0 ? nullptr : &l[static_cast<size_t>(sr_at)];
  // A payment settles the party's credit legs, any other kind its debit legs.
  const std::string side = in.kind == "P" ? "C" : "D";
  for_each_with_prefix(v, "acdtn", code, [&](uint32_t, const std::string& rec) {
    if (alltrim(table::decode(tct, rec, l).text()) != "T") return;
    if (alltrim(table::decode(dc, rec, l).text()) != side) return;
    bill b;
    b.pdate = table::decode(day, rec, l).day();
    b.pabc = alltrim(table::decode(abc, rec, l).text());
    b.pbno = alltrim(table::decode(bno, rec, l).text());
    if (sr) b.psr = alltrim(table::decode(*sr, rec, l).text());
    b.pamt = b.pbal = table::decode(amt, rec, l).number();
    out.push_back(b);
  });
  // Each settlement row meets its bill by a lookup made once (a party may hold tens of
  // thousands of each).
  bill_lookup named = lookup_of(out);
  area& d = open_table(s, "rec_det", fs);
  const table::structure& dl = d.layout();
  auto dcol = [&](const char* c) -> const table::field* {
    const int i = d.column(c);
    return i < 0 ? nullptr : &dl[static_cast<size_t>(i)];
  };
  const table::field *r_abc = dcol("r_abc"), *r_bno = dcol("r_bno"), *r_amt = dcol("r_amt"),
                     *r_no = dcol("r_no"), *r_rp = dcol("r_rp"), *r_date = dcol("r_date"),
                     *r_pbdt = dcol("r_pbdt"), *r_sr = dcol("r_sr"), *r_lot = dcol("r_lot");
  for_each_with_prefix(d, "rpcdt", code, [&](uint32_t, const std::string& rec) {
    const std::string a = alltrim(table::decode(*r_abc, rec, dl).text()),
                      n = alltrim(table::decode(*r_bno, rec, dl).text());
    const decimal x = table::decode(*r_amt, rec, dl).number();
    static const std::string receipt_kind("R");  // a blank kind counts as a receipt
    const std::string k = r_rp ? alltrim(table::decode(*r_rp, rec, dl).text()) : std::string();
    const std::string& kind = k.empty() ? receipt_kind : k;
    // Number and kind must both agree, so a receipt and a payment with the same number stay apart.
    // Number 0 owns no rows.
    const bool mine =
        in.no != 0 && table::decode(*r_no, rec, dl).number().to_ll() == in.no && kind == in.kind;
    const base::date pbdt = r_pbdt ? table::decode(*r_pbdt, rec, dl).day() : base::date();
    const std::string sr = r_sr ? alltrim(table::decode(*r_sr, rec, dl).text()) : std::string();
    if (const int hit = named.find({a, sr, n, pbdt}); hit >= 0) {
      bill& t = out[static_cast<size_t>(hit)];
      // `prec` counts every settlement and `others` leaves out this entry's. For a bill of 1000
      // with 300 settled elsewhere and 200 here, `prec` is 500, `pbal` 500 and `others` 300.
      t.prec += x;
      t.pbal = t.pamt - t.prec;
      if (!mine) t.others += x;
    }
    // The entry's row is handed back even when no bill matched it, so it is not lost from the
    // entry.
    if (mine && own) {
      allocation al;
      al.rdate = table::decode(*r_date, rec, dl).day();
      al.abc = a;
      al.bno = n;
      al.amt = x;
      al.pbdt = pbdt;
      al.sr = sr;
      if (r_lot) al.lot = table::decode(*r_lot, rec, dl).number().to_ll();
      own->push_back(al);
    }
  });
  for (bill& b : out)
    if (!b.pbal.is_zero() && !b.pdate.empty() && !in.day.empty())
      b.pdays = static_cast<int>(in.day - b.pdate);
  // Moved out only now, because the settlement walk above still needed it; its positions refer to
  // the returned list.
  if (keys) *keys = std::move(named);
  return out;
}

bill_lookup lookup_of(const std::vector<bill>& bills) {
  bill_lookup out;
  out.reserve(bills.size());
  for (const bill& b : bills) out.add({b.pabc, b.psr, b.pbno, b.pdate});
  return out;
}

// The field order has to match the one in `lookup_of`: letters, serial and number are all strings,
// so a swap would compile and simply find no bill.
bill_key key_of(const allocation& a) { return {a.abc, a.sr, a.bno, a.pbdt}; }

// Expects a total above the amount: 1200.00 against 1000.00 reports 200.00 more. `listed` only
// chooses the closing advice.
std::string allocated_beyond(const decimal& total, const decimal& amount, bool listed) {
  return "The bills are allocated " + total.str(2) + ", " + (total - amount).str(2) +
         " more than the amount of " + amount.str(2) + "." +
         (listed ? " Allocate them again."
                 : " The entry keeps them: allocate the bills again with bill-to-bill "
                   "settlement, or keep an amount of at least " +
                       total.str(2) + ".");
}

void allocation_list::open(table::session& s, base::date org_fdt, const allocation_input& in,
                           table::filesystem& fs) {
  in_ = in;
  // `party_bills` appends to the rows it is given, so those of an earlier opening have to go
  // first.
  rows_.clear();
  bills_ = party_bills(s, org_fdt, in, &rows_, fs, &index_);
}

decimal allocation_list::total() const {
  decimal t;
  for (const allocation& a : rows_) t += a.amt;
  return t;
}

// Starts from `others`, not `pbal`, because the entry's saved rows are already in `rows_` and
// would be taken off twice. `except` leaves out one row by index; -1 matches none.
decimal allocation_list::left(size_t b, int except) const {
  const bill& x = bills_.at(b);
  decimal l = x.pamt - x.others;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (static_cast<int>(i) != except && index_.find(key_of(rows_[i])) == static_cast<int>(b))
      l -= rows_[i].amt;
  return l;
}

decimal allocation_list::allocate(size_t b) {
  const bill& x = bills_.at(b);
  const decimal remaining = balance();
  // What the bill has left stands for the listed balance, which counts neither the
  // allocations made here nor the entry's own rows taken off the list.
  if (remaining.sign() <= 0) return decimal();
  // With 500 left on the bill and 300 left of the entry, 300 is given. When either is used up,
  // nothing is added and zero is returned.
  const decimal give = std::min(left(b), remaining);
  if (give.sign() <= 0) return decimal();
  rows_.push_back({x.pdate, x.pabc, x.pbno, give, x.pdate, x.psr, 0});
  return give;
}

bool allocation_list::set_amount(size_t i, const decimal& amt) {
  allocation& a = rows_.at(i);
  const int b = index_.find(key_of(a));
  // The row's own amount is left out of the limit. On a bill of 1000 with 300 settled elsewhere
  // and 200 in another row here, it may go up to 500. A refusal changes nothing, and a row without
  // a listed bill has no limit.
  if (b >= 0 && amt > left(static_cast<size_t>(b), static_cast<int>(i))) return false;
  a.amt = amt;
  return true;
}

// No bill needs updating, since `left` adds up the remaining rows afresh; an index past the end is
// ignored.
void allocation_list::remove(size_t i) {
  if (i < rows_.size()) rows_.erase(rows_.begin() + static_cast<long>(i));
}

}  // namespace vemo::ledger::receipts
