/*
 * Tests the choice of a company and a year: the detail lines of the highlighted company, the list
 * of its years, and the dates and paths that a choice puts into the context and the session. The
 * fixture provides one company with three years, and choose_company runs before choose_year, which
 * builds the year's folder from the company code in the context.
 */
#include "startup/company/selection.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text.h"
#include "program_folder.h"

namespace vemo::startup {
namespace {

using base::date;

class selection_test : public testing::program_folder_test {
 protected:
  selection_test() {
    auto& c = s->use("company");
    c.append({{"org_name", "ALPHA TRADERS"},
              {"org_code", "ABC"},
              {"org_add1", "12 MG ROAD"},
              {"org_add2", "NEAR PARK"},
              {"org_add3", "PUNE"},
              {"org_tin", "27123"},
              {"org_auth", "R SHAH"},
              {"org_status", "PARTNER"},
              {"org_pan", "AAPFU0939F"}});
    auto& y = s->use("fin_year");
    // Entered out of order, so the sorting of the list shows. The code ABCD below starts with ABC
    // and must not slip into its list.
    for (const char* fy : {"2023-2024", "2024-2025", "2022-2023"})
      y.append({{"org_code", "ABC"}, {"org_fy", fy}});
    y.append({{"org_code", "ABCD"}, {"org_fy", "2030-2031"}});
    // The appends leave the area on their last row, while the tests read the company from the
    // current row.
    s->select("company").go_top();
  }
};

TEST_F(selection_test, details_and_years_of_the_highlighted_company) {
  auto lines = detail_lines(s->select("company"));
  EXPECT_EQ(lines[0], "12 MG ROAD");
  EXPECT_EQ(lines[1], "NEAR PARK PUNE");
  EXPECT_EQ(lines[3], "TIN: 27123      ( DIR. ABC)");
  EXPECT_EQ(lines[4], "R SHAH   PARTNER");
  EXPECT_EQ(lines[5], "PAN : AAPFU0939F  TAN: ");
  // A GST company shows its GSTIN where the TIN stood.
  s->select("company").replace("org_gstin", table::value("27AAPFU0939F1ZV"));
  EXPECT_EQ(detail_lines(s->select("company"))[3], "GSTIN: 27AAPFU0939F1ZV ( DIR. ABC)");
  // The code arrives padded, as a column gives it. The latest year comes first and the year
  // 2030-2031 of ABCD stays out.
  auto& tmp = build_fintmp(*s, "ABC     ");
  std::vector<std::string> fys;
  tmp.scan([&](table::area& a) { fys.push_back(a.get("org_fy").text()); });
  EXPECT_EQ(fys, (std::vector<std::string>{"2024-2025", "2023-2024", "2022-2023"}));
}

TEST_F(selection_test, choosing_a_year_sets_the_context_and_the_search_path) {
  // The closing date is today, but not later than the end of the year: 10 May 2025 becomes 31
  // March 2025. There is no lower limit, so 20 March 2024 stays although the year starts on 1
  // April.
  struct {
    date today;
    date tdt;
  } cases[] = {{date(2024, 6, 15), date(2024, 6, 15)},
               {date(2025, 5, 10), date(2025, 3, 31)},
               {date(2024, 3, 20), date(2024, 3, 20)}};  // a year made in advance
  choose_company(ctx, s->select("company"));
  EXPECT_EQ(base::rtrim(ctx.company.org_name), "ALPHA TRADERS");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today.dmy());
    choose_year(*s, ctx, "2024-2025", c.today);
    EXPECT_EQ(ctx.year.org_fy, "2024-2025");
    EXPECT_EQ(ctx.year.org_path, "ABC\\2024\\");
    EXPECT_EQ(s->path(), std::vector<std::string>{"ABC/2024/"});
    EXPECT_EQ(ctx.doc.fdt, date(2024, 4, 1));
    EXPECT_EQ(ctx.year.org_fdt, date(2024, 4, 1));
    EXPECT_EQ(ctx.doc.tdt, c.tdt);
    EXPECT_EQ(ctx.year.org_tdt, c.tdt);
    EXPECT_EQ(ctx.year.org_end, date(2025, 3, 31));
    EXPECT_EQ(ctx.year.org_ptr, "L");
    auto& y = s->select("fin_year");
    ASSERT_TRUE(
        y.locate([](const table::area& a) { return a.get("org_fy").text() == "2024-2025"; }));
    EXPECT_EQ(y.get("org_tdt").day(), c.tdt);  // rewritten at each choice
  }
}

TEST_F(selection_test, a_company_code_leading_outside_the_program_folder_is_refused) {
  choose_company(ctx, s->select("company"));
  // A valid choice first, so there is a known state that the refused ones must leave untouched.
  choose_year(*s, ctx, "2024-2025", date(2024, 6, 15));
  // Climbing with either separator, an absolute path, a drive letter, and a path that starts
  // inside the folder and then leaves it.
  for (const char* code : {"../xx", "..\\xx", "/tmp/xx", "C:\\xx", "A/../../xx"}) {
    SCOPED_TRACE(code);
    ctx.company.org_code = code;
    EXPECT_THROW(choose_year(*s, ctx, "2023-2024", date(2024, 6, 15)), base::failure);
    EXPECT_EQ(ctx.year.org_path, "ABC\\2024\\");
    EXPECT_EQ(s->path(), std::vector<std::string>{"ABC/2024/"});
  }
}

}  // namespace
}  // namespace vemo::startup
