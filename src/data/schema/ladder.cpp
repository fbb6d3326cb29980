/*
 * Brings a year's tables from one schema level to the next. The small builder functions turn a
 * declaration into steps, block puts them in one ordered list, and run_block runs that list when
 * the level stored in setup fits, then stores the new level. run_step tests the table as it stands
 * before changing a column, so a block that stopped half-way can start again at its first step.
 * catch_up replays the column steps for a single table.
 */
#include "data/schema/ladder.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/text.h"
#include "table/alter.h"
#include "table/file.h"

namespace vemo::data {

namespace fs = std::filesystem;
using table::value;

// Returns a changed copy, so one column definition can serve several steps with different first
// values. Only the current row is filled, except on the one-row tables, where run_step fills every
// row.
col col::set(value v) const {
  col out = *this;
  out.initial = std::move(v);
  out.where = fill::current_row;
  return out;
}

col col::every(value v) const {
  col out = *this;
  out.initial = std::move(v);
  out.where = fill::every_row;
  return out;
}

// The routine runs only when the step really changed the column. on_late_table tells catch_up
// whether to keep it.
col col::follow(routine r, bool on_late_table) const {
  col out = *this;
  out.then = r;
  out.then_on_late_table = on_late_table;
  return out;
}

namespace {

// One step for each column, so each is tested on its own: after a stop between two columns, only
// the missing one is still due.
std::vector<step> column_steps(act what, std::string_view table, std::vector<col> cols, bool if_exists,
                               int old_width = 0) {
  std::vector<step> out;
  for (auto& c : cols) {
    step st;
    st.what = what;
    st.table = std::string(table);
    st.c = std::move(c);
    st.old_width = old_width;
    st.if_exists = if_exists;
    out.push_back(std::move(st));
  }
  return out;
}

}  // namespace

std::vector<step> add(std::string_view table, std::vector<col> cols) {
  return column_steps(act::add, table, std::move(cols), false);
}

std::vector<step> add_if_exists(std::string_view table, std::vector<col> cols) {
  return column_steps(act::add, table, std::move(cols), true);
}

// A missing column counts as width 0 and is therefore added; widen_present leaves it missing.
std::vector<step> widen(std::string_view table, col c) {
  return column_steps(act::widen, table, {std::move(c)}, false);
}

// Touches the column only at the given width: with exactly 10, a column of 10 is changed and one
// of 12 stays. A missing column is not added.
std::vector<step> change(std::string_view table, col c, int exactly) {
  return column_steps(act::change, table, {std::move(c)}, false, exactly);
}

std::vector<step> widen_present(std::string_view table, col c) {
  return column_steps(act::widen_present, table, {std::move(c)}, false);
}

// Raises the decimals without giving up whole digits, so the final width may exceed the one given
// in c.
std::vector<step> decimals(std::string_view table, col c) {
  return column_steps(act::decimals, table, {std::move(c)}, false);
}

// Due when the column is missing or has exactly the given width; any other width is left alone.
std::vector<step> add_or_change(std::string_view table, col c, int exactly) {
  return column_steps(act::add_or_change, table, {std::move(c)}, false, exactly);
}

std::vector<step> copy_of(std::string_view table, std::string_view sister) {
  step st;
  st.what = act::copy_of;
  st.table = std::string(table);
  st.sister = std::string(sister);
  return {st};
}

std::vector<step> sister_columns(std::string_view table, std::string_view sister) {
  step st;
  st.what = act::sister_columns;
  st.table = std::string(table);
  st.sister = std::string(sister);
  st.if_exists = true;
  return {st};
}

// Takes over the table, the sister and the if_exists flag, so only the action differs.
std::vector<step> sister_widths(std::string_view table, std::string_view sister) {
  auto out = sister_columns(table, sister);
  out.front().what = act::sister_widths;
  return out;
}

std::vector<step> create(std::string_view table, std::vector<column> cols, bool one_row) {
  step st;
  st.what = act::create;
  st.table = std::string(table);
  st.cols = std::move(cols);
  st.one_row = one_row;
  return {st};
}

std::vector<step> run(std::string_view table, routine r) {
  step st;
  st.what = act::run;
  st.table = std::string(table);
  st.fn = r;
  return {st};
}

// level is the stored level the block starts from, stores the one written after its last step.
// With first set, lower levels are accepted too.
level_block block(int level, int stores, std::vector<std::vector<step>> rows, bool first) {
  level_block b;
  b.level = level;
  b.stores = stores;
  b.first = first;
  for (auto& r : rows)
    for (auto& st : r) b.steps.push_back(std::move(st));
  return b;
}

// Level 0 stands for a setup table without the column as well as for one without a row.
int stored_level(table::session& s) {
  if (width_of(s, "setup", "up_inv") == 0) return 0;
  auto& a = s.use("setup", "setup");
  a.go_top();
  int level = 0;
  if (!a.eof()) level = static_cast<int>(a.get("up_inv").number().to_ll());
  s.close("setup");
  return level;
}

// Throws when there is no row, since a level that is not kept would make the block run again each
// time. An equal level is not written.
void store_level(table::session& s, int level) {
  auto& a = s.use("setup", "setup");
  a.go_top();
  if (a.eof()) {
    s.close("setup");
    throw table::table_error("Table setup has no row to hold the schema level");
  }
  if (a.get("up_inv").number().to_ll() != level) a.replace("up_inv", value(level));
  s.close("setup");
}

// New tables go to the year folder itself, wherever the session's search path would find one of
// the same name.
std::string year_file(const upgrade& u, std::string_view name) {
  return (fs::path(host_folder(u.s, u.org.year.org_path)) / (std::string(name) + ".dbf")).string();
}

namespace {

std::string found(const table::session& s, std::string_view name) {
  auto path = s.locate(name);
  if (!path) throw table::table_error("Table " + std::string(name) + " not found");
  return *path;
}

void copy_structure(upgrade& u, const std::string& table, const std::string& sister) {
  if (u.s.exists(table)) return;
  auto path = u.s.locate(sister);
  if (!path) throw table::table_error("Table " + sister + " not found");
  u.s.close(sister);
  auto from = table::open_table_file(table::disk(), *path, false, true);
  // The copy carries the sister's columns and none of its documents.
  table::copy_table(*from, table::disk(), year_file(u, table), table::table_format::older,
                    [](uint32_t) { return false; });
}

// On these tables filling every row is the same as filling the current one, which lets run_step
// put the value in together with the column.
bool one_row_table(const std::string& table) {
  const std::string t = base::upper(table);
  return t == "PRINTSET" || t == "SETUP" || t == "SETUP2" || t == "STAMP";
}

}  // namespace

// The table comes first and its sister second, the order the sister functions take their arguments
// in.
const std::vector<sister_copy>& copies_of_the_sales_pair() {
  static const std::vector<sister_copy> c = {{"saleret", "billmst"},
                                             {"saletrn", "billdata"},
                                             {"somst", "billmst"},
                                             {"sodata", "billdata"}};
  return c;
}

const std::vector<sister_copy>& copies_of_the_sales_layout() {
  static const std::vector<sister_copy> c = {
      {"saleret", "billmst"}, {"saletrn", "billdata"}, {"srmst", "billmst"},
      {"srdata", "billdata"}, {"prmst", "billmst"},    {"prdata", "billdata"},
      {"chlmst", "billmst"},  {"chldata", "billdata"}, {"somst", "billmst"},
      {"sodata", "billdata"}, {"pomst", "billmst"},    {"podata", "billdata"}};
  return c;
}

namespace {

// The sister's columns that the table needs by `want` (nullopt: none), tested on
// shared readings; then, when any is due, `change` on the table opened alone.
template <class Want, class Change>
bool follow_sister(table::session& s, std::string_view table, std::string_view sister, Want want,
                   Change change) {
  // Both paths are resolved and the session's own openings closed first, as an opening of its own
  // could stand in the way of the exclusive one below.
  const std::string path = found(s, table), from = found(s, sister);
  s.close(table);
  s.close(sister);
  // Returns copies of the fields, so the list stays valid while change rewrites the table.
  auto due = [&](const table::structure& have) {
    std::vector<table::field> out;
    auto theirs = table::open_table_file(table::disk(), from, false, true);
    for (const auto& f : theirs->layout().fields()) {
      if ((f.flags & 0x01) != 0) continue;  // _NullFlags
      if (auto c = want(have, f)) out.push_back(*c);
    }
    return out;
  };
  {
    // When nothing is due the table is never opened exclusively, so other users are not disturbed.
    // The inner scope closes this shared reading before the exclusive opening.
    auto mine = table::open_table_file(table::disk(), path, false, true);
    if (due(mine->layout()).empty()) return false;
  }
  auto t = table::open_table_file(table::disk(), path, true);
  // Worked out again under the exclusive opening, because another station may have changed the
  // table since the shared reading.
  const auto cols = due(t->layout());
  for (const auto& f : cols) change(*t, f);
  return !cols.empty();
}

// Places before the point of an N(len, dec) column.
int whole_digits(const table::field& f) { return f.len - f.dec - (f.dec > 0 ? 1 : 0); }

}  // namespace

bool add_sister_columns(table::session& s, std::string_view table, std::string_view sister) {
  return follow_sister(
      s, table, sister,
      [](const table::structure& have, const table::field& f) -> std::optional<table::field> {
        // A column of the same name is left as it is, even with another type or width;
        // widen_to_sister deals with the widths.
        if (have.find(f.name) >= 0) return std::nullopt;
        table::field c;
        c.name = f.name;
        c.type = f.type;
        c.len = f.len;
        c.dec = f.dec;
        return c;
      },
      [](table::table_file& t, const table::field& f) { table::add_column(t, f); });
}

// Gives the column that holds the values of both, or nullopt when mine already does, the types
// differ or the type has no adjustable width. The result is never narrower than mine.
std::optional<table::field> sister_width(const table::field& mine, const table::field& theirs) {
  if (mine.type != theirs.type) return std::nullopt;
  table::field c = mine;
  if (mine.type == 'C') {
    c.len = std::max(mine.len, theirs.len);
  } else if (mine.type == 'N' || mine.type == 'F') {
    // The sister's decimals, and every whole digit either column holds.
    c.dec = std::max(mine.dec, theirs.dec);
    // Taking the larger length alone could lose whole digits: N(8,0) beside N(10,3) has 8 whole
    // digits against 6, so the result is 8 + 3 + 1, an N(12,3).
    c.len = std::max(whole_digits(mine), whole_digits(theirs)) + c.dec + (c.dec > 0 ? 1 : 0);
  } else {
    return std::nullopt;
  }
  if (c.len == mine.len && c.dec == mine.dec) return std::nullopt;
  return c;
}

// Nullopt means that no numeric column could be read, so that 0 is a real answer: quantities
// stored without decimals.
std::optional<int> stored_qty_decimals(table::session& s) {
  if (!s.exists("billdata")) return std::nullopt;
  const std::optional<table::field> q = field_of(s, "billdata", "id_qty");
  if (!q || q->type != 'N') return std::nullopt;
  return q->dec;
}

bool widen_to_sister(table::session& s, std::string_view table, std::string_view sister) {
  return follow_sister(
      s, table, sister,
      [](const table::structure& have, const table::field& f) -> std::optional<table::field> {
        const int i = have.find(f.name);
        // Columns the table lacks are not added here; that is the work of add_sister_columns.
        if (i < 0) return std::nullopt;
        return sister_width(have[static_cast<size_t>(i)], f);
      },
      [](table::table_file& t, const table::field& f) {
        table::change_column(t, f.name, f.type, f.len, f.dec);
      });
}

// Returns whether the step did something; false also covers a step that was not due.
bool run_step(upgrade& u, const step& st) {
  if (st.if_exists && !u.s.exists(st.table)) return false;
  switch (st.what) {
    case act::run:
      // A routine has no test of its own here and reports true each time. It runs again when its
      // block is repeated, so it must bear a second run.
      st.fn(u);
      return true;
    case act::create: {
      const bool made = create_by_copy(u.s, u.org.year.org_path, st.table, layout(st.cols));
      if (st.one_row) {
        // Also the row of a creation that stopped before it.
        auto& a = u.s.use(st.table, st.table);
        if (a.reccount() == 0) a.append_blank();
        u.s.close_all();
      }
      return made;
    }
    case act::sister_columns:
      // Without the sister there is nothing to compare with, and the step passes quietly.
      return u.s.exists(st.sister) && add_sister_columns(u.s, st.table, st.sister);
    case act::sister_widths:
      return u.s.exists(st.sister) && widen_to_sister(u.s, st.table, st.sister);
    case act::decimals: {
      const std::optional<table::field> have = field_of(u.s, st.table, st.c.c.name);
      // A column with enough decimals is done. Otherwise, with N(10,2) stored and N(10,3) wanted,
      // sister_width keeps the 7 whole digits and gives 7 + 3 + 1, an N(11,3).
      if (!have || have->type != 'N' || have->dec >= st.c.c.dec) return false;
      table::field want_f = *have;
      want_f.len = st.c.c.len;
      want_f.dec = st.c.c.dec;
      const std::optional<table::field> want = sister_width(*have, want_f);
      if (!want) return false;
      // Changed when still as read: its width grows with its decimals.
      const bool done = widen(u.s, st.table, {st.c.c.name, 'N', want->len, want->dec},
                              widen_when::exactly, have->len);
      if (done && st.c.then) st.c.then(u);
      return done;
    }
    case act::copy_of: {
      // Read before the copy, as the table exists afterwards in either case.
      bool made = !u.s.exists(st.table);
      copy_structure(u, st.table, st.sister);
      return made;
    }
    case act::add:
    case act::widen:
    case act::change:
    case act::widen_present:
    case act::add_or_change: {
      // The width test through a shared reading; the step opens exclusively only when due.
      const int w = width_of(u.s, st.table, st.c.c.name);
      // The second test matters for a missing column: its width 0 would otherwise equal an
      // old_width that was left at 0.
      const bool exact = w == st.old_width && st.old_width != 0;
      bool due = false;
      switch (st.what) {
        case act::add: due = w == 0; break;
        case act::widen: due = w < st.c.c.len; break;
        case act::change: due = exact; break;
        case act::widen_present: due = w != 0 && w < st.c.c.len; break;
        default: due = w == 0 || exact; break;
      }
      if (!due) return false;
      // On a one-row settings table the first value goes in with the column, in the
      // same rewrite, so a stop cannot leave the column without it.
      const fill where = one_row_table(st.table) ? fill::every_row : st.c.where;
      // The width found decides between adding and widening, not the kind of step, so a widen step
      // on a missing column ends up here as an addition.
      bool done = w == 0 ? add_column(u.s, st.table, st.c.c, st.c.initial, where)
                         : widen(u.s, st.table, st.c.c,
                                 st.what == act::change || st.what == act::add_or_change ? widen_when::exactly
                                                                                         : widen_when::narrower,
                                 st.old_width);
      if (done && st.c.then) st.c.then(u);
      return done;
    }
  }
  return false;
}

bool run_block(upgrade& u, const level_block& b) {
  const int at = stored_level(u.s);
  // A block from level 5 runs only at exactly 5, so blocks must be run in rising order. A first
  // block for level 3 runs at 0 to 3.
  if (b.first ? at > b.level : at != b.level) return false;
  for (size_t i = 0; i < b.steps.size(); ++i) {
    // Called before every step, also before one that turns out not to be due.
    if (u.before_step) u.before_step(b, i);
    run_step(u, b.steps[i]);
  }
  u.s.close_all();
  // Stored last, after the tables are closed: a stop earlier leaves the old level, and the next
  // run goes through the whole block again.
  store_level(u.s, b.stores);
  return true;
}

// Gives a table that joined the year late the column changes of the blocks up to and including
// level upto. The stored level is neither read nor written.
void catch_up(upgrade& u, const std::vector<const level_block*>& blocks, std::string_view table,
              int upto) {
  const std::string name = base::upper(table);
  for (const auto* b : blocks) {
    if (b->level > upto) continue;
    for (const auto& st : b->steps) {
      // Only steps that alter columns are replayed; routines and the making of tables are left to
      // the blocks themselves.
      if (st.what == act::run || st.what == act::copy_of || st.what == act::create) continue;
      if (base::upper(st.table) != name) continue;
      // A copy, because the block is shared and its own routine must stay in place.
      step late = st;
      if (!late.c.then_on_late_table) late.c.then = nullptr;
      run_step(u, late);
    }
  }
}

block_list join_blocks(std::vector<level_block> a, std::vector<level_block> b) {
  block_list l{std::move(a), {}};
  for (auto& x : b) l.blocks.push_back(std::move(x));
  // Pointers are taken only when the vector is complete, since push_back may move the blocks.
  // Moving the list keeps them valid, but in a copy they would still point into the source.
  for (const auto& x : l.blocks) l.order.push_back(&x);
  return l;
}

}  // namespace vemo::data
