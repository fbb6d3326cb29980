/*
 * Gathers the reading and formatting steps that the VAT registers share. Setup rows are copied
 * into plain structs, account records are cached by code, and voucher legs are delivered for a
 * date range either through a callback or as a list. The remaining helpers turn dates into
 * quarters, amounts into fixed-width text and setup rows into distinct column values.
 */
#include "vat/registers/report_parts.h"

#include <algorithm>

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"

namespace vemo::vat::parts {

std::vector<setup_row> read_setup(table::area& a) {
  std::vector<setup_row> out;
  a.set_order("");
  a.scan([&](table::area& r) {
    setup_row x;
    x.type = r.text("type");
    x.ac_code = r.text("ac_code");
    x.ac_name = r.text("ac_name");
    x.vat_code = r.text("vat_code");
    x.sur_ac = r.text("sur_ac");
    x.group_code = base::upper(r.text("group_code"));
    x.vat_rate = r.number("vat_rate");
    out.push_back(std::move(x));
  });
  return out;
}

void period_legs(table::session& s, table::area& vou, base::date from, base::date to,
                 const std::function<void(table::area&, base::date)>& fn) {
  table::place_kept keep(vou, true);
  ledger::tag_of(vou, "vtdtypno");
  vou.set_order("vtdtypno");
  table::read_hold hold(vou);
  {
    // The key sought is just the date, the leading part of the tag's key, so exact matching has to
    // be off. The inner block ends the scope before the walk, so the callbacks run under the
    // session's own setting.
    table::exact_scope inexact(s, false);
    vou.seek(table::value(from.ymd()), true);
  }
  const size_t at = size_t(vou.column("vou_date"));
  for (; !vou.eof(); vou.skip()) {
    const base::date d = vou.get(at).day();
    // The tag runs by date, so the first leg past the period ends the walk.
    if (d > to) break;
    if (d >= from) fn(vou, d);
  }
}

// Misses are cached too, as an empty optional, so an unknown code is looked up once. The returned
// pointer stays valid while the cache lives, because inserting into a std::map does not move its
// other elements.
const account* accounts::find(const std::string& code) {
  auto it = seen_.find(code);
  if (it == seen_.end()) {
    std::optional<account> a;
    if (!code.empty())
      if (const uint32_t r = ledger::row_of_code(act_, "act_code", code); r != 0) {
        act_.go(r);
        a = account{act_.text("am_name"), act_.text("am_town"), act_.text("am_tin"),
                    act_.text("am_type")};
      }
    it = seen_.emplace(code, std::move(a)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::vector<ledger::books::account_leg> legs_in(table::area& vou, const std::string& code,
                                                base::date from, base::date to) {
  std::vector<ledger::books::account_leg> out;
  if (code.empty()) return out;
  ledger::books::each_leg_in(vou, code, from, to,
                             [&](const ledger::books::account_leg& g) { out.push_back(g); });
  return out;
}

int quarter_of(const base::date& d) {
  const int m = d.month();
  // January to March fall through to the last case: month 2 gives 4, month 11 gives 3.
  return m >= 4 && m <= 6 ? 1 : m >= 7 && m <= 9 ? 2 : m >= 10 ? 3 : 4;
}

std::string money(const base::decimal& x, int width, bool zero) {
  if (x.is_zero() && !zero) return std::string(static_cast<size_t>(width), ' ');
  return ledger::books::right(x.str(2), width);
}

std::vector<std::string> distinct(const std::vector<setup_row>& rows, std::string_view type,
                                  std::string setup_row::*col) {
  std::vector<std::string> out;
  // The linear search keeps the order of first appearance, which a set would lose.
  for (const setup_row& r : rows)
    if (r.type == type && !(r.*col).empty() &&
        std::find(out.begin(), out.end(), r.*col) == out.end())
      out.push_back(r.*col);
  return out;
}

period menu_period(table::session& s, const runtime::context& ctx) {
  period p{ctx.year.org_fdt, ctx.year.org_tdt};
  table::area* stamp = s.find("stamp");
  if (!stamp) return p;
  stamp->go_top();
  // Only the first stamp row counts, and 0 means that no quarter is named.
  if (const int q = stamp->eof() ? 0 : quarter_number(stamp->text("vatqtr")); q != 0) {
    try {
      // p is assigned only after quarter_period returns, so an exception leaves the year's dates
      // in place.
      p = quarter_period(ctx.year.org_fy, q);
    } catch (const std::exception&) {
      // A year that cannot be read keeps the year's period.
    }
  }
  return p;
}

}  // namespace vemo::vat::parts
