/*
 * Computes the interest chart account by account and lays it out as a paged text report.
 * chart_rows gathers the accounts of one nature and calls chart_account for each; that walks the
 * account's legs in one pass, and the rows go to write_text, which both chart_text and write_chart
 * use. The balance here is credit-positive: credits add, debits subtract. The walk charges
 * interest on the balance standing before each change of date, so it depends on the legs coming in
 * date order from tag acdtn.
 */
#include "ledger/books/inttchart.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::decimal;

namespace {

decimal whole(const decimal& x) { return base::round(x, 0); }

// B x rate / 100 x days / tot_days in whole rupees.
decimal period_interest(const decimal& b, const decimal& rate, long days, long tot_days) {
  // 50000 at 12% for 73 days of 365 is 50000 x 12 x 73 / 36500 = 1200. Multiplying first and
  // dividing once, to 12 places, leaves the rounding to whole rupees as the last step.
  return whole((b * rate * decimal(static_cast<long long>(days)))
                   .div(decimal(static_cast<long long>(tot_days) * 100), 12));
}

// Null when the table lacks the column; chart_account then takes that surcharge or cess as 0.
const table::field* optional_column(table::area& a, std::string_view name) {
  const int at = a.column(name);
  return at < 0 ? nullptr : &a.layout()[static_cast<size_t>(at)];
}

}  // namespace

// The leading four characters of org_fy decide the year, and org_fdt's own year stands in when
// they are no number. "2024-2025" with org_fdt 1 April 2024 gives 365; with 1 October 2024 it
// gives 182.
long chart_days(const runtime::year_vars& y) {
  int first = y.org_fdt.empty() ? 0 : y.org_fdt.fy_start_year();
  try {
    first = std::stoi(base::alltrim(y.org_fy).substr(0, 4));
  } catch (const std::exception&) {
  }
  if (y.org_fdt.empty()) return base::date::fy_last(first) - base::date::fy_first(first) + 1;
  return base::date::fy_last(first) - y.org_fdt + 1;
}

// The search is case-sensitive and interest is tested first, so "TDS ON INTEREST" counts as
// interest.
leg_mark mark_of(std::string_view desc) {
  if (desc.find("INTT") != std::string_view::npos || desc.find("INTEREST") != std::string_view::npos)
    return leg_mark::interest;
  if (desc.find("TDS") != std::string_view::npos || desc.find("T.D.S.") != std::string_view::npos)
    return leg_mark::tds;
  return leg_mark::none;
}

chart_row chart_account(table::area& vou, std::string_view code, std::string_view name,
                        const decimal& obal, const decimal& own_rate, const chart_options& o) {
  chart_row r;
  r.code = base::padr(base::rtrim(code), 4);
  const std::string n(name);
  r.name = n.substr(0, std::min<size_t>(n.size(), 35));
  r.op_amt = obal.sign() < 0 ? -obal : obal;
  r.int_p = o.intr.is_zero() ? own_rate : o.intr;
  decimal b = r.op_amt, tds, ser, edu;
  base::date start = o.first;
  const table::structure& l = vou.layout();
  const table::field& df = row_bytes::column_of(vou, "vou_date");
  const table::field& cf = row_bytes::column_of(vou, "vou_dc");
  const table::field& nf = row_bytes::column_of(vou, "vou_desc");
  const row_bytes::letter_test debit(cf, l, 'D'), credit(cf, l, 'C');
  const row_bytes::number_reader amount(row_bytes::column_of(vou, "vou_amt"), l);
  const table::field* sf = optional_column(vou, "vou_seramt");
  const table::field* ef = optional_column(vou, "vou_eduamt");
  prefix_run run(vou, "acdtn", r.code);
  run.each([&](uint32_t, std::string_view rec) {
    const bool d = debit(rec);
    if (!d && !credit(rec)) return;
    const std::string bytes(rec);
    const base::date day = table::column_value(df, bytes, l).day();
    // Legs after the chart date are left out in both modes, marked ones included.
    if (day > o.dt) return;
    const decimal amt = amount(rec);
    switch (mark_of(row_bytes::text_at(nf, rec, l))) {
      case leg_mark::interest:
        if (o.pick) r.int_amt += amt;
        return;
      case leg_mark::tds: {
        if (!o.pick) return;
        const decimal s = sf ? table::column_value(*sf, bytes, l).number() : decimal();
        const decimal e = ef ? table::column_value(*ef, bytes, l).number() : decimal();
        // The leg's amount holds its surcharge and cess.
        tds += amt - s - e;
        ser += s;
        edu += e;
        return;
      }
      case leg_mark::none:
        break;
    }
    // The period closes before this leg changes the balance, so the old balance earns up to the
    // day before and the new one from the leg's own day. Legs of one date share a single period:
    // with first at 1 April, two legs on 11 April close 10 days once, and the second adds none.
    if (day != start) {
      if (!o.pick) r.int_amt += period_interest(b, r.int_p, day - start, o.tot_days);
      start = day;
    }
    b += d ? -amt : amt;
    (d ? r.pay_amt : r.add_amt) += amt;
  });
  // The last balance runs through the chart date itself, hence the + 1: with no legs, 1 April to
  // 31 March of a 365-day year counts 365 days and the year's full interest.
  if (!o.pick) r.int_amt += period_interest(b, r.int_p, o.dt + 1 - start, o.tot_days);
  // With the TDS option on, these figures replace anything read from the legs in book mode. 10% on
  // interest of 10000 gives 1000, and a 5% surcharge on that gives 50; each is rounded before the
  // next step uses it.
  if (o.tds) {
    tds = whole(r.int_amt * o.tdsr.div(decimal(100), 12));
    ser = whole(tds * o.serrt.div(decimal(100), 12));
    edu = whole((o.serrt.sign() > 0 ? ser : tds) * o.edrt.div(decimal(100), 12));
  }
  r.tds_amt = tds;
  r.ser_amt = ser;
  r.edu_amt = edu;
  // Opening 50000, additions 10000 and interest 5000 total 65000; less payments 20000 and TDS 500
  // the closing balance is 44500. Below 0 it is a debit balance.
  r.total = r.op_amt + r.add_amt + r.int_amt;
  r.bal_amt = r.total - (tds + ser + edu + r.pay_amt);
  return r;
}

std::vector<chart_row> chart_rows(table::session& s, const chart_options& o) {
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  const std::string nature = o.cd == 2 ? deposit_nature : capital_nature;
  std::vector<uint32_t> rows;
  for_each_with_prefix(act, "act_type", nature,
                       [&](uint32_t r, const std::string&) { rows.push_back(r); });
  struct account {
    std::string code, name;
    decimal obal, rate;
  };
  std::vector<account> accounts;
  const bool has_rate = act.column("am_intt") >= 0;
  for (uint32_t r : rows) {
    act.go(r);
    if (act.deleted()) continue;
    accounts.push_back({act.text("am_code"), act.text("am_name", table::trimmed::right),
                        act.number("am_obal"), has_rate ? act.number("am_intt") : decimal()});
  }
  // Equal names keep the order in which tag act_type gave them.
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](const account& a, const account& b) { return a.name < b.name; });
  std::vector<chart_row> out;
  for (const account& a : accounts) {
    chart_row r = chart_account(vou, a.code, a.name, a.obal, a.rate, o);
    if (r.op_amt.is_zero() && r.add_amt.is_zero() && r.pay_amt.is_zero()) continue;
    out.push_back(std::move(r));
  }
  return out;
}

namespace {

std::string amount(const decimal& x, int width) {
  return x.is_zero() ? std::string(size_t(width), ' ') : base::padl(x.str(2), width);
}
decimal absolute(const decimal& x) { return x.sign() < 0 ? -x : x; }

struct chart_totals {
  decimal op, add, intt, total, tds, pay, bal;
};

std::string total_line(const std::string& caption, const chart_totals& t) {
  return "!    ! " + base::padr(centre(caption, 33), 33) + "!" + amount(t.op, 11) + " !" +
         amount(t.add, 11) + " !" + std::string(5, ' ') + "!" + amount(t.intt, 10) + " !" +
         amount(t.total, 11) + " !" + amount(t.tds, 10) + " !" + amount(t.pay, 11) + " !" +
         amount(t.bal, 11) + " !";
}

void write_text(platform::text_report& rep, const runtime::context& ctx, const chart_options& o,
                const std::vector<chart_row>& rows, bool screen) {
  const platform::report_codes k = platform::codes_for(platform::printer_codes(), screen);
  const auto& c = ctx.company;
  const std::string word = o.cd == 2 ? "DEPOSITORS" : "CAPITAL";
  const std::string rule = "!" + std::string(134, '-') + "!";
  chart_totals t;
  auto heading = [&] {
    const int page = rep.new_page();
    rep.line(k.nrl + k.boldon + k.doubon + centre(base::rtrim(c.org_name), 40) + k.boldoff +
             k.douboff);
    rep.line(centre(base::alltrim(c.org_add1) + " " + base::alltrim(c.org_add2), 80));
    rep.line(centre(base::alltrim(c.org_add3), 80));
    rep.line(k.boldon + centre("SCHEDULE OF " + word + " AS ON " + o.dt.dmy(), 80) +
             k.boldoff);
    rep.line(base::padl("PAGE # " + base::padl(std::to_string(page), 4), 80) + k.comp_on);
    rep.line(rule);
    rep.line("! SN.! " + base::padr(word + " A/C", 33) +
             "! OP.BALANCE !  ADDITION  !INTT%!  INTEREST !  TOTAL     ! TDS DED.  !  PAYMENT   ! "
             "Cl.BALANCE !");
    rep.line(rule);
    // The heading writes eight lines and sets the count to match; after that each row, and the
    // brought-forward line, adds one by hand. A change to the heading's lines needs the same
    // change here.
    rep.set_lines(8);
  };
  int sn = 0;
  for (const chart_row& r : rows) {
    if (rep.lines() == 0) {
      heading();
    } else if (rep.above(58)) {
      // The current row is not yet in t, so the carried totals cover just the rows printed so far
      // and reappear unchanged at the top of the next page.
      rep.line(rule);
      rep.line(total_line("TOTAL C/F", t));
      rep.line(rule);
      rep.line(base::padl("Cont. Next Page ", 130));
      heading();
      rep.line(total_line("TOTAL B/F", t));
      rep.count();
    }
    const decimal tds = r.tds_amt + r.ser_amt + r.edu_amt;
    t.op += r.op_amt;
    t.add += r.add_amt;
    t.intt += r.int_amt;
    t.total += r.total;
    t.tds += tds;
    t.pay += r.pay_amt;
    t.bal += absolute(r.bal_amt);
    rep.line("!" + base::padl(std::to_string(++sn), 3) + " ! " + base::padr(r.name, 33) + "!" +
             amount(r.op_amt, 11) + " !" + amount(r.add_amt, 11) + " !" +
             base::padl(r.int_p.str(2), 5) + "!" + amount(r.int_amt, 10) + " !" +
             amount(r.total, 11) + " !" + amount(tds, 10) + " !" + amount(r.pay_amt, 11) + " !" +
             amount(absolute(r.bal_amt), 11) + (r.bal_amt.sign() > 0 ? " " : "D") + "!");
    rep.count();
  }
  if (sn > 0) {
    rep.line(rule);
    rep.line(total_line("TOTAL", t));
    rep.line(rule);
  }
  if (base::alltrim(ctx.year.org_ptr) != "L") rep.form_feed();
}

}  // namespace

std::string chart_text(const runtime::context& ctx, const chart_options& o,
                       const std::vector<chart_row>& rows, bool screen) {
  platform::text_report rep;
  write_text(rep, ctx, o, rows, screen);
  return rep.bytes();
}

std::filesystem::path write_chart(const runtime::context& ctx, const chart_options& o,
                                  const std::vector<chart_row>& rows, bool screen) {
  platform::text_report rep;
  write_text(rep, ctx, o, rows, screen);
  const auto path = platform::report_path("INTCHART", ctx.company.org_prn);
  rep.save(path);
  return path;
}

}  // namespace vemo::ledger::books
