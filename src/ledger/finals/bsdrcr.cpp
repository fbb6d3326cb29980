/*
 * Walks the party balances once and appends to `detail` those whose sign matches the requested
 * side.
 */
#include "ledger/finals/bsdrcr.h"

#include "ledger/finals/zoom_accounts.h"

namespace vemo::ledger::finals {

void bsdrcr(table::session& s, std::string_view side, base::date on, int showdet) {
  table::area* detail = s.find("detail");
  if (!detail) throw table::table_error("The cursor detail is not open");
  detail->zap();
  const int wanted = side == "C" ? -1 : side == "D" ? 1 : 0;
  for_each_party(s, on, [&](const listed_account& a, const base::decimal& balance) {
    // A side other than C or D gives wanted 0 and adds no row; a zero balance has sign 0 and
    // matches neither side.
    if (showdet != 1 || wanted == 0 || balance.sign() != wanted) return;
    detail->append({{"code", table::value(a.code)},
                    {"name", table::value(a.name)},
                    {"amount", table::value(base::abs(balance))},
                    {"town", table::value(a.town)}});
  });
  detail->go_top();
}

}  // namespace vemo::ledger::finals
