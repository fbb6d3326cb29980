/*
 * Readies tables and work cursors so that a menu can open its target form straight away. The
 * cursor builders share a small helper for the layout, and two of them also add and select an
 * order by name while the cursor is still empty, so rows added later are read in name order. The
 * challan table is the one real table created here, which is why its steps close and reopen the
 * session's tables in a strict order. Functions that place or build a table return its area, so
 * calls can be chained.
 */
#include "startup/accounting/prepare.h"

#include "base/text.h"
#include "data/schema/catalogue.h"

namespace vemo::startup {

// Moves the given area itself and returns the same reference; no second one is opened.
table::area& on_last(table::area& a) {
  a.go_bottom();
  return a;
}

table::area& on_first(table::area& a) {
  a.go_top();
  return a;
}

void ensure_columns(table::session& s, std::string_view table,
                    const std::vector<data::column>& cols) {
  // Columns are added one by one, so if one fails, those before it in the list are already in the
  // table.
  for (const auto& c : cols) data::add_column(s, table, c);
}

namespace {

table::structure fields(const std::vector<data::column>& cols) { return data::layout(cols); }

// The order must be both added and selected: adding defines the tag, selecting makes the reading
// follow it.
table::area& with_name_tag(table::area& a) {
  table::tag_def t;
  t.name = "name";
  t.key = "name";
  a.add_order(t);
  a.set_order("name");
  return a;
}

}  // namespace

table::area& create_ledger(table::session& s) {
  return with_name_tag(s.create_cursor("ledger", fields({{"vou_acode", 'C', 4},
                                                         {"vou_dr", 'N', 15, 2},
                                                         {"vou_cr", 'N', 15, 2},
                                                         {"narr", 'C', 150},
                                                         {"name", 'C', 40}})));
}

// Amounts here are N(12,2), which holds up to 999999999.99, narrower than those of the ledger
// cursor.
table::area& create_zoom(table::session& s) {
  return with_name_tag(s.create_cursor("zoom", fields({{"srn", 'N', 4},
                                                       {"name", 'C', 40},
                                                       {"stn", 'C', 30},
                                                       {"debit", 'N', 12, 2},
                                                       {"credit", 'N', 12, 2}})));
}

table::area& create_qctmp(table::session& s, quick kind) {
  std::vector<data::column> cols;
  // The layouts differ by kind: cash has no account column, a journal line names one account, and
  // a sale or purchase names two together with its tax split.
  switch (kind) {
    case quick::cash:
      cols = {
          {"sr", 'N', 5}, {"narr", 'C', 80}, {"date", 'D'}, {"dr", 'N', 12, 2}, {"cr", 'N', 12, 2}};
      break;
    case quick::journal:
      cols = {{"sr", 'N', 5}, {"code", 'C', 4},   {"name", 'C', 35}, {"narr", 'C', 80},
              {"date", 'D'},  {"dr", 'N', 12, 2}, {"cr", 'N', 12, 2}};
      break;
    case quick::sale_purchase:
      cols = {{"sr", 'N', 3},           {"code", 'C', 4},         {"name", 'C', 35},
              {"code2", 'C', 4},        {"name2", 'C', 35},       {"dc", 'C', 1},
              {"tc", 'C', 1},           {"narr", 'C', 80},        {"date", 'D'},
              {"amt", 'N', 12, 2},      {"txbamt", 'N', 12, 2},   {"vatamt", 'N', 12, 2},
              {"surchg", 'N', 10, 2},   {"surac", 'C', 4},        {"code1amt", 'N', 10, 2},
              {"code2amt", 'N', 10, 2}, {"code3amt", 'N', 10, 2}, {"code4amt", 'N', 10, 2},
              {"vatcode", 'C', 4},      {"grsamt", 'N', 12, 2}};
      break;
  }
  table::area& c = s.create_cursor("qctmp", fields(cols));
  // Only the serial number is given; the other columns of this first row start blank.
  c.append({{"sr", 1}});
  return c;
}

table::area& prepare_it_dep(table::session& s, std::string_view year_folder) {
  // Creating the table or adding a column may need it exclusively, so nothing may hold it open at
  // this point.
  s.close_all();
  std::vector<data::column> cols = {{"tax_type", 'C', 2}, {"dep_date", 'D'}, {"pay_type", 'C', 2}};
  for (const char* n : {"tax", "ser", "int", "pen", "edu", "oth", "net"})
    cols.push_back({n, 'N', 8});
  // These five follow the three leading columns and the seven amounts, giving a new table fifteen
  // columns in this order.
  for (const data::column& c : std::vector<data::column>{{"mod_pay", 'C', 1},
                                                         {"ch_dd", 'C', 7},
                                                         {"chq_dt", 'D'},
                                                         {"drawn", 'C', 30},
                                                         {"name1", 'C', 40}})
    cols.push_back(c);
  data::create_directly(s, year_folder, "it_dep", data::layout(cols));
  // A table just created has the column already; this serves one that was found without it.
  ensure_columns(s, "it_dep", {{"name1", 'C', 40}});
  // Lets go of whatever the steps above left open, so that the table is opened afresh below.
  s.close_all();
  return on_first(s.use("it_dep"));
}

std::string accounting_title(const runtime::context& ctx, std::string_view product, int blanks) {
  // The number of blanks must not be negative: cast to size_t, -1 becomes a huge length and the
  // string constructor throws.
  return std::string(product) + std::string(size_t(blanks), ' ') + "[" +
         base::alltrim(ctx.company.org_name) + "] [" + base::alltrim(ctx.year.org_fy) + "]";
}

}  // namespace vemo::startup
