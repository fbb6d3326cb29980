/*
 * Turns a picked company and year into the state the rest of the program reads: context fields,
 * search path and the dates of the year row. build_fintmp supplies the list to pick from, and
 * choose_year needs the company in the context first, since its code forms the path and finds the
 * row.
 */
#include "startup/company/selection.h"

#include <algorithm>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "startup/company/company.h"

namespace vemo::startup {

using table::area;

namespace {

// Accepts exactly four ASCII digits; "0000" is refused by the test below 1.
int year_of(std::string_view digits) {
  if (digits.size() != 4 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw table::table_error("Not Valid Financial Year");
  int y = std::stoi(std::string(digits));
  if (y < 1) throw table::table_error("Not Valid Financial Year");
  return y;
}

// A GST company shows its GSTIN where the TIN stood, as the main form does.
std::string tax_number(const area& c) {
  // The column is looked up first, so a table without org_gstin falls back to the TIN.
  const std::string gstin = c.column("org_gstin") >= 0 ? base::alltrim(c.text("org_gstin")) : "";
  return gstin.empty() ? "TIN: " + base::padr(c.text("org_tin"), 11) : "GSTIN: " + gstin + " ";
}

}  // namespace

std::array<std::string, 6> detail_lines(const area& c) {
  if (c.eof()) return {};
  return {c.text("org_add1"),
          c.text("org_add2") + " " + c.text("org_add3"),
          c.text("org_ph1") + " " + c.text("org_ph2"),
          tax_number(c) + "( DIR. " + c.text("org_code") + ")",
          c.text("org_auth") + "   " + c.text("org_status"),
          "PAN : " + c.text("org_pan") + "  TAN: " + c.text("org_tan")};
}

area& build_fintmp(table::session& s, std::string_view org_code) {
  area& years = data::open(s, "fin_year");
  std::string want = base::alltrim(org_code);
  std::vector<table::row> rows;
  if (!want.empty())
    years.scan([&](area& y) {
      if (y.text("org_code") == want) rows.push_back(y.scatter());
    });
  // Four-digit years sort correctly as text, so descending text order is newest first; equal years
  // keep their table order.
  std::stable_sort(rows.begin(), rows.end(), [](const table::row& a, const table::row& b) {
    return a.at("ORG_FY").text() > b.at("ORG_FY").text();
  });
  area& tmp = s.create_cursor("fintmp", years.layout());
  for (const auto& r : rows) {
    tmp.append_blank();
    tmp.gather(r);
  }
  tmp.go_top();
  return tmp;
}

void choose_company(runtime::context& ctx, const area& company) { load_company(ctx, company); }

std::string year_path(std::string_view org_code, std::string_view org_fy) {
  return base::alltrim(org_code) + "\\" + std::string(org_fy.substr(0, 4)) + "\\";
}

void choose_year(table::session& s, runtime::context& ctx, std::string_view org_fy,
                 base::date today) {
  // Padding to nine keeps both substr calls in range: "2023" gets five blanks, and its blank
  // second half is then refused.
  std::string fy = base::padr(org_fy, 9);
  int first = year_of(std::string_view(fy).substr(0, 4));
  int second = year_of(std::string_view(fy).substr(5, 4));
  const std::string path = year_path(ctx.company.org_code, fy);
  // Throws for a path outside the program folder, so it has to precede the first assignment to the
  // context.
  base::confine(s.program_folder(), path);
  ctx.year.org_fy = fy;
  ctx.year.org_path = path;
  s.set_path(ctx.year.org_path);
  ctx.doc.fdt = base::date(first, 4, 1);
  ctx.year.org_end = base::date(second, 3, 31);
  // For 2023-2024, a today of 10 June 2024 is cut to 31 March 2024, while 5 May 2023 stays.
  ctx.doc.tdt = today > ctx.year.org_end ? ctx.year.org_end : today;
  ctx.year.org_fdt = ctx.doc.fdt;
  ctx.year.org_tdt = ctx.doc.tdt;

  area& years = data::open(s, "fin_year");
  std::string code = base::alltrim(ctx.company.org_code);
  if (years.locate([&](const area& y) {
        return y.text("org_code") == code && y.get("org_fy").text() == fy;
      })) {
    // Written first and read back below, so the context holds the values as the table stores them.
    years.replace({{"org_fdt", ctx.doc.fdt}, {"org_tdt", ctx.doc.tdt}});
    ctx.company.org_code = years.get("org_code").text();
    ctx.year.org_fy = years.get("org_fy").text();
    ctx.year.org_fdt = years.get("org_fdt").day();
    ctx.year.org_tdt = years.get("org_tdt").day();
  }
  area& stamp = data::open(s, "stamp");
  stamp.go_top();
  ctx.year.org_ptr = stamp.eof() ? std::string(" ") : stamp.get("printer").text();
}

}  // namespace vemo::startup
