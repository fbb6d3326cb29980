/*
 * Locates the folder of another financial year and manages the tables opened from it. first_year
 * turns the year text into a number, year_folder turns that into a path, and year_tables attaches
 * tables from there to the session. The aliases it attached are kept in open_, which decides what
 * find may return and what close shuts.
 */
#include "ledger/books/other_year.h"

#include <algorithm>
#include <cctype>

#include "base/paths.h"
#include "base/text.h"
#include "table/alter.h"
#include "table/index.h"

namespace vemo::ledger::books {

int first_year(std::string_view fy) {
  const std::string t = base::alltrim(fy);
  // Four leading digits are required, so "24-25" gives 0, which year_folder then turns down; stoi
  // below cannot fail on what passes.
  if (t.size() < 4 || !std::all_of(t.begin(), t.begin() + 4,
                                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  return std::stoi(t.substr(0, 4));
}

std::optional<std::filesystem::path> year_folder(const std::filesystem::path& program,
                                                 std::string_view org_code, int year) {
  if (year <= 0 || year > 9999) return std::nullopt;
  const std::string stored = base::alltrim(org_code) + "\\" + std::to_string(year) + "\\";
  // Called for its throw: it checks the path as text before any lookup, while the test below
  // checks the file actually found.
  base::confine(program, stored);
  auto table = base::find_file(program, base::alltrim(org_code) + "/" + std::to_string(year) +
                                            "/actmst.dbf");
  if (!table || !base::confined(program, *table)) return std::nullopt;
  return table->parent_path();
}

year_tables::year_tables(table::session& s, std::string prefix, table::filesystem& fs)
    : s_(s), prefix_(std::move(prefix)), fs_(fs) {}

year_tables::~year_tables() {
  // An exception escaping a destructor would end the program, so a failed close is swallowed here.
  try {
    close();
  } catch (...) {
  }
}

table::area& year_tables::open(const std::filesystem::path& folder, std::string_view name) {
  return open(folder, name, alias(name));
}

table::area& year_tables::open(const std::filesystem::path& folder, std::string_view name,
                               const std::string& as) {
  // The old area goes first to free the alias, so if the file turns out to be missing, the earlier
  // table is already closed.
  s_.close(as);
  std::erase(open_, as);
  auto file = base::find_file(folder, std::string(name) + ".dbf");
  if (!file || !base::confined(folder, *file))
    throw table::table_error("File '" + (folder / (std::string(name) + ".dbf")).string() +
                             "' does not exist.");
  table::area& a = s_.attach(as, table::open_table_file(fs_, file->string(), false, true));
  open_.push_back(as);
  try {
    table::open_cdx_orders(a, fs_);
  } catch (...) {
    // A table whose index cannot be opened is detached again, so no area without its orders stays
    // behind under the alias.
    s_.close(as);
    std::erase(open_, as);
    throw;
  }
  return a;
}

table::area* year_tables::find(std::string_view name) const {
  const std::string as = alias(name);
  // The set's own list is asked first, so an area that someone else opened under the same alias is
  // not returned.
  return std::find(open_.begin(), open_.end(), as) == open_.end() ? nullptr : s_.find(as);
}

void year_tables::close() {
  for (const std::string& as : open_) s_.close(as);
  open_.clear();
}

}  // namespace vemo::ledger::books
