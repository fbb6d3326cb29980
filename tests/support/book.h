#pragma once
// The book of the posting tests: a program folder with the year folder ABC/2024,
// the context of its company, its tables and a session on it. A table is made
// from the catalogue, with the columns the upgrades add that a posting reads
// (added when the catalogue lacks them) and the catalogue's tags named, or given
// whole when the catalogue does not hold it. Each kind of posting fills it with
// its usual accounts, items and setups: ledger/books.h (vouchers),
// entry/entry_books.h (voucher entry), gst/post_books.h (sales) and
// gst/purchase/purchase_books.h (purchases).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "runtime/context.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;

// A table of the catalogue: the columns added to its layout and the tags built.
struct book_table {
  std::string name;
  std::vector<data::column> extra;
  std::vector<std::string> tags;  // the catalogue's tags of these names
  bool every_tag = false;         // all of the catalogue's tags instead
};

// A catalogue table's layout with the columns `bt` adds.
inline table::structure book_layout(const book_table& bt) {
  table::structure l = data::find_table(bt.name)->layout;
  for (const auto& c : bt.extra)
    if (l.find(c.name) < 0) l.add(c.name, c.type, c.len, c.dec);
  return l;
}

// Makes `bt` in the folder `year` with the layout `l`, in the older format, and
// its tags.
inline void make_book_table(const fsys::path& year, const book_table& bt, const table::structure& l,
                            table::filesystem& fs = table::disk()) {
  const data::table_def* def = data::find_table(bt.name);
  const std::string path = (year / (bt.name + ".dbf")).string();
  table::dbf_store::create(fs, path, l, table::table_format::older);
  std::vector<table::tag_def> tags;
  for (const auto& t : def->tags)
    for (const auto& n : bt.tags)
      if (t.name == n) tags.push_back(t);
  if (bt.every_tag) tags = def->tags;
  if (!tags.empty()) data::rebuild_tags(fs, path, tags);
}
inline void make_book_table(const fsys::path& year, const book_table& bt) {
  make_book_table(year, bt, book_layout(bt));
}

struct book {
  fsys::path program;
  fsys::path year;
  runtime::context ctx;

  // The folders, and the company's cash account 0001 with stock kept.
  explicit book(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    fsys::create_directories(year);
    ctx.company.org_cc = "0001";
    ctx.company.org_stk = "Y";
    ctx.user.user_name = "TESTER";
  }
  ~book() {
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fsys::remove_all(program, ec);
  }
  book(const book&) = delete;
  book& operator=(const book&) = delete;

  // Makes the catalogue tables in the year folder (through `fs`).
  void tables(const std::vector<book_table>& ts, table::filesystem& fs = table::disk()) const {
    for (const book_table& bt : ts) make_book_table(year, bt, book_layout(bt), fs);
  }
  // A table the catalogue does not hold, with the columns given; the store is
  // returned for rows written as they stand.
  std::unique_ptr<table::dbf_store> own_table(const std::string& name,
                                              const std::vector<data::column>& cols,
                                              table::filesystem& fs = table::disk()) const {
    return table::dbf_store::create(fs, (year / (name + ".dbf")).string(), data::layout(cols),
                                    table::table_format::older);
  }
  // The same with one blank row (a settings table).
  void settings_table(const std::string& name, const std::vector<data::column>& cols,
                      table::filesystem& fs = table::disk()) const {
    own_table(name, cols, fs)
        ->add(" " + std::string(static_cast<size_t>(data::layout(cols).record_length() - 1), ' '));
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
