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
#include "support/book.h"
#include "table/alter.h"
#include "table/session.h"

namespace vemo::testing {

inline void make_table(const std::filesystem::path& dir, const std::string& name,
                       const std::vector<data::column>& cols) {
  table::create_table((dir / (name + ".dbf")).string(), data::layout(cols),
                      table::table_format::older);
}

// The template's table `name` in `dir`, empty.
inline void template_table(const std::filesystem::path& dir, const std::string& name) {
  table::create_table((dir / (name + ".dbf")).string(), template_layout(name),
                      table::table_format::older);
}

// Makes the tables in `dir` and fills bill G57 of 05/11/2024 to party 0001 (a
// registered buyer in Punjab), one line of 1000.00 at 9 + 9 percent.
inline void make_bill_year(const std::filesystem::path& dir, table::session& s,
                           runtime::context& ctx) {
  base::set_program_folder(dir);
  base::set_drive_root(dir);
  template_table(dir, "billmst");
  template_table(dir, "billdata");
  // The posting's table, which every write into the bill waits on.
  template_table(dir, "vou_trn");
  template_table(dir, "actmst");
  template_table(dir, "invsetup");
  template_table(dir, "printset");
  template_table(dir, "setup2");
  template_table(dir, "tpt_mast");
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
  template_table(dir, "srmst");
  template_table(dir, "srdata");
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
