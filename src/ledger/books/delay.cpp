/*
 * Matches settlements to bills, oldest first, and charges interest on those that came late.
 * delay_rows splits an account's legs into bills and settlements, pairs them into rows in report
 * order and passes the rows to charge, which fills in balance, late days and interest. Charge
 * works from the row order alone, so the rows must not be rearranged between the two steps.
 * write_delay only lays out finished rows, and serves both the text and the saved report.
 */
#include "ledger/books/delay.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/balance.h"
#include "ledger/books/account_legs.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padl;
using base::padr;

namespace {

std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }

// The interest on `amt` at `rate` a year for `late` days, in whole rupees.
decimal interest(const decimal& amt, const decimal& rate, long late, long basis) {
  // The product is divided once, at the end, and then rounded: 10000 at 18 for 73 days on a basis
  // of 365 is 13140000 / 36500 = 360.
  const decimal x = (amt * rate * decimal(static_cast<long long>(late)))
                        .div(decimal(static_cast<long long>(100 * basis)), 12);
  return base::round(x, 0);
}

void charge(std::vector<delay_row>& rows, const delay_options& o) {
  decimal r, bal;
  // r is the settlement money still to come further down the rows; it reaches zero at the last
  // settlement.
  for (const delay_row& x : rows) r += x.ramt;
  for (delay_row& x : rows) {
    if (x.amt.is_zero() && x.ramt.is_zero()) continue;
    bal += x.amt - x.ramt;
    x.balance = bal;
    long late = 0;
    decimal on;
    // A bill bears interest on its own amount, up to the end of the period, only when no
    // settlement follows it. Earlier bills are charged through the settlement rows instead.
    if (x.bill && r.is_zero()) {
      late = o.to - x.date - o.dday;
      on = x.amt;
    } else if (!x.bill) {
      late = x.days - o.dday;
      r -= x.ramt;
      // The balance already has this settlement taken off, so adding it back gives the sum
      // outstanding just before it. With bills of 100 and 50 and settlements of 100 and 20 between
      // and after them, the bases are 100 and 50.
      on = bal + x.ramt;
    }
    if (late > 0) {
      x.late = late;
      x.intt = interest(on, o.rate, late, o.year_days);
    }
  }
}

}  // namespace

long year_days(const base::date& d) {
  const int y = d.fy_start_year();
  // Subtraction leaves out one end, hence the one added: 1 April 2023 to 31 March 2024 is 365
  // apart and counts 366 days.
  return base::date::fy_last(y) - base::date::fy_first(y) + 1;
}

std::vector<delay_row> delay_rows(table::area& vou, std::string_view code, const decimal& obal,
                                  const delay_options& o) {
  struct item {
    base::date date;
    std::string desc;
    decimal amt;
  };
  std::vector<item> bills, settlements;
  // Without the opening option neither the stored opening nor the legs before the period count,
  // and brought stays zero.
  decimal brought = o.opening ? obal : decimal();
  each_leg(vou, code, [&](const account_leg& g) {
    if (g.date < o.from) {
      if (o.opening) brought += g.debit ? g.amt : -g.amt;
      return;
    }
    // With credit false a debit leg is a bill and a credit leg a settlement; with credit true the
    // test below turns this round.
    if (g.date > o.to) return;
    (g.debit != o.credit ? bills : settlements).push_back({g.date, cut(g.desc, 30), g.amt});
  });
  // A balance brought forward on the settling side is no bill and is dropped, not set against
  // later bills.
  if (o.credit ? brought.sign() > 0 : brought.sign() < 0) brought = decimal();
  // The amount brought forward becomes the first bill, dated from the first day of the period, so
  // its days are counted from there and not from the older legs.
  if (!brought.is_zero())
    bills.insert(bills.begin(), {o.from, "OPENING ", brought.sign() < 0 ? -brought : brought});

  std::vector<delay_row> rows;
  size_t next = 0;
  bool current = false;
  decimal out;
  base::date bill_date;
  // Moves on to the next bill and writes its row at once, which places a bill directly before the
  // settlements that reach it. current turns false when the bills run out; out is what remains
  // unpaid of the bill in hand.
  auto take_bill = [&] {
    current = next < bills.size();
    if (!current) return;
    const item& b = bills[next++];
    delay_row x;
    x.date = b.date;
    x.desc = b.desc;
    x.bill = true;
    x.amt = b.amt;
    rows.push_back(x);
    out = b.amt;
    bill_date = b.date;
  };
  take_bill();
  for (const item& st : settlements) {
    decimal r = st.amt;
    // One settlement may cover several bills. With bills of 100 and 50 and a settlement of 120,
    // the first pass writes 100 and takes the second bill, the next writes 20 and leaves 30 in
    // out.
    do {
      delay_row x;
      x.date = st.date;
      x.desc = st.desc;
      // Money beyond the last bill goes into one undated row; its days stay zero, so it bears no
      // interest unless dday is negative.
      if (!current) {
        x.ramt = r;
        r = decimal();
        rows.push_back(x);
        break;
      }
      x.dated = true;
      // This is negative when the money came before the bill, and charge then finds no late days.
      x.days = st.date - bill_date;
      if (out > r) {
        x.ramt = r;
        out -= r;
        r = decimal();
        rows.push_back(x);
        break;
      }
      // An exact match also comes here: r falls to zero, the next bill is written, and the loop
      // ends.
      x.ramt = out;
      r -= out;
      rows.push_back(x);
      take_bill();
    } while (!r.is_zero());
  }
  while (next < bills.size()) take_bill();
  charge(rows, o);
  return rows;
}

namespace {

std::string amount(const decimal& x, int width) {
  return x.is_zero() ? std::string(size_t(width), ' ') : padl(x.str(2), width);
}
std::string whole(long n, int width) {
  return n == 0 ? std::string(size_t(width), ' ') : padl(std::to_string(n), width);
}
std::string rule() { return "|" + std::string(90, '-') + "|"; }

struct totals {
  decimal amt, ramt, intt;
  bool any() const { return !amt.is_zero() || !ramt.is_zero() || !intt.is_zero(); }
};

std::string total_line(const std::string& caption, const totals& t) {
  return "|" + std::string(10, ' ') + "| " + padl(caption, 25) + "|" + amount(t.amt, 11) + " |" +
         amount(t.ramt, 11) + " |" + std::string(11, ' ') + " |" + std::string(3, ' ') + " |" +
         padl(t.intt.is_zero() ? std::string() : t.intt.str(0), 7) + " |";
}

}  // namespace

namespace {

void write_delay(platform::text_report& rep, const runtime::context& ctx, const delay_account& a,
                 const delay_options& o, const std::vector<delay_row>& rows) {
  const auto& c = ctx.company;
  totals t;
  auto heading = [&] {
    rep.new_page();
    rep.line(padr(c.org_name, 40));
    rep.line(padr(c.org_add1, 50) + padr("Ph1: " + c.org_ph1, 30));
    rep.line(padr(c.org_add2, 50) + padr("Ph2: " + c.org_ph2, 30));
    rep.line(padr(c.org_add3, 50) + padr("TIn: " + c.org_tin, 30));
    rep.line(std::string(80, '-'));
    rep.line(padr(a.sub + " " + a.name, 80));
    rep.line(padr(a.town, 80));
    rep.line(padr("From : " + o.from.dmy() + " To : " + o.to.dmy(), 80));
    rep.line("Disc.Day : " + padl(std::to_string(o.dday), 5) + " Intt p.a. % " +
             padl(o.rate.str(2), 5));
    rep.line((o.rate.is_zero() ? std::string(30, ' ') : "Intt. Calculate on Prev.Balance") +
             padl("Page # " + padl(std::to_string(rep.page()), 4), 49));
    rep.line(rule());
    rep.line("|  Date    | Particulars              |    Amount  |   Receipt  |  Balance   |Late|  Intt  |");
    rep.line(rule());
    rep.set_lines(14);
  };
  for (const delay_row& x : rows) {
    if (x.amt.is_zero() && x.ramt.is_zero()) continue;
    if (rep.lines() == 0) {
      heading();
    } else if (rep.above(55)) {
      // The row in hand is not yet in the totals, so the carried and brought forward lines both
      // cover just the rows already printed.
      rep.line(rule());
      rep.line(total_line("TOTAL C/F ", t));
      rep.line("|-------------------------Contd. Next Page-------------------------------------------------|");
      rep.line("");
      heading();
      rep.line(total_line("TOTAL B/F ", t));
      rep.count();
    }
    t.amt += x.amt;
    t.ramt += x.ramt;
    t.intt += x.intt;
    rep.line("|" + padr(x.date.empty() ? "" : x.date.dmy(), 10) + "| " + padr(x.desc, 25) + "|" +
             amount(x.amt, 11) + " |" + amount(x.ramt, 11) + " |" + amount(x.balance, 11) + " |" +
             whole(x.late, 3) + " |" + whole(x.intt.is_zero() ? 0 : x.intt.to_ll(), 7) + " |");
    rep.count();
  }
  if (t.any()) {
    rep.line(rule());
    rep.line(total_line("TOTAL  ", t));
    rep.line(rule());
  }
  rep.form_feed();
}

}  // namespace

std::string delay_text(const runtime::context& ctx, const delay_account& a, const delay_options& o,
                       const std::vector<delay_row>& rows) {
  platform::text_report rep;
  write_delay(rep, ctx, a, o, rows);
  return rep.bytes();
}

std::filesystem::path delay_report(table::session& s, const runtime::context& ctx,
                                   std::string_view code, delay_options o) {
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  delay_account a;
  decimal obal;
  const std::string key = padr(base::alltrim(code), 4);
  // When the code has no row, the names stay blank and the opening zero, but its legs are still
  // read and reported.
  if (const uint32_t r = row_of_code(act, "act_code", key)) {
    act.go(r);
    a.sub = act.column("am_sub") < 0 ? "" : act.text("am_sub", table::trimmed::none);
    a.name = act.text("am_name", table::trimmed::right);
    a.town = act.column("am_town") < 0 ? "" : act.text("am_town", table::trimmed::none);
    obal = act.number("am_obal");
  }
  // The options were passed by value, so setting the basis here leaves the caller's copy
  // unchanged.
  o.year_days = year_days(ctx.year.org_fdt.empty() ? o.from : ctx.year.org_fdt);
  const auto rows = delay_rows(vou, key, obal, o);
  const auto path = platform::report_path("DELAY", ctx.company.org_prn);
  platform::text_report rep;
  write_delay(rep, ctx, a, o, rows);
  rep.save(path);
  return path;
}

}  // namespace vemo::ledger::books
