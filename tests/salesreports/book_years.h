#pragma once
// Two years of the company ABC copied from the installation's template: the
// previous ABC/2023 and the open ABC/2024 (on the session's path), with the
// context of the open year; rows added to either year through its tags, and
// the series switched on in a year by printset and the system's re-indexing.
#include <filesystem>
#include <string>

#include "data/upkeep/indexing.h"
#include "gst/sales/sale_year.h"

namespace vemo::testing {

struct book_years : gst::testing::sale_year {
  enum year_of { now, last };
  std::filesystem::path last_year;

  explicit book_years(const std::string& prefix)
      : sale_year(prefix), last_year(program / "ABC" / "2023") {
    s->close_all();
    std::filesystem::create_directories(last_year);
    for (const auto& e :
         std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), last_year / e.path().filename());
    ctx.company.org_code = "ABC";
    ctx.year.org_fy = "2024-2025";
  }
  static std::string folder(year_of w) { return w == now ? "ABC/2024/" : "ABC/2023/"; }
  // A day of 2024-2025 in the open year, of 2023-2024 in the previous one.
  static base::date D(year_of w, int m, int d) {
    return base::date((m >= 4 ? 2024 : 2025) - (w == last ? 1 : 0), m, d);
  }

  void add(year_of w, const std::string& table, const table::changes& row) {
    s->close_all();
    data::use_indexed(*s, folder(w) + table, "fill_years").append(row);
    s->close_all();
  }
  // printset's mul_sr "Y" and the year's tags built anew by the re-indexing.
  void series_on(year_of w) {
    s->close_all();
    const std::vector<std::string> home = s->path();
    s->set_path(folder(w));
    table::area& p = data::open(*s, "printset");
    p.go_top();
    if (p.eof()) p.append_blank();
    p.replace("mul_sr", table::value("Y"));
    s->close_all();
    data::indexing(*s);
    s->set_path(home.front());
  }
};

}  // namespace vemo::testing
