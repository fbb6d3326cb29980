/*
 * Fills the cursors behind the printout and the list of stock entries from the headers in `stkin`
 * and the lines in `stkindet`, looking names up in `items` and `actmst`. For a printout the lines
 * are loaded first, and their amounts are then split into inward and outward. The list places a
 * header row before the lines of its entry and adds up totals on the way. Listing can also write:
 * a header with a zero amount is given the total of its lines.
 */
#include "stock/entry/inlist.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "stock/entry/stkin.h"

namespace vemo::stock::entry {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

namespace {

// A column the table lacks reads as empty text, and in number() as zero.
std::string text(area& a, std::string_view col) {
  return a.column(col) >= 0 ? alltrim(a.get(col).text()) : std::string();
}
decimal number(area& a, std::string_view col) {
  return a.column(col) >= 0 ? a.get(col).number() : decimal();
}
// The key has a fixed width, so that the prefix search for 12 does not also find 120.
std::string num6(long long n) { return base::padl(std::to_string(n), 6); }

// Appends the columns `to` has.
void add_row(area& to, const table::changes& c) { to.append(ledger::known(to, c)); }

void empty(area& a) { a.zap(); }

}  // namespace

// An unknown number returns false before the cursor is emptied, so its earlier rows stay.
bool fill_print(table::session& s, area& tmpstk, long num, table::filesystem& fs) {
  area& hd = ledger::open_table(s, "stkin", fs);
  if (ledger::rows_with_prefix(hd, "stknum", num6(num)).empty()) return false;
  area& ln = ledger::open_table(s, "stkindet", fs);
  area& items = ledger::open_table(s, "items", fs);
  empty(tmpstk);
  for (uint32_t r : ledger::rows_with_prefix(ln, "stknumd", num6(num))) {
    ln.go(r);
    std::string shrt, name;
    // A line whose item is no longer found is still printed, with name and short text empty.
    if (uint32_t it = ledger::row_of_code(items, "item_code", text(ln, "stk_icode"))) {
      items.go(it);
      shrt = text(items, "item_short");
      name = item_name(s, text(items, "item_desc"), shrt);
    }
    add_row(tmpstk, {{"stk_icode", value(text(ln, "stk_icode"))},
                     {"stk_iname", value(name)},
                     {"stk_short", value(shrt)},
                     {"stk_detail", value(text(ln, "stk_detail"))},
                     {"stk_iqty", value(number(ln, "stk_iqty"))},
                     {"stk_oqty", value(number(ln, "stk_oqty"))},
                     {"stk_unit", value(text(ln, "stk_unit"))},
                     {"stk_rate", value(number(ln, "stk_rate"))},
                     {"stk_amt", value(number(ln, "stk_amt"))},
                     {"stk_rack", value(number(ln, "stk_rack"))}});
  }
  tmpstk.go_top();
  return true;
}

// The inward quantity decides: 5 in with amount 250 gives `stk_iamt` 250 and `stk_oamt` 0, while a
// line with no inward quantity puts its amount in `stk_oamt`. `stk_amt` itself is kept, so running
// this twice gives the same result.
void split_amounts(area& tmpstk) {
  tmpstk.scan([](area& a) {
    const decimal amt = number(a, "stk_amt");
    const bool in = !number(a, "stk_iqty").is_zero();
    a.replace(ledger::known(a, {{"stk_iamt", value(in ? amt : decimal())},
                                {"stk_oamt", value(in ? decimal() : amt)}}));
  });
  tmpstk.go_top();
}

// With an item chosen, the quantities cover only that item's lines, but the amount still adds the
// whole net of each entry listed.
list_totals fill_list(table::session& s, area& tmplist, const list_choice& c,
                      table::filesystem& fs) {
  area& hd = ledger::open_table(s, "stkin", fs);
  area& ln = ledger::open_table(s, "stkindet", fs);
  area& items = ledger::open_table(s, "items", fs);
  area* act = ledger::open_table_if_exists(s, "actmst", fs);
  empty(tmplist);
  list_totals t;
  std::vector<std::pair<long long, uint32_t>> entries;
  for (uint32_t r : ledger::rows_with_prefix(hd, "stknum", "")) {
    hd.go(r);
    entries.emplace_back(number(hd, "stk_num").to_ll(), r);
  }
  // Sorts by the numeric serial; equal serials follow their record number, the second part of the
  // pair.
  std::stable_sort(entries.begin(), entries.end());
  std::vector<std::pair<uint32_t, decimal>> zero_amounts;  // header row, its lines' total
  for (const auto& [num, r] : entries) {
    hd.go(r);
    const base::date day = hd.get("stk_date").day();
    // Both ends of the period are included, and an entry without a date is left out.
    if (day.empty() || day.ymd() < c.from.ymd() || day.ymd() > c.to.ymd()) continue;
    const std::string party = text(hd, "stk_pcode");
    if (!c.party.empty() && party != c.party) continue;
    const std::vector<uint32_t> lines = ledger::rows_with_prefix(ln, "stknumd", num6(num));
    std::vector<uint32_t> listed;
    decimal lines_total;
    for (uint32_t k : lines) {
      ln.go(k);
      // Summed before the item filter, because the header's amount stands for the whole entry.
      lines_total += number(ln, "stk_amt");
      if (c.item.empty() || text(ln, "stk_icode") == c.item) listed.push_back(k);
    }
    // Without an item filter, an entry that has no lines still gets its header row.
    if (!c.item.empty() && listed.empty()) continue;
    std::string pname;
    if (act && !party.empty())
      if (uint32_t a = ledger::row_of_code(*act, "act_code", party)) {
        act->go(a);
        pname = text(*act, "am_name");
      }
    hd.go(r);
    const decimal net = number(hd, "stk_amt");
    // Serial 0 marks the header row; the lines below count from 1.
    add_row(tmplist, {{"srn", value(decimal())},
                      {"iname", value(pname)},
                      {"netamt", value(net)},
                      {"num", value(decimal(num))},
                      {"date", value(day)},
                      {"chl", value(number(hd, "stk_chl"))},
                      {"rem", value(text(hd, "stk_rem"))}});
    t.amount += net;
    // Header 0 with lines of 100 and 50 notes 150 for this record. The current list keeps the
    // stored zero, since the write comes after the rows are filled.
    if (net.is_zero() && !lines_total.is_zero()) zero_amounts.emplace_back(r, lines_total);
    long long srn = 0;
    for (uint32_t k : listed) {
      ln.go(k);
      std::string desc, shrt;
      if (uint32_t it = ledger::row_of_code(items, "item_code", text(ln, "stk_icode"))) {
        items.go(it);
        desc = text(items, "item_desc");
        shrt = text(items, "item_short");
      }
      const decimal iq = number(ln, "stk_iqty"), oq = number(ln, "stk_oqty");
      add_row(tmplist, {{"srn", value(decimal(++srn))},
                        {"icode", value(text(ln, "stk_icode"))},
                        {"iname", value(desc)},
                        {"iqty", value(iq)},
                        {"oqty", value(oq)},
                        {"unit", value(text(ln, "stk_unit"))},
                        {"rack", value(number(ln, "stk_rack"))},
                        {"short1", value(shrt)},
                        {"num", value(decimal(num))},
                        {"rate", value(number(ln, "stk_rate"))},
                        {"pamt", value(number(ln, "stk_amt"))},
                        {"rem", value(text(ln, "stk_detail"))}});
      t.in += iq;
      t.out += oq;
    }
  }
  if (!zero_amounts.empty()) {
    // Looked at again under the posting hold: an entry saved or removed meanwhile keeps its own.
    ledger::posting p(s, fs);
    ledger::document d;
    // Only the header's amount changes, so balances, stock and account checks are switched off for
    // this posting.
    d.balances = d.stock = false;
    d.check_accounts = false;
    ledger::table_writes w{"stkin"};
    for (const auto& [r, total] : zero_amounts) {
      hd.go(r);
      if (!hd.deleted() && number(hd, "stk_amt").is_zero())
        w.updates.push_back({r, {{"stk_amt", value(total)}}});
    }
    // Nothing is posted when each noted header has been removed or given an amount in the
    // meantime.
    if (!w.updates.empty()) {
      d.tables.push_back(std::move(w));
      p.post(d);
    }
  }
  tmplist.go_top();
  return t;
}

}  // namespace vemo::stock::entry
