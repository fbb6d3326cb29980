/*
 * Keeps the figures of the deposit challan consistent and moves them between the form's structure
 * and the table's first row. Reading fills the typed heads from the columns and then runs
 * recalculate, which derives the shares and totals again instead of relying on stored ones.
 * Storing and clearing first make sure that the columns exist, then build a set of changes and
 * hand it to one posting. The dealer's kind, passed in as `tot`, decides which heads carry the
 * tax. count_cash stands apart and works only on the payment detail.
 */
#include "vat/quarterly/vatchln.h"

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/document.h"
#include "vat/quarterly/vat15.h"

namespace vemo::vat::quarterly {

namespace {

using table::value;

// Rounds to a whole rupee but keeps two decimals, the scale of the amount columns. pct goes
// through it, so 89 % of 909 is 809.01 and becomes 809.00.
decimal R(const decimal& x) { return base::round(x, 0).rescale(2); }
decimal pct(const decimal& x, int p) { return R((x * decimal(p)).div(decimal(100), 6)); }

// A column absent from an older table reads as 0, or as an empty text below, so a row can be read
// before ensure_challan_columns has run.
decimal number_or_zero(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.number(col) : decimal();
}
std::string text_or_empty(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.text(col, table::trimmed::right) : std::string();
}

decimal others(const challan_heads& h) {
  return h.f + h.g + h.h + h.i + h.j + h.k + h.l + h.m + h.n + h.o + h.p;
}

// CST in u. is a separate deposit and enters neither total.
void totals(challan_heads& h) {
  h.d = h.a + h.b + h.c;
  h.q = h.d + h.e + others(h);
}

}  // namespace

// The length test comes first, so a short or empty TIN is simply not of this kind.
bool tot_dealer(const std::string& org_tin) {
  const std::string t = base::alltrim(org_tin);
  return t.size() >= 5 && t[4] == '9';
}

// Clears the heads that do not apply to the dealer's kind, then divides the rest, taking each
// second share as a remainder so that no rupee is lost. For another dealer with b. = 1000, e. =
// 100 and f. = 50, r. is 110, s. is 20 and t. is 890 + 80 + 50 = 1020; Z. is then 1150, the same
// as q.
void recalculate(challan_heads& h, bool tot) {
  decimal t0;
  if (tot) {
    h.b = h.e = decimal();
    const decimal base = h.a + h.c;
    t0 = pct(base, 89);
    h.r = base - t0;
  } else {
    h.a = decimal();
    const decimal base = h.b + h.c;
    const decimal share89 = pct(base, 89);
    h.r = base - share89;
    const decimal share80 = pct(h.e, 80);
    h.s = h.e - share80;
    t0 = share89 + share80;
    // The two VAT shares are kept without the other heads, because they have their own columns
    // while t. has none.
    h.p90 = share89;
    h.surchg80 = share80;
  }
  h.t = t0 + others(h);
  totals(h);
  h.z = h.r + h.s + h.t;
  if (h.z.is_zero()) h.z = h.q;
}

// Works back from a sum that includes the 10 % surcharge. For n = 1000, b. is 909 and e. is the
// remaining 91; then r. is 100, s. is 18 and t. is 809 + 73 = 882, together 1000 again. For a
// turnover-tax dealer the whole sum goes to a., with 890 in t. and 110 in r.
void split_net_tax(challan_heads& h, const decimal& n, bool tot) {
  if (n.is_zero()) return;
  if (tot) {
    h.a = n;
    h.t = pct(n, 89);
    h.r = h.a - h.t;
  } else {
    h.b = R((n * decimal(100)).div(decimal(110), 6));
    h.e = n - h.b;
    const decimal share89 = pct(h.b, 89);
    h.r = h.b - share89;
    const decimal share80 = pct(h.e, 80);
    h.s = h.e - share80;
    h.t = share89 + share80;
    h.p90 = share89;
    h.surchg80 = share80;
  }
  totals(h);
  h.z = h.r + h.s + h.t;
}

// Unlike others(), this sum has no m. or p. and includes u.
decimal cst_amount(const challan_heads& h) {
  return h.f + h.g + h.h + h.i + h.j + h.k + h.l + h.n + h.o + h.u;
}

std::string processing_remark(const std::string& org_fy) {
  const std::string a = org_fy.substr(0, std::min<size_t>(4, org_fy.size()));
  // The last two digits of the second year stand at positions 7 and 8. The length test keeps
  // substr within the text, and a shorter year leaves that part empty.
  const std::string b = org_fy.size() >= 9 ? org_fy.substr(7, 2) : std::string();
  return "Processing Fess U/R 40-A (" + a + "-" + b + ")";
}

void ensure_challan_columns(table::session& s) {
  table::area* a = data::open_if_exists(s, "challan");
  if (!a) return;
  // The missing columns are all collected before the first is added; `a` is not used after that,
  // and the table is opened again at the end.
  std::vector<data::column> missing;
  if (a->column("surchg") < 0) missing.push_back({"surchg", 'N', 10, 2});
  for (const char* n : {"vatamt", "schgnet", "surchg80", "netschg", "advance", "tds", "cash_sec",
                        "reg_fees", "process", "earn_mon", "enttax", "lottary"})
    if (a->column(n) < 0) missing.push_back({n, 'N', 12, 2});
  for (auto [n, w] : {std::pair{"whom", 40}, {"u_s", 10}, {"dnd_no", 15}, {"remark", 60}})
    if (a->column(n) < 0) missing.push_back({n, 'C', w});
  if (missing.empty()) return;
  for (const data::column& c : missing) data::add_column(s, "challan", c);
  data::open(s, "challan");
}

challan_row read_challan_row(table::session& s, bool tot) {
  challan_row r;
  table::area& a = data::open(s, "challan");
  a.go_top();
  challan_heads& h = r.heads;
  if (!a.eof()) {
    r.frm_dt = a.day("frm_dt");
    r.to_dt = a.day("to_dt");
    r.district = text_or_empty(a, "district");
    r.ward = text_or_empty(a, "ward");
    r.whom = text_or_empty(a, "whom");
    r.u_s = text_or_empty(a, "u_s");
    r.dnd_no = text_or_empty(a, "dnd_no");
    r.remark = text_or_empty(a, "remark");
    h.c = number_or_zero(a, "advance");
    h.f = number_or_zero(a, "add_amt");
    h.g = number_or_zero(a, "intt");
    h.h = number_or_zero(a, "penalty");
    h.i = number_or_zero(a, "tds");
    h.j = number_or_zero(a, "cash_sec");
    h.k = number_or_zero(a, "reg_fees");
    h.l = number_or_zero(a, "process");
    h.m = number_or_zero(a, "earn_mon");
    h.n = number_or_zero(a, "other");
    h.o = number_or_zero(a, "enttax");
    h.p = number_or_zero(a, "lottary");
    h.r = number_or_zero(a, "p10");
    h.s = number_or_zero(a, "surchg");
    h.p90 = number_or_zero(a, "p90");
    h.surchg80 = number_or_zero(a, "surchg80");
    // This value of t. is provisional, since recalculate below replaces it with one that includes
    // the other heads.
    h.t = h.surchg80 + h.p90;
    const decimal vatamt = number_or_zero(a, "vatamt");
    // One column serves both kinds of dealer: it is read into a. or b. here, and stored as a. +
    // b., of which recalculate leaves one at 0.
    if (tot)
      h.a = vatamt;
    else
      h.b = vatamt, h.e = number_or_zero(a, "schgnet");
    h.u = raised(number_or_zero(a, "cst")).rescale(2);
  }
  // Runs for an empty table too, so the caller gets totals that agree with the heads in either
  // case.
  recalculate(h, tot);
  return r;
}

void store_challan_row(table::session& s, const challan_row& r, table::filesystem& fs) {
  // The columns must exist before the posting takes the table, because the filter below drops a
  // value whose column is missing.
  ensure_challan_columns(s);
  const challan_heads& h = r.heads;
  ledger::posting p(s, fs);
  table::area& a = p.table("challan");
  const table::changes all = {
      {"frm_dt", value(r.frm_dt)}, {"to_dt", value(r.to_dt)},   {"district", value(r.district)},
      {"ward", value(r.ward)},     {"whom", value(r.whom)},     {"vatamt", value(h.a + h.b)},
      {"schgnet", value(h.e)},     {"p10", value(h.r)},         {"surchg", value(h.s)},
      {"add_amt", value(h.f)},     {"penalty", value(h.h)},     {"intt", value(h.g)},
      {"other", value(h.n)},       {"enttax", value(h.o)},      {"u_s", value(r.u_s)},
      {"dnd_no", value(r.dnd_no)}, {"remark", value(r.remark)}, {"cst", value(h.u)},
      {"tds", value(h.i)},         {"advance", value(h.c)},     {"cash_sec", value(h.j)},
      {"reg_fees", value(h.k)},    {"process", value(h.l)},     {"earn_mon", value(h.m)},
      {"lottary", value(h.p)},     {"p90", value(h.p90)},       {"surchg80", value(h.surchg80)}};
  table::changes row;
  for (const auto& c : all)
    if (a.column(c.first) >= 0) row.push_back(c);
  ledger::check_fits(a, "challan", row, "The challan was not saved");
  ledger::document d;
  // The challan is a form and not a voucher, so the posting is told to leave balances and stock
  // alone.
  d.balances = d.stock = false;
  d.undone = "The challan was not saved; it is as it was before.";
  ledger::table_writes w{"challan"};
  a.go_top();
  if (a.eof())
    w.appends.push_back(row);
  else
    w.updates.push_back({a.recno(), row});
  d.tables.push_back(std::move(w));
  p.post(d);
}

// Touches only the extra heads and the three texts; the tax, its stored shares, CST, dates and
// names stay in the row. With an empty table it returns without posting.
void clear_extra_heads(table::session& s, table::filesystem& fs) {
  ensure_challan_columns(s);
  ledger::posting p(s, fs);
  table::area& a = p.table("challan");
  a.go_top();
  if (a.eof()) return;
  table::changes row;
  for (const char* n : {"advance", "add_amt", "penalty", "intt", "other", "enttax", "tds",
                        "cash_sec", "reg_fees", "process", "earn_mon", "lottary"})
    if (a.column(n) >= 0) row.push_back({n, value(decimal())});
  for (const char* n : {"u_s", "dnd_no", "remark"})
    if (a.column(n) >= 0) row.push_back({n, value(std::string())});
  ledger::document d;
  d.balances = d.stock = false;
  ledger::table_writes w{"challan"};
  w.updates.push_back({a.recno(), row});
  d.tables.push_back(std::move(w));
  p.post(d);
}

// The total starts from 0 on each call, so it can run after every change. number, amount and
// face_values share one index: 3 notes of 500 and 2 of 100 give 1500 and 200, together 1700.
void count_cash(cash_detail& c) {
  c.total = decimal();
  for (size_t i = 0; i < face_values.size(); ++i) {
    c.amount[i] = c.number[i] * decimal(face_values[i]);
    c.total += c.amount[i];
  }
}

}  // namespace vemo::vat::quarterly
