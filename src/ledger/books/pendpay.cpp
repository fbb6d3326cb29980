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

struct bill {
  base::date pdate;
  std::string pabc;
  decimal pbno;
  decimal pamt, prec;
  std::string desc;
  bill_key key;
  decimal outstanding() const { return pamt - prec; }
  void settle() { prec = pamt; }
};

bill opening_row(base::date day, const decimal& obal) {
  return {day, "", {}, base::abs(obal), {}, "OP.BALANCE", {"", "", "", day}};
}

struct allocation {
  decimal bno, amt;
  bill_key key;
};

std::string code4(std::string_view code) { return base::padr(alltrim(code), 4); }

// Step 3: the transfer legs of the side.
void add_legs(std::vector<bill>& rows, table::area& vou, std::string_view code, char side) {
  each_leg(vou, code4(code), [&](const account_leg& g) {
    if (g.tct != "T") return;
    if (g.debit != (side == 'R')) return;
    rows.push_back({g.date,
                    g.abc,
                    bill_value(g.bno),
                    g.amt,
                    {},
                    g.desc.substr(0, 25),
                    {g.abc, g.sr, g.bno, g.date}});
  });
}

// The party's allocations of the side along rpcdt, each row's bytes read in place.
std::vector<allocation> allocations(table::area& rec, std::string_view code, char side) {
  std::vector<allocation> out;
  const table::structure& l = rec.layout();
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
  for_each_bytes_with_prefix(rec, "rpcdt", code4(code), [&](uint32_t, std::string_view bytes) {
    const std::string row(bytes);
    if (alltrim(text(rp, row)) != kind) return;
    const std::string n = alltrim(text(bno, row));
    out.push_back({bill_value(n),
                   table::decode(*amt, row, l).number(),
                   {text(abc, row), text(sr, row), n,
                    pbdt ? table::decode(*pbdt, row, l).day() : base::date()}});
  });
  return out;
}

// The rows that allocations meet, by the one bill key, found once for a run of them.
class first_rows {
 public:
  explicit first_rows(std::vector<bill>& rows) : rows_(rows) {
    keys_.reserve(rows.size());
    for (const bill& b : rows) keys_.add(b.key);
  }
  bill* operator()(const allocation& a) const {
    const int at = keys_.find(a.key);
    return at < 0 ? nullptr : &rows_[static_cast<size_t>(at)];
  }

 private:
  std::vector<bill>& rows_;
  bill_lookup keys_;
};

// Steps 4 and 5: numbered allocations against their bills; for a payable
// account the ones without a number pooled and applied oldest first.
void apply(std::vector<bill>& rows, const std::vector<allocation>& all, char side) {
  decimal pool;
  const first_rows first_of(rows);
  for (const allocation& a : all) {
    if (side == 'P' && a.bno.is_zero()) {
      pool += a.amt;
      continue;
    }
    if (a.amt.is_zero()) continue;
    if (bill* b = first_of(a)) b->prec += a.amt;
  }
  if (pool.sign() <= 0) return;
  for (bill& b : rows) {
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
  for (const bill& b : rows)
    pb.append({{"pdate", value(b.pdate)},
               {"pabc", value(b.pabc)},
               {"pbno", b.pbno},
               {"pamt", b.pamt},
               {"prec", b.prec},
               {"pbal", b.outstanding()},
               {"pdays", decimal(static_cast<long long>(b.pdate.empty() || end.empty()
                                                            ? 0
                                                            : end - b.pdate))},
               {"pintt", decimal()},
               {"desc", value(b.desc)}});
  pb.go_top();
  return pending_sums(s);
}

decimal opening_of(table::area& act, std::string_view code) {
  data::set_order(act, "act_code");
  return act.seek(value(code4(code))) ? act.get("am_obal").number() : decimal();
}

}  // namespace

pending_totals pending_sums(table::session& s) {
  pending_totals t;
  table::area* pb = s.find("pendbill");
  if (!pb) return t;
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
  std::vector<bill> rows;
  const decimal obal = opening_of(data::open(s, "actmst"), r.code);
  if (!obal.is_zero()) rows.push_back(opening_row(ctx.year.org_fdt, obal));
  add_legs(rows, data::open(s, "vou_trn"), r.code, r.side);
  if (table::area* rec = data::open_if_exists(s, "rec_det"))
    apply(rows, allocations(*rec, r.code, r.side), r.side);
  drop_settled(rows);
  return fill(s, rows, r.end);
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
  std::vector<bill> rows;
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
      std::vector<bill> last;
      last.push_back(opening_row(base::date(year, 4, 1), lmaster->get("am_obal").number()));
      add_legs(last, *trn, code, r.side);
      apply(last, allocations(*lrecdet, code, r.side), r.side);
      drop_settled(last);
      for (bill& b : last) {
        b.pabc.clear();
        b.pbno = decimal();
        b.key = {"", "", "", b.pdate};
      }
      rows = std::move(last);
    }
  }
  add_legs(rows, data::open(s, "vou_trn"), r.code, r.side);
  if (table::area* rec = data::open_if_exists(s, "rec_det")) {
    const first_rows first_of(rows);
    for (const allocation& a : allocations(*rec, r.code, r.side)) {
      if (a.bno.is_zero()) {
        // Spread oldest first over the rows without a number that still owe.
        decimal left = a.amt;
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
        continue;
      }
      if (a.amt.is_zero()) continue;
      if (bill* b = first_of(a)) b->prec += a.amt;
    }
  }
  drop_settled(rows);
  return last_year_list{fill(s, rows, r.end), {}};
}

}  // namespace vemo::ledger::books
