/*
 * Works on the two-sided rows of a run: picks the rows of a view by their flag, adds them up,
 * words titles and captions, and moves rows between vectors and cursors. The fields beginning with
 * a are the left side in the sums, those beginning with l the right. section_totals() marks its
 * result in the rows themselves with the text TOTAL, and totals_of() and the trading print test
 * for that text to leave such rows out. recompute() makes a new run and refills the cursors, while
 * total_the_cursor() adds the totals to cursors already filled.
 */
#include "ledger/finals/bshview.h"

#include <algorithm>

#include "base/text.h"
#include "ledger/balance.h"
#include "ledger/finals/bsheet_run.h"
#include "ledger/rows.h"

namespace vemo::ledger::finals {

namespace {

// The text is written with 25 or 26 leading blanks and one after, so it is compared trimmed.
bool is_total(const std::string& s) { return base::alltrim(s) == "TOTAL"; }

// The totals of the rows whose flag `in` takes, written into the last of them.
void total_into(std::vector<bshdet_row>& rows, bool (*in)(const std::string&),
                const std::string& left_pad, const std::string& right_pad, const char* flag) {
  decimal l, a;
  bshdet_row* last = nullptr;
  for (bshdet_row& r : rows)
    if (in(r.flag)) {
      // A row that already reads TOTAL ends the pass with nothing changed, so running
      // section_totals() again does not count a total as an amount.
      if (is_total(r.aname) || is_total(r.lname)) return;  // written already
      l += r.lamt;
      a += r.aamt;
      last = &r;
    }
  if (!last || (l + a).is_zero()) return;
  // The total takes over an existing row: names, amounts and flag are replaced, while codes,
  // details and last-year figures stay as they were.
  last->aname = left_pad + "TOTAL ";
  last->aamt = a;
  last->lname = right_pad + "TOTAL ";
  last->lamt = l;
  last->flag = flag;
}

const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};

std::string as_on(const std::string& head, base::date d) {
  // An empty date has no month to index months with, so the title ends after AS ON.
  if (d.empty()) return head + " AS ON ";
  return head + " AS ON " + std::to_string(d.day()) + " " + months[d.month() - 1] + " " +
         std::to_string(d.year());
}

}  // namespace

bool trading_flag(const std::string& f) {
  const std::string t = base::alltrim(f);
  return t == "TD" || t == "PL" || t == "PA";
}

void section_totals(std::vector<bshdet_row>& rows) {
  total_into(
      rows, [](const std::string& f) { return base::alltrim(f) == "TD"; }, std::string(25, ' '),
      std::string(26, ' '), "TD");
  total_into(
      rows,
      [](const std::string& f) {
        const std::string t = base::alltrim(f);
        return t == "PL" || t == "PA";
      },
      std::string(26, ' '), std::string(26, ' '), "PL");
}

std::vector<size_t> shown_rows(const std::vector<bshdet_row>& rows, sheet_view v) {
  std::vector<size_t> out;
  // Comparing the two truth values splits the rows: a flag of TD, PL or PA goes to the trading
  // view, and anything else, a blank flag included, to the balance sheet.
  for (size_t i = 0; i < rows.size(); ++i)
    if (trading_flag(rows[i].flag) == (v == sheet_view::trading)) out.push_back(i);
  return out;
}

view_totals totals_of(const std::vector<bshdet_row>& rows, sheet_view v, const options& o) {
  view_totals t;
  // Set when the options carry a share capital; the first non-zero left amount then clears it.
  // Left amounts of 500000 and 300000 against 300000 on the right count as 300000 on both sides
  // and give no caption.
  bool share_left = v == sheet_view::balance_sheet && o.share_cap > decimal();
  for (size_t i : shown_rows(rows, v)) {
    const bshdet_row& r = rows[i];
    if (is_total(r.aname) || is_total(r.lname)) continue;
    decimal a = r.aamt;
    // The authorised capital is the liabilities' first amount, outside their total.
    if (share_left && !a.is_zero()) {
      share_left = false;
      a = decimal();
    }
    t.left += a;
    t.right += r.lamt;
  }
  // The difference is right less left: 1000 against 1200.50 shows 200.50, and a larger left side
  // shows a negative figure.
  if (t.left != t.right)
    t.caption = std::string(v == sheet_view::balance_sheet ? "Balance Sheet Not Tally Diff. "
                                                           : "Trading & Pl Not Tally Diff. ") +
                base::padl((t.right - t.left).str(2), 12);
  return t;
}

std::string sheet_title(base::date d) { return as_on("BALANCE SHEET", d); }

std::string trading_title(base::date d, const std::string& heading) {
  const std::string head = base::alltrim(heading);
  return as_on(head.empty() ? "TRADING AND PROFIT & LOSS A/C" : head, d);
}

std::vector<bshdet_row> viewer_rows(const run& r) {
  std::vector<bshdet_row> rows = r.bshdet;
  section_totals(rows);
  return rows;
}

run recompute(table::session& s, const runtime::context& ctx, base::date bsdt, decimal& bstk,
              const rates_dialog& rates, table::filesystem& fs) {
  run r;
  r.opt = read_options(s, fs);
  r.year = {ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  r.clstk = bstk;
  {
    final_books books(s, bsdt, fs);
    trad(books, r, rates);
    final(books, r);
  }
  bstk = r.clstk;
  store_work(s, r, fs);
  // Done after store_work(), which therefore gets the rows without totals, and before
  // fill_cursors(), which copies them with totals into bshdet.
  r.bshdet = viewer_rows(r);
  fill_cursors(s, r);
  return r;
}

std::vector<bshdet_row> bshdet_rows(table::session& s) {
  std::vector<bshdet_row> out;
  if (!s.used("bshdet")) return out;
  table::area& d = s.select("bshdet");
  const table::place_kept kept(d);
  d.scan([&](table::area& a) {
    bshdet_row r;
    r.lcode = base::rtrim(a.text("lcode"));
    r.llyfig = a.number("llyfig");
    // Trimmed on the right only: the blanks ahead of TOTAL are part of the name.
    r.lname = base::rtrim(a.text("lname"));
    r.ldet = a.number("ldet");
    r.lamt = a.number("lamt");
    r.flag = base::rtrim(a.text("flag"));
    r.acode = base::rtrim(a.text("acode"));
    r.alyfig = a.number("alyfig");
    r.aname = base::rtrim(a.text("aname"));
    r.adet = a.number("adet");
    r.aamt = a.number("aamt");
    out.push_back(std::move(r));
  });
  return out;
}

void total_the_cursor(table::session& s) {
  run r;
  r.bshdet = bshdet_rows(s);
  section_totals(r.bshdet);
  // The notes are read out first because fill_cursors() makes alert anew along with bshdet.
  if (s.used("alert")) {
    table::area& a = s.select("alert");
    a.scan([&](table::area& x) { r.alert.push_back(base::rtrim(x.text("note"))); });
  }
  fill_cursors(s, r);
}

std::vector<bshdet_row> print_rows(const std::vector<bshdet_row>& rows, sheet_view v) {
  std::vector<bshdet_row> out;
  for (size_t i : shown_rows(rows, v)) {
    const bshdet_row& r = rows[i];
    if (v == sheet_view::trading) {
      const std::string f = base::alltrim(r.flag);
      // PA rows belong to the trading view but are left out of its print.
      if ((f != "TD" && f != "PL") || is_total(r.aname) || is_total(r.lname)) continue;
    }
    out.push_back(r);
  }
  return out;
}

table::area& fill_print_cursor(table::session& s, const std::vector<bshdet_row>& rows) {
  table::structure d;
  d.add("lcode", 'C', 4);
  d.add("llyfig", 'N', 12, 2);
  d.add("lname", 'C', 35);
  d.add("ldet", 'N', 12, 2);
  d.add("lamt", 'N', 12, 2);
  d.add("flag", 'C', 2);
  d.add("acode", 'C', 4);
  d.add("alyfig", 'N', 12, 2);
  d.add("aname", 'C', 35);
  d.add("adet", 'N', 12, 2);
  d.add("aamt", 'N', 12, 2);
  table::area& p = s.create_cursor("bshprn", d);
  for (const bshdet_row& x : rows)
    p.append({{"lcode", table::value(x.lcode)},
              {"llyfig", x.llyfig},
              {"lname", table::value(x.lname)},
              {"ldet", x.ldet},
              {"lamt", x.lamt},
              {"flag", table::value(x.flag)},
              {"acode", table::value(x.acode)},
              {"alyfig", x.alyfig},
              {"aname", table::value(x.aname)},
              {"adet", x.adet},
              {"aamt", x.aamt}});
  p.go_top();
  return p;
}

std::vector<detail_row> selective_list(table::session& s, std::string_view type, base::date dt,
                                       table::filesystem& fs) {
  std::vector<detail_row> out;
  table::area& act = open_table(s, "actmst", fs);
  table::area& vou = open_table(s, "vou_trn", fs);
  const balance_reader balances(vou);
  std::vector<std::pair<std::string, detail_row>> named;
  std::vector<decimal> obal;
  {
    const table::place_kept kept(act, true);
    act.set_order("");
    act.scan([&](table::area& a) {
      // The type is compared untrimmed, so it must match the whole text of the field.
      if (a.text("am_type") != type) return;
      detail_row d;
      d.code = base::rtrim(a.text("am_code"));
      if (d.code.empty()) return;
      d.name = base::rtrim(a.text("am_name")).substr(0, 40);
      d.town =
          a.column("am_town") >= 0 ? base::rtrim(a.text("am_town")).substr(0, 20) : std::string();
      // Holds the opening balance for now; the loop after the sort replaces it with the closing
      // balance as on dt.
      d.amount = a.number("am_obal");
      named.emplace_back(a.text("am_name"), std::move(d));
    });
  }
  // Sorted by the full field text, not by the name cut to 40; equal names keep the order of the
  // scan.
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [name, d] : named) {
    d.amount =
        balances.over(d.code, d.amount, period{base::date(), dt}, closing_legs::counted).closing();
    if (!d.amount.is_zero()) out.push_back(std::move(d));
  }
  return out;
}

void fill_detail(table::session& s, const std::vector<detail_row>& rows) {
  table::structure l;
  l.add("code", 'C', 4);
  l.add("name", 'C', 40);
  l.add("town", 'C', 20);
  l.add("amount", 'N', 12, 2);
  // Amounts keep their sign here, debit positive, whereas bsdrcr() writes positive amounts into a
  // cursor of the same name.
  table::area& d = s.create_cursor("detail", l);
  for (const detail_row& r : rows)
    d.append({{"code", table::value(r.code)},
              {"name", table::value(r.name)},
              {"town", table::value(r.town)},
              {"amount", r.amount}});
  d.go_top();
}

std::string selective_title(const std::string& nature, base::date dt) {
  return "List of  " + base::rtrim(nature) + " AS ON " + dt.dmy();
}

}  // namespace vemo::ledger::finals
