/*
 * Builds a large ledger year once and hands each benchmark an unchanged copy of it.
 * ensure_folder() creates the tables, fills them, builds their tags and copies the result aside,
 * leaving a marker file as its last act; restore() then replaces the working folder with that
 * copy. Call them in that order and before a session opens the year, because restore() deletes the
 * working files. The data comes from a fixed seed, so a rebuilt folder holds the same rows.
 */
#pragma once
// The benchmarks' year of 1,000,000 legs: vou_trn over 2,000 accounts, the cash
// account "0001" a tenth of them, dated evenly over 2024-2025, with every tag of
// the re-indexing. Written once to $TMPDIR/vemo_ledger_bench; restore() puts the
// pristine copies back before a benchmark.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "fill_rows.h"
#include "table/format/dbf.h"
#include "year_tables.h"

namespace vemo::bench::full_year {

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

inline constexpr uint32_t legs = 1000000;
inline constexpr int accounts = 2000;

inline fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_ledger_bench";
}
// The part after the program folder is also the path a session must set to reach these tables.
inline fs::path year() { return program() / "ABC/2024"; }
inline fs::path pristine() { return program() / "pristine"; }

using vemo::bench::code;

// Every tag the re-indexing builds on the table whose key the columns allow.
inline void index(const std::string& name) { vemo::bench::index_tags(program(), year(), name); }

inline const std::vector<vd::column>& voucher_columns() {
  // vou_trn is created from this list, not from the catalogue's layout as the other tables are.
  // Being static, it outlives every reference returned.
  static const std::vector<vd::column> c = {
      {"vou_date", 'D'},      {"vou_type", 'C', 2},    {"vou_no", 'N', 6},    {"vou_acode", 'C', 4},
      {"vou_dc", 'C', 1},     {"vou_amt", 'N', 14, 2}, {"vou_desc", 'C', 72}, {"vou_tct", 'C', 1},
      {"vou_sptag", 'C', 2},  {"vou_fdt", 'D'},        {"vou_abc", 'C', 1},   {"vou_bno", 'C', 10},
      {"vou_sr", 'C', 1},     {"vou_scode", 'C', 4},   {"vou_supp", 'C', 4},  {"vou_rno", 'N', 5},
      {"vou_cdtype", 'C', 1}, {"vou_cdnum", 'N', 5},   {"vou_cleaon", 'D'},   {"vou_tax", 'C', 4},
      {"vou_user", 'C', 20}};
  return c;
}

template <class F>
inline void fill(const std::string& name, uint32_t n, F make) {
  fill_rows(year(), name, n, make);
}

inline void ensure_folder() {
  // The marker is written last, so a build that was interrupted has none and is started again from
  // an empty folder.
  if (fs::exists(pristine() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  for (const char* t : {"vou_mst", "mr_trn", "com_trn", "vou_inv", "items"})
    vt::dbf_store::create(vt::disk(), (year() / (std::string(t) + ".dbf")).string(),
                          vd::find_table(t)->layout, vt::table_format::older);
  // A copy of the catalogue's layout, so the added column stays out of the catalogue itself.
  vt::structure act = vd::find_table("actmst")->layout;
  act.add("am_cldc", 'C', 2);
  vt::dbf_store::create(vt::disk(), (year() / "actmst.dbf").string(), act, vt::table_format::older);
  vt::dbf_store::create(vt::disk(), (year() / "vou_trn.dbf").string(),
                        vd::layout(voucher_columns()), vt::table_format::older);
  fill("actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_OBAL", vt::value(static_cast<int>(i))}};
  });
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "SR"};
  fill("vou_trn", legs, [&](uint32_t i) {
    // Dates rise with the leg number: leg 0 falls on 1 April 2024 and leg 999,999 on day 364, 31
    // March 2025.
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    // Every tenth leg goes to account 1, the others to 2 through 2000. Those tenth legs have even
    // numbers that are multiples of 10, so they are all "CV" debits.
    const int acc = i % 10 == 0 ? 1 : static_cast<int>(g() % (accounts - 1)) + 2;
    std::string bno = std::to_string(g() % 100000);
    // Legs 2k and 2k + 1 share a type and number, one debit and one credit: legs 6 and 7 give i /
    // 2 = 3, so "PV" number 4. Numbers start again after 2,700 vouchers.
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 5])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(acc))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(g() % 10000000 + 1, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT AGAINST BILL NO " + bno)},
                       {"VOU_TCT", vt::value(g() % 3 ? "T" : "C")},
                       {"VOU_BNO", vt::value(bno)}};
  });
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "com_trn", "vou_inv", "items"})
    index(t);
  fs::create_directories(pristine());
  for (const auto& e : fs::directory_iterator(year()))
    fs::copy_file(e.path(), pristine() / e.path().filename());
  std::ofstream(pristine() / "done") << "ok";
}

inline void restore() {
  // Whatever the previous benchmark posted goes with the folder, so the tables do not grow from
  // one benchmark to the next.
  fs::remove_all(year());
  fs::create_directories(year());
  // The marker stays behind, as it describes the pristine folder and is no table.
  for (const auto& e : fs::directory_iterator(pristine()))
    if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
      // The copies reach the disk before timing: a year folder in use has no hundreds of
      // megabytes waiting to be written, which the first posting's syncs would otherwise pay.
#ifndef _WIN32
  ::sync();
#endif
}

}  // namespace vemo::bench::full_year
