/*
 * Sums the deposits of vat15's current row and writes a quarter's changed columns back to that
 * table. payment_lines is the shared list of column names: the sum walks all of it, while
 * columns_of in periodic.cpp picks entries by position. A store works out its changes while its
 * posting is open, posts them as one document, and moves vat15 to the stored row once that posting
 * has gone out of scope.
 */
#include "vat/returns/info.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

const std::vector<payment_line>& payment_lines() {
  // Keep three entries per month in this order: columns_of takes entries 3(place-1) and the one
  // after it, so place 2 reads chall_no3 and chall_no4.
  static const std::vector<payment_line> lines = {
      {"chall_no1", "date1", "bank1", "br_code1", "amount1"},
      {"chall_no2", "date2", "bank2", "br_code2", "amount2"},
      {"chqno", "chqdt", "chqbnk", nullptr, "chqrs"},
      {"chall_no3", "date3", "bank3", "br_code3", "amount3"},
      {"chall_no4", "date4", "bank4", "br_code4", "amount4"},
      {"chqno1", "chqdt1", "chqbnk1", nullptr, "chqrs1"},
      {"chall_no5", "date5", "bank5", "br_code5", "amount5"},
      {"chall_no6", "date6", "bank6", "br_code6", "amount6"},
      {"chqno2", "chqdt2", "chqbnk2", nullptr, "chqrs2"},
  };
  return lines;
}

base::decimal quarter_deposit(const table::area& vat15) {
  base::decimal sum;
  if (vat15.eof()) return sum;
  // A column the table lacks adds nothing.
  for (const payment_line& l : payment_lines())
    if (vat15.column(l.amount) >= 0) sum += vat15.number(l.amount);
  return sum;
}

namespace {

// Texts compare without their trailing blanks, as the table pads them.
bool same(const table::value& a, const table::value& b) {
  // "3" and "3   " count as equal, so padding alone never causes a write; leading blanks still
  // make a difference.
  if (a.type() == table::value::kind::text && b.type() == table::value::kind::text)
    return base::rtrim(a.text()) == base::rtrim(b.text());
  return a == b;
}

}  // namespace

uint32_t store_quarter_info(table::session& s, uint32_t recno, int quarter,
                            const table::changes& values, table::filesystem& fs) {
  uint32_t stored = recno;
  {
    ledger::posting p(s, fs);
    table::area& vat15 = p.table("vat15");
    ledger::document d;
    d.balances = d.stock = false;
    d.undone = "The VAT information was not saved; vat15 is as it was before.";
    d.undone_later =
        "The VAT information was not saved; it is undone when this year is opened again.";
    ledger::table_writes w{"vat15"};
    table::changes row = ledger::known(vat15, values);
    const table::value q = quarter_value(vat15, quarter);
    ledger::put(row, "quarter", q);
    // A row the caller did not have may have come meanwhile: never a second one.
    if (recno == 0 && find_quarter(vat15, quarter)) stored = recno = vat15.recno();
    if (recno != 0) {
      vat15.go(recno);
      if (vat15.eof() || vat15.deleted())
        throw base::failure("The VAT information was not saved: its row of vat15 is gone.");
      table::changes changed;
      for (const auto& [col, v] : row)
        if (!same(vat15.get(col), v)) changed.emplace_back(col, v);
      // With no difference nothing is posted, and the row is already current from the go above.
      if (changed.empty()) return recno;
      w.updates.emplace_back(recno, std::move(changed));
    } else {
      w.appends.push_back(std::move(row));
    }
    d.tables.push_back(std::move(w));
    p.post(d);
    // An appended row gets its number during the post, so it is read from d afterwards; w was
    // moved into d and can no longer be asked.
    if (recno == 0) stored = d.tables.front().written.at(0);
  }
  table::area& vat15 = data::open(s, "vat15");
  vat15.go(stored);
  return stored;
}

}  // namespace vemo::vat
