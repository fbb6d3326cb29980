/*
 * Finds the year folders and carries the user's selection between the masters of two years. The
 * selection travels by code, since the same item can have another record number in the other year.
 * read_marks collects the codes before a switch and put_marks writes them after it, both led by
 * one table of columns.
 */
#include "salesreports/frame/last_year.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/dialogs/earlier_rates.h"
#include "salesreports/frame/columns.h"
#include "table/area.h"

namespace vemo::salesreports::frame {

std::string last_year(const runtime::context& ctx, const table::session& s) {
  const std::string folder = gst::dialogs::last_year_folder(ctx);
  if (folder.empty()) return {};
  std::string rel = folder;
  // Slashes are changed in a copy for the file system; the caller gets the folder as it was
  // written.
  for (char& c : rel)
    if (c == '\\') c = '/';
  const auto path = std::filesystem::path(s.program_folder()) / rel;
  std::error_code ec;
  // A folder that cannot be opened sets `ec` and gives no entries, so the result is empty. Names
  // are compared in lower case, so BILLDATA.DBF is found too.
  for (const auto& e : std::filesystem::directory_iterator(path, ec))
    if (base::lower(e.path().filename().string()) == "billdata.dbf") return folder;
  return {};
}

std::string this_year(const runtime::context& ctx) {
  const std::string fy = base::alltrim(ctx.year.org_fy);
  // With org_code "AB" and an org_fy starting with 2024 this gives "AB\2024\".
  return base::alltrim(ctx.company.org_code) + "\\" + fy.substr(0, 4) + "\\";
}

namespace {

struct mark_column {
  const char* table;
  const char* code;
  const char* mark;
  // Points to the set in `marks` that this master fills, so one loop serves the three masters.
  std::set<std::string> marks::*codes;
};
constexpr mark_column mark_columns[] = {{"grp_mst", "group_code", "grp_yn", &marks::groups},
                                        {"items", "item_code", "it_sel", &marks::items},
                                        {"actmst", "am_code", "select", &marks::parties}};

}  // namespace

marks read_marks(table::session& s) {
  marks m;
  for (const mark_column& c : mark_columns) {
    table::area* a = data::open_if_exists(s, c.table);
    if (!a || a->column(c.mark) < 0) continue;
    table::place_kept kept(*a, true);
    a->clear_filter();
    // Goes by record number, so no index order decides which rows are met.
    for (uint32_t r = 1; r <= a->reccount(); ++r) {
      a->go(r);
      if (!a->deleted() && column_text(*a, c.mark) == "Y")
        (m.*c.codes).insert(column_text(*a, c.code));
    }
  }
  return m;
}

void put_marks(table::session& s, const marks& m) {
  for (const mark_column& c : mark_columns) {
    table::area* a = data::open_if_exists(s, c.table);
    if (!a || a->column(c.mark) < 0) continue;
    table::place_kept kept(*a, true);
    a->clear_filter();
    const std::set<std::string>& codes = m.*c.codes;
    for (uint32_t r = 1; r <= a->reccount(); ++r) {
      a->go(r);
      if (a->deleted()) continue;
      // A code that is not in the set gets a blank, so old marks in this master are removed as
      // well.
      const std::string want = codes.count(column_text(*a, c.code)) ? "Y" : "";
      if (column_text(*a, c.mark) != want) a->replace(c.mark, table::value(want));
    }
  }
}

}  // namespace vemo::salesreports::frame
