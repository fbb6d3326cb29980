/*
 * Moves one item's lines to another code across several tables, in one posting. The sources table
 * drives both halves: gather_item_transfer uses it to collect record numbers by code and date, and
 * transfer_item finds the same source again by table name to learn its lock rule. The posting hold
 * is taken before gathering, and p.post comes after the last lock check, so a refusal leaves
 * nothing written.
 */
#include "stock/entry/itemtrf.h"

#include <map>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/rows.h"

namespace vemo::stock::entry {

using base::rtrim;
using table::value;

namespace {

// One table that can hold the item: its item tag, code and date columns, and in kind a pointer to
// the item_transfer switch that turns it on.
struct source {
  const char* table;
  const char* tag;
  const char* code;
  const char* date;
  bool item_transfer::*kind;
  const char* lock;  // the voucher type whose locked period refuses the transfer
};

const source sources[] = {
    {"billdata", "idicdt", "id_icode", "id_date", &item_transfer::sale, "SV"},
    {"srdata", "idicdt", "id_icode", "id_date", &item_transfer::sale, "SV"},
    {"purdata", "idicdt", "id_icode", "id_date", &item_transfer::purchase, "PV"},
    {"mr_trn", "mrticdt", "mrt_icode", "mrt_date", &item_transfer::stock, nullptr},
    {"stkindet", "stkicode", "stk_icode", "stk_dated", &item_transfer::stock, nullptr},
    {"chldata", "idicdt", "id_icode", "id_date", &item_transfer::challan, nullptr},
    {"podata", "idicdt", "id_icode", "id_date", &item_transfer::challan, nullptr},
    {"saletrn", "idicdt", "id_icode", "id_date", &item_transfer::performa, nullptr},
};

// Gives codes one width for comparing and searching. Searching for a bare "12" as a prefix would
// also find "123"; padded to four characters it does not.
std::string code4(const std::string& c) { return base::padr(base::alltrim(c), 4); }

}  // namespace

std::vector<transfer_part> gather_item_transfer(table::session& s, const item_transfer& t,
                                                table::filesystem& fs) {
  std::vector<transfer_part> out;
  const std::string old_code = code4(t.old_code);
  for (const source& src : sources) {
    if (!(t.*src.kind)) continue;
    table::area* a = ledger::open_table_if_exists(s, src.table, fs);
    // A table that is absent or has no such code column is skipped, not treated as an error.
    if (!a || a->column(src.code) < 0) continue;
    a->clear_filter();
    transfer_part p{src.table, src.code, {}};
    const std::vector<uint32_t> rows = ledger::rows_with_prefix(*a, src.tag, old_code);
    table::place_kept kept(*a);
    for (uint32_t r : rows) {
      a->go(r);
      const base::date d = a->day(src.date);
      // Both ends of the range count, and a row with a blank date keeps its old code.
      if (!d.empty() && d >= t.from && d <= t.to) p.rows.push_back(r);
    }
    if (!p.rows.empty()) out.push_back(std::move(p));
  }
  return out;
}

int transfer_item(table::session& s, const runtime::context& ctx, const item_transfer& t,
                  table::filesystem& fs) {
  if (rtrim(t.old_code).empty()) throw base::failure(old_code_empty);
  if (rtrim(t.new_code).empty()) throw base::failure(new_code_empty);
  if (code4(t.old_code) == code4(t.new_code)) throw base::failure(codes_same);
  // The rows are found under the posting hold, so none moves before the write.
  ledger::posting p(s, ctx, fs);
  const std::vector<transfer_part> parts = gather_item_transfer(s, t, fs);
  ledger::document d;
  const value code(code4(t.new_code));
  int changed = 0;
  for (const transfer_part& part : parts) {
    const source* src = nullptr;
    for (const source& x : sources)
      if (part.table == x.table) src = &x;
    table::area& a = *s.find(part.table);
    if (src && src->lock) {
      // Asks for the lock once per distinct day: 300 lines over 20 days need 20 lookups.
      std::map<base::date, bool> locked;  // by day
      table::place_kept kept(a);
      for (uint32_t r : part.rows) {
        a.go(r);
        const base::date day = a.day(src->date);
        auto at = locked.find(day);
        if (at == locked.end())
          at = locked.emplace(day, ledger::period_locked(s, src->lock, day)).first;
        // One locked line refuses the whole transfer, including tables already planned in d.
        if (at->second) throw base::failure(transfer_locked);
      }
    }
    ledger::table_writes w;
    w.table = part.table;
    w.updates.reserve(part.rows.size());
    for (uint32_t r : part.rows) w.updates.push_back({r, {{part.column, code}}});
    changed += static_cast<int>(part.rows.size());
    d.tables.push_back(std::move(w));
  }
  // Both codes are named because one loses stock and the other gains it.
  d.items = {base::alltrim(t.old_code), base::alltrim(t.new_code)};
  d.balances = false;
  d.check_accounts = false;
  d.undone = item_transfer_undone;
  d.undone_later = item_transfer_undone_later;
  p.post(d);
  return changed;
}

}  // namespace vemo::stock::entry
