/*
 * Computes a trading account for each month of the financial year and the two-sided account of a
 * single month, and writes both as cursors and text reports. `month_summary` chains the months,
 * each closing stock opening the next, while `month_detail_of` splits one month into debit and
 * credit rows. The forms pass these results on through cursors: `fill_fintmp` is read back by
 * `current_month`, and `fill_month_sides` by `read_month_sides`, so the field names of each pair
 * must agree.
 */
#include "ledger/finals/montrad.h"

#include <array>

#include "base/text.h"
#include "ledger/finals/trad_rows.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {

namespace {

// The financial year runs from April to March. `month_summary` carries the stock along this order,
// so it must stay chronological.
constexpr std::array<int, 12> month_order{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
// The empty first entry lets a month number from 1 to 12 serve as the index.
constexpr std::array<const char*, 13> month_names{
    "",         "JAN. ", "FEB. ", "MARCH ", "APRIL ", "MAY ", "JUNE ",
    "JULY ",    "AUG. ", "SEPT. ", "OCT. ", "NOV. ",  "DEC. "};

// With `org_fy` "2024-2025", month 4 gives "APRIL 2024" and month 2 gives "FEB. 2025". A text too
// short for a year leaves that year out.
std::string month_name(int mno, const std::string& org_fy) {
  const std::string first = org_fy.size() >= 4 ? org_fy.substr(0, 4) : std::string();
  const std::string second = org_fy.size() >= 9 ? org_fy.substr(5, 4) : std::string();
  return month_names[static_cast<size_t>(mno)] + (mno >= 4 ? first : second);
}

// Debits minus credits of `code`'s legs in calendar month `mno`.
decimal month_net(const final_books& b, const std::string& code, int mno) {
  decimal t;
  for (const leg& g : b.legs(code))
    if (!g.day.empty() && g.day.month() == mno) t += g.debit ? g.amt : -g.amt;
  return t;
}

decimal month_net_of(const final_books& b, const char* type, int mno) {
  decimal t;
  for (const account* a : b.of(type)) t += month_net(b, a->code, mno);
  return t;
}

decimal percent_of(const decimal& x, const decimal& pct) {
  // The product is taken first and then divided to 6 decimals; rounding to money is left to the
  // caller. 12.5 percent of 1000 gives 125.
  return (x * pct).div(decimal(100), 6);
}

// The row has no account code, which keeps Enter from opening a statement on it.
side_row fixed_row(std::string text, const decimal& amt) {
  side_row r;
  r.text = std::move(text);
  r.amt = amt;
  return r;
}

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}
// An odd blank goes to the right: "ABC" in a width of 10 gets 3 blanks before and 4 after. Longer
// text is cut to the width.
std::string centred(const std::string& s, size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  const size_t left = (w - s.size()) / 2;
  return std::string(left, ' ') + s + std::string(w - s.size() - left, ' ');
}
// Picture 99999999.99: 11 characters, blank when 0, stars when too wide.
std::string picture(const decimal& x) {
  if (x.is_zero()) return std::string(11, ' ');
  const std::string t = x.str(2);
  // 12345678.90 fills the 11 characters exactly; -12345678.90 needs 12 and prints as stars, so the
  // columns keep their width.
  return t.size() > 11 ? std::string(11, '*') : base::padl(t, 11);
}

}  // namespace

final_books month_books(table::session& s, table::filesystem& fs) {
  // 1400 supplies the opening stock, 1500 the purchases, 1600 the sales and 1301 the trading
  // column; 1201 is used only in the account of a single month.
  return final_books(s, {"1201", "1301", "1400", "1500", "1600"}, fs);
}

// The first opening stock is the sum of the opening balances of type 1400. With opening stock
// 1000, purchases 300, trading 50, sales 500 and 10 percent, the gross profit is 50 and the
// closing stock 1000 + 300 + 50 + 50 - 500 = 900, which opens the next month.
std::vector<month_row> month_summary(const final_books& b, const year_dates& y,
                                     const decimal& pct) {
  std::vector<month_row> out;
  decimal stock;
  for (const account* a : b.of("1400")) stock += a->obal;
  for (int mno : month_order) {
    month_row m;
    m.mno = mno;
    m.mnth = month_name(mno, y.org_fy);
    m.opstk = stock;
    // Sales are credits and so come out negative as debits minus credits; the sign is turned to
    // show them as a positive figure.
    m.sale = -month_net_of(b, "1600", mno);
    m.pur = month_net_of(b, "1500", mno);
    m.trad = month_net_of(b, "1301", mno);
    m.gpf = base::round(percent_of(m.sale, pct), 2);
    // Closing stock is rounded to a whole number, and that rounded figure is carried on, so each
    // opening stock equals the closing stock printed above it.
    m.clsstk = base::round(m.opstk + m.pur + m.trad + m.gpf - m.sale, 0);
    stock = m.clsstk;
    out.push_back(std::move(m));
  }
  return out;
}

month_detail month_detail_of(const final_books& b, const month_row& m, const decimal& pct) {
  month_detail d;
  d.debit.push_back(fixed_row("TO OPENING STOCK ", m.opstk));
  auto add = [&](const char* type) {
    for (const account* a : b.of(type)) {
      const decimal amt = a->obal + month_net(b, a->code, m.mno);
      // An account that comes to 0 gets no row on either side.
      if (amt.is_zero()) continue;
      side_row r;
      r.code = a->code;
      r.flag = "TD";
      // The sign picks the side and amounts are stored positive: -500 becomes a "BY" row of 500 on
      // the credit side.
      if (amt > decimal()) {
        // The text is cut to 35 characters, the width of the `ass` and `lib` fields that take it.
        r.text = ("TO " + a->name).substr(0, 35);
        r.amt = amt;
        d.debit.push_back(std::move(r));
      } else {
        r.text = ("BY " + a->name).substr(0, 35);
        r.amt = -amt;
        // Only credit amounts of type 1600 count as sales, the base of the gross profit below.
        if (std::string_view(type) == "1600") d.sale += r.amt;
        d.credit.push_back(std::move(r));
      }
    }
  };
  // The order of the types here is the order of the rows on both sides.
  for (const char* type : {"1500", "1600", "1201", "1301"}) add(type);
  d.gp = percent_of(d.sale, pct);
  decimal to;
  for (const side_row& r : d.debit) to += r.amt;
  // Closing stock is derived, not read from the books. With opening stock 1000, purchases 300,
  // sales 500 and 10 percent, the gross profit is 50 and the closing stock 50 + 1300 - 500 = 850;
  // both sides then total 1350. `to` is summed before the gross profit row is added, or the profit
  // would count twice.
  d.clstk = d.gp + to - d.sale;
  d.debit.push_back(fixed_row("TO GROSS PROFIT", d.gp));
  d.credit.push_back(fixed_row("BY CLOSING STOCK", d.clstk));
  return d;
}

// The sides are paired by position only; rows next to each other have no other link. The shorter
// side is filled up with empty text, no code and amount 0.
std::vector<montrad_row> montrad_rows(const month_detail& d) {
  std::vector<montrad_row> out;
  for (size_t i = 0; i < std::max(d.debit.size(), d.credit.size()); ++i) {
    montrad_row r;
    if (i < d.debit.size()) {
      r.ass = d.debit[i].text;
      r.assamt = d.debit[i].amt;
      r.assac = d.debit[i].code;
    }
    if (i < d.credit.size()) {
      r.lib = d.credit[i].text;
      r.libamt = d.credit[i].amt;
      r.libac = d.credit[i].code;
    }
    out.push_back(std::move(r));
  }
  return out;
}

void empty_montrad(table::session& s) {
  table::structure l;
  l.add("libac", 'C', 4);
  l.add("lib", 'C', 35);
  l.add("libamt", 'N', 12, 2);
  l.add("ass", 'C', 35);
  l.add("assamt", 'N', 12, 2);
  l.add("assac", 'C', 4);
  s.create_cursor("montrad", l);
}

// Makes the cursor for the grid and the text file for the printer from the same detail, and
// returns the file's path. The cursor is created anew on each call, so rows of an earlier month do
// not remain.
std::string montrad(table::session& s, const print_heading& h, const month_detail& d,
                    const month_row& m, const std::string& org_prn) {
  empty_montrad(s);
  table::area& c = s.select("montrad");
  for (const montrad_row& r : montrad_rows(d))
    c.append({{"libac", table::value(r.libac)},
              {"lib", table::value(r.lib)},
              {"libamt", r.libamt},
              {"ass", table::value(r.ass)},
              {"assamt", r.assamt},
              {"assac", table::value(r.assac)}});
  c.go_top();

  section sec;
  for (size_t i = 0; i < std::max(d.debit.size(), d.credit.size()); ++i)
    sec.pairs.push_back({i < d.debit.size() ? &d.debit[i] : nullptr,
                         i < d.credit.size() ? &d.credit[i] : nullptr});
  decimal to, by;
  for (const side_row& r : d.debit) to += r.amt;
  for (const side_row& r : d.credit) by += r.amt;
  const side_row left = fixed_row("TOTAL RS....", to), right = fixed_row("TOTAL RS....", by);
  sec.left_total = &left;
  sec.right_total = &right;
  run r;  // the line layout's switches: no last-year columns
  platform::text_report text;
  accounts_print p(text, h, r);
  p.two_sides(sec, "TRADING A/C FOR MONTH OF " + base::rtrim(m.mnth));
  const std::string file =
      platform::report_path("MONTRAD", base::alltrim(org_prn)).string();
  text.save(file);
  return file;
}

void fill_fintmp(table::session& s, const std::vector<month_row>& rows) {
  table::structure l;
  l.add("mnth", 'C', 15);
  l.add("opstk", 'N', 12, 2);
  l.add("sale", 'N', 12, 2);
  l.add("pur", 'N', 12, 2);
  l.add("trad", 'N', 12, 2);
  l.add("clsstk", 'N', 12, 2);
  l.add("gpf", 'N', 12, 2);
  // The month number is kept beside its name so that `current_month` can return it for picking the
  // month's legs.
  l.add("mno", 'N', 2);
  table::area& c = s.create_cursor("fintmp", l);
  for (const month_row& m : rows)
    c.append({{"mnth", table::value(m.mnth)},
              {"opstk", m.opstk},
              {"sale", m.sale},
              {"pur", m.pur},
              {"trad", m.trad},
              {"clsstk", m.clsstk},
              {"gpf", m.gpf},
              {"mno", decimal(m.mno)}});
  c.go_top();
}

void fill_month_sides(table::session& s, const month_detail& d) {
  // The prefix shapes the field names: "a" gives `ahac`, `ahead`, `ass` and `aamt`, "l" gives
  // `lhac`, `lhead`, `lib` and `lamt`. `read_month_sides` asks for these names.
  auto side = [&](const char* name, const char* pfx, const std::vector<side_row>& rows) {
    const std::string p(pfx);
    table::structure l;
    l.add(p == "a" ? "ahac" : "lhac", 'C', 4);
    l.add(p + "head", 'C', 1);
    l.add(p == "a" ? "ass" : "lib", 'C', 35);
    l.add(p + "_inner", 'N', 12, 2);
    l.add(p + "amt", 'N', 12, 2);
    l.add("flag", 'C', 2);
    l.add("type", 'C', 4);
    l.add(p == "a" ? "alyrbal" : "llyrbal", 'N', 12, 2);
    table::area& c = s.create_cursor(name, l);
    for (const side_row& r : rows)
      c.append({{p == "a" ? "ahac" : "lhac", table::value(r.code)},
                {p == "a" ? "ass" : "lib", table::value(r.text)},
                {p + "amt", r.amt},
                {"flag", table::value(r.flag)}});
    c.go_top();
  };
  side("bstrada", "a", d.debit);
  side("bstradl", "l", d.credit);
}

void write_mon_trad(platform::text_report& out, const print_heading& h,
                    const std::vector<month_row>& rows) {
  const std::string nrl = bytes({27, 80, 18}), boldon = bytes({27, 71}),
                    boldoff = bytes({27, 72}), doubon = bytes({27, 14}),
                    douboff = bytes({27, 16}), elite = bytes({27, 77});
  // The rule is 94 characters wide, the same as a month's row: 16 for the month and 13 for each of
  // the six amounts.
  const std::string rule = "|" + std::string(92, '-') + "|";
  out.line(nrl + boldon + doubon + centred(h.org_name, 40) + boldoff + douboff);
  out.line(centred(base::trim(h.org_add1) + " " + base::trim(h.org_add2), 80));
  out.line("");
  out.line(boldon + centred("MONTH WISE TRADING A/C", 80) + boldoff + elite);
  out.line(rule);
  out.line(
      "| MONTH        | OP.STOCK   |     SALE   |  PURCHASE  |   TRADING  | GROSS P.F  | "
      "CLS.STOCK  |");
  out.line(rule);
  decimal sale, pur, trad;
  for (const month_row& m : rows) {
    std::string l = "| " + base::padr(base::rtrim(m.mnth), 13).substr(0, 13) + "|";
    for (const decimal* x : {&m.opstk, &m.sale, &m.pur, &m.trad, &m.gpf, &m.clsstk})
      l += picture(*x) + " |";
    out.line(l);
    out.line(
        "|              |            |            |            |            |            |    "
        "        |");
    sale += m.sale;
    pur += m.pur;
    trad += m.trad;
  }
  out.line(rule);
  // The label spans the month and opening stock columns, 16 + 13 = 29 characters. Stocks are
  // balances carried from month to month, so adding them up would mean nothing; gross profit is
  // left blank too.
  out.line("|           TOTAL           |" + picture(sale) + " |" + picture(pur) + " |" +
           picture(trad) + " |" + "            |            |");
  out.line(rule);
  out.line(nrl);
  if (base::trim(h.org_ptr) != "L") out.form_feed();
}

// Rebuilds only the two row lists; `sale`, `gp` and `clstk` are not filled, as profit and closing
// stock already stand among the rows.
month_detail read_month_sides(table::session& s) {
  month_detail d;
  auto side = [&](const char* name, const char* code, const char* text, const char* amt,
                  std::vector<side_row>& rows) {
    s.select(name).scan([&](table::area& a) {
      side_row r;
      r.code = base::rtrim(a.text(code));
      r.text = base::rtrim(a.text(text));
      r.amt = a.get(amt).number();
      r.flag = base::rtrim(a.text("flag"));
      rows.push_back(std::move(r));
    });
  };
  side("bstrada", "ahac", "ass", "aamt", d.debit);
  side("bstradl", "lhac", "lib", "lamt", d.credit);
  return d;
}

month_row current_month(table::session& s) {
  table::area& f = s.select("fintmp");
  month_row m;
  // With no current row the result is a default month, not an error.
  if (f.eof()) return m;
  m.mnth = base::rtrim(f.text("mnth"));
  m.opstk = f.get("opstk").number();
  m.sale = f.get("sale").number();
  m.pur = f.get("pur").number();
  m.trad = f.get("trad").number();
  m.clsstk = f.get("clsstk").number();
  m.gpf = f.get("gpf").number();
  m.mno = static_cast<int>(f.get("mno").number().to_ll());
  return m;
}

std::string mon_trad(const print_heading& h, const std::vector<month_row>& rows,
                     const std::string& org_prn) {
  const std::string file = platform::report_path("MON_TRAD", base::alltrim(org_prn)).string();
  platform::text_report out;
  write_mon_trad(out, h, rows);
  out.save(file);
  return file;
}

}  // namespace vemo::ledger::finals
