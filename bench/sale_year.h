/*
 * Builds a synthetic sale year on disk, its size and bill kinds set by the caller, and leaves it
 * there for later runs. One function creates four tables, fills them by row number alone and then
 * builds their tags, so the same settings give the same rows. Bills and their lines are tied by
 * kind, series and number, which both fills derive with the same arithmetic. A marker file written
 * at the end tells the next call that nothing is left to do.
 */
#pragma once
// A sale bill year for the bill display benchmarks: actmst, billmst of two
// kinds (three lines each in billdata) and vou_trn, with the tags the display
// seeks on.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fill_rows.h"
#include "year_tables.h"

namespace vemo::bench {

// The settings are read only while the year is being written. A folder already marked done keeps
// its old shape whatever is passed, so each different set of values needs a program folder of its
// own.
struct sale_year {
  uint32_t bills = 100000;
  // Main bills are numbered from 1 up, and im_num holds five digits, so keep this at 99999 or
  // less; the same limit holds for the bills left to the other kind.
  uint32_t main_bills = 90000;  // of kind `main_kind`, the rest of `other_kind`
  uint32_t lines_per_bill = 3;
  uint32_t legs = 1000000;
  // Must be at least 2: the bills take their party by a remainder over accounts - 1.
  int accounts = 2000;
  std::string main_kind, other_kind;
  std::string sltype;      // every bill's sale type
  // Only names the column that is created; no value is written into it.
  std::string tin_column;  // actmst's tax number column
};

// Writes the year into `program`/ABC/2024 once ("done" marks it written).
inline void ensure_sale_year(const std::filesystem::path& program, const sale_year& y) {
  namespace vt = vemo::table;
  namespace fs = std::filesystem;
  // Without the marker, whatever stands in the folder is taken for an unfinished build and removed
  // whole.
  if (fs::exists(program / "done")) return;
  const fs::path year = program / "ABC/2024";
  fs::remove_all(program);
  fs::create_directories(year);
  create_table(year, "actmst",
               {{"am_code", 'C', 4},
                {"am_name", 'C', 60},
                {"am_add1", 'C', 60},
                {"am_add2", 'C', 60},
                {"am_town", 'C', 30},
                {"am_state", 'C', 35},
                {y.tin_column, 'C', 15},
                {"am_bank", 'C', 20},
                {"am_type", 'C', 4}});
  create_table(year, "billmst",
               {{"im_vr", 'C', 1},
                {"im_sr", 'C', 1},
                {"im_num", 'N', 5},
                {"im_date", 'D'},
                {"im_ccode", 'C', 4},
                {"im_agcode", 'C', 4},
                {"im_sltype", 'C', 3},
                {"im_bc", 'C', 1},
                {"im_pty", 'C', 60},
                {"im_grs_amt", 'N', 12, 2},
                {"im_dis1amt", 'N', 12, 2},
                {"im_sgstamt", 'N', 12, 2},
                {"im_cgstamt", 'N', 12, 2},
                {"im_igstamt", 'N', 12, 2},
                {"im_net_amt", 'N', 12, 2},
                {"im_cancel", 'C', 1},
                {"im_incl", 'C', 1},
                {"im_pos", 'C', 45}});
  create_table(year, "billdata",
               {{"id_vr", 'C', 1},
                {"id_sr", 'C', 1},
                {"id_num", 'N', 5},
                {"id_date", 'D'},
                {"id_ccode", 'C', 4},
                {"id_icode", 'C', 4},
                {"id_qty", 'N', 12, 3},
                {"id_rate", 'N', 11, 4},
                {"id_amt", 'N', 12, 2},
                {"id_taxable", 'N', 12, 2},
                {"id_sgstamt", 'N', 11, 2},
                {"id_cgstamt", 'N', 11, 2}});
  create_table(year, "vou_trn",
               {{"vou_date", 'D'},
                {"vou_type", 'C', 2},
                {"vou_no", 'N', 6},
                {"vou_acode", 'C', 4},
                {"vou_dc", 'C', 1},
                {"vou_amt", 'N', 14, 2},
                {"vou_desc", 'C', 10},
                {"vou_sptag", 'C', 2},
                {"vou_bno", 'C', 10},
                {"vou_rno", 'N', 5}});
  fill_rows(year, "actmst", static_cast<uint32_t>(y.accounts), [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_TOWN", vt::value("LUDHIANA")},
                       {"AM_TYPE", vt::value("1004")}};
  });
  fill_rows(year, "billmst", y.bills, [&](uint32_t i) {
    // Dates rise with the row number over the full 365 days. With 100,000 bills, row 90,000, the
    // first of the other kind, falls on day 328 (23 February 2025), so by default that kind has
    // bills only in the last weeks of the year.
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / y.bills);
    const bool g = i < y.main_bills;
    return vt::changes{{"IM_VR", vt::value(g ? y.main_kind : y.other_kind)},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(static_cast<int>(g ? i : i - y.main_bills) + 1)},
                       {"IM_DATE", vt::value(day)},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % (y.accounts - 1)) + 2))},
                       {"IM_SLTYPE", vt::value(y.sltype)},
                       {"IM_BC", vt::value("B")},
                       {"IM_GRS_AMT", vt::value(vt::decimal(1000))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))}};
  });
  fill_rows(year, "billdata", y.bills * y.lines_per_bill, [&](uint32_t i) {
    // Rows 270,000 to 270,002 give b = 90,000, which is number 1 of the other kind, as in billmst.
    // A change to the numbering there has to be made here too, or lines lose their bill.
    const uint32_t b = i / y.lines_per_bill;
    const bool g = b < y.main_bills;
    return vt::changes{{"ID_VR", vt::value(g ? y.main_kind : y.other_kind)},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(static_cast<int>(g ? b : b - y.main_bills) + 1)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % 500) + 1))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_AMT", vt::value(vt::decimal(333))}};
  });
  fill_rows(year, "vou_trn", y.legs, [&](uint32_t i) {
    // The 64-bit factor keeps the product from wrapping when a caller asks for many more legs; in
    // 32 bits it would overflow past some 11.7 million.
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / y.legs);
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(i % 3 ? "SL" : "JV")},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 99999 + 1))},
                       {"VOU_ACODE", vt::value(code(static_cast<int>(i % y.accounts) + 1))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal(100))},
                       {"VOU_SPTAG", vt::value(i % 3 ? "SL" : "  ")},
                       {"VOU_RNO", vt::value(static_cast<int>(i % 99999))}};
  });
  // Tags are built after the rows are in, and only the named ones: a display that seeks on another
  // tag needs it added here and the kept folder removed.
  index_tags(program, year, "actmst", {"act_code", "short"});
  index_tags(program, year, "billmst", {"imvrnum", "imccode", "imagt"});
  index_tags(program, year, "billdata", {"idvrnum"});
  index_tags(program, year, "vou_trn", {"vtsprno", "acdtn"});
  std::ofstream(program / "done") << "ok";
}

}  // namespace vemo::bench
