/*
 * Writes, detects and removes the year-end journal that empties the income and expense accounts
 * into the trading and profit and loss accounts. Closing reads the two target codes from setup,
 * then takes the posting hold, and under it one pass over vou_trn gives the balances, the earlier
 * closing journals and the narration warnings. From these it builds one voucher in memory and
 * hands it to a single post() together with the removal of the earlier journals. Reopening finds
 * the tagged rows through the index and sorts them into journals to remove and stray rows that
 * only lose their tag. Both gather everything they need before the first write, so nothing is read
 * from a half-changed table.
 */
#include "ledger/finals/bclosed.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "base/parts.h"
#include "base/text.h"
#include "ledger/balance.h"
#include "ledger/document.h"
#include "ledger/finals/narration.h"
#include "ledger/finals/trad.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"

namespace vemo::ledger::finals {

namespace {

using base::decimal;

// A column the table lacks reads as empty, so a setup table without bc_pl or bc_td stops the
// closing just as a blank value does.
std::string text_of(table::area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : base::rtrim(a.get(col).text());
}

// The rows tagged "AT", and of them the legs of a closing journal, read from a
// row's bytes, the columns found once.
struct closing_tag {
  // Declared first because `no` is built from it, and members are initialised in declaration
  // order. The struct keeps references into the table's layout, so it must not outlive the area.
  const table::structure& l;
  const table::field* sptag;  // null when the table has no origin tags
  const table::field* type;
  const table::field& date;
  row_bytes::number_reader no;
  explicit closing_tag(table::area& vou)
      : l(vou.layout()),
        sptag(field_of(vou, "vou_sptag")),
        type(field_of(vou, "vou_type")),
        date(row_bytes::column_of(vou, "vou_date")),
        no(row_bytes::column_of(vou, "vou_no"), l) {}
  static const table::field* field_of(table::area& a, std::string_view col) {
    const int at = a.column(col);
    return at < 0 ? nullptr : &a.layout()[static_cast<size_t>(at)];
  }
  std::string text(const table::field* f, std::string_view rec) const {
    return f ? base::rtrim(row_bytes::text_at(*f, rec, l)) : std::string();
  }
  // False for every row when the table has no vou_sptag. The one-byte test spares nearly all rows
  // the copy and trim of text(), which matters because close_books asks this of each row of the
  // pass.
  bool tagged(std::string_view rec) const {
    // Bytes that do not begin with the tag's first letter cannot hold it.
    if (!sptag || rec.size() <= static_cast<size_t>(sptag->offset) ||
        rec[static_cast<size_t>(sptag->offset)] != 'A')
      return false;
    return text(sptag, rec) == "AT";
  }
  // Looks at number and type only, not at the tag, so callers test tagged() first: an ordinary
  // voucher row must not be taken for part of a closing.
  bool journal(std::string_view rec) const {
    return no(rec) == decimal(closing_number) && text(type, rec) == "JV";
  }
  base::date day(std::string_view rec) const {
    return table::column_value(date, std::string(rec), l).day();
  }
};

// The rows tagged "AT": those of closing journals by date, and the others.
struct tagged {
  std::set<base::date> journals;
  std::vector<uint32_t> others;
};
tagged tagged_rows(table::area& vou) {
  tagged t;
  const closing_tag tag(vou);
  std::string rec;
  for (uint32_t r : rows_with_prefix(vou, "vtsprno", "AT")) {
    vou.data().load(r, rec);
    // The index only proposes rows. Those flagged deleted ('*' in the first byte) are dropped and
    // the tag is checked again in the row's own bytes.
    if (rec.empty() || rec[0] == '*' || !tag.tagged(rec)) continue;
    if (tag.journal(rec))
      t.journals.insert(tag.day(rec));
    else
      t.others.push_back(r);
  }
  return t;
}

// The words of depreciation and interest in the narrations of rows dated to `day`.
struct posted_words {
  const table::field& date;
  const table::field& desc;
  std::string to;
  // The length a row must have to hold both columns; shorter rows are passed over before substr()
  // could start beyond their end. It uses `date` and `desc`, so it has to stay declared after
  // them.
  size_t need;
  posted_words(table::area& vou, base::date day)
      : date(row_bytes::column_of(vou, "vou_date")),
        desc(row_bytes::column_of(vou, "vou_desc")),
        to(day.ymd()),
        need(static_cast<size_t>(std::max(date.offset + date.len, desc.offset + desc.len))) {}
  static constexpr uint8_t wanted = word_depr | word_interest;
  uint8_t of(std::string_view rec) const {
    if (rec.size() < need) return 0;
    // Dates compare as year-month-day text: with `to` at 20240331 a row of 20240401 is left out
    // and one of 20230815 counts. A blank date sorts before digits and counts too.
    if (rec.substr(static_cast<size_t>(date.offset), static_cast<size_t>(date.len)) > to) return 0;
    return words_held(rec.substr(static_cast<size_t>(desc.offset), static_cast<size_t>(desc.len)),
                      wanted);
  }
};

struct closing_account {
  std::string code, name, type;
  // Balances are signed, debits positive. `dummy` stays zero when actmst has no am_dummy, and
  // `bal` is filled only after the pass over the legs.
  decimal obal, dummy, bal;
};

}  // namespace

bool books_closed(table::session& s, table::filesystem& fs) {
  table::area* vou = open_table_if_exists(s, "vou_trn", fs);
  if (!vou || vou->column("vou_sptag") < 0) return false;
  // The scan moves vou_trn's current row, which a caller may be standing on.
  const table::place_kept kept(*vou);
  for (uint32_t r : rows_with_prefix(*vou, "vtsprno", "AT")) {
    vou->go(r);
    if (text_of(*vou, "vou_sptag") == "AT") return true;
  }
  return false;
}

closing_outcome close_books(table::session& s, const runtime::context& ctx, base::date day,
                            table::filesystem& fs) {
  closing_outcome out;
  std::string bc_pl, bc_td;
  decimal gpamt;
  {
    table::area& setup = open_table(s, "setup", fs);
    setup.go_top();
    if (!setup.eof()) {
      bc_pl = text_of(setup, "bc_pl");
      bc_td = text_of(setup, "bc_td");
      if (setup.column("gpamt") >= 0) gpamt = setup.number("gpamt");
    }
  }
  if (bc_pl.empty()) {
    out.stopped = pl_undefined;
    return out;
  }
  if (bc_td.empty()) {
    out.stopped = td_undefined;
    return out;
  }
  const bool pvt = yes(read_options(s, fs).pvt_yn);

  // Made only after the setup checks, so a refused closing never takes the hold, and before
  // vou_trn is read, so no other posting can change the legs between the balances and the write.
  posting p(s, ctx, fs);
  table::area& vou = p.table("vou_trn");
  const table::place_kept kept_vou(vou, true);

  // The accounts, by nature and name, with their balances over all legs; the same
  // pass finds the earlier closing journals and whether depreciation and interest
  // were posted to the date (warnings only).
  std::vector<closing_account> accounts;
  std::set<base::date> journals;
  uint8_t seen = 0;
  {
    table::area& act = p.table("actmst");
    const table::place_kept kept(act, true);
    act.set_order("");
    const balance_reader balances(vou);
    act.scan([&](table::area& a) {
      closing_account c;
      c.code = base::rtrim(a.text("am_code"));
      if (c.code.empty()) return;
      c.name = base::rtrim(a.text("am_name"));
      c.type = text_of(a, "am_type");
      c.obal = a.number("am_obal");
      if (a.column("am_dummy") >= 0) c.dummy = a.number("am_dummy");
      accounts.push_back(std::move(c));
    });
    std::vector<balance_reader::account> openings;
    openings.reserve(accounts.size());
    for (const closing_account& c : accounts) openings.push_back({c.code, c.obal});
    const closing_tag tag(vou);
    const posted_words words(vou, day);
    std::vector<uint8_t> part_seen(base::pass_threads(), 0);
    std::vector<std::set<base::date>> part_journals(base::pass_threads());
    balance_reader::kept_rows found;
    // Called from several threads. Each writes only to the slot of its own part, so no lock is
    // needed; the slots are merged after the pass.
    found.every = [&](size_t part, std::string_view rec) {
      // Written only when a word is found: the threads' flags share a cache line.
      if (part_seen[part] != posted_words::wanted)
        if (const uint8_t w = words.of(rec); w & ~part_seen[part]) part_seen[part] |= w;
      if (tag.tagged(rec) && tag.journal(rec)) part_journals[part].insert(tag.day(rec));
    };
    // Legs of earlier closing journals are left out because the same posting removes them.
    // Counted, they would make the accounts look already emptied when a year is closed again.
    const std::vector<period_balance> b =
        balances.over_all(openings, period{}, closing_legs::left_out, 0, found);
    // Results come back in the order of `openings`, which is that of `accounts`, so they must be
    // copied over before the sort below changes that order.
    for (size_t i = 0; i < accounts.size(); ++i) accounts[i].bal = b[i].closing();
    for (size_t t = 0; t < part_seen.size(); ++t) {
      seen |= part_seen[t];
      journals.insert(part_journals[t].begin(), part_journals[t].end());
    }
    std::stable_sort(accounts.begin(), accounts.end(), [](const auto& x, const auto& y) {
      return x.type != y.type ? x.type < y.type : x.name < y.name;
    });
  }
  if (!(seen & word_depr)) out.warnings.push_back(no_depr);
  if (!(seen & word_interest)) out.warnings.push_back(no_interest);
  document d;
  for (const base::date& j : journals) d.removed.push_back(p.load({j, "JV", closing_number}));
  // Returns pointers into `accounts`, which must not grow or be reordered from here on. Without
  // `by_name` the accounts come by type and then name, otherwise by name across the types.
  auto of = [&](std::initializer_list<const char*> types, bool by_name) {
    std::vector<const closing_account*> v;
    for (const closing_account& c : accounts)
      for (const char* t : types)
        if (c.type == t) v.push_back(&c);
    if (by_name)
      std::stable_sort(v.begin(), v.end(), [](auto* x, auto* y) { return x->name < y->name; });
    return v;
  };
  // Keeps the two target accounts from being transferred into themselves should they carry one of
  // the types emptied below.
  auto book_account = [&](const std::string& c) { return c != bc_pl && c != bc_td; };

  voucher v;
  v.key = {day, "JV", closing_number};
  decimal pl_moves;  // the legs written on bc_pl, debits positive
  // Adds one side only. Every use is paired with an opposite line of the same amount, which keeps
  // the voucher balanced as post() demands.
  auto line = [&](const std::string& code, bool debit, const decimal& amt,
                  const std::string& desc) {
    v.legs.push_back({{"vou_acode", table::value(code)},
                      {"vou_dc", table::value(debit ? "D" : "C")},
                      {"vou_tct", table::value("T")},
                      {"vou_amt", amt},
                      {"vou_desc", table::value(desc)},
                      {"vou_sptag", table::value("AT")}});
    if (code == bc_pl) pl_moves += debit ? amt : -amt;
  };
  // A balance b moved from x to y: x on the side that clears it.
  auto transfer = [&](const decimal& b, const std::string& x, const std::string& x_desc,
                      const std::string& y, const std::string& y_desc) {
    line(x, b < decimal(), base::abs(b), x_desc);
    line(y, b > decimal(), base::abs(b), y_desc);
  };

  for (const closing_account* c : of({"1202", "1302"}, false))
    if (book_account(c->code) && !c->bal.is_zero())
      transfer(c->bal, c->code, "AMT TRF. TO PROFIT & LOSS A/C", bc_pl, "AMT TRF. FROM " + c->name);
  for (const closing_account* c : of({"1201", "1301", "1500", "1600"}, false))
    if (book_account(c->code) && !c->bal.is_zero())
      transfer(c->bal, c->code, "AMT TRF. TO TRADING A/C", bc_td, "AMT TRF. FROM " + c->name);
  // Stock moves by its opening balance, not its closing one. An opening of 1000 and a dummy of
  // 1200 credit the account 1000 and debit it 1200, while bc_td gets the reverse, a net credit of
  // 200.
  for (const closing_account* c : of({"1400"}, true)) {
    if (!c->obal.is_zero())
      transfer(c->obal, c->code, "AMT TRF. TO TRADING A/C", bc_td, "AMT TRF. FROM " + c->name);
    if (!c->dummy.is_zero()) {
      const bool up = c->dummy > decimal();
      line(c->code, up, base::abs(c->dummy), "CLOSING STOCK");
      line(bc_td, !up, base::abs(c->dummy), "CLOSING STOCK");
    }
  }
  for (const closing_account* c : of({"0200"}, true))
    if (!c->dummy.is_zero()) {
      const bool up = c->dummy > decimal();
      line(c->code, !up, base::abs(c->dummy), "NET PROFIT TRFD. FROM P & L A/C");
      line(bc_pl, up, base::abs(c->dummy), "AMT OF P & L OF " + c->name);
    }
  // A positive gpamt is a gross profit: it is debited to bc_td and credited to bc_pl. It must be
  // written before the reserve step, which relies on pl_moves being complete.
  if (!gpamt.is_zero()) {
    const bool up = gpamt > decimal();
    line(bc_pl, !up, base::abs(gpamt), "AMT OF GROSS PROFIT");
    line(bc_td, up, base::abs(gpamt), "AMT OF GROSS PROFIT ");
  }
  if (pvt) {
    const auto reserves = of({"0300"}, true);
    if (!reserves.empty()) {
      const std::string reserve = reserves.front()->code;
      // The year's own result: the movement on bc_pl without its opening balance, plus what this
      // voucher has put there so far. With no movement and pl_moves at -800, bc_pl is debited 800
      // and the reserve credited 800; an opening balance stays on bc_pl.
      decimal pl;
      for (const closing_account& c : accounts)
        if (c.code == bc_pl) pl = c.bal - c.obal;
      pl += pl_moves;
      if (!pl.is_zero())
        transfer(pl, bc_pl, "AMT TRF. TO RESERVE & SURPLUS ", reserve,
                 "AMT TRF. TO PROFIT & LOSS A/C");
      for (const closing_account* c : of({"1303"}, false))
        if (book_account(c->code) && !c->bal.is_zero())
          transfer(c->bal, c->code, "AMT TRF. RESERVE & SURPLUS ", reserve,
                   "AMT TRF. FROM " + c->name);
    }
  }
  out.legs = v.legs.size();
  // With no legs the earlier journals are still removed, and with neither legs nor journals
  // nothing is posted.
  if (!v.legs.empty()) d.vouchers.push_back(v);
  d.undone = "The book closing was not saved; the books are as they were before.";
  d.undone_later = "The book closing was not saved; it is undone when this year is opened again.";
  if (!d.vouchers.empty() || !d.removed.empty()) p.post(d);
  return out;
}

void reopen_books(table::session& s, const runtime::context& ctx, table::filesystem& fs) {
  posting p(s, ctx, fs);
  table::area& vou = p.table("vou_trn");
  const table::place_kept kept(vou);
  // The rows are collected in full before any write, since blanking a tag changes the very column
  // they are looked up by.
  const tagged t = tagged_rows(vou);
  document d;
  for (const base::date& j : t.journals) d.removed.push_back(p.load({j, "JV", closing_number}));
  table_writes clear{"vou_trn"};
  // These rows belong to other vouchers, so they stay and only their tag is blanked. tagged_rows
  // puts a row in one group or the other, so none is both removed and updated.
  for (uint32_t r : t.others) clear.updates.push_back({r, {{"vou_sptag", table::value("  ")}}});
  if (!clear.updates.empty()) d.tables.push_back(std::move(clear));
  d.undone = "The book closing was not deleted; the books are as they were before.";
  d.undone_later = "The book closing was not deleted; it is undone when this year is opened again.";
  if (!d.removed.empty() || !d.tables.empty()) p.post(d);
}

}  // namespace vemo::ledger::finals
