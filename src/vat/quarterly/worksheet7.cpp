/*
 * Calculates the stock and credit sheet and keeps one set of rows per quarter in the table. A
 * single list ties each numeric column to its field, and the routines that add columns, load rows
 * and save them all walk that list. Loading starts from a blank row for each label and fills in
 * what was saved, while saving replaces the whole quarter in one posting. Derived columns are
 * stored and loaded like typed ones, so calculate has to run after an edit and before totals or
 * saving.
 */
#include "vat/quarterly/worksheet7.h"

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/document.h"

namespace vemo::vat::quarterly {

namespace {

using base::decimal;
using table::value;

struct money_column {
  const char* name;
  decimal stock_row::*member;
  int len, dec;
};
// A new amount in stock_row needs an entry here, or it is neither created, loaded nor saved.
// Amounts are held in whole rupees except bal_stk, which like the rate gp_rt has two decimals.
const std::vector<money_column>& money_columns() {
  static const std::vector<money_column> c = {
      {"op_stk", &stock_row::op_stk, 13, 0},    {"op_vat", &stock_row::op_vat, 12, 0},
      {"purc", &stock_row::purc, 13, 0},        {"pur_itc", &stock_row::pur_itc, 12, 0},
      {"tot_stk", &stock_row::tot_stk, 13, 0},  {"tot_itc", &stock_row::tot_itc, 12, 0},
      {"sale", &stock_row::sale, 13, 0},        {"pur_int", &stock_row::pur_int, 12, 0},
      {"gp_rt", &stock_row::gp_rt, 6, 2},       {"cost", &stock_row::cost, 13, 0},
      {"bal_stk", &stock_row::bal_stk, 13, 2},  {"itc_resv", &stock_row::itc_resv, 12, 0},
      {"itc_util", &stock_row::itc_util, 12, 0}};
  return c;
}

decimal R(const decimal& x) { return base::round(x, 0); }

}  // namespace

// The labels are also the keys of the saved rows. If one is changed, rows saved under the old text
// are no longer loaded, and the next save of that quarter removes them.
const std::vector<std::string>& rate_labels() {
  static const std::vector<std::string> l = {"0.00%",  "1.00%",  "1.50%",  "2.00%",  "2.50%",
                                             "3.00%",  "4.00%",  "4.50%",  "5.00%",  "5.50%",
                                             "6.25%",  "8.50%",  "8.75%",  "8.80%",  "13.00%",
                                             "14.50%", "20.50%", "22.50%", "28.00%", "RETAIL"};
  return l;
}

// The steps build on each other: the balance needs the cost, and the cost may come from the
// margin. With stock of 1000 + 5000, sales of 4000, pur_int of 400 and gp_rt of 10, net is 3600,
// the cost 3600 - 360 = 3240 and the balance 2760.
void calculate(stock_row& r) {
  r.tot_stk = r.op_stk + r.purc;
  r.tot_itc = r.op_vat + r.pur_itc;
  if (!r.gp_rt.is_zero()) {
    const decimal net = r.sale - r.pur_int;
    r.cost = net - R((net * r.gp_rt).div(decimal(100), 6));
  }
  r.bal_stk = r.tot_stk - r.cost;
  r.itc_util = r.tot_itc - r.itc_resv;
}

// Sums the rows as they stand, without recalculating them. gp_rt is left out because rates cannot
// be added up, and the order of `v` fixes the meaning of each position in the result.
std::array<decimal, 12> sheet_totals(const std::vector<stock_row>& rows) {
  std::array<decimal, 12> t{};
  for (const stock_row& r : rows) {
    const decimal v[12] = {r.op_stk, r.op_vat,  r.purc, r.pur_itc, r.tot_stk,  r.tot_itc,
                           r.sale,   r.pur_int, r.cost, r.bal_stk, r.itc_resv, r.itc_util};
    for (size_t i = 0; i < 12; ++i) t[i] += v[i];
  }
  return t;
}

void ensure_worksheet_table(table::session& s) {
  table::area& a = data::open(s, "vat15stk");
  std::vector<data::column> missing;
  if (a.column("vatq") < 0) missing.push_back({"vatq", 'N', 1});
  if (a.column("vat_rt") < 0) missing.push_back({"vat_rt", 'C', 10});
  for (const money_column& c : money_columns())
    if (a.column(c.name) < 0) missing.push_back({c.name, 'N', c.len, c.dec});
  if (missing.empty()) return;
  for (const data::column& c : missing) data::add_column(s, "vat15stk", c);
  data::open(s, "vat15stk");
}

std::vector<stock_row> saved_worksheet(table::session& s, int q) {
  ensure_worksheet_table(s);
  std::vector<stock_row> rows;
  // Rows are created from the labels first, so rates without a saved row still appear, with zeros,
  // and the sheet keeps the order of the labels.
  for (const std::string& l : rate_labels())
    rows.push_back({q, l, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  table::area& a = data::open(s, "vat15stk");
  a.set_order("");
  a.scan([&](table::area& r) {
    // Rows of other quarters are passed over. If a label was saved twice in the quarter, the row
    // scanned last wins.
    if (r.number("vatq").to_ll() != q) return;
    const std::string label = base::alltrim(r.text("vat_rt"));
    for (stock_row& w : rows)
      if (w.vat_rt == label) {
        for (const money_column& c : money_columns()) w.*c.member = r.number(c.name);
        return;
      }
  });
  return rows;
}

bool save_worksheet(table::session& s, int q, const std::vector<stock_row>& rows,
                    table::filesystem& fs) {
  // An empty sheet must stop here, since going on would remove the quarter's saved rows and put
  // nothing in their place.
  if (rows.empty()) return false;
  ensure_worksheet_table(s);
  ledger::posting p(s, fs);
  table::area& a = p.table("vat15stk");
  ledger::table_writes w{"vat15stk"};
  a.set_order("");
  a.scan([&](table::area& r) {
    // The old rows are only noted during the scan; they are removed in the same posting that
    // appends the new ones.
    if (r.number("vatq").to_ll() == q) w.removes.push_back(r.recno());
  });
  for (const stock_row& r : rows) {
    // The quarter written is the argument q and not the row's own vatq, so the new rows match the
    // ones being replaced.
    table::changes c = {{"vatq", value(q)}, {"vat_rt", value(r.vat_rt)}};
    for (const money_column& m : money_columns()) c.push_back({m.name, value(r.*m.member)});
    w.appends.push_back(std::move(c));
  }
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = "Work-sheet 7 was not saved; its rows are as they were before.";
  d.tables.push_back(std::move(w));
  p.post(d);
  return true;
}

}  // namespace vemo::vat::quarterly
