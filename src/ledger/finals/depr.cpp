// Provisions of the final accounts: depreciation of the fixed assets by the
// half-year rule, and interest on capital or to depositors by day products.
#include <string>

#include "ledger/finals/trad.h"

namespace vemo::ledger::finals {

namespace {

// A plain, case-sensitive substring test, so "Interest" in mixed case does not match "INTEREST".
bool has(const std::string& desc, std::string_view word) {
  return desc.find(word) != std::string::npos;
}

// round(x * r / 100 * days / t) to whole rupees, exactly.
decimal share_of(const decimal& x, const decimal& r, long days, long t) {
  // Multiplying before the single division leaves the rounding to rupees(): 10000 at 12% for 91 of
  // 365 days is 299.18, giving 299.
  return rupees((x * r * decimal(static_cast<long long>(days)))
                    .div(decimal(100) * decimal(static_cast<long long>(t)), 12));
}

}  // namespace

void depr(final_books& b, run& r) {
  r.depamt = decimal();
  r.asstmp.clear();
  const long t = r.year.length();
  r.dt = b.date();
  const base::date dt = r.dt, fdt = r.year.org_fdt, end = r.year.org_end;
  const bool at_end = dt == end;
  // Factors as days over t: early = (dt - fdt) / t, late = (dt - 30 Sep) / t.
  const long early_days = at_end ? t : dt - fdt;
  const base::date sep30 = r.year.sep30();
  const long late_days = at_end ? 0 : dt > sep30 ? dt - sep30 : 0;
  for (const account* a : b.of("0800")) {
    decimal e, l, p, s;
    for (const brief_leg& g : b.brief_legs(a->code)) {
      if (g.debit) {
        const int m = g.day.month();
        (m >= 4 && m <= 9 ? e : l) += g.amt();
      } else {
        (g.holds(word_depr) ? p : s) += g.amt();
      }
    }
    decimal dep;
    // Depreciation is computed only while some value remains after the sales and no credit leg
    // carries the depreciation word, so an asset with posted depreciation is not charged a second
    // time.
    const bool computed = a->obal + e + l - s > decimal() && p.is_zero();
    if (computed) {
      const decimal rate = a->depr;
      // At the year end early_days equals t, so opening value and early additions bear the full
      // rate and late additions half: 100000 + 20000 early and 10000 late at 10% give 12000 + 500
      // = 12500. Each part is rounded separately.
      dep = share_of(a->obal + e, rate, early_days, t);
      if (at_end)
        dep += rupees((l * rate).div(decimal(200), 12));
      else if (s.is_zero())
        dep += share_of(l, rate, late_days, t);
      else
        dep += share_of(l, rate, t - (end - dt), t);
      if (!s.is_zero()) dep -= share_of(s, rate, early_days, t);
      r.asstmp.emplace_back(a->code, dep);
      r.depamt += dep;
    }
    r.intamt[a->code] = -dep;
  }
}

// r.intt restarts on each call, while r.inttmp is only appended to, so the rows of one kind remain
// when the other kind is calculated next.
void calc_int(final_books& b, run& r, char kind, const rates_dialog& rates) {
  const char* type = kind == 'C' ? "0200" : "0501";
  r.dt = b.date();
  const long t = r.year.length();
  // The dialog runs before the loop reads any a->intt.
  if (rates) rates(b, b.of(type));
  r.intt = decimal();
  for (const account* a : b.of(type)) {
    decimal principal = base::abs(a->obal), interest;
    const decimal rate = a->intt;
    base::date start = r.year.org_fdt;
    bool posted = false;
    auto change = [&](const leg& g) { principal += g.debit ? -g.amt : g.amt; };
    for (const leg& g : b.legs_in_key_order(a->code)) {
      if (has(g.desc, "INTT") || has(g.desc, "INTEREST")) {
        if (!g.debit) posted = true;
        // An interest leg dated on the as-on day clears what has accrued and the principal,
        // leaving nothing to provide on top of it.
        if (g.day == r.dt) {
          interest = decimal();
          principal = decimal();
          continue;
        }
      }
      if (g.day == start) {
        change(g);
      } else if (!posted) {
        // A movement closes the period before it. With a 365-day year from 1 April at 12%, 10000
        // held until 5000 is credited on 1 July earns 299 for 91 days, then 15000 earns 1351 for
        // the 274 days to 31 March.
        interest += share_of(principal, rate, g.day - start, t);
        start = g.day;
        change(g);
      }
    }
    // The + 1 counts the as-on day itself as a day of interest.
    if (!posted) interest += share_of(principal, rate, r.dt + 1 - start, t);
    if (!interest.is_zero()) r.inttmp.emplace_back(a->code, interest);
    r.intamt[a->code] = interest;
    r.intt += interest;
  }
}

}  // namespace vemo::ledger::finals
