/*
 * Builds a list of bills in memory, raises the settled part of each from the allocations in
 * rec_det, drops those with nothing left and writes the rest to pendbill. Rows and their keys must
 * all be in bill_rows before allocations are matched, and rows may be dropped only after the last
 * match. build_pending starts from the opening balance as one row; build_pending_last_year runs
 * the same steps over the earlier year's tables and puts the bills still open there in its place.
 * Both end in fill, whose totals are summed from the cursor.
 */
#include "ledger/books/pendpay.h"

#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/bill_key.h"
#include "ledger/books/account_legs.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using table::value;

namespace {

// prec starts at zero and grows with each allocation. Nothing caps it at pamt, so outstanding()
// can fall below zero, and such a row stays on the list because only an exact zero is dropped.
struct bill {
  base::date pdate;
  std::string pabc;
  decimal pbno;
  decimal pamt, prec;
  std::string desc;
  decimal outstanding() const { return pamt - prec; }
  void settle() { prec = pamt; }
};

// The rows of a read and the one bill key's look-up over them, each row's key
// added with it (the look-up keeps the keys; the rows do not).
struct bill_rows {
  // The look-up answers with a position in rows, so both must grow together through add, and rows
  // must not be erased or reordered while meets is still to be called. The pointer from meets
  // holds only until the next add.
  std::vector<bill> rows;
  bill_lookup keys;

  void add(bill b, const bill_key& key) {
    rows.push_back(std::move(b));
    keys.add(key);
  }
  // The row that a settlement meets; nullptr when none.
  bill* meets(const bill_key& settlement) {
    const int at = keys.find(settlement);
    return at < 0 ? nullptr : &rows[static_cast<size_t>(at)];
  }
};

void add_opening(bill_rows& rows, base::date day, const decimal& obal) {
  rows.add({day, "", {}, base::abs(obal), {}, "OP.BALANCE"}, {"", "", "", day});
}

struct allocation {
  decimal bno, amt;
  bill_key key;
};

// The padding keeps a prefix search to one account: "12" becomes "12" and two blanks, which does
// not match the legs of "123".
std::string code4(std::string_view code) { return base::padr(alltrim(code), 4); }

// Step 3: the transfer legs of the side.
void add_legs(bill_rows& rows, table::area& vou, std::string_view code, char side) {
  each_leg(vou, code4(code), [&](const account_leg& g) {
    if (g.tct != "T") return;
    if (g.debit != (side == 'R')) return;
    rows.add({g.date, g.abc, bill_value(g.bno), g.amt, {}, g.desc.substr(0, 25)},
             {g.abc, g.sr, g.bno, g.date});
  });
}

// fn(allocation) for each of the party's allocations of the side along rpcdt, in
// key order, each row's bytes read in place.
template <class F>
void each_allocation(table::area& rec, std::string_view code, char side, F&& fn) {
  const table::structure& l = rec.layout();
  // A column missing from rec_det gives a null field, read as empty text or an empty date. Without
  // r_rp no row matches the side, so no allocation is passed on; r_amt is read without this test
  // and must exist.
  auto field = [&](const char* c) -> const table::field* {
    const int i = rec.column(c);
    return i < 0 ? nullptr : &l[static_cast<size_t>(i)];
  };
  const table::field *rp = field("r_rp"), *abc = field("r_abc"), *bno = field("r_bno"),
                     *amt = field("r_amt"), *sr = field("r_sr"), *pbdt = field("r_pbdt");
  auto text = [&](const table::field* f, const std::string& row) {
    return f ? table::decode(*f, row, l).text() : std::string();
  };
  const std::string kind(1, side);
  std::string row;
  // One allocation object is refilled for each row, so fn must copy what it wants to keep after it
  // returns.
  allocation a;
  for_each_bytes_with_prefix(rec, "rpcdt", code4(code), [&](uint32_t, std::string_view bytes) {
    row.assign(bytes);
    if (alltrim(text(rp, row)) != kind) return;
    const std::string n = alltrim(text(bno, row));
    a.bno = bill_value(n);
    a.amt = table::decode(*amt, row, l).number();
    a.key = {text(abc, row), text(sr, row), n,
             pbdt ? table::decode(*pbdt, row, l).day() : base::date()};
    fn(a);
  });
}

// Steps 4 and 5: numbered allocations against their bills; for a payable
// account the ones without a number pooled and applied oldest first.
void apply(bill_rows& bills, table::area& rec, std::string_view code, char side) {
  // Money without a number waits in the pool until the walk is over, so numbered allocations reach
  // their bills first, whatever their order in the table. For a receivable account such rows go
  // through the key look-up like the others; an allocation that meets no bill changes nothing.
  decimal pool;
  each_allocation(rec, code, side, [&](const allocation& a) {
    if (side == 'P' && a.bno.is_zero()) {
      pool += a.amt;
      return;
    }
    if (a.amt.is_zero()) return;
    if (bill* b = bills.meets(a.key)) b->prec += a.amt;
  });
  if (pool.sign() <= 0) return;
  // The order of adding is the order of settling, the opening first. A pool of 150 over bills of
  // 100 and 80 settles the first and puts 50 on the second. A bill allocated beyond its amount
  // gives the excess back: 120 set against 100 has -20 outstanding, so a pool of 30 becomes 50 and
  // the bill ends at 100.
  for (bill& b : bills.rows) {
    if (b.prec == b.pamt) continue;
    if (pool >= b.outstanding()) {
      pool -= b.outstanding();
      b.settle();
    } else {
      b.prec += pool;
      pool = decimal();
    }
  }
}

// Erasing shifts the positions kept in bill_rows::keys, so this comes after the last call of meets
// on the same rows.
void drop_settled(std::vector<bill>& rows) {
  std::erase_if(rows, [](const bill& b) { return b.outstanding().is_zero(); });
}

// Both cursors empty; made once, then emptied, so that a grid over them stays.
table::area& make_cursors(table::session& s) {
  if (table::area* rb = s.find("recbill"))
    rb->zap();
  else
    s.create_cursor("recbill", data::layout({{"rdate", 'D'},
                                             {"rabc", 'C', 1},
                                             {"rbno", 'N', 5},
                                             {"ramt", 'N', 12, 2}}));
  if (table::area* pb = s.find("pendbill")) {
    pb->zap();
    return *pb;
  }
  return s.create_cursor("pendbill", data::layout({{"pdate", 'D'},
                                                   {"pabc", 'C', 1},
                                                   {"pbno", 'N', 5},
                                                   {"pamt", 'N', 15, 2},
                                                   {"prec", 'N', 15, 2},
                                                   {"pbal", 'N', 15, 2},
                                                   {"pdays", 'N', 4},
                                                   {"pintt", 'N', 10, 2},
                                                   {"desc", 'C', 25}}));
}

pending_totals fill(table::session& s, const std::vector<bill>& rows, base::date end) {
  table::area& pb = make_cursors(s);
  const table::structure& l = pb.layout();
  auto field = [&](const char* c) -> const table::field& {
    return l[static_cast<size_t>(pb.column(c))];
  };
  const table::field &pdate = field("pdate"), &pabc = field("pabc"), &pbno = field("pbno"),
                     &pamt = field("pamt"), &prec = field("prec"), &pbal = field("pbal"),
                     &pdays = field("pdays"), &pintt = field("pintt"), &desc = field("desc");
  // Each row's record made from a blank one, the records appended a block at a time.
  const std::string blank = table::blank_record(l);
  const size_t len = blank.size();
  // Records go to the cursor when a block is full or the last row is reached: 600 rows make
  // appends of 256, 256 and 88. With no rows the loop does not run and the cursor stays empty.
  constexpr size_t block = 256;
  std::string recs;
  recs.reserve(block * len);
  pb.reserve(static_cast<uint32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const bill& b = rows[i];
    std::string rec = blank;
    table::encode(pdate, rec, value(b.pdate), l);
    table::encode(pabc, rec, value(b.pabc), l);
    table::encode(pbno, rec, b.pbno, l);
    table::encode(pamt, rec, b.pamt, l);
    table::encode(prec, rec, b.prec, l);
    table::encode(pbal, rec, b.outstanding(), l);
    table::encode(pdays, rec,
                  decimal(static_cast<long long>(b.pdate.empty() || end.empty() ? 0 : end - b.pdate)),
                  l);
    table::encode(pintt, rec, decimal(), l);
    table::encode(desc, rec, value(b.desc), l);
    recs += rec;
    if (recs.size() == block * len || i + 1 == rows.size()) {
      pb.append_records(recs);
      recs.clear();
    }
  }
  pb.go_top();
  return pending_sums(s);
}

// An account not found gives zero, which the callers treat as no opening. The area is left in
// act_code order.
decimal opening_of(table::area& act, std::string_view code) {
  data::set_order(act, "act_code");
  return act.seek(value(code4(code))) ? act.get("am_obal").number() : decimal();
}

}  // namespace

pending_totals pending_sums(table::session& s) {
  pending_totals t;
  table::area* pb = s.find("pendbill");
  if (!pb) return t;
  // The pointer is put back after the walk, so summing does not move the current row; 0 marks that
  // there was none.
  const uint32_t at = pb->eof() ? 0 : pb->recno();
  for (pb->go_top(); !pb->eof(); pb->skip()) {
    t.amount += pb->get("pamt").number();
    t.settled += pb->get("prec").number();
  }
  if (at) pb->go(at); else pb->go_top();
  return t;
}

pending_totals build_pending(table::session& s, const runtime::context& ctx,
                             const pending_request& r) {
  bill_rows bills;
  const decimal obal = opening_of(data::open(s, "actmst"), r.code);
  if (!obal.is_zero()) add_opening(bills, ctx.year.org_fdt, obal);
  add_legs(bills, data::open(s, "vou_trn"), r.code, r.side);
  if (table::area* rec = data::open_if_exists(s, "rec_det")) apply(bills, *rec, r.code, r.side);
  drop_settled(bills.rows);
  return fill(s, bills.rows, r.end);
}

std::string missing_tables_message(const last_year_list& l) {
  std::string names;
  for (const std::string& n : l.missing) names += (names.empty() ? "" : ", ") + n;
  return "Previous Year's " + names + " Not Found: its balance is shown as the opening";
}

std::optional<last_year_list> build_pending_last_year(table::session& s,
                                                      const runtime::context& ctx,
                                                      const pending_request& r,
                                                      year_tables& years) {
  bill_rows bills;
  const decimal obal = opening_of(data::open(s, "actmst"), r.code);
  if (!obal.is_zero()) {
    const int year = first_year(ctx.year.org_fy) - 1;
    std::optional<std::filesystem::path> folder;
    try {
      folder = year_folder(s.program_folder(), alltrim(ctx.company.org_code), year);
    } catch (const table::table_error&) {
      folder.reset();
    }
    if (!folder) return std::nullopt;
    std::vector<std::string> missing;
    // A table that fails to open is noted instead of ending the run, so all three are tried and
    // the message can name each one missing.
    auto open = [&](const char* name, const char* as) -> table::area* {
      try {
        return &years.open_as(*folder, name, as);
      } catch (const table::table_error&) {
        missing.push_back(name);
        return nullptr;
      }
    };
    table::area* lmaster = open("actmst", "lmaster");
    table::area* trn = open("vou_trn", "trn");
    table::area* lrecdet = open("rec_det", "lrecdet");
    if (!missing.empty()) return last_year_list{build_pending(s, ctx, r), std::move(missing)};
    // The account there: by code under the same name, else by town and name.
    std::string code;
    // A code may belong to another account in the earlier year, so the name must agree too. In
    // amtamn order the town is padded to its column width to put the name in its place in the key,
    // and the row found is compared again in full. The pointer stays on that row for am_obal
    // below.
    data::set_order(*lmaster, "act_code");
    if (lmaster->seek(value(code4(r.code))) &&
        alltrim(lmaster->get("am_name").text()) == alltrim(r.name)) {
      code = lmaster->get("am_code").text();
    } else if (lmaster->find_order("amtamn")) {
      data::set_order(*lmaster, "amtamn");
      const int town_len = lmaster->layout()[static_cast<size_t>(lmaster->column("am_town"))].len;
      if (lmaster->seek(value(base::padr(r.town, town_len) + base::rtrim(r.name))) &&
          alltrim(lmaster->get("am_name").text()) == alltrim(r.name) &&
          alltrim(lmaster->get("am_town").text()) == alltrim(r.town))
        code = lmaster->get("am_code").text();
    }
    if (!code.empty()) {
      bill_rows last;
      add_opening(last, base::date(year, 4, 1), lmaster->get("am_obal").number());
      add_legs(last, *trn, code, r.side);
      apply(last, *lrecdet, code, r.side);
      drop_settled(last.rows);
      // Last year's rows stand without letter and number: the key of their date alone.
      for (bill& b : last.rows) {
        // A zero pbno is what lets the spread below pick these rows. The date is copied first
        // because b is moved in the same call.
        b.pabc.clear();
        b.pbno = decimal();
        const base::date day = b.pdate;
        bills.add(std::move(b), {"", "", "", day});
      }
    }
  }
  add_legs(bills, data::open(s, "vou_trn"), r.code, r.side);
  std::vector<bill>& rows = bills.rows;
  if (table::area* rec = data::open_if_exists(s, "rec_det")) {
    each_allocation(*rec, r.code, r.side, [&](const allocation& a) {
      if (a.bno.is_zero()) {
        // Spread oldest first over the rows without a number that still owe.
        decimal left = a.amt;
        // Unlike in apply, this serves both sides and runs at once for each allocation, in table
        // order. With 130 over rows of 100 and 60, the first is settled and the second takes 30;
        // what exceeds the rows is not carried on.
        for (bill& b : rows) {
          if (!b.pbno.is_zero() || b.outstanding().is_zero() || b.prec == b.pamt) continue;
          if (left >= b.outstanding()) {
            left -= b.outstanding();
            b.settle();
          } else {
            b.prec += left;
            break;
          }
        }
        return;
      }
      if (a.amt.is_zero()) return;
      if (bill* b = bills.meets(a.key)) b->prec += a.amt;
    });
  }
  drop_settled(rows);
  return last_year_list{fill(s, rows, r.end), {}};
}

}  // namespace vemo::ledger::books
