#pragma once
// Another year of the open company, beside the open year: its folder
// <org_code>\<yyyy>\ under the program folder (names matched ignoring case,
// never leaving the program folder), and its tables opened by path, shared and
// read only, under aliases of their own, so that the open year's areas, the
// search path and the context stay as they were.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::books {

// The first year of a financial year text ("2024-2025" gives 2024), 0 when none.
int first_year(std::string_view org_fy);

// The folder of the year beginning in `year` when it holds actmst.dbf, else
// nullopt. Throws base::failure when `org_code` leads outside `program`.
std::optional<std::filesystem::path> year_folder(const std::filesystem::path& program,
                                                 std::string_view org_code, int year);

// Tables of another year's folder under `prefix` + table name ("yr_" gives
// yr_actmst); closed by close() and by the destructor.
class year_tables {
 public:
  year_tables(table::session& s, std::string prefix, table::filesystem& fs = table::disk());
  ~year_tables();
  year_tables(const year_tables&) = delete;
  year_tables& operator=(const year_tables&) = delete;

  // `name`.dbf of `folder` (found ignoring case) with the tags of its index,
  // replacing what this set held under that name. Throws table_error when the
  // table is missing or cannot be read.
  table::area& open(const std::filesystem::path& folder, std::string_view name);
  // The same under the alias `as` in place of prefix + name.
  table::area& open(const std::filesystem::path& folder, std::string_view name,
                    const std::string& as);
  // The area of `name`, or null when this set has not opened it.
  table::area* find(std::string_view name) const;
  std::string alias(std::string_view name) const { return prefix_ + std::string(name); }
  void close();

 private:
  table::session& s_;
  std::string prefix_;
  table::filesystem& fs_;
  std::vector<std::string> open_;
};

}  // namespace vemo::ledger::books
