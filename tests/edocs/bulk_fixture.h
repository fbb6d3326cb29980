#pragma once
// A year of sale bills for the bulk e-way selection: billmst with its tags imvrnum
// and imdate, actmst, invsetup (sale type EXP outside India) and tpt_mast, built in
// `dir`, and the cursors `eway` and `tmpbill` as the menu entry makes them.
#include <filesystem>
#include <string>

#include "bill_fixture.h"
#include "data/upkeep/indexing.h"
#include "gst/menu/cursors.h"
#include "table/file.h"

namespace vemo::testing {

inline void make_bulk_year(const std::filesystem::path& dir, table::session& s,
                           runtime::context& ctx) {
  make_table(dir, "billmst",
             {{"im_vr", 'C', 1},         {"im_sr", 'C', 1},          {"im_num", 'N', 5},
              {"im_date", 'D'},          {"im_ccode", 'C', 4},       {"im_pty", 'C', 60},
              {"im_sltype", 'C', 3},     {"im_pos", 'C', 45},        {"im_net_amt", 'N', 12, 2},
              {"im_tpt", 'C', 40},       {"im_tptgst", 'C', 15},     {"im_vehicle", 'C', 15}});
  data::rebuild_tags(table::disk(), (dir / "billmst.dbf").string(),
                     {table::tag_def{"imvrnum", "im_vr+im_sr+STR(im_num,5)"},
                      table::tag_def{"imdate", "im_date"}});
  make_table(dir, "billdata", {{"id_vr", 'C', 1}, {"id_num", 'N', 5}});
  make_table(dir, "actmst",
             {{"am_code", 'C', 4}, {"am_name", 'C', 60}, {"am_gstin", 'C', 15},
              {"am_pin", 'C', 7},  {"am_km", 'C', 6}});
  make_table(dir, "invsetup", {{"sl_code", 'C', 3}, {"sc", 'C', 1}});
  make_table(dir, "tpt_mast", {{"tpt_name", 'C', 40}, {"tpt_gstin", 'C', 15}});
  using table::value;
  table::area& act = s.use("actmst");
  act.append({{"am_code", value("0001")}, {"am_name", value("BETA METALS")},
              {"am_gstin", value("03AABCR1718E1ZL")}, {"am_pin", value("144001")},
              {"am_km", value("85")}});
  act.append({{"am_code", value("0002")}, {"am_name", value("GAMMA SITE")},
              {"am_pin", value("440001")}, {"am_km", value("1200")}});
  table::area& inv = s.use("invsetup");
  inv.append({{"sl_code", value("GS1")}, {"sc", value("S")}});
  inv.append({{"sl_code", value("EXP")}, {"sc", value("O")}});
  s.use("billmst");
  s.use("tpt_mast");
  gst::create_bulk_eway(s);
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_fdt = base::date(2024, 4, 1);
  ctx.year.org_end = base::date(2025, 3, 31);
}

inline void add_sale_bill(table::session& s, const char* vr, const char* sr, int num,
                          const base::date& day, const char* party, const char* type = "GS1",
                          const char* pos = "03-PUNJAB") {
  using table::value;
  s.find("billmst")->append({{"im_vr", value(vr)},
                             {"im_sr", value(sr)},
                             {"im_num", value(num)},
                             {"im_date", value(day)},
                             {"im_ccode", value(party)},
                             {"im_pty", value(std::string("PARTY ") + party)},
                             {"im_sltype", value(type)},
                             {"im_pos", value(pos)},
                             {"im_net_amt", value(base::decimal::parse("1180.00"))},
                             {"im_tpt", value("ROAD LINES")},
                             {"im_vehicle", value("PB10AB1234")}});
}

}  // namespace vemo::testing
