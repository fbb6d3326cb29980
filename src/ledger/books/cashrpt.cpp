/*
 * Prints the cash account's movement day by day with a running balance, and checks the dates of
 * the period. One pass over the account's legs folds those before the period into the opening
 * balance and sums those inside it by day in a map; the calendar from fdt to tdt is then walked
 * against that map. The pass has to finish before the first line is written, because the printed
 * balance starts from what it leaves.
 */
#include "ledger/books/cashrpt.h"

#include <map>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padl;
using base::padr;
using table::value;

namespace {

const std::string dashes(80, '-');

struct day_sums {
  decimal receipts, payments;
};

// The balance without sign in 15: 12 with two decimals and " Cr" or " Dr";
// "- NIL -" centred at zero.
std::string balance15(const decimal& b) {
  if (b.is_zero()) return centre("- NIL -", 15);
  return right((b.sign() < 0 ? -b : b).str(2), 12) + (b.sign() < 0 ? " Cr" : " Dr");
}

}  // namespace

std::filesystem::path cbrpt(table::session& s, const runtime::context& ctx,
                            const cash_in_hand_options& o) {
  const platform::report_codes c = platform::codes_for(platform::printer_codes(), o.psf == "S");
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  data::set_order(act, "act_code");
  const std::string code = padr(base::rtrim(ctx.company.org_cc), 4);
  decimal balance;
  std::map<base::date, day_sums> days;
  bool found = false;
  {
    table::exact_scope exact(s, true);
    found = act.seek(value(code));
  }
  // With no row for the cash account the legs are not read: the balance stays zero and the map
  // empty.
  if (found) {
    balance = act.number("am_obal");
    for_each_leg(vou, code, [&](const base::date& d, bool debit, const decimal& a) {
      if (d < o.fdt) {
        // A debit raises cash: an opening of 500, then a debit of 200 and a credit of 50 before
        // fdt, bring forward 650.
        balance += debit ? a : -a;
      } else if (!(o.tdt < d)) {
        day_sums& t = days[d];
        (debit ? t.receipts : t.payments) += a;
      } else {
        // False ends the run at the first leg after tdt, which relies on the legs coming in date
        // order.
        return false;
      }
      return true;
    });
  }

  platform::text_report r;
  auto hdr = [&] {
    const int page = r.new_page(false);
    r.line(c.nrl + c.boldon + centre(base::alltrim(ctx.company.org_name), 80) + c.boldoff);
    r.line(padl("Page # " + page3(page), 78));
    r.line(c.boldon +
           centre("Cash Progressive Report From " + o.fdt.dmy() + " To " + o.tdt.dmy(), 80) +
           c.boldoff);
    r.line("");
    r.line(dashes);
    r.line("|    Date    |   Description   |     Receipts |     Payments |      Balance    |");
    r.line(dashes);
    r.count(7);
  };
  hdr();
  if (!balance.is_zero())
    r.line("| " + o.fdt.dmy() + " |" + " Opening Balance" + " |" + std::string(14, ' ') + "|" +
           std::string(14, ' ') + "| " +
           right(base::indian(balance.sign() < 0 ? -balance : balance, 2), 12) + " " +
           (balance.sign() < 0 ? "Cr" : "Dr") + " |");
  r.count();
  for (base::date d = o.fdt; !(o.tdt < d); d = d + 1) {
    if (r.reached(58)) {
      // hdr adds its seven lines to the count, so the count goes back to zero first.
      r.set_lines(0);
      r.line(std::string(56, '-') + " Continued to " +
             padr(std::to_string(r.page() + 1) + " Page ", 10, '-'));
      r.form_feed();
      hdr();
    }
    auto it = days.find(d);
    if (it == days.end()) continue;
    const day_sums& t = it->second;
    if ((t.receipts + t.payments).is_zero()) continue;
    // Moving the balance before the line is built makes it the closing figure of the day.
    balance += t.receipts - t.payments;
    r.line("| " + d.dmy() + " | " + padr("Cash Allocated", 15) + " | " + amount12(t.receipts) +
           " | " + amount12(t.payments) + " | " + balance15(balance) + " |" +
           (balance.sign() < 0 ? "---->" : "     "));
    r.count();
  }
  r.line(dashes);
  if (ctx.year.org_ptr != "L") r.form_feed();
  const auto path = platform::report_path("CASH", "PRN");
  r.save(path);
  return path;
}

std::optional<std::string> from_refused(const base::date& from, const runtime::year_vars& y) {
  if (from.empty()) return "Enter Starting Date";
  // The first and the last day of the financial year are both accepted.
  if (from < y.org_fdt || y.org_end < from) return "Starting Date Out of Financial Year";
  return std::nullopt;
}

std::optional<std::string> to_refused(const base::date& to, const base::date& from,
                                      const runtime::year_vars& y) {
  if (to.empty()) return "Enter Ending  Date";
  if (to < y.org_fdt || y.org_end < to) return "Starting Date Out of Financial Year";
  // Equal dates pass, so a period may be a single day.
  if (to < from) return "Ending Date Should Not Less Then Starting Date";
  return std::nullopt;
}

}  // namespace vemo::ledger::books
