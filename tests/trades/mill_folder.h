#pragma once
// A year folder ABC\2024\ copied from the installation's template with the rice
// mill switched on and its five tables made as the billing start makes them, the year
// 2024-2025 in the context, and small helpers to fill the tables.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/ladder.h"
#include "data/schema/newfile.h"
#include "data/schema/schema.h"
#include "runtime/context.h"
#include "support/template_year.h"
#include "table/alter.h"
#include "table/session.h"

namespace vemo::trades::testing {

// Makes the year folder under `root` for the session `s` (path set to it).
inline void make_mill_year(const std::filesystem::path& root, table::session& s,
                           runtime::context& ctx) {
  vemo::testing::copy_template_year(root / "ABC" / "2024");
  s.set_path("ABC\\2024\\");
  {
    table::area& setup = s.use("setup");
    setup.go_top();
    setup.replace("sheller", table::value("Y"));
  }
  s.close_all();
  ctx.company.org_name = "ALPHA RICE MILLS";
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_path = "ABC\\2024\\";
  ctx.year.org_fdt = base::date(2024, 4, 1);
  ctx.year.org_tdt = base::date(2025, 3, 31);
  ctx.year.org_end = base::date(2025, 3, 31);
  data::upgrade u{s, ctx, {}};
  data::newfile(u);
  s.close_all();
}

// The composition table as the template has it, when the year lacks it.
inline void make_mfg_comp(const std::filesystem::path& root, table::session& s) {
  if (!s.exists("mfg_comp"))
    vemo::testing::copy_template_table(root / "ABC" / "2024", "mfg_comp");
}

inline void party(table::session& s, const char* code, const char* name, const char* town = "") {
  s.use("job_mst").append({{"job_code", code}, {"job_name", name}, {"job_town", town}});
}
inline void item(table::session& s, const char* code, const char* name, const char* unit = "") {
  s.use("items").append({{"item_code", code}, {"item_desc", name}, {"item_unit", unit}});
}
inline void account(table::session& s, const char* code, const char* name, const char* add1 = "",
                    const char* town = "") {
  s.use("actmst").append(
      {{"am_code", code}, {"am_name", name}, {"am_add1", add1}, {"am_town", town}});
}

}  // namespace vemo::trades::testing
