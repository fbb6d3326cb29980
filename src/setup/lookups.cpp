#include "setup/lookups.h"

#include <functional>

#include "base/text.h"
#include "ledger/rows.h"
#include "table/value.h"

namespace vemo::setup {

namespace {

// The first row in stored order, not deleted, where `fits` holds.
uint32_t first_row(table::area& a, const std::function<bool(const table::area&)>& fits) {
  const uint32_t before = a.recno();
  const bool at_end = a.eof();
  const uint32_t n = a.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    a.go(r);
    if (!a.deleted() && fits(a)) return r;
  }
  if (at_end || before == 0 || before > n) {
    a.go_bottom();
    if (!a.eof()) a.skip(1);
  } else {
    a.go(before);
  }
  return 0;
}

}  // namespace

base::decimal half_rate(const base::decimal& rate) { return rate * base::decimal::parse("0.5"); }

uint32_t first_tax_row(table::area& vatsetup, std::string_view ac_code) {
  const std::string code = base::rtrim(base::ltrim(ac_code));
  if (code.empty()) return 0;
  const uint32_t r = ledger::row_of_code(vatsetup, "ac_code", code);
  if (r != 0) vatsetup.go(r);
  return r;
}

uint32_t gst_tax_row(table::area& vatsetup, const tax_row_query& q) {
  const std::string type = base::rtrim(q.type), cat = base::rtrim(q.category);
  const base::decimal half = half_rate(q.rate);
  return first_row(vatsetup, [&](const table::area& a) {
    if (a.text("vatgst1", table::trimmed::right) != "G" ||
        a.text("type", table::trimmed::right) != type ||
        a.text("group_code", table::trimmed::right) != cat)
      return false;
    if (!q.within_state) return a.get("v_igstrt").number() == q.rate;
    if (a.get("v_sgstrt").number() != half) return false;
    return !q.check_cgst || a.get("v_cgstrt").number() == half;
  });
}

uint32_t sale_type_row(table::area& invsetup, std::string_view code, std::string_view family) {
  const std::string c = base::rtrim(code), f = base::rtrim(family);
  return first_row(invsetup, [&](const table::area& a) {
    return a.text("vatgst", table::trimmed::right) == f &&
           a.text("sl_code", table::trimmed::right) == c;
  });
}

}  // namespace vemo::setup
