#pragma once
// Schema levels as data: each level is a block of steps run in written order, and
// the block's last statement stores the next value of the level counter `up_inv`
// of `setup`. A block runs only when the counter, read afresh just before it,
// equals the block's level (at or below it for the first block of a run).
//
// Steps are the structure steps of schema.h (create by copy, add a column with or
// without a first value, widen) and a few named routines that fill columns from
// other data. A routine tied to a column runs only in the start that adds (or
// widens) that column; an untied routine runs whenever its block runs. Every step
// tests before it acts: a column step first reads the width through a shared,
// read-only opening and opens the table exclusively only when the step is due, so
// a current folder is never opened exclusively and no file of it is written.
//
// A column whose width changed has the tags of its table made again (widen).
//
// A block that stopped half-way (an error, a killed program) leaves the counter at
// its level; the next start runs it again from its first step, and the steps done
// before find nothing to do.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "runtime/context.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::data {

struct level_block;

// Width of a credential column that holds the protected form of a clear value of
// up to `clear` characters: "$v1$" and the base64 of a 24-byte nonce, a 16-byte
// tag and the text; never below the installation's common protected width.
constexpr int protected_width_for(int clear) {
  const int stored = 4 + 4 * ((24 + 16 + clear + 2) / 3);
  return stored > protected_width ? stored : protected_width;
}

// What a running upgrade works on: the session with the year folder on its search
// path, and the company context (org_path, org_gstin).
struct upgrade {
  table::session& s;
  const runtime::context& org;
  // Test hook: called before each step of a block; a throw stops the run there,
  // as a failure of that step would.
  std::function<void(const level_block& b, size_t step)> before_step;
};

using routine = void (*)(upgrade& u);

// One column of an add, widen or change step, with what follows its addition.
struct col {
  column c;
  table::value initial;              // written right after the add (null: none)
  fill where = fill::current_row;
  routine then = nullptr;            // runs right after the add or widening
  bool then_on_late_table = true;    // see catch_up()

  col(column cc) : c(std::move(cc)) {}  // NOLINT
  col(std::string name, char type, int len = 0, int dec = 0) : c{std::move(name), type, len, dec} {}
  col set(table::value v) const;        // first value into the current row
  col every(table::value v) const;      // first value into every row
  col follow(routine r, bool on_late_table = true) const;
};

enum class act {
  add,             // add-column when missing
  widen,           // widen when narrower (adds when missing)
  change,          // change when exactly old_width wide (never adds)
  widen_present,   // widen when narrower, only when the column exists
  decimals,        // a number with fewer decimals takes them, keeping every whole digit
  add_or_change,   // add when missing, change when exactly old_width wide
  copy_of,         // a table made as an empty copy of its sister's structure
  sister_columns,  // every column of the sister that the table lacks (when both exist)
  sister_widths,   // every column narrower than the sister's widened to it (when both exist)
  create,          // create-by-copy with a column list (and one blank row)
  run,             // a named routine
};

struct step {
  act what = act::add;
  std::string table;
  col c = column{};
  int old_width = 0;
  bool if_exists = false;  // skip the step when the table file is missing
  std::string sister;      // copy_of, sister_columns, sister_widths
  routine fn = nullptr;    // run
  std::vector<column> cols;  // create
  bool one_row = false;      // create: a settings table with its one row
};

// The year tables that are empty copies of the sales pair and carry every column of
// their sister (billmst, billdata) in each year: the non-posting documents' store
// (proformas and release orders, the older sale orders).
struct sister_copy {
  std::string table, sister;
};
const std::vector<sister_copy>& copies_of_the_sales_pair();

// Sister's columns: adds to `table` each column of `sister` that it lacks, at the
// sister's type and width, in the sister's order, rows kept. Tested on shared
// readings; the table is opened exclusively only when a column is due. Returns
// whether it added any.
bool add_sister_columns(table::session& s, std::string_view table, std::string_view sister);

// Every year table laid out as the sales pair (billmst, billdata): the copies
// above and the sale returns, purchase returns, challans and older purchase
// orders, whose columns are the sister's as the copy found them.
const std::vector<sister_copy>& copies_of_the_sales_layout();

// The decimals of the quantity the sale lines keep (id_qty of billdata, whose
// copies hold at least as many); nullopt when the table or the column is missing.
std::optional<int> stored_qty_decimals(table::session& s);

// A column of a copy at its sister's width: a text as wide as the sister's, a
// number with the sister's decimals and as many whole digits as either holds, so
// a stored value always fits; never narrower than it is. nullopt when the column
// needs no change or the two differ in type.
std::optional<table::field> sister_width(const table::field& mine, const table::field& theirs);

// Sister's widths: widens each column of `table` that is narrower than its
// sister's (sister_width), in place, rows and tags kept. Tested on shared
// readings; the table is opened exclusively only when a column is due (a table
// another user has open is then refused by name). Returns whether it widened any.
bool widen_to_sister(table::session& s, std::string_view table, std::string_view sister);

// Builders for the level tables: one call per row of a table of steps.
std::vector<step> add(std::string_view table, std::vector<col> cols);
std::vector<step> add_if_exists(std::string_view table, std::vector<col> cols);
std::vector<step> widen(std::string_view table, col c);  // when narrower than its width
std::vector<step> change(std::string_view table, col c, int exactly);
std::vector<step> widen_present(std::string_view table, col c);
// A number column of `table` holding fewer decimals than `c` takes c's decimals in
// place, values kept: as many whole digits as it or `c` holds (sister_width). A
// missing column is not added.
std::vector<step> decimals(std::string_view table, col c);
std::vector<step> add_or_change(std::string_view table, col c, int exactly);
std::vector<step> copy_of(std::string_view table, std::string_view sister);
std::vector<step> sister_columns(std::string_view table, std::string_view sister);
std::vector<step> sister_widths(std::string_view table, std::string_view sister);
std::vector<step> create(std::string_view table, std::vector<column> cols, bool one_row = false);
std::vector<step> run(std::string_view table, routine r);

struct level_block {
  int level = 0;
  int stores = 0;
  std::vector<step> steps;
  bool first = false;  // runs at a counter at or below its level (level 0)
};
level_block block(int level, int stores, std::vector<std::vector<step>> rows, bool first = false);
// The blocks of two runs of levels, one after the other, and their order (moving the
// list keeps the pointers valid).
struct block_list {
  std::vector<level_block> blocks;
  std::vector<const level_block*> order;
};
block_list join_blocks(std::vector<level_block> a, std::vector<level_block> b);

// The counter: `up_inv` of setup's row; 0 when the column or the row is missing.
int stored_level(table::session& s);
// Writes the counter into setup's row, only when it differs.
void store_level(table::session& s, int level);

// Runs one step; returns whether it changed anything.
bool run_step(upgrade& u, const step& st);
// Runs the block when the counter allows it; returns whether it ran.
bool run_block(upgrade& u, const level_block& b);

// A table made after the levels that add its columns have run (a printset or
// pursetup made in a folder already above those levels): runs the column steps of
// `table` of every block at or below level `upto`, in order, so the table ends
// with every column of those levels and the first values they write. Routines
// tied to a column run too, except those marked as touching other tables.
void catch_up(upgrade& u, const std::vector<const level_block*>& blocks, std::string_view table,
              int upto);

// The year folder as a host path, and a year table's file path in it.
std::string year_file(const upgrade& u, std::string_view name);

}  // namespace vemo::data
