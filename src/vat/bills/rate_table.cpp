/*
 * Groups bill lines by tax rate and looks up the accounts a rate posts to. rate_lines reads a
 * cursor into plain values, and per_rate turns these into rows and totals without touching a
 * table. vat_rate_accounts searches the setup table for a rate's accounts, and rate_row_name words
 * the message for a row that was not found.
 */
#include "vat/bills/rate_table.h"

#include <map>

#include "base/text.h"
#include "ledger/rows.h"

namespace vemo::vat {

using base::decimal;

rate_table per_rate(const std::vector<rate_line>& lines, const rate_rules& rules) {
  rate_table t;
  std::map<decimal, decimal> value_of;  // ascending rate
  for (const rate_line& l : lines)
    if (!l.qty.is_zero()) value_of.emplace(l.tax, decimal());
  const decimal five(5);
  for (const rate_line& l : lines) {
    auto it = value_of.find(l.tax);
    // A rate whose lines all have quantity 0 has no entry, so such a line adds neither value nor
    // discount.
    if (it == value_of.end()) continue;
    const decimal d = base::round((l.amt * rules.disc1).div(100, 12), 0);
    t.discount += d;
    const decimal a = l.amt - d;
    if (!rules.incl_tax) {
      it->second += a;
      continue;
    }
    const decimal s = rules.tin03 && l.tax == five ? decimal() : rules.sur_per;
    // At a rate of 12.5 % with a surcharge of 10 % the divisor is 113.75, so 1137.50 gives a value
    // of 1000.00.
    const decimal div = decimal(100) + l.tax + (l.tax * s).div(100, 12);
    it->second += base::round((a * decimal(100)).div(div, 12), 2);
  }
  const bool early = rules.date < base::date(2011, 4, 20);
  decimal lump = rules.lump;
  for (const auto& [rate, v] : value_of) {
    if (v.is_zero()) continue;
    const decimal tax = base::round((v * rate).div(100, 12), rules.dcm);
    // The tax comes from the value before the lump is taken off. The lump is then cleared, so only
    // the first row with a value bears it.
    t.rows.push_back({v - lump, rate, tax});
    lump = decimal();
    t.sale += t.rows.back().sale;
    t.tax += tax;
    const bool bears = early ? rate > rules.early_above : !(rate == five && rules.tin03);
    if (bears) t.schg_base += tax;
  }
  return t;
}

std::vector<rate_line> rate_lines(table::area& lines) {
  std::vector<rate_line> out;
  lines.scan([&](table::area& a) {
    out.push_back({a.number("id_tax"), a.number("id_qty"), a.number("id_amt")});
  });
  return out;
}

std::optional<rate_accounts> vat_rate_accounts(table::session& s,
                                               const std::optional<decimal>& rate,
                                               const std::string& group, table::filesystem& fs) {
  table::area* vat = ledger::open_table_if_exists(s, "vatsetup", fs);
  if (!vat) return std::nullopt;
  table::place_kept here(*vat);
  const bool has_kind = vat->column("vatgst1") >= 0;
  for (uint32_t r = 1; r <= vat->reccount(); ++r) {
    vat->go(r);
    if (vat->deleted() || (rate && vat->number("vat_rate") != *rate)) continue;
    if (base::alltrim(vat->text("group_code")) != group) continue;
    if (has_kind && base::alltrim(vat->text("vatgst1")) != "V") continue;
    return rate_accounts{base::alltrim(vat->text("ac_code")), base::alltrim(vat->text("vat_code"))};
  }
  return std::nullopt;
}

std::string rate_row_name(const std::string& group, const decimal& rate) {
  // Padded to 5 characters for the text in brackets: 5 gives " 5.00" there and "5.00" at the start
  // of the name.
  const std::string r = base::padl(base::round(rate, 2).str(2), 5);
  return "the " + group + " VAT row of " + base::alltrim(r) + "% (" + rate_not_found + r + "%)";
}

}  // namespace vemo::vat
