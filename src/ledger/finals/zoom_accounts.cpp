/*
 * Walks the accounts of actmst in name order and hands each one to a callback with its balance for
 * a period. The chosen accounts are copied out first, one call then works out all their balances
 * from vou_trn, and only after that does the callback run. The party walk is the same one with a
 * fixed filter.
 */
#include "ledger/finals/zoom_accounts.h"

#include <vector>

#include "base/text.h"
#include "ledger/rows.h"
#include "table/store.h"

namespace vemo::ledger::finals {

namespace {

// The text of column `name` of a row's bytes, right-trimmed; "" when the table lacks it.
class text_column {
 public:
  text_column(table::area& a, std::string_view name) {
    const int at = a.column(name);
    // Points into the area's own layout, so the area must outlive this object.
    if (at >= 0) f_ = &a.layout()[static_cast<size_t>(at)];
  }
  std::string operator()(const std::string& rec) const {
    // The row must hold the whole field: one at offset 10 with length 5 needs 15 bytes, and a
    // shorter row gives "" instead of a cut text.
    if (!f_ || rec.size() < static_cast<size_t>(f_->offset + f_->len)) return {};
    return base::rtrim(std::string_view(rec).substr(static_cast<size_t>(f_->offset),
                                                    static_cast<size_t>(f_->len)));
  }

 private:
  const table::field* f_ = nullptr;
};

}  // namespace

void for_each_account(table::session& s, const period& p,
                      const std::function<bool(const listed_account&)>& wanted,
                      const std::function<void(const listed_account&, const period_balance&)>& fn) {
  table::area& act = open_table(s, "actmst", table::disk());
  table::area& vou = open_table(s, "vou_trn", table::disk());
  const balance_reader balances(vou);
  const text_column code(act, "am_code"), name(act, "am_name"), town(act, "am_town"),
      state(act, "am_state"), type(act, "am_type");
  const int obal_at = act.column("am_obal");
  const table::structure& l = act.layout();
  std::vector<listed_account> listed;
  for_each_with_prefix(act, "act_name", "", [&](uint32_t, const std::string& rec) {
    listed_account a{code(rec), name(rec), town(rec), state(rec), type(rec), {}};
    // The filter runs before am_obal is read, so it cannot choose by opening balance. An empty
    // `wanted` takes every account.
    if (wanted && !wanted(a)) return;
    if (obal_at >= 0)
      a.obal = table::column_value(l[static_cast<size_t>(obal_at)], rec, l).number();
    listed.push_back(std::move(a));
  });
  std::vector<balance_reader::account> openings;
  openings.reserve(listed.size());
  for (const listed_account& a : listed) openings.push_back({a.code, a.obal});
  // `openings` keeps the order of `listed`, so b[i] belongs to listed[i]. Book-closing legs are
  // counted here, while final_books leaves them out.
  const std::vector<period_balance> b = balances.over_all(openings, p, closing_legs::counted, act.reccount());
  for (size_t i = 0; i < listed.size(); ++i) fn(listed[i], b[i]);
}

void for_each_party(table::session& s, base::date to,
                    const std::function<void(const listed_account&, const base::decimal&)>& fn) {
  for_each_account(
      s, period{base::date(), to}, [](const listed_account& a) { return a.party(); },
      [&](const listed_account& a, const period_balance& b) { fn(a, b.closing()); });
}

}  // namespace vemo::ledger::finals
