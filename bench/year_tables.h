#pragma once
// The tables of a benchmark's year folder: made from the catalogue or from a
// column list, and indexed with the tags the re-indexing builds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/schema/catalogue.h"
#include "fill_rows.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "table/expr.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::bench {

// A benchmark's program folder `name` under $TMPDIR (else /tmp), written once and reused.
inline std::filesystem::path program_folder(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::filesystem::path(tmp ? tmp : "/tmp") / name;
}

// Codes as the masters write them: 0001.
inline std::string code(long long n) {
  char b[24];
  std::snprintf(b, sizeof b, "%04lld", n);
  return b;
}

// Item codes that stay distinct in a column of 4 characters past 9,999 (where
// code() would be cut to its first four digits): 0001 to 9999, then a letter
// and three digits, A000 to Z999.
inline std::string item_code(long long n) {
  if (n < 10000) return code(n);
  char b[24];
  std::snprintf(b, sizeof b, "%c%03lld", static_cast<char>('A' + (n - 10000) / 1000), n % 1000);
  return b;
}

// Stock row i of a benchmark's year (for fill_rows): a day of the first 300,
// purchases in and sales out in turn, `qty` of `item` at 9, with a bill's narration.
inline std::vector<std::pair<std::string, table::value>> stock_row(uint32_t i, const std::string& item,
                                                                   long long qty) {
  using base::decimal;
  const base::date d = base::date(2024, 4, 1) + static_cast<long>(i % 300);
  return {{"mrt_num", table::value(decimal(static_cast<long long>(i % 90000 + 1)))},
          {"mrt_date", table::value(d)},
          {"mrt_stkdt", table::value(d)},
          {"mrt_type", table::value(i % 2 ? "SL" : "PV")},
          {"mrt_vr", table::value("G")},
          {"mrt_io", table::value(i % 2 ? "O" : "I")},
          {"mrt_icode", table::value(item)},
          {"mrt_qty", table::value(decimal(qty))},
          {"mrt_rate", table::value(decimal(9))},
          {"mrt_amt", table::value(decimal(9 * qty))},
          {"mrt_nart", table::value("BILL NO. G" + std::to_string(i) + " TO SOMEONE")}};
}

// Table `name` of `year` with exactly the columns `cols`.
inline void create_table(const std::filesystem::path& year, const std::string& name,
                         const std::vector<data::column>& cols) {
  table::dbf_store::create(table::disk(), (year / (name + ".dbf")).string(), data::layout(cols),
                           table::table_format::older);
}

// Table `name` of `year` in the layout of the catalogue's table `family` (none:
// no columns) with the columns of `extra` it lacks, as the upgrades add them.
inline void create_family_table(const std::filesystem::path& year, const std::string& name,
                                const std::string& family, const std::vector<data::column>& extra) {
  const data::table_def* def = data::find_table(family);
  table::structure l = def ? def->layout : table::structure();
  for (const auto& c : extra)
    if (l.find(c.name) < 0) l.add(c.name, c.type, c.len, c.dec);
  table::dbf_store::create(table::disk(), (year / (name + ".dbf")).string(), l,
                           table::table_format::older);
}

// The catalogue's table `name` (none: no columns) with the columns of `extra` it lacks,
// as the upgrades add them.
inline void create_catalogue_table(const std::filesystem::path& year, const std::string& name,
                                   const std::vector<data::column>& extra) {
  create_family_table(year, name, name, extra);
}

// Builds the index of table `name` of `year`: the tags `more`, then every tag the
// re-indexing builds whose key and FOR condition the table's columns allow (only
// those named in `wanted` when it is not empty).
inline void index_tags(const std::filesystem::path& program, const std::filesystem::path& year,
                       const std::string& name, std::vector<std::string_view> wanted = {},
                       std::vector<table::tag_def> more = {}) {
  const std::string path = (year / (name + ".dbf")).string();
  std::vector<table::tag_def> usable = std::move(more);
  {
    table::session s(program.string());
    auto& a = s.attach("probe", table::dbf_store::open(table::disk(), path, true));
    for (auto& t : data::tags_for(
             name, false, [&](std::string_view c) { return a.column(c) >= 0; },
             [](std::string_view) { return false; })) {
      if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), t.name) == wanted.end())
        continue;
      try {
        table::expr::compile(t.key, a);
        if (!t.for_expr.empty()) table::expr::compile(t.for_expr, a);
        usable.push_back(t);
      } catch (const table::table_error&) {
      }
    }
  }
  data::rebuild_tags(table::disk(), path, usable);
}

// vou_trn's `legs` legs over the year 2024-2025 of a posting bench: every tenth
// on account 1, the rest spread over accounts 2 to `accounts`, voucher types CV,
// JV, SL, PV and PR in turn, debit and credit alternately, with a bill number.
inline void fill_posting_legs(const std::filesystem::path& year, uint32_t legs, int accounts) {
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "PR"};
  fill_rows(year, "vou_trn", legs, [&](uint32_t i) {
    table::date day = table::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    const int acc = i % 10 == 0 ? 1 : static_cast<int>(g() % (accounts - 1)) + 2;
    std::string bno = std::to_string(g() % 100000);
    return table::changes{{"VOU_DATE", table::value(day)},
                          {"VOU_TYPE", table::value(types[i / 2 % 5])},
                          {"VOU_NO", table::value(static_cast<int>(i / 2 % 2700 + 1))},
                          {"VOU_ACODE", table::value(code(acc))},
                          {"VOU_DC", table::value(i % 2 ? "C" : "D")},
                          {"VOU_AMT", table::value(table::decimal::from_units(g() % 10000000 + 1, 2))},
                          {"VOU_DESC", table::value("BEING AMOUNT AGAINST BILL NO " + bno)},
                          {"VOU_BNO", table::value(bno)}};
  });
}

// The empty tables a VAT sale bill posts into, in the layouts of an upgraded
// year: vou_mst, actmst, items, vou_trn, mr_trn, billmst, billdata, invsetup, and
// printset with its one row.
inline void create_vat_bill_tables(const std::filesystem::path& year) {
  auto create = [&](const std::string& name, const std::vector<data::column>& extra) {
    create_catalogue_table(year, name, extra);
  };
  create("vou_mst", {});
  create("actmst", {{"am_cldc", 'C', 2}});
  create("items", {{"item_fsale", 'N', 12, 3}});
  create("vou_trn", {{"vou_sr", 'C', 1}});
  create("mr_trn", {{"mrt_sr", 'C', 1}, {"mrt_free", 'N', 5, 2}, {"mrt_rate", 'N', 11, 4}});
  create("billmst", {{"im_sr", 'C', 1}, {"schg_amt", 'N', 10, 2}, {"schg_per", 'N', 10, 2},
                     {"vat_on", 'N', 6, 2}, {"im_user", 'C', 20}});
  create("billdata", {{"id_sr", 'C', 1}, {"id_free", 'N', 5, 2}});
  create("invsetup", {{"tax_code", 'C', 4}, {"sur_ac", 'C', 4}});
  table::dbf_store::create(table::disk(), (year / "printset.dbf").string(),
                           data::layout({{"gluto", 'C', 1}, {"mul_sr", 'C', 1}}),
                           table::table_format::older)
      ->add("  N");
}

}  // namespace vemo::bench
