#pragma once
// A small year folder ABC/2024 below a fresh program folder, with the tables the
// upkeep routines read, built on the fly.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using table::changes;
using table::value;

inline const std::vector<data::column>& voucher_columns() {
  static const std::vector<data::column> c = {
      {"vou_date", 'D'},     {"vou_type", 'C', 2},    {"vou_no", 'N', 6},    {"vou_acode", 'C', 4},
      {"vou_dc", 'C', 1},    {"vou_amt", 'N', 14, 2}, {"vou_desc", 'C', 30}, {"vou_tct", 'C', 1},
      {"vou_sptag", 'C', 2}, {"vou_abc", 'C', 1},     {"vou_bno", 'C', 10},  {"vou_sr", 'C', 1},
      {"vou_scode", 'C', 4}, {"vou_supp", 'C', 4},    {"vou_rno", 'N', 5},   {"vou_cdtype", 'C', 1},
      {"vou_cdnum", 'N', 5}, {"vou_cleaon", 'D'},     {"vou_tax", 'C', 4},   {"vou_pno", 'N', 12}};
  return c;
}

// Columns of a catalogue table, as the catalogue defines them, then `more`.
inline std::vector<data::column> catalogue_columns(const std::string& table,
                                                   std::initializer_list<const char*> names,
                                                   std::vector<data::column> more = {}) {
  const auto& l = data::find_table(table)->layout;
  std::vector<data::column> out;
  for (const char* n : names) {
    const auto& f = l[size_t(l.find(n))];
    out.push_back({n, f.type, f.len, f.dec});
  }
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

inline std::vector<data::column> table_columns(const std::string& name) {
  if (name == "vat20" || name == "vat15") return {{"quarter", 'C', 10}};
  if (name == "vatsetup") return {{"ac_code", 'C', 4}, {"vat_code", 'C', 4}};
  if (name == "actmst")
    return catalogue_columns("actmst", {"am_code", "am_name", "am_bank", "am_type", "am_town",
                                        "am_tin", "am_obal", "am_dc", "am_tdr", "am_tcr",
                                        "am_clbal", "am_lybal", "am_lydc", "notepad"},
                             {{"am_dummy", 'N', 15, 2}});
  if (name == "vou_mst") return {{"vm_date", 'D'}, {"vm_type", 'C', 2}, {"vm_no", 'N', 6}};
  if (name == "items")
    return {{"item_code", 'C', 4},   {"item_desc", 'C', 30},    {"item_short", 'C', 10},
            {"item_grpnm", 'C', 20}, {"item_oqty", 'N', 12, 3}, {"showstk", 'C', 1}};
  if (name == "vou_trn" || name == "lockvat") return voucher_columns();
  if (name == "tpt_mast") return {{"tpt_name", 'C', 30}};
  if (name == "mr_trn")
    return {{"mrt_num", 'N', 6},   {"mrt_date", 'D'},     {"mrt_type", 'C', 2},
            {"mrt_vr", 'C', 1},    {"mrt_sr", 'C', 1},    {"mrt_io", 'C', 1},
            {"mrt_acode", 'C', 4}, {"mrt_icode", 'C', 4}, {"mrt_qty", 'N', 12, 3},
            {"mrt_ref", 'C', 10},  {"mrt_stkdt", 'D'},    {"mrt_nart", 'C', 30},
            {"mrt_pno", 'N', 12}};
  if (name == "rec_mst")
    return {{"rec_no", 'N', 6}, {"rec_num", 'N', 6}, {"rec_pay", 'C', 1}, {"rec_date", 'D'}};
  if (name == "billmst")
    return {{"im_vr", 'C', 1},     {"im_sr", 'C', 1},    {"im_num", 'N', 5},
            {"im_date", 'D'},      {"im_ccode", 'C', 4}, {"im_agcode", 'C', 4},
            {"im_cancel", 'C', 1}, {"im_srnum", 'N', 5}};
  if (name == "billdata")
    return {{"id_vr", 'C', 1},      {"id_sr", 'C', 1},    {"id_num", 'N', 5},
            {"id_date", 'D'},       {"id_ccode", 'C', 4}, {"id_icode", 'C', 4},
            {"id_qty", 'N', 12, 3}, {"id_cancel", 'C', 1}};
  if (name == "purmst")
    return {{"im_pno", 'N', 12}, {"im_vr", 'C', 1},    {"im_num", 'N', 12},
            {"im_date", 'D'},    {"im_ccode", 'C', 4}, {"im_bno", 'C', 12}};
  if (name == "purdata")
    return {{"id_pno", 'N', 12},    {"id_vr", 'C', 1},    {"id_num", 'N', 12},
            {"id_date", 'D'},       {"id_ccode", 'C', 4}, {"id_icode", 'C', 4},
            {"id_qty", 'N', 12, 3}, {"id_bno", 'C', 12}};
  if (name == "printset") return {{"mul_sr", 'C', 1}};
  return {};
}

// The tables every re-indexing run needs.
inline const std::vector<std::string>& always_tables() {
  static const std::vector<std::string> t = {"vat20",    "vatsetup", "vat15",   "actmst",
                                             "vou_mst",  "items",    "vou_trn", "lockvat",
                                             "tpt_mast", "mr_trn",   "rec_mst"};
  return t;
}

struct upkeep_folder {
  fsys::path program;
  fsys::path year;
  table::session s;

  // The process id keeps runs of the same test by other builds on this machine apart.
  explicit upkeep_folder(const std::string& prefix, const std::string& folder = "ABC/2024")
      : program(fresh_folder(prefix)),
        year(program / folder),
        s(program.string()) {
    fsys::create_directories(year);
    s.set_path(folder);
    for (const auto& t : always_tables()) make(t);
  }
  ~upkeep_folder() {
    s.close_all();
    std::error_code ec;
    fsys::remove_all(program, ec);
  }
  // Creates (replacing) a table of the year folder with the fixture's columns or `cols`.
  void make(const std::string& name, std::vector<data::column> cols = {},
            const fsys::path& in = {}) {
    if (cols.empty()) cols = table_columns(name);
    table::dbf_store::create(table::disk(), ((in.empty() ? year : in) / (name + ".dbf")).string(),
                             data::layout(cols), table::table_format::older);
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
