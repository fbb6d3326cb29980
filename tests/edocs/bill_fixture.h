#pragma once
// A company year for the e-invoice tests: the tables a saved GST sale leaves
// (billmst on the bill, billdata, actmst, invsetup, printset, setup2, tpt_mast, an
// empty vou_trn),
// built with the table engine in the test's folder, which is also the drive root.
#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "runtime/context.h"
#include "table/alter.h"
#include "table/session.h"

namespace vemo::testing {

inline void make_table(const std::filesystem::path& dir, const std::string& name,
                       const std::vector<data::column>& cols) {
  table::create_table((dir / (name + ".dbf")).string(), data::layout(cols),
                      table::table_format::older);
}

// Makes the tables in `dir` and fills bill G57 of 05/11/2024 to party 0001 (a
// registered buyer in Punjab), one line of 1000.00 at 9 + 9 percent.
inline void make_bill_year(const std::filesystem::path& dir, table::session& s,
                           runtime::context& ctx) {
  base::set_program_folder(dir);
  base::set_drive_root(dir);
  make_table(dir, "billmst",
             {{"im_vr", 'C', 1},          {"im_sr", 'C', 1},         {"im_num", 'N', 5},
              {"im_date", 'D'},           {"im_ccode", 'C', 4},      {"im_supcd", 'C', 4},
              {"im_sltype", 'C', 3},      {"im_pos", 'C', 30},       {"im_incl", 'C', 1},
              {"im_packing", 'N', 12, 2}, {"pk_gstrt", 'N', 5, 2},   {"pk_gsttax", 'N', 12, 2},
              {"im_frtamt", 'N', 12, 2},  {"frt_gstrt", 'N', 5, 2},  {"frt_gsttax", 'N', 12, 2},
              {"im_postage", 'N', 12, 2}, {"im_tcsamt", 'N', 10, 2}, {"im_ro", 'N', 6, 2},
              {"im_net_amt", 'N', 12, 2}, {"im_prefix", 'C', 60},    {"im_grno", 'C', 20},
              {"im_grdt", 'D'},           {"im_tpt", 'C', 25},       {"im_tptgst", 'C', 15},
              {"im_vehicle", 'C', 15},    {"im_irn", 'C', 100},      {"im_irnack", 'C', 50},
              {"im_eway", 'C', 35},       {"dsp_name", 'C', 60},     {"dsp_add1", 'C', 60},
              {"dsp_add2", 'C', 60},      {"dsp_loc", 'C', 60},      {"dsp_pin", 'C', 7},
              {"dsp_state", 'C', 50},     {"shp_gstin", 'C', 15},    {"shp_name", 'C', 60},
              {"shp_add1", 'C', 60},      {"shp_add2", 'C', 60},     {"shp_loc", 'C', 50},
              {"shp_pin", 'C', 7},        {"shp_state", 'C', 15},    {"c_name", 'C', 70},
              {"c_add1", 'C', 70},        {"c_add2", 'C', 70},       {"c_town", 'C', 50},
              {"c_state", 'C', 30},       {"c_pin", 'C', 10}});
  make_table(dir, "billdata",
             {{"id_vr", 'C', 1},          {"id_sr", 'C', 1},          {"id_num", 'N', 5},
              {"id_iname", 'C', 60},      {"id_idesc", 'C', 150},     {"id_hsn", 'C', 15},
              {"id_qty", 'N', 12, 3},     {"id_free", 'N', 5, 2},     {"id_unit", 'C', 4},
              {"id_rate", 'N', 10, 2},    {"id_taxable", 'N', 12, 2}, {"id_sgstrt", 'N', 5, 2},
              {"id_cgstrt", 'N', 5, 2},   {"id_igstrt", 'N', 5, 2},   {"id_sgstamt", 'N', 11, 2},
              {"id_cgstamt", 'N', 11, 2}, {"id_igstamt", 'N', 11, 2}, {"id_agstamt", 'N', 11, 2},
              {"id_extcess", 'N', 12, 2}, {"id_agstrt", 'N', 5, 2}});
  // The posting's table, which every write into the bill waits on.
  table::create_table((dir / "vou_trn.dbf").string(), data::find_table("vou_trn")->layout,
                      table::table_format::older);
  make_table(dir, "actmst",
             {{"am_code", 'C', 4},
              {"am_name", 'C', 60},
              {"am_add1", 'C', 60},
              {"am_add2", 'C', 60},
              {"am_town", 'C', 25},
              {"am_state", 'C', 35},
              {"am_pin", 'C', 7},
              {"am_gstin", 'C', 15},
              {"am_km", 'C', 6},
              {"am_add3", 'C', 60},
              {"gst_rc", 'C', 1}});
  make_table(dir, "invsetup",
             {{"sl_code", 'C', 3},
              {"sl_name", 'C', 40},
              {"igst_yn", 'C', 1},
              {"rev_chg", 'C', 1},
              {"sc", 'C', 1}});
  make_table(dir, "printset",
             {{"prn_dec", 'N', 1},
              {"irn", 'C', 1},
              {"einv_auth", 'C', 120},
              {"einv_apiu", 'C', 30},
              {"einv_apip", 'C', 120},
              {"einv_exp", 'C', 30}});
  make_table(dir, "setup2",
             {{"user_eway", 'C', 20},
              {"pass_eway", 'C', 120},
              {"tkn_eway", 'C', 120},
              {"tkn_exp", 'C', 30}});
  make_table(dir, "tpt_mast", {{"tpt_name", 'C', 40}, {"tpt_gstin", 'C', 15}});
  using table::value;
  s.use("printset").append({{"prn_dec", value(3)}, {"irn", value("Y")}});
  s.use("setup2").append({{"user_eway", value("EWBUSER")}});
  s.use("invsetup")
      .append({{"sl_code", value("GS1")},
               {"sl_name", value("GST SALE")},
               {"igst_yn", value("N")},
               {"rev_chg", value("N")}});
  s.use("actmst").append({{"am_code", value("0001")},
                          {"am_name", value("BETA METALS")},
                          {"am_add1", value("GT ROAD")},
                          {"am_add2", value("")},
                          {"am_town", value("JALANDHAR")},
                          {"am_state", value("PUNJAB")},
                          {"am_pin", value("144001")},
                          {"am_gstin", value("03AABCR1718E1ZL")}});
  s.use("actmst").append({{"am_code", value("0002")},
                          {"am_name", value("GAMMA SITE")},
                          {"am_add1", value("PLOT 4")},
                          {"am_town", value("NAGPUR")},
                          {"am_state", value("Maharashtra")},
                          {"am_pin", value("440001")}});
  s.use("billdata")
      .append({{"id_vr", value("G")},
               {"id_num", value(57)},
               {"id_iname", value("COPPER WIRE")},
               {"id_hsn", value("7408.11")},
               {"id_qty", value(base::decimal::parse("10.000"))},
               {"id_unit", value("KGS")},
               {"id_rate", value(base::decimal::parse("100.00"))},
               {"id_taxable", value(base::decimal::parse("1000.00"))},
               {"id_sgstrt", value(base::decimal::parse("9.00"))},
               {"id_cgstrt", value(base::decimal::parse("9.00"))},
               {"id_sgstamt", value(base::decimal::parse("90.00"))},
               {"id_cgstamt", value(base::decimal::parse("90.00"))}});
  s.use("billdata")
      .append({{"id_vr", value("G")},
               {"id_num", value(58)},
               {"id_iname", value("OTHER BILL")},
               {"id_hsn", value("7408")}});
  table::area& b = s.use("billmst");
  b.append({{"im_vr", value("G")},
            {"im_num", value(57)},
            {"im_date", value(base::date(2024, 11, 5))},
            {"im_ccode", value("0001")},
            {"im_sltype", value("GS1")},
            {"im_pos", value("03-PUNJAB")},
            {"im_net_amt", value(base::decimal::parse("1180.00"))}});
  ctx.company.org_name = "ALPHA TRADERS";
  ctx.company.org_code = "ABC";
  ctx.company.org_gstin = "03AAPFU0939F1ZV";
  ctx.company.org_add1 = "12 MALL ROAD";
  ctx.company.org_state = "PUNJAB";
  ctx.company.org_place = "LUDHIANA";
  ctx.company.org_pin = "141001";
  ctx.year.org_fy = "2024-2025";
  ctx.user.user_name = "ADMINISTRATOR";
}

// Adds the sale notes to a year made by make_bill_year: srmst on credit note
// C12 of 06/11/2024 to party 0001 under sale type GS2 (within the state), one
// stored line of 100.00 at 18 percent in srdata (the note's tax 18.00, net
// 118.00), and debit note D12 to party 0002 (no GSTIN) without lines.
inline void make_note_tables(const std::filesystem::path& dir, table::session& s) {
  make_table(dir, "srmst",
             {{"im_vr", 'C', 1},          {"im_num", 'N', 5},         {"im_date", 'D'},
              {"im_ccode", 'C', 4},       {"im_sltype", 'C', 3},      {"im_pos", 'C', 45},
              {"im_txb_amt", 'N', 12, 2}, {"im_taxamt", 'N', 12, 2},  {"schg_amt", 'N', 10, 2},
              {"im_tcsamt", 'N', 10, 2},  {"im_postage", 'N', 12, 2}, {"im_frtamt", 'N', 12, 2},
              {"im_packing", 'N', 12, 2}, {"im_ro", 'N', 6, 2},       {"im_net_amt", 'N', 12, 2},
              {"im_grno", 'C', 20},       {"im_grdt", 'D'},           {"im_tpt", 'C', 25},
              {"im_tptgst", 'C', 20},     {"im_vehicle", 'C', 15},    {"im_irn", 'C', 100},
              {"im_irnack", 'C', 50},     {"im_eway", 'C', 35},       {"im_cancel", 'C', 1}});
  make_table(dir, "srdata",
             {{"id_vr", 'C', 1},
              {"id_num", 'N', 5},
              {"id_iname", 'C', 60},
              {"id_idesc", 'C', 150},
              {"id_hsn", 'C', 12},
              {"id_qty", 'N', 12, 3},
              {"id_free", 'N', 5, 2},
              {"id_unit", 'C', 4},
              {"id_rate", 'N', 10, 2},
              {"id_amt", 'N', 12, 2},
              {"id_tax", 'N', 5, 2},
              {"id_taxamt", 'N', 10, 2},
              {"id_schgper", 'N', 5, 2},
              {"id_cancel", 'C', 1}});
  using base::decimal;
  using table::value;
  s.find("invsetup")
      ->append({{"sl_code", value("GS2")},
                {"sl_name", value("GST SALE WITHIN")},
                {"igst_yn", value("N")},
                {"rev_chg", value("N")},
                {"sc", value("S")}});
  s.use("srdata").append({{"id_vr", value("C")},
                          {"id_num", value(12)},
                          {"id_iname", value("COPPER WIRE")},
                          {"id_hsn", value("7408.11")},
                          {"id_qty", value(decimal::parse("1.000"))},
                          {"id_unit", value("KG")},
                          {"id_rate", value(decimal::parse("100.00"))},
                          {"id_amt", value(decimal::parse("100.00"))},
                          {"id_tax", value(decimal::parse("18.00"))},
                          {"id_taxamt", value(decimal::parse("18.00"))}});
  table::area& n = s.use("srmst");
  n.append({{"im_vr", value("D")},
            {"im_num", value(12)},
            {"im_date", value(base::date(2024, 11, 7))},
            {"im_ccode", value("0002")},
            {"im_sltype", value("GS2")},
            {"im_pos", value("27-MAHARASHTRA")},
            {"im_net_amt", value(decimal::parse("59.00"))}});
  n.append({{"im_vr", value("C")},
            {"im_num", value(12)},
            {"im_date", value(base::date(2024, 11, 6))},
            {"im_ccode", value("0001")},
            {"im_sltype", value("GS2")},
            {"im_pos", value("03-PUNJAB")},
            {"im_txb_amt", value(decimal::parse("100.00"))},
            {"im_taxamt", value(decimal::parse("18.00"))},
            {"im_net_amt", value(decimal::parse("118.00"))}});
}

}  // namespace vemo::testing
