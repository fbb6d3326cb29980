#pragma once
// A year folder ABC/2024 for the cash books: actmst (with the club columns the
// upgrades add) and vou_trn indexed with the tags the books read, the company's
// globals, a report folder of its own, and the report's lines read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "support/book.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

struct cash_folder {
  std::filesystem::path program, year;
  runtime::context ctx;
  std::unique_ptr<table::session> s;

  explicit cash_folder(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    std::filesystem::create_directories(year);
    make("actmst", {}, {"act_code", "act_type", "act_name"});
    make("vou_trn", {}, {"acdtn", "cb_key", "vtdtypno"});
    s = std::make_unique<table::session>(program.string());
    s->set_path("ABC/2024");
    base::set_report_folder(program / "reports");
    auto& c = ctx.company;
    c.org_cc = "0001";
    c.org_name = "ALPHA TRADERS";
    c.org_add1 = "12 MALL ROAD";
    c.org_add2 = "  NEAR CLOCK TOWER ";
    c.org_add3 = "LUDHIANA";
    c.org_prn = "PRN";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = base::date(2025, 3, 31);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.year.org_ptr = "D";
  }
  ~cash_folder() {
    s.reset();
    base::set_report_folder({});
    std::error_code ec;
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(program, ec);
  }

  // A table of the template with the tags named (support/book.h); the columns are
  // the template's (the second argument is not used).
  void make(const std::string& name, const std::vector<data::column>& /*unused*/,
            const std::vector<std::string>& tags) {
    make_book_table(year, {name, {}, tags});
  }

  // An account: code, name, nature, opening; `more` for other columns.
  void account(const char* code, const char* name, const char* type, const char* obal,
               table::changes more = {}) {
    table::changes c = {{"am_code", table::value(code)},
                        {"am_name", table::value(name)},
                        {"am_type", table::value(type)},
                        {"am_obal", base::decimal::parse(obal)}};
    c.insert(c.end(), more.begin(), more.end());
    data::open(*s, "actmst").append(c);
  }
  // A leg: date, type, number, account, "D"/"C", amount, cash "C" or transfer "T", narration.
  void leg(base::date d, const char* type, int no, const char* code, const char* dc,
           const char* amt, const char* tct, const std::string& desc, table::changes more = {}) {
    table::changes c = {{"vou_date", table::value(d)},  {"vou_type", table::value(type)},
                        {"vou_no", table::value(no)},   {"vou_acode", table::value(code)},
                        {"vou_dc", table::value(dc)},   {"vou_amt", base::decimal::parse(amt)},
                        {"vou_tct", table::value(tct)}, {"vou_desc", table::value(desc)}};
    c.insert(c.end(), more.begin(), more.end());
    data::open(*s, "vou_trn").append(c);
  }

  static std::vector<std::string> lines(const std::filesystem::path& file) {
    return platform::read_report_lines(file.string());
  }
};

// The columns of a cash book row (1-based as the layout gives them).
inline std::string columns(const std::string& line, int from, int to) {
  if (static_cast<int>(line.size()) < from) return {};
  return base::alltrim(line.substr(size_t(from - 1), size_t(to - from + 1)));
}

}  // namespace vemo::testing
