/*
 * Adds up the opening stock of the accounts and of the items and words the two for display.
 * Reading leaves the place in actmst as it was, unless that was at the end of the file.
 */
#include "ledger/finals/stock_source.h"

#include "base/text.h"
#include "data/open.h"
#include "table/value.h"

namespace vemo::ledger::finals {

using base::decimal;

namespace {

decimal sum_of(table::area& a, std::string_view col, std::string_view type_col,
               std::string_view type) {
  decimal sum;
  const int c = a.column(col), t = type_col.empty() ? -1 : a.column(type_col);
  // Without the amount column the sum is zero; without the type column every row counts, whatever
  // type was asked.
  if (c < 0) return sum;
  a.scan([&](table::area& r) {
    if (t >= 0 && base::alltrim(r.get(static_cast<size_t>(t)).text()) != type) return;
    const table::value v = r.get(static_cast<size_t>(c));
    if (v.type() == table::value::kind::number) sum += v.number();
  });
  return sum;
}

}  // namespace

stock_sources read_stock_sources(table::session& s) {
  stock_sources x;
  table::area& act = data::open(s, "actmst");
  const uint32_t at = act.eof() ? 0 : act.recno();
  x.accounts = sum_of(act, "am_obal", "am_type", "1400");
  if (at) act.go(at);
  const std::string alias = "stock_source_items";
  // A table_error while opening or summing items leaves their figure at zero, and the alias is
  // closed on either path.
  try {
    if (s.locate("items")) x.items = sum_of(s.use("items", alias), "item_opval", "", "");
  } catch (const table::table_error&) {
  }
  s.close(alias);
  return x;
}

std::string stock_source_text(const stock_sources& x) {
  std::string t = "Opening stock: the opening balance of the accounts of nature 1400 (" +
                  x.accounts.str(2) +
                  "). Closing Stock: the figure typed here, or sent by the stock summary's "
                  "\"Send Stk to B.Sheet\".";
  // The second sentence appears only when the figures differ, so 5000 against 5000 shows just the
  // first.
  if (x.items != x.accounts)
    t += " The items' opening stock (" + x.items.str(2) +
         ") is not in the books: enter it as the opening balance of an Opening Stock account.";
  return t;
}

}  // namespace vemo::ledger::finals
