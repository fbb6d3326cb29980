/*
 * Finds a row in a ledger table by date, narration or amount, and keeps the print switches in the
 * first row of the stamp table. A search moves the table to its result or back to where it stood.
 */
#include "ledger/books/find.h"

#include <functional>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/bank_legs.h"
#include "table/record_hold.h"

namespace vemo::ledger::books {

namespace {

// A failed scan leaves the table at its end, so the caller has to place it again.
uint32_t first(table::area& led, const std::function<bool(table::area&)>& match) {
  for (led.go_top(); !led.eof(); led.skip())
    if (match(led)) return led.recno();
  return 0;
}

}  // namespace

uint32_t search_ledger(table::area& led, const ledger_search& q) {
  const uint32_t was = led.eof() ? 0 : led.recno();
  uint32_t at = 0;
  const std::string text = base::alltrim(q.text);
  // Only the first filled criterion is used: date, then text, then amount.
  if (!q.date.empty()) {
    at = first(led, [&](table::area& a) { return a.get("date").day() == q.date; });
  } else if (!text.empty()) {
    at = first(led, [&](table::area& a) {
      return a.get("desc").text().find(text) != std::string::npos;
    });
  } else if (!q.amount.is_zero()) {
    at = first(led, [&](table::area& a) { return a.get("dr").number() == q.amount; });
    // Credits are tried after all debits have failed, so a debit further down wins over an earlier
    // credit.
    if (!at) at = first(led, [&](table::area& a) { return a.get("cr").number() == q.amount; });
  }
  if (!at) at = was;
  if (at)
    led.go(at);
  else
    led.go_top();
  return at;
}

std::array<bool, 5> read_print_switches(table::session& s) {
  std::array<bool, 5> on{};
  table::area& st = data::open(s, "stamp");
  st.go_top();
  if (st.eof()) return on;
  for (size_t i = 0; i < print_switches.size(); ++i)
    on[i] = st.column(print_switches[i]) >= 0 &&
            base::alltrim(st.get(print_switches[i]).text()) == "Y";
  return on;
}

void write_print_switches(table::session& s, const std::array<bool, 5>& on) {
  table::area& st = data::open(s, "stamp");
  st.go_top();
  if (st.eof()) {
    st.append_blank();
    st.go_top();
  }
  table::changes c;
  for (size_t i = 0; i < print_switches.size(); ++i)
    if (st.column(print_switches[i]) >= 0)
      c.push_back({print_switches[i], table::value(on[i] ? "Y" : "N")});
  // The hold lasts to the end of the function and so covers both the replace and the flush.
  const table::record_hold lock(st, st.recno());
  st.replace(c);
  st.flush();
}

}  // namespace vemo::ledger::books
