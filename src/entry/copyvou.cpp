#include "entry/copyvou.h"

#include "base/text.h"
#include "entry/voucher_entry.h"
#include "runtime/rights.h"

namespace vemo::entry {

std::string copy_type(std::string_view type) {
  const std::string t = base::upper(base::alltrim(type));
  if (t.empty()) return {};
  if (t[0] == 'C') return "CV";
  if (t[0] == 'J') return "JV";
  return {};
}

std::string copy_refusal(std::string_view type, const state& st) {
  if (copy_type(type).empty()) return only_cash_journal;
  for (const line& l : st.lines)
    if (l.has_amount()) return {};
  return nothing_to_copy;
}

save_result copy_voucher(table::session& s, runtime::context& ctx, runtime::messages& m,
                         std::string_view type, const state& st, base::date d) {
  save_result r;
  r.what = saved::refused;
  const std::string t = copy_type(type);
  if (const std::string why = copy_refusal(type, st); !why.empty()) {
    m.alert(why, "");
    return r;
  }
  if (d.empty() || d < ctx.year.org_fdt || d > ctx.year.org_end) {
    m.alert(out_of_year, "");
    return r;
  }
  if (!runtime::granted(ctx.user.org_new)) {
    m.alert(no_add_right, "");
    return r;
  }
  if (voucher_entry::book_closing_exists(s)) {
    m.alert(book_closed1, book_closed2);
    return r;
  }
  if (voucher_entry::period_locked(s, t, d)) {
    m.alert(locked_period, "");
    return r;
  }
  state copy;
  copy.typ = t[0];
  copy.vouabc = st.vouabc;
  copy.voubno = st.voubno;
  copy.lines = st.lines;  // stock rows, split and inclusive bills stay behind
  // A copy is a new voucher: nothing of the stored legs' other columns (clearing
  // date, origin tag, note link) goes with it.
  for (line& l : copy.lines) {
    l.kept.clear();
    l.cash_kept.clear();
  }
  ledger::postings p(s, ctx);
  // The copy brings the balances up to date without adding to the running totals.
  return save(p, m, copy, d, p.propose(d), nullptr, ctx.company.org_cc, totals::balances_only);
}

}  // namespace vemo::entry
