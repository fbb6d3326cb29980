/*
 * Formats amounts, headings and page numbers to fixed widths for the cash books, and walks the
 * legs of one account by index. The formatting functions keep no state, while for_each_leg hands
 * decoded legs to a callback.
 */
#include "ledger/books/book_text.h"

#include "base/text.h"
#include "ledger/rows.h"
#include "table/value.h"

namespace vemo::ledger::books {

using base::decimal;

std::string right(std::string_view text, int width) {
  // Text as wide as the field or wider is returned before padding, so no digit of a large amount
  // is lost.
  return static_cast<int>(text.size()) >= width ? std::string(text) : base::padl(text, width);
}

std::string amount12(const decimal& x) {
  return x.is_zero() ? std::string(12, ' ') : right(x.str(2), 12);
}

std::string centre(std::string_view text, int width) {
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, size_t(width)));
  // An odd blank goes to the right: "ABCD" in 9 gets two blanks before it and three after.
  const int left = (width - static_cast<int>(text.size())) / 2;
  return base::padr(std::string(size_t(left), ' ') + std::string(text), width);
}

std::string long_date(const base::date& d) {
  static const char* months[] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};
  // Without this an empty date would reach the month table with no valid index.
  if (d.empty()) return {};
  return std::to_string(d.day()) + " " + months[d.month() - 1] + " " + std::to_string(d.year());
}

std::string page3(int page) {
  const std::string n = std::to_string(page);
  return n.size() >= 3 ? n : base::padl(n, 3, '0');
}

void for_each_leg(table::area& vou, std::string_view code,
                  const std::function<bool(const base::date&, bool, const decimal&)>& fn) {
  const table::structure& l = vou.layout();
  const int di = l.find("vou_date"), ci = l.find("vou_dc"), ai = l.find("vou_amt");
  if (di < 0 || ci < 0 || ai < 0)
    throw table::table_error("vou_trn lacks a column of the voucher lines");
  const table::field& df = l[size_t(di)];
  const table::field& cf = l[size_t(ci)];
  const table::field& af = l[size_t(ai)];
  prefix_run run(vou, "acdtn", base::padr(base::rtrim(code), 4));
  bool going = true;
  run.each([&](uint32_t, std::string_view rec) {
    // A false from `fn` does not break off the run itself; the remaining records are just ignored
    // and `fn` is not called again.
    if (!going) return;
    const auto day = base::date::parse_ymd(rec.substr(size_t(df.offset), size_t(df.len)));
    const bool debit = rec[size_t(cf.offset)] == 'D';
    if (!debit && rec[size_t(cf.offset)] != 'C') return;  // neither side: no amount
    const decimal amt = decimal::val(rec.substr(size_t(af.offset), size_t(af.len)));
    going = fn(day ? *day : base::date(), debit, amt);
  });
}

}  // namespace vemo::ledger::books
