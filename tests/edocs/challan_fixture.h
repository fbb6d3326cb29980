#pragma once
// A company year with a saved challan for the e-way tests of challans: the year of
// make_bill_year (actmst, setup2, tpt_mast, printset, the company) plus `chlmst` on
// delivery challan G15 of 05/11/2024 to party 0001 within the state, and its line
// in `tmpsale`: COPPER WIRE, HSN 7408.11, 10 KGS, 1000.00 with GST 180.00.
#include "bill_fixture.h"
#include "gst/menu/cursors.h"

namespace vemo::testing {

inline void make_challan_year(const std::filesystem::path& dir, table::session& s,
                              runtime::context& ctx) {
  make_bill_year(dir, s, ctx);
  make_table(dir, "chlmst",
             {{"im_vr", 'C', 1},         {"im_num", 'N', 5},     {"im_date", 'D'},
              {"im_ccode", 'C', 4},      {"im_pty", 'C', 60},    {"im_pos", 'C', 30},
              {"im_net_amt", 'N', 12, 2}, {"im_tpt", 'C', 25},   {"im_tptgst", 'C', 15},
              {"im_grno", 'C', 20},      {"im_grdt", 'D'},       {"im_vehicle", 'C', 15},
              {"im_eway", 'C', 20}});
  using base::decimal;
  using table::value;
  s.use("chlmst").append({{"im_vr", value("G")},
                          {"im_num", value(15)},
                          {"im_date", value(base::date(2024, 11, 5))},
                          {"im_ccode", value("0001")},
                          {"im_pos", value("03-Punjab")},
                          {"im_net_amt", value(decimal::parse("1000.00"))},
                          {"im_tpt", value("ROAD LINES")},
                          {"im_grno", value("GR77")},
                          {"im_grdt", value(base::date(2024, 11, 6))},
                          {"im_vehicle", value("PB10AB1234")}});
  table::area& act = s.select("actmst");
  act.go_top();
  act.replace("am_km", value("85"));
  table::area& t = gst::create_tmpsale(s, gst::challan_layout::delivery, 3);
  t.append({{"id_iname", value("COPPER WIRE")},
            {"id_hsn", value("7408.11")},
            {"id_qty", value(decimal::parse("10.000"))},
            {"id_unit", value("KGS")},
            {"id_amt", value(decimal::parse("1000.00"))},
            {"id_tax", value(decimal::parse("18.00"))},
            {"id_taxamt", value(decimal::parse("180.00"))}});
  t.go_top();
  s.select("chlmst").go_top();
  act.go_top();
}

}  // namespace vemo::testing
