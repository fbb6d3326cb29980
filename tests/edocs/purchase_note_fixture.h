/*
 * Creates the prmst header table and the prdata line table in dir, then fills both through the
 * open session. A header and its lines share a letter and a number, im_vr with im_num against
 * id_vr with id_num, and here only D 12 has a match in both tables. The tables have to be made
 * before the session is asked for them by name.
 */
#pragma once
// The purchase debit notes of a year made by make_bill_year: prmst on debit
// note D12 of 10/11/2024 to supplier 0001 (Punjab), one stored line of 1000.00
// at 9 + 9 percent in prdata (net 1180.00), and D13 of 12/11/2024 to the same
// supplier delivered to ship-to account 0002 (Maharashtra), without lines.
#include <filesystem>

#include "bill_fixture.h"

namespace vemo::testing {

inline void make_purchase_note_tables(const std::filesystem::path& dir, table::session& s) {
  make_table(dir, "prmst",
             {{"im_vr", 'C', 1},
              {"im_num", 'N', 12},
              {"im_date", 'D'},
              {"im_ccode", 'C', 4},
              {"im_supcd", 'C', 4},
              {"im_sltype", 'C', 3},
              {"im_pos", 'C', 45},
              {"im_net_amt", 'N', 12, 2},
              {"im_tpt", 'C', 25},
              {"im_tptgst", 'C', 15},
              {"im_grno", 'C', 20},
              {"im_grdt", 'D'},
              {"im_vehicle", 'C', 15},
              {"im_eway", 'C', 20}});
  // The single line's 9 + 9 has one stored rate: id_psgrt holds 9.00, while id_pcgamt has an
  // amount column but no rate column beside it.
  make_table(dir, "prdata",
             {{"id_vr", 'C', 1},
              {"id_num", 'N', 12},
              {"id_iname", 'C', 100},
              {"id_hsn", 'C', 12},
              {"id_qty", 'N', 11, 3},
              {"id_amt", 'N', 12, 2},
              {"id_psgamt", 'N', 12, 2},
              {"id_pcgamt", 'N', 12, 2},
              {"id_pigamt", 'N', 12, 2},
              {"id_pagamt", 'N', 12, 2},
              {"id_psgrt", 'N', 5, 2},
              {"id_pigrt", 'N', 5, 2},
              {"id_pagrt", 'N', 6, 2}});
  using base::decimal;
  using table::value;
  // The amounts must agree with the header of number 12: 9 percent of 1000.00 is 90.00, taken
  // twice, and 1000.00 + 90.00 + 90.00 gives its im_net_amt of 1180.00.
  s.use("prdata").append({{"id_vr", value("D")},
                          {"id_num", value(12)},
                          {"id_iname", value("COPPER WIRE")},
                          {"id_hsn", value("7408.11")},
                          {"id_qty", value(decimal::parse("2.000"))},
                          {"id_amt", value(decimal::parse("1000.00"))},
                          {"id_psgamt", value(decimal::parse("90.00"))},
                          {"id_pcgamt", value(decimal::parse("90.00"))},
                          {"id_psgrt", value(decimal::parse("9.00"))}});
  table::area& p = s.use("prmst");
  // Number 13 is appended before 12, so record order is not number order and a test has to find a
  // note by im_num. Its place of supply stays Punjab although im_supcd names another account.
  p.append({{"im_vr", value("D")},
            {"im_num", value(13)},
            {"im_date", value(base::date(2024, 11, 12))},
            {"im_ccode", value("0001")},
            {"im_supcd", value("0002")},
            {"im_pos", value("03-PUNJAB")},
            {"im_net_amt", value(decimal::parse("590.00"))}});
  // No im_supcd is given here, so this note has no separate ship-to account.
  p.append({{"im_vr", value("D")},
            {"im_num", value(12)},
            {"im_date", value(base::date(2024, 11, 10))},
            {"im_ccode", value("0001")},
            {"im_pos", value("03-Punjab")},
            {"im_net_amt", value(decimal::parse("1180.00"))}});
}

}  // namespace vemo::testing
