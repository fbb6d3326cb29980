#pragma once
// A year folder ABC/2024 below a fresh program folder, copied from the
// installation's template (every table with its rows, tags and memo files).
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/schema/schema.h"
#include "support/temp_folder.h"
#include "support/template_year.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using table::changes;
using table::value;

// The tables of a year folder (.dbf files).
inline size_t year_tables(const fsys::path& year) {
  size_t n = 0;
  for (const auto& e : fsys::directory_iterator(year))
    if (base::lower(e.path().extension().string()) == ".dbf") ++n;
  return n;
}

struct upkeep_folder {
  fsys::path program;
  fsys::path year;
  table::session s;

  explicit upkeep_folder(const std::string& prefix, const std::string& folder = "ABC/2024")
      : program(fresh_folder(prefix)), year(program / folder), s(program.string()) {
    copy_template_year(year);
    s.set_path(folder);
  }
  ~upkeep_folder() {
    s.close_all();
    std::error_code ec;
    fsys::remove_all(program, ec);
  }
  // The template's table `name` afresh in the year folder (or `in`); with `cols`, a
  // table of those columns in its place, for a layout the template does not make.
  void make(const std::string& name, std::vector<data::column> cols = {},
            const fsys::path& in = {}) {
    const fsys::path dir = in.empty() ? year : in;
    if (cols.empty()) {
      copy_template_table(dir, name);
      return;
    }
    for (const char* ext : {".cdx", ".fpt"}) {
      std::error_code ec;
      fsys::remove(dir / (name + ext), ec);
    }
    table::dbf_store::create(table::disk(), (dir / (name + ".dbf")).string(), data::layout(cols),
                             table::table_format::older);
  }
  // Appends rows to a table and closes it.
  void rows(const std::string& name, const std::vector<changes>& rs) {
    auto& a = s.use(name, "fill_" + name);
    for (const auto& r : rs) a.append(r);
    s.close("fill_" + name);
  }
};

inline base::date d(int y, int m, int day) { return base::date(y, m, day); }

}  // namespace vemo::testing
