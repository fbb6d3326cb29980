#pragma once
// A year of sale bills for the bulk e-way selection in `dir`: the template's
// billmst (with its tags), billdata, actmst, invsetup and tpt_mast; the parties
// 0101 (registered, in Punjab) and 0102 beside the template's accounts, the sale
// types GS1 and EXP (outside India), and the cursors `eway` and `tmpbill` as the
// menu entry makes them.
#include <filesystem>
#include <string>

#include "gst/menu/cursors.h"
#include "runtime/context.h"
#include "support/template_year.h"
#include "table/session.h"

namespace vemo::testing {

inline void make_bulk_year(const std::filesystem::path& dir, table::session& s,
                           runtime::context& ctx) {
  for (const char* t : {"billmst", "billdata", "actmst", "invsetup", "tpt_mast"})
    copy_template_table(dir, t);
  using table::value;
  table::area& act = s.use("actmst");
  act.append({{"am_code", value("0101")},
              {"am_name", value("BETA METALS")},
              {"am_gstin", value("03AABCR1718E1ZL")},
              {"am_pin", value("144001")},
              {"am_km", value("85")}});
  act.append({{"am_code", value("0102")},
              {"am_name", value("GAMMA SITE")},
              {"am_pin", value("440001")},
              {"am_km", value("1200")}});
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
