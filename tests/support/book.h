#pragma once
// The book of the posting tests: a program folder with the year folder ABC/2024,
// the context of its company and its year (2024-25 unless a case asks for another
// year; stock kept unless it asks otherwise), its tables and a session on it.
// Every table of the year is made with the layout the installation's own template
// gives it (the catalogue and every upgrade, support/template_cache.h), empty, with
// the template's tags named: no test lays out, adds or widens a column of a year
// table. Each kind of posting fills it with its usual accounts, items and setups:
// ledger/books.h (vouchers), entry/entry_books.h (voucher entry),
// gst/post_books.h (sales) and gst/purchase/purchase_books.h (purchases).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/schema/year_tags.h"
#include "data/upkeep/indexing.h"
#include "runtime/context.h"
#include "support/temp_folder.h"
#include "support/template_cache.h"
#include "table/alter.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;

// A table of the year: the template's layout, and the template's tags named.
struct book_table {
  std::string name;
  std::vector<data::column> extra;  // not used: the template's layout is the table's
  std::vector<std::string> tags;    // the template's tags of these names
  bool every_tag = false;           // all of them instead
  // The table as the installation leaves it before the upgrades (the catalogue's
  // base columns, schema level 0): a year made before the upgrades ran.
  bool before_upgrades = false;
};

// The template's file of the table `name`: a year table of its template folder,
// or a table of the program folder (company, fin_year, stamp).
inline std::optional<fsys::path> template_file(const fsys::path& root, const std::string& name) {
  if (auto p = base::find_file(root / data::template_folder, base::lower(name) + ".dbf")) return p;
  return base::find_file(root, base::lower(name) + ".dbf");
}

// Whether the installation's template holds a table `name`.
inline bool in_template(const std::string& name) {
  return template_file(top_template(), name).has_value();
}

// The layout of the template's year table `name` (the table must be there); of
// the base installation's with `before_upgrades`.
inline const table::structure& template_layout(const std::string& name,
                                               bool before_upgrades = false) {
  static std::map<std::string, table::structure> known;
  const std::string key = base::lower(name) + (before_upgrades ? "@0" : "");
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  auto path = template_file(before_upgrades ? base_template() : top_template(), name);
  if (!path) throw std::runtime_error("The template has no table " + name);
  auto t = table::open_table_file(table::disk(), path->string(), false, true);
  return known.emplace(key, t->layout()).first->second;
}

// The tags a year table of layout `l` has in the template: the catalogue's, or
// those re-indexing builds on its columns.
inline std::vector<table::tag_def> template_tag_defs(const std::string& name,
                                                     const table::structure& l) {
  if (const data::table_def* def = data::find_table(name)) return def->tags;
  return data::tags_for(
      name, false, [&](std::string_view c) { return l.find(c) >= 0; },
      [](std::string_view) { return true; });
}

// A book table's layout: the template's.
inline table::structure book_layout(const book_table& bt) {
  return template_layout(bt.name, bt.before_upgrades);
}

// Makes `bt` in the folder `year`, empty, with the template's layout in the older
// format, and its tags.
inline void make_book_table(const fsys::path& year, const book_table& bt,
                            table::filesystem& fs = table::disk()) {
  const table::structure& l = template_layout(bt.name, bt.before_upgrades);
  const std::string path = (year / (bt.name + ".dbf")).string();
  table::dbf_store::create(fs, path, l, table::table_format::older);
  std::vector<table::tag_def> tags;
  const auto all = template_tag_defs(bt.name, l);
  for (const auto& t : all)
    for (const auto& n : bt.tags)
      if (t.name == n) tags.push_back(t);
  if (bt.every_tag) tags = all;
  if (!tags.empty()) data::rebuild_tags(fs, path, tags);
}

// A settings table of the template's layout in `year` with its one row holding `c`.
inline void book_settings(const fsys::path& year, const std::string& name, const table::changes& c,
                          table::filesystem& fs = table::disk()) {
  const std::string path = (year / (name + ".dbf")).string();
  auto t = table::dbf_store::create(fs, path, template_layout(name), table::table_format::older);
  t->add(" " + std::string(static_cast<size_t>(t->layout().record_length() - 1), ' '));
  t.reset();
  table::session s(year.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
    return table::dbf_store::open(fs, p, ex);
  });
  auto& a = s.use(path, "settings", true);
  a.go_top();
  if (!c.empty()) a.replace(c);
  s.close_all();
}

// How the book's year is set: its first year and whether the company keeps stock.
struct book_year {
  int first = 2024;
  bool stock = true;
};

struct book {
  fsys::path program;
  fsys::path year;
  runtime::context ctx;

  // The folders, the year's dates and the company's cash account 0001.
  explicit book(const std::string& prefix, book_year y = {})
      : program(fresh_folder(prefix)), year(program / "ABC" / std::to_string(y.first)) {
    fsys::create_directories(year);
    ctx.company.org_cc = "0001";
    ctx.company.org_stk = y.stock ? "Y" : "N";
    ctx.year.org_fy = std::to_string(y.first) + "-" + std::to_string(y.first + 1);
    ctx.year.org_fdt = base::date(y.first, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(y.first + 1, 3, 31);
    ctx.user.user_name = "TESTER";
  }
  ~book() {
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fsys::remove_all(program, ec);
  }
  book(const book&) = delete;
  book& operator=(const book&) = delete;

  // Makes the tables in the year folder (through `fs`).
  void tables(const std::vector<book_table>& ts, table::filesystem& fs = table::disk()) const {
    for (const book_table& bt : ts) make_book_table(year, bt, fs);
  }
  // A table without tags, empty; the store is returned for rows written as they
  // stand. A table of the template has the template's layout (`cols` is not used);
  // only a table that no year has (a work file) takes the columns given.
  std::unique_ptr<table::dbf_store> own_table(const std::string& name,
                                              const std::vector<data::column>& cols,
                                              table::filesystem& fs = table::disk()) const {
    return table::dbf_store::create(fs, (year / (name + ".dbf")).string(),
                                    in_template(name) ? template_layout(name) : data::layout(cols),
                                    table::table_format::older);
  }
  // The same with one blank row (a settings table).
  void settings_table(const std::string& name, const std::vector<data::column>& cols,
                      table::filesystem& fs = table::disk()) const {
    auto t = own_table(name, cols, fs);
    t->add(" " + std::string(static_cast<size_t>(t->layout().record_length() - 1), ' '));
  }

  // A session on the folder, opening tables through `fs`.
  std::unique_ptr<table::session> session(table::filesystem& fs = table::disk()) const {
    auto s = std::make_unique<table::session>(
        program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC/2024");
    s->set_retry({400, std::chrono::milliseconds(5)});
    return s;
  }
  // Appends the rows to a table of the year, its tags kept.
  void rows(table::session& s, const std::string& name,
            const std::vector<table::changes>& rs) const {
    auto& a = data::use_indexed(s, name, "fill_" + name);
    for (const auto& r : rs) a.append(r);
    s.close("fill_" + name);
  }
  // Sets columns of a settings table's one row.
  void set_row(table::session& s, const std::string& name, const table::changes& c) const {
    auto& a = s.use(name, "fill_" + name);
    a.go_top();
    a.replace(c);
    s.close("fill_" + name);
  }
};

}  // namespace vemo::testing
