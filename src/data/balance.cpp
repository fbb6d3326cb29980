/*
 * Sums voucher legs into account balances by one rule, reached two ways: over() follows the acdtn
 * run of one code, while over_all() may read the whole table once and sort the rows to their
 * accounts by code. Both hand each record to rule::add, which places it in a leg_sums, and
 * leg_sums::balance adds the opening balance at the end. A change to what counts as a leg
 * therefore belongs in rule::add, where both ways meet. balance_of() finds the opening balance
 * itself before calling over(), and balance_to() takes its closing figure.
 */
#include "data/balance.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/row_bytes.h"
#include "data/row_pass.h"
#include "data/upkeep/indexing.h"
#include "table/key_scan.h"

namespace vemo::data {

using base::decimal;
using namespace row_bytes;

struct balance_reader::columns {
  const table::field& date;
  const table::field* sptag;  // null when the table has no origin tags
  letter_test debit;
  letter_test credit;
  number_reader amount;
};

namespace {

const table::field* optional_column(table::area& a, std::string_view name) {
  const int at = a.column(name);
  return at < 0 ? nullptr : &a.layout()[static_cast<size_t>(at)];
}

table::area& opened(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return *a;
  return use_indexed(s, name, name, false, fs);
}

// The tag `name` of `a`, made ready without changing the area's order.
table::order& tag_of(table::area& a, std::string_view name) {
  if (table::order* o = a.find_order(name)) return *o;
  table::order* keep = a.current_order();
  // The name is copied, empty when no order was set, because set_order() below changes the current
  // order and the old one is set again by name.
  const std::string before = keep ? keep->name() : std::string();
  set_order(a, name);
  table::order* o = a.find_order(name);
  a.set_order(before);
  return *o;
}

// The date's bytes as stored (yyyymmdd; blanks for no date), for comparing.
std::string stored_day(const base::date& d) { return d.empty() ? std::string() : d.ymd(); }

}  // namespace

balance_reader::balance_reader(table::area& vou) : vou_(vou) {
  const table::structure& l = vou.layout();
  cols_.reset(new columns{column_of(vou, "vou_date"), optional_column(vou, "vou_sptag"),
                        letter_test(column_of(vou, "vou_dc"), l, 'D'),
                        letter_test(column_of(vou, "vou_dc"), l, 'C'),
                        number_reader(column_of(vou, "vou_amt"), l)});
}

balance_reader::~balance_reader() = default;

namespace {

// The sums of one account's legs over a period, leg by leg: the rule of a balance.
struct leg_sums {
  column_sum before_dr, before_cr, dr, cr;
  int counted = 0;
  explicit leg_sums(const number_reader& amount)
      : before_dr{amount}, before_cr{amount}, dr{amount}, cr{amount} {}
  // The sums of other legs of the same account, taken after these.
  void add(const leg_sums& o) {
    before_dr.add(o.before_dr);
    before_cr.add(o.before_cr);
    dr.add(o.dr);
    cr.add(o.cr);
    counted += o.counted;
  }
  period_balance balance(const decimal& obal) const {
    period_balance b;
    // Debits raise and credits lower a balance: am_obal 100 with earlier debits of 50 and credits
    // of 30 opens at 120.
    b.opening = obal + before_dr.total() - before_cr.total();
    b.debit = dr.total();
    b.credit = cr.total();
    b.legs = counted;
    return b;
  }
};

}  // namespace

// The legs of a period as leg_sums take them, the columns and bounds found once.
struct balance_reader::rule {
  const columns& c;
  std::string from, to;
  size_t at, len;
  // True only when the table has the tag column, so add() can dereference c.sptag without testing
  // it.
  bool skip_closing;
  rule(const columns& cols, const period& p, closing_legs legs)
      : c(cols),
        from(stored_day(p.from)),
        to(stored_day(p.to)),
        at(static_cast<size_t>(cols.date.offset)),
        len(static_cast<size_t>(cols.date.len)),
        skip_closing(legs == closing_legs::left_out && cols.sptag) {}
  void add(leg_sums& s, std::string_view rec) const {
    if (rec.size() < at + len) return;
    if (skip_closing && holds(*c.sptag, rec, "AT")) return;
    const bool debit = c.debit(rec);
    if (!debit && !c.credit(rec)) return;  // no side: no amount
    const std::string_view day = rec.substr(at, len);
    if (!to.empty() && day > std::string_view(to)) return;
    ++s.counted;
    // A blank date sorts below the digits, so an undated leg goes to the opening when `from` is
    // set and to the period's sums when it is not.
    const bool earlier = !from.empty() && day < std::string_view(from);
    if (earlier)
      (debit ? s.before_dr : s.before_cr).add(rec);
    else
      (debit ? s.dr : s.cr).add(rec);
  }
};

period_balance balance_reader::over(std::string_view code, const decimal& obal, const period& p,
                                    closing_legs legs) const {
  const rule r(*cols_, p, legs);
  leg_sums sums(cols_->amount);
  // Padding to four characters keeps the run to one code: "A1" looks for "A1" and two blanks, and
  // so does not take in the legs of "A101".
  table::prefix_run run(vou_, tag_of(vou_, "acdtn"), base::padr(base::rtrim(code), 4));
  run.each([&](uint32_t, std::string_view rec) { r.add(sums, rec); });
  return sums.balance(obal);
}

std::vector<period_balance> balance_reader::over_all(const std::vector<account>& accounts,
                                                     const period& p, closing_legs legs,
                                                     size_t of_accounts) const {
  kept_rows none;
  return over_all(accounts, p, legs, of_accounts, none);
}

std::vector<period_balance> balance_reader::over_all(const std::vector<account>& accounts,
                                                     const period& p, closing_legs legs,
                                                     size_t of_accounts, kept_rows& kept) const {
  kept.read = false;
  std::vector<period_balance> out;
  out.reserve(accounts.size());
  // Of 100 accounts, 25 go by their runs (25 * 4 is not above 100) and 26 by one pass; a count of
  // 0 forces the pass. `wanted` and `each` do not force it, so a caller relying on them must look
  // at kept.read afterwards.
  if (of_accounts > 0 && !one_pass_pays(accounts.size(), of_accounts) && !kept.every) {
    for (const account& a : accounts) out.push_back(over(a.code, a.obal, p, legs));
    return out;
  }
  const rule r(*cols_, p, legs);
  std::vector<std::string> codes;
  codes.reserve(accounts.size());
  for (const account& a : accounts) codes.push_back(a.code);
  const code_slots slots(column_of(vou_, "vou_acode"), codes);
  std::vector<leg_sums> sums(slots.size(), leg_sums(cols_->amount));
  // The rows kept, by slot: one list for a code however often it is asked.
  std::vector<int> keep(slots.size(), -1);
  std::vector<size_t> first(slots.size(), 0);  // the first account wanted of each slot kept
  std::vector<std::vector<uint32_t>> rows;
  // An account listed twice shares one slot and one list: for A001, B001, A001, all wanted, two
  // lists are made and `first` holds index 0 for A001. A `wanted` shorter than `accounts` leaves
  // the rest unwanted.
  for (size_t i = 0; i < accounts.size() && i < kept.wanted.size(); ++i)
    if (const int k = slots.of(i); kept.wanted[i] && k >= 0 && keep[static_cast<size_t>(k)] < 0) {
      keep[static_cast<size_t>(k)] = static_cast<int>(rows.size());
      first[static_cast<size_t>(k)] = i;
      rows.emplace_back();
    }
  const auto& hand = kept.each;
  const auto& every = kept.every;
  auto take = [&](std::vector<leg_sums>& into, std::vector<std::vector<uint32_t>>& rows_into,
                  size_t part, uint32_t recno, std::string_view rec) {
    if (const int k = slots(rec); k >= 0) {
      // The row's number is kept below even when the rule counts nothing for it, such as a leg
      // after the period.
      r.add(into[static_cast<size_t>(k)], rec);
      if (const int at = keep[static_cast<size_t>(k)]; at >= 0) {
        rows_into[static_cast<size_t>(at)].push_back(recno);
        if (hand) hand(part, first[static_cast<size_t>(k)], rec);
      }
    }
  };
  // Each part of the pass into sums of its own, added up in part order after (the
  // sums are exact; the rows kept stay in record order).
  std::vector<std::vector<leg_sums>> part_sums;
  std::vector<std::vector<std::vector<uint32_t>>> part_rows;
  rows_in_parts(
      vou_,
      [&](size_t parts) {
        // Part 0 adds straight into `sums` and `rows`, so only the other parts need copies. They
        // must be taken while both are still empty, or legs would be counted twice.
        part_sums = std::vector<std::vector<leg_sums>>(parts - 1, sums);
        part_rows = std::vector<std::vector<std::vector<uint32_t>>>(parts - 1, rows);
      },
      [&](size_t t, uint32_t recno, std::string_view rec) {
        if (every) every(t, rec);
        take(t == 0 ? sums : part_sums[t - 1], t == 0 ? rows : part_rows[t - 1], t, recno, rec);
      });
  for (size_t t = 0; t < part_sums.size(); ++t) {
    for (size_t k = 0; k < sums.size(); ++k) sums[k].add(part_sums[t][k]);
    for (size_t at = 0; at < rows.size(); ++at)
      rows[at].insert(rows[at].end(), part_rows[t][at].begin(), part_rows[t][at].end());
  }
  if (!kept.wanted.empty()) {
    kept.read = true;
    kept.rows.assign(accounts.size(), {});
    // The same test as in the loop that handed out the lists, so keep[] is not -1 here. An account
    // listed twice gets a copy of the list at each of its places.
    for (size_t i = 0; i < accounts.size() && i < kept.wanted.size(); ++i)
      if (const int k = slots.of(i); kept.wanted[i] && k >= 0)
        kept.rows[i] = rows[static_cast<size_t>(keep[static_cast<size_t>(k)])];
  }
  // An account without a slot gets its opening balance with empty sums; accounts sharing a slot
  // share the sums but add their own opening balances.
  const leg_sums none(cols_->amount);
  for (size_t i = 0; i < accounts.size(); ++i) {
    const int k = slots.of(i);
    out.push_back((k < 0 ? none : sums[static_cast<size_t>(k)]).balance(accounts[i].obal));
  }
  return out;
}

period_balance balance_of(table::session& s, std::string_view code, const period& p,
                          closing_legs legs, table::filesystem& fs) {
  table::area& act = opened(s, "actmst", fs);
  table::area& vou = opened(s, "vou_trn", fs);
  // Stays zero when the account or the am_obal column is missing; the legs are still summed.
  decimal obal;
  if (const uint32_t r = table::row_of_code(act, tag_of(act, "act_code"), base::rtrim(code)); r != 0) {
    const int col = act.column("am_obal");
    if (col >= 0) {
      std::string rec;
      act.data().load(r, rec);
      obal = table::column_value(act.layout()[static_cast<size_t>(col)], rec, act.layout()).number();
    }
  }
  return balance_reader(vou).over(code, obal, p, legs);
}

decimal balance_to(table::session& s, std::string_view code, base::date to, closing_legs legs,
                   table::filesystem& fs) {
  // With no first day no leg counts as earlier, so the opening is am_obal alone and closing() adds
  // the legs up to `to`.
  return balance_of(s, code, period{base::date(), to}, legs, fs).closing();
}

}  // namespace vemo::data
