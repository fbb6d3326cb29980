#include "ledger/finals/bclosed.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "base/text.h"
#include "ledger/balance.h"
#include "ledger/document.h"
#include "ledger/finals/narration.h"
#include "ledger/finals/trad.h"
#include "ledger/rows.h"

namespace vemo::ledger::finals {

namespace {

using base::decimal;

std::string text_of(table::area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : base::rtrim(a.get(col).text());
}

// The rows tagged "AT": those of closing journals by date, and the others.
struct tagged {
  std::set<base::date> journals;
  std::vector<uint32_t> others;
};
tagged tagged_rows(table::area& vou) {
  tagged t;
  for (uint32_t r : rows_with_prefix(vou, "vtsprno", "AT")) {
    vou.go(r);
    if (vou.deleted() || text_of(vou, "vou_sptag") != "AT") continue;
    if (vou.number("vou_no") == decimal(closing_number) && text_of(vou, "vou_type") == "JV")
      t.journals.insert(vou.day("vou_date"));
    else
      t.others.push_back(r);
  }
  return t;
}

struct closing_account {
  std::string code, name, type;
  decimal obal, dummy, bal;
};

}  // namespace

bool books_closed(table::session& s, table::filesystem& fs) {
  table::area* vou = open_table_if_exists(s, "vou_trn", fs);
  if (!vou || vou->column("vou_sptag") < 0) return false;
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

  posting p(s, ctx, fs);
  table::area& vou = p.table("vou_trn");
  const table::place_kept kept_vou(vou, true);
  document d;
  for (const base::date& j : tagged_rows(vou).journals)
    d.removed.push_back(p.load({j, "JV", closing_number}));

  // Depreciation and interest posted to the date: warnings only. The rows are read
  // as stored, up to the first of each.
  {
    int seen = 0;
    const table::structure& l = vou.layout();
    const table::field& date_f = l[static_cast<size_t>(l.find("vou_date"))];
    const table::field& desc_f = l[static_cast<size_t>(l.find("vou_desc"))];
    const std::string to = day.ymd();
    const size_t need =
        static_cast<size_t>(std::max(date_f.offset + date_f.len, desc_f.offset + desc_f.len));
    table::for_each_row(vou, [&](uint32_t, std::string_view rec) {
      if (rec.size() < need) return true;
      if (rec.substr(static_cast<size_t>(date_f.offset), static_cast<size_t>(date_f.len)) > to)
        return true;
      const std::string_view desc =
          rec.substr(static_cast<size_t>(desc_f.offset), static_cast<size_t>(desc_f.len));
      seen |= words_held(desc, word_depr | word_interest);
      return seen != (word_depr | word_interest);
    });
    if (!(seen & word_depr)) out.warnings.push_back(no_depr);
    if (!(seen & word_interest)) out.warnings.push_back(no_interest);
  }

  // The accounts, by nature and name, with their balances over all legs.
  std::vector<closing_account> accounts;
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
    const std::vector<period_balance> b =
        balances.over_all(openings, period{}, closing_legs::left_out);
    for (size_t i = 0; i < accounts.size(); ++i) accounts[i].bal = b[i].closing();
    std::stable_sort(accounts.begin(), accounts.end(), [](const auto& x, const auto& y) {
      return x.type != y.type ? x.type < y.type : x.name < y.name;
    });
  }
  auto of = [&](std::initializer_list<const char*> types, bool by_name) {
    std::vector<const closing_account*> v;
    for (const closing_account& c : accounts)
      for (const char* t : types)
        if (c.type == t) v.push_back(&c);
    if (by_name)
      std::stable_sort(v.begin(), v.end(), [](auto* x, auto* y) { return x->name < y->name; });
    return v;
  };
  auto book_account = [&](const std::string& c) { return c != bc_pl && c != bc_td; };

  voucher v;
  v.key = {day, "JV", closing_number};
  decimal pl_moves;  // the legs written on bc_pl, debits positive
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
  if (!gpamt.is_zero()) {
    const bool up = gpamt > decimal();
    line(bc_pl, !up, base::abs(gpamt), "AMT OF GROSS PROFIT");
    line(bc_td, up, base::abs(gpamt), "AMT OF GROSS PROFIT ");
  }
  if (pvt) {
    const auto reserves = of({"0300"}, true);
    if (!reserves.empty()) {
      const std::string reserve = reserves.front()->code;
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
  const tagged t = tagged_rows(vou);
  document d;
  for (const base::date& j : t.journals) d.removed.push_back(p.load({j, "JV", closing_number}));
  table_writes clear{"vou_trn"};
  for (uint32_t r : t.others) clear.updates.push_back({r, {{"vou_sptag", table::value("  ")}}});
  if (!clear.updates.empty()) d.tables.push_back(std::move(clear));
  d.undone = "The book closing was not deleted; the books are as they were before.";
  d.undone_later = "The book closing was not deleted; it is undone when this year is opened again.";
  if (!d.removed.empty() || !d.tables.empty()) p.post(d);
}

}  // namespace vemo::ledger::finals
