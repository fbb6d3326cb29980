/*
 * Looks up stored memos through the text keys of two tags: a prefix of kind and blank series, with
 * the padded number after it, picks the candidate rows, and the columns then decide which of them
 * count. The stepping functions share one walk and differ in the start key and the direction they
 * give it. The searches move the record pointer to test a row and afterwards put it back when it
 * stood on a record. read_memo joins the parts and leaves billmst on the header it read.
 */
#include "orders/counter/memos.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "ledger/rows.h"
#include "table/order.h"

namespace vemo::orders::counter {

namespace {

using table::area;
using table::trimmed;
using table::value;

// The start of the keys of the kind's memos (the blank series where the key holds one).
std::string memo_prefix(area& bm, const std::string& kind) {
  return ledger::key_prefix(bm, "imvrnum", {{"im_vr", value(kind)}, {"im_sr", value(" ")}});
}

// Equal width makes the text order of the keys the number order: 9 sorts before 12, which the bare
// digits would not do.
std::string num5(long n) { return base::padl(std::to_string(n), 5); }

// The number at the end of an imvrnum key.
long key_number(std::string_view key) {
  if (key.size() < 5) return 0;
  return static_cast<long>(base::decimal::val(key.substr(key.size() - 5)).to_ll());
}

// Walks the memos of the kind from the first key >= `from` (up) or the last key
// < `from` (down); the first memo found, 0 when none.
long walk_memo(area& bm, const std::string& kind, const std::string& from, bool up) {
  table::order& o = ledger::tag_of(bm, "imvrnum");
  const std::string prefix = memo_prefix(bm, kind);
  const table::tag_store& t = o.entries();
  const uint32_t rows = bm.reccount();
  const uint32_t keep = bm.recno();
  long found = 0;
  // Record number 0 sorts ahead of the real rows under the same key, so the walk up includes rows
  // keyed `from` and the walk down leaves them out.
  auto e = up ? t.lower_bound({from, 0}) : t.before({from, 0});
  for (; e && e->key.compare(0, prefix.size(), prefix) == 0; e = up ? t.after(*e) : t.before(*e)) {
    // An entry that points past the last row has no record to go to.
    if (e->recno > rows) continue;
    bm.go(e->recno);
    // Other bills can share the kind and number, so the walk steps over them until a real memo
    // turns up.
    if (bm.deleted() || !is_memo(bm, kind)) continue;
    found = static_cast<long>(bm.number("im_num").to_ll());
    break;
  }
  if (keep >= 1 && keep <= rows) bm.go(keep);
  return found;
}

}  // namespace

bool is_memo(const area& bm, const std::string& kind) {
  if (bm.eof() || bm.deleted()) return false;
  // The series is tested only where the table has an `im_sr` column; a table without one passes.
  return bm.text("im_vr") == kind && bm.text("im_sltype") == memo_type &&
         bm.text("im_ccode") == cash_code && bm.text("im_bc") == "C" &&
         (bm.column("im_sr") < 0 || bm.text("im_sr").empty());
}

area& memo_table(table::session& s, table::filesystem& fs) {
  return ledger::open_table(s, "billmst", fs);
}

uint32_t memo_row(area& bm, const std::string& kind, long num) {
  // 0 is what the stepping functions answer for "none", so their result can be passed in directly.
  if (num <= 0) return 0;
  const uint32_t keep = bm.recno();
  uint32_t out = 0;
  for (uint32_t r : ledger::rows_with_prefix(bm, "imvrnum", memo_prefix(bm, kind) + num5(num))) {
    bm.go(r);
    if (is_memo(bm, kind)) {
      out = r;
      break;
    }
  }
  if (keep >= 1 && keep <= bm.reccount()) bm.go(keep);
  return out;
}

long highest_number(area& bm, const std::string& kind) {
  table::order& o = ledger::tag_of(bm, "imvrnum");
  // The prefix stops at the kind, so rows of other series count too. Where the key holds the
  // series ahead of the number, the last key need not carry the highest number; hence the
  // collecting and sorting below.
  const std::string prefix = ledger::key_prefix(bm, "imvrnum", {{"im_vr", value(kind)}});
  std::vector<std::pair<long, uint32_t>> found;
  o.entries().walk({prefix, 0}, [&](std::string_view key, uint32_t r) {
    if (key.compare(0, prefix.size(), prefix) != 0) return false;
    found.emplace_back(key_number(key), r);
    return true;
  });
  // Highest number first, so the loop can stop at the first row still there: with 15 deleted, 14
  // and 9 stored, the answer is 14.
  std::sort(found.begin(), found.end(), std::greater<>());
  const uint32_t rows = bm.reccount();
  const uint32_t keep = bm.recno();
  long top = 0;
  for (const auto& [n, r] : found) {
    if (r > rows) continue;
    bm.go(r);
    if (bm.deleted()) continue;
    top = n;
    break;
  }
  if (keep >= 1 && keep <= rows) bm.go(keep);
  return top;
}

long next_memo(area& bm, const std::string& kind, long num) {
  // Starting at the key of num + 1 passes the rows of `num` itself.
  return walk_memo(bm, kind, memo_prefix(bm, kind) + num5(num + 1), true);
}

long prior_memo(area& bm, const std::string& kind, long num) {
  return walk_memo(bm, kind, memo_prefix(bm, kind) + num5(num), false);
}

long first_memo(area& bm, const std::string& kind) {
  return walk_memo(bm, kind, memo_prefix(bm, kind), true);
}

long last_memo(area& bm, const std::string& kind) {
  // Bytes of 0xff sort after digits and blanks, so the walk down starts at the last key of the
  // prefix.
  return walk_memo(bm, kind, memo_prefix(bm, kind) + std::string(8, '\xff'), false);
}

std::vector<uint32_t> memo_rows(area& bm, const std::string& kind) {
  std::vector<uint32_t> out;
  const uint32_t keep = bm.recno();
  for (uint32_t r : ledger::rows_with_prefix(bm, "imvrnum", memo_prefix(bm, kind))) {
    bm.go(r);
    if (is_memo(bm, kind)) out.push_back(r);
  }
  if (keep >= 1 && keep <= bm.reccount()) bm.go(keep);
  return out;
}

std::vector<uint32_t> memo_lines(area& bd, const std::string& kind, long num) {
  const std::string prefix = ledger::key_prefix(bd, "idvrnum",
                                                {{"id_vr", value(kind)},
                                                 {"id_sr", value(" ")},
                                                 {"id_num", value(static_cast<long long>(num))}});
  const bool series = bd.column("id_sr") >= 0;
  std::vector<uint32_t> out;
  const uint32_t keep = bd.recno();
  for (uint32_t r : ledger::rows_with_prefix(bd, "idvrnum", prefix)) {
    bd.go(r);
    // A key without the series also brings lines of other series, so the column is checked again.
    if (!series || bd.text("id_sr").empty()) out.push_back(r);
  }
  if (keep >= 1 && keep <= bd.reccount()) bd.go(keep);
  std::sort(out.begin(), out.end());
  return out;
}

memo read_memo(table::session& s, const std::string& kind, long num, table::filesystem& fs) {
  memo m;
  m.kind = kind;
  m.num = num;
  area& bm = memo_table(s, fs);
  const uint32_t r = memo_row(bm, kind, num);
  if (!r) return m;
  bm.go(r);
  m.shown = ledger::shown_of(bm);
  m.day = bm.day("im_date");
  m.disc = bm.number("im_disc1");
  m.discamt = bm.number("im_dis1amt");
  m.amount = bm.number("im_grs_amt");
  m.net = bm.number("im_net_amt");
  area& bd = ledger::open_table(s, "billdata", fs);
  area* items = ledger::open_table_if_exists(s, "items", fs);
  const std::vector<uint32_t> lines = memo_lines(bd, kind, num);
  // One list of rows serves both the fingerprint and the lines read below, so the two describe the
  // same records.
  m.shown.owned = ledger::owned_of({{bd, lines}});
  for (uint32_t l : lines) {
    bd.go(l);
    memo_line x;
    x.icode = bd.text("id_icode", trimmed::right);
    x.iname = bd.text("id_iname", trimmed::right);
    x.unit = bd.text("id_unit", trimmed::right);
    x.qty = bd.number("id_qty");
    x.rate = bd.number("id_rate");
    x.amt = bd.number("id_amt");
    x.tax = bd.number("id_tax");
    // Without an item table, or with a code no longer in it, the name stored on the line stays.
    if (items)
      if (uint32_t i = ledger::row_of_code(*items, "item_code", x.icode)) {
        items->go(i);
        x.iname = items->text("item_desc", trimmed::right);
      }
    m.lines.push_back(std::move(x));
  }
  return m;
}

base::date proposed_date(base::date today, base::date year_end) {
  // With a year ending 31 March, 5 April proposes 31 March; an empty `year_end` sets no limit.
  return !year_end.empty() && year_end < today ? year_end : today;
}

std::string narration(const std::string& kind, long num) {
  return "CM NO. " + kind + "-" + std::to_string(num);
}

std::string reference(long num) { return base::padl(std::to_string(num), 10, '0'); }

}  // namespace vemo::orders::counter
