/*
 * Builds one account's interest ledger for a period and prints it as a paged text report. printx
 * looks the account up, fixes the year's days, has inttlgr_rows turn the legs into rows and
 * inttlgr_text set them out, then saves the result. Balances are debit-positive here, so credits
 * subtract and the sign is turned when interest is worked out. Each row's days run to the date of
 * the next, so the legs must come in date order from the tag, and tag and date column must be
 * chosen together.
 */
#include "ledger/books/inttlgr.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/delay.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padl;
using base::padr;

namespace {

struct leg {
  base::date date;
  bool debit = false;
  decimal amt;
  std::string desc;
};

// The account's legs along `tag`, each dated by `date_col`.
std::vector<leg> legs_of(table::area& vou, std::string_view tag, std::string_view date_col,
                         std::string_view code) {
  const table::structure& l = vou.layout();
  const table::field& df = row_bytes::column_of(vou, date_col);
  const table::field& cf = row_bytes::column_of(vou, "vou_dc");
  const table::field& nf = row_bytes::column_of(vou, "vou_desc");
  const row_bytes::letter_test debit(cf, l, 'D'), credit(cf, l, 'C');
  const row_bytes::number_reader amount(row_bytes::column_of(vou, "vou_amt"), l);
  std::vector<leg> out;
  // The code is padded to its full 4 characters, since a shorter prefix such as "12" would match
  // account "123" as well.
  prefix_run run(vou, tag, padr(base::rtrim(code), 4));
  run.each([&](uint32_t, std::string_view r) {
    const bool d = debit(r);
    if (!d && !credit(r)) return;
    const std::string rec(r);
    out.push_back({table::column_value(df, rec, l).day(), d, amount(r),
                   base::rtrim(row_bytes::text_at(nf, r, l))});
  });
  return out;
}

decimal interest(const decimal& balance, const decimal& rate, long days, long year_days) {
  // A credit balance of 100000 is held as -100000; at 12% for 30 days of 365 it gives x = -986.30,
  // and the result is 986. A debit balance of the same size gives -986.
  const decimal x = (balance * rate * decimal(static_cast<long long>(days)))
                        .div(decimal(static_cast<long long>(year_days) * 100), 12);
  return base::round(-x, 0);
}

}  // namespace

// When org_fy does not start with a number, org_fdt gives the year, and without that today's date
// does. "2023-2024" covers 29 February 2024 and so has 366 days.
long interest_year_days(const runtime::year_vars& y) {
  const std::string fy = base::alltrim(y.org_fy);
  int first = 0;
  try {
    first = std::stoi(fy.substr(0, 4));
  } catch (const std::exception&) {
    first = y.org_fdt.empty() ? base::date::today().fy_start_year() : y.org_fdt.fy_start_year();
  }
  return year_days(base::date::fy_first(first));
}

std::vector<inttlgr_row> inttlgr_rows(table::area& vou, std::string_view code, const decimal& obal,
                                      const inttlgr_options& o) {
  decimal opening = obal;
  std::vector<leg> period;
  for (leg& g : legs_of(vou, o.cleared ? "accldtn" : "acdtn", o.cleared ? "vou_cleaon" : "vou_date",
                        code)) {
    // A leg without a clearing date is dropped before the comparisons, so it reaches neither the
    // opening nor a row.
    if (g.date.empty() && o.cleared) continue;
    if (g.date < o.from)
      opening += g.debit ? g.amt : -g.amt;
    else if (g.date <= o.to)
      period.push_back(std::move(g));
  }
  std::vector<inttlgr_row> rows;
  inttlgr_row first;
  first.date = o.from;
  first.narr = "OPENING BALANCE";
  (opening.sign() >= 0 ? first.debit : first.credit) = opening;
  first.balance = opening;
  // The opening balance stands from From up to the day before the first leg; a leg on From itself
  // leaves 0 days. Without legs it stands through To, hence the + 1.
  first.days = (period.empty() ? o.to + 1 : period.front().date) - o.from;
  first.interest = interest(first.balance, o.rate, first.days, o.year_days);
  rows.push_back(first);
  decimal bal = opening;
  for (size_t i = 0; i < period.size(); ++i) {
    const leg& g = period[i];
    inttlgr_row r;
    r.date = g.date;
    r.narr = g.desc.substr(0, std::min<size_t>(g.desc.size(), 50));
    (g.debit ? r.debit : r.credit) = g.amt;
    bal += g.debit ? g.amt : -g.amt;
    r.balance = bal;
    // From 1 April to 30 April with legs on 11 and 21 April, the rows have 10, 10 and 10 days. Of
    // several legs on one date the last alone bears interest; the ones before it stand 0 days.
    r.days = (i + 1 < period.size() ? period[i + 1].date : o.to + 1) - g.date;
    r.interest = interest(bal, o.rate, r.days, o.year_days);
    rows.push_back(std::move(r));
  }
  return rows;
}

namespace {

// The codes ending in E and F are split into two literals because both letters are hex digits and
// would otherwise be read as part of the \x1b escape. P and M are not, so those stay whole.
const std::string nrl = "\x1bP\x12", boldon = "\x1b" "E", boldoff = "\x1b" "F", doubon = "\x0e",
                  douboff = "\x14", elon = "\x1bM";

std::string amount12(const decimal& x) {
  return x.is_zero() ? std::string(12, ' ') : padl(x.str(2), 12);
}
decimal absolute(const decimal& x) { return x.sign() < 0 ? -x : x; }

// Each word capitalised, the rest in lower case.
std::string proper(std::string_view s) {
  std::string out(s);
  bool start = true;
  for (char& c : out) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter) c = start ? char(std::toupper(static_cast<unsigned char>(c)))
                          : char(std::tolower(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return out;
}

}  // namespace

std::string inttlgr_text(std::string_view name, const inttlgr_options& o,
                         const std::vector<inttlgr_row>& rows) {
  platform::text_report rep;
  const std::string rule(108, '-');
  decimal dr, cr, intt;
  long days = 0;
  auto heading = [&] {
    const int page = rep.new_page();
    rep.line(nrl + "Party Name : " + boldon + doubon + proper(base::alltrim(name)) + douboff +
             boldoff);
    rep.line("");
    rep.line("From Date : " + o.from.dmy() + " To : " + o.to.dmy() + std::string(27, ' ') +
             "Page # " + padl(std::to_string(page), 3) + elon);
    rep.line(rule);
    rep.line(std::string(page == 1 ? "|  Date     | Narration                     |    Debit    |"
                                   : "|  Date     | Narration                     |     Debit   |") +
             "      Credit |    Balance | Days |Int. @  " + padl(o.rate.str(2), 5) + "%|");
    rep.line(rule);
    rep.set_lines(0);
  };
  // The sums are never reset, so each page's totals cover all rows from the first on.
  auto totals = [&] {
    rep.line(rule);
    rep.line("| Total     | " + std::string(30, ' ') + "|" + amount12(dr) + " |" + amount12(cr) +
             " |" + std::string(12, ' ') + "| " + padl(std::to_string(days), 4) + " | " +
             amount12(intt) + " |");
    rep.line(rule);
  };
  heading();
  for (const inttlgr_row& r : rows) {
    if (rep.reached(50)) {
      totals();
      heading();
    }
    dr += absolute(r.debit);
    cr += absolute(r.credit);
    days += r.days;
    intt += r.interest;
    rep.line("|" + r.date.dmy() + " | " + padr(r.narr, 30) + "|" + amount12(absolute(r.debit)) +
             " |" + amount12(absolute(r.credit)) + " |" + amount12(absolute(r.balance)) + "| " +
             (r.days == 0 ? std::string(4, ' ') : padl(std::to_string(r.days), 4)) + " | " +
             amount12(r.interest) + " |");
    rep.count();
  }
  // When the last page is exactly full, its totals are printed and a new page follows with the
  // heading and the same totals: 50 rows give two pages, and so do 51.
  if (rep.reached(50)) {
    totals();
    heading();
  }
  totals();
  return rep.bytes();
}

std::filesystem::path printx(table::session& s, const runtime::context& ctx, std::string_view code,
                             inttlgr_options o) {
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  std::string name;
  decimal obal;
  // An unknown code is no error: name stays empty, the opening is 0 and the report is written all
  // the same.
  if (const uint32_t r = row_of_code(act, "act_code", padr(base::alltrim(code), 4))) {
    act.go(r);
    name = act.text("am_name", table::trimmed::right);
    obal = act.number("am_obal");
  }
  o.year_days = interest_year_days(ctx.year);
  const auto path = platform::report_path("INTTLGR", ctx.company.org_prn);
  platform::text_report rep;
  rep.put(inttlgr_text(name, o, inttlgr_rows(vou, code, obal, o)));
  rep.save(path);
  return path;
}

}  // namespace vemo::ledger::books
