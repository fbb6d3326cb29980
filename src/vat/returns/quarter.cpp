/*
 * Reads quarter numbers, turns them into dates, checks the launcher's entries and finds or adds a
 * quarter's row in vat15. quarter_value and find_quarter belong together: whatever form the first
 * one produces for the table's column, the second must recognise, or a quarter would get another
 * row. find_or_append_quarter searches before, during and after its posting.
 */
#include "vat/returns/quarter.h"

#include "base/decimal.h"
#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"

namespace vemo::vat {

using base::date;

int quarter_number(std::string_view text) {
  const std::string t = base::alltrim(std::string(text));
  // A single digit 1 to 4 takes the short way. Otherwise "3.00" equals its whole part 3 and gives
  // 3, while "3.5" differs from 3 and "12" is out of range, so both give 0. A sign or a letter
  // also gives 0.
  if (t.size() != 1 || t[0] < '1' || t[0] > '4') {
    // A number column reads as "3" or "3.00"; anything else is no quarter.
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return 0;
    const base::decimal d = base::decimal::val(t);
    const long long n = d.to_ll();
    return base::decimal(n) == d && n >= 1 && n <= 4 ? static_cast<int>(n) : 0;
  }
  return t[0] - '0';
}

period quarter_period(std::string_view org_fy, int q) {
  const std::string fy(org_fy);
  auto year = [&](size_t at) {
    // The length is tested first because substr throws its own exception for a start past the end.
    // Only the year a quarter needs is read: quarter 4 of "2008-2009" reads 2009 at position 5,
    // the others 2008 at 0.
    const std::string y = fy.size() >= at + 4 ? fy.substr(at, 4) : std::string();
    if (y.size() != 4 || y.find_first_not_of("0123456789") != std::string::npos)
      throw base::failure("Not Valid Financial Year " + fy);
    return std::stoi(y);
  };
  switch (q) {
    case 1: return {date(year(0), 4, 1), date(year(0), 6, 30)};
    case 2: return {date(year(0), 7, 1), date(year(0), 9, 30)};
    case 3: return {date(year(0), 10, 1), date(year(0), 12, 31)};
    case 4: return {date(year(5), 1, 1), date(year(5), 3, 31)};
    default: throw base::failure("Enter Quarter 1-4");
  }
}

int proposed_quarter(table::session& s) {
  table::area& stamp = data::open(s, "stamp");
  stamp.go_top();
  const int q = stamp.eof() ? 0 : quarter_number(stamp.text("vatqtr"));
  return q == 0 ? 1 : q;
}

std::string quarter_refusal(std::string_view text) {
  const std::string t = base::alltrim(std::string(text));
  // Stricter than quarter_number: the box accepts one digit only, so "3.00" is refused here though
  // it reads as 3.
  return t.size() == 1 && quarter_number(t) != 0 ? std::string() : "Enter Quarter 1-4";
}

std::string from_refusal(const runtime::context& ctx, date from) {
  return !from.empty() && from >= ctx.year.org_fdt && from <= ctx.year.org_end
             ? std::string()
             : "Date is out of Financial Year";
}

std::string to_refusal(const runtime::context& ctx, date from, date to) {
  // Checked first, so an end before the start gets this message even when it also lies outside the
  // year.
  if (to < from) return "Ending Date Should not Less Starting Date";
  return !to.empty() && to >= ctx.year.org_fdt && to <= ctx.year.org_end
             ? std::string()
             : "Date is Out of Financial Year";
}

std::string switch_refusal(std::string_view text, std::string_view message) {
  const std::string t = base::upper(base::alltrim(std::string(text)));
  return t == "Y" || t == "N" ? std::string() : std::string(message);
}

table::value quarter_value(const table::area& vat15, int q) {
  const int at = vat15.column("quarter");
  if (at < 0) throw table::table_error("vat15 has no column quarter");
  // The column's type decides, so the value can be stored directly and compared by type with what
  // a row holds.
  if (vat15.layout()[size_t(at)].type == 'N') return table::value(base::decimal(q));
  return table::value(std::to_string(q));
}

bool find_quarter(table::area& vat15, int q) {
  // The order set here stays in force after the return.
  if (vat15.find_order("quarter")) vat15.set_order("quarter");
  const int at = vat15.column("quarter");
  if (at < 0) throw table::table_error("vat15 has no column quarter");
  return vat15.locate([&](const table::area& r) {
    const table::value v = r.get(size_t(at));
    // A number is compared as it is; a text goes through quarter_number, so padded digits and
    // "3.00" match too.
    if (v.type() == table::value::kind::number) return v.number() == base::decimal(q);
    return quarter_number(v.text()) == q;
  });
}

void find_or_append_quarter(table::session& s, int q, table::filesystem& fs) {
  table::area& vat15 = data::open(s, "vat15");
  // The common case ends here, without opening a posting.
  if (find_quarter(vat15, q)) return;
  {
    ledger::posting p(s, fs);
    table::area& held = p.table("vat15");
    // Under the hold: another user may have appended it meanwhile.
    if (!find_quarter(held, q)) {
      ledger::document d;
      d.balances = d.stock = false;
      ledger::table_writes row{"vat15"};
      row.appends.push_back({{"quarter", quarter_value(held, q)}});
      d.tables.push_back(std::move(row));
      d.undone = "The quarter's row was not saved; vat15 is as it was before.";
      d.undone_later = "The quarter's row was not saved; it is undone when this year is opened again.";
      p.post(d);
    }
  }
  // The posting may have moved the table or found another user's row, so this search makes the row
  // current and confirms that it exists.
  if (!find_quarter(vat15, q))
    throw base::failure("The row of quarter " + std::to_string(q) + " is not in vat15");
}

}  // namespace vemo::vat
