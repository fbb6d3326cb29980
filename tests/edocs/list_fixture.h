#pragma once
// A year of sale bills and notes for the e-invoice list, over make_bill_year's
// accounts (0001 with a GSTIN, 0002 without) and make_note_tables' notes:
//   U5 03/04/2024 to a missing account, net 500.00
//   G5 05/04/2024 to 0001, net 1180.00, with IRN and a 24-digit acknowledgement
//   G6 to 0002, 49,999.99 with an e-way number; G7 to 0002, 50,000.00 without;
//   G8 to 0002, 49,999.99 without; G9 to 0001, cancelled; G10 of 01/04/2025.
//   Notes: C12 to 0001, D12 to 0002 with an e-way number, C13 cancelled.
#include "bill_fixture.h"

namespace vemo::testing {

inline void make_list_year(const std::filesystem::path& dir, table::session& s,
                           runtime::context& ctx) {
  make_bill_year(dir, s, ctx);
  make_note_tables(dir, s);
  s.close("billmst");
  std::filesystem::remove(dir / "billmst.dbf");
  make_table(dir, "billmst",
             {{"im_vr", 'C', 1},
              {"im_sr", 'C', 1},
              {"im_num", 'N', 5},
              {"im_date", 'D'},
              {"im_ccode", 'C', 4},
              {"im_txb_amt", 'N', 12, 2},
              {"im_sgstamt", 'N', 11, 2},
              {"im_cgstamt", 'N', 11, 2},
              {"im_igstamt", 'N', 11, 2},
              {"im_agstamt", 'N', 11, 2},
              {"im_net_amt", 'N', 12, 2},
              {"im_irn", 'C', 100},
              {"im_irnack", 'C', 50},
              {"im_eway", 'C', 35},
              {"im_cancel", 'C', 1}});
  using base::decimal;
  using table::value;
  auto d = [](const char* t) { return value(decimal::parse(t)); };
  table::area& b = s.use("billmst");
  auto bill = [&](const char* vr, int num, base::date date, const char* party, const char* net,
                  table::changes more = {}) {
    table::changes row = {{"im_vr", value(vr)},     {"im_num", value(num)},
                          {"im_date", value(date)}, {"im_ccode", value(party)},
                          {"im_net_amt", d(net)},   {"im_txb_amt", d(net)}};
    for (auto& m : more) row.push_back(std::move(m));
    b.append(row);
  };
  bill("G", 5, base::date(2024, 4, 5), "0001", "1180.00",
       {{"im_txb_amt", d("1000.00")},
        {"im_sgstamt", d("90.00")},
        {"im_cgstamt", d("90.00")},
        {"im_irn", value(std::string(64, 'a'))},
        {"im_irnack", value("112410000012345678901234")}});
  bill("G", 6, base::date(2024, 4, 10), "0002", "49999.99", {{"im_eway", value("331000012345")}});
  bill("G", 7, base::date(2024, 4, 11), "0002", "50000.00");
  bill("G", 8, base::date(2024, 4, 12), "0002", "49999.99");
  bill("G", 9, base::date(2024, 4, 13), "0001", "60000.00",
       {{"im_cancel", value("Y")}, {"im_eway", value("331000000009")}});
  bill("G", 10, base::date(2025, 4, 1), "0001", "60000.00");
  bill("U", 5, base::date(2024, 4, 3), "9999", "500.00");
  table::area& n = *s.find("srmst");
  n.go_top();  // D12
  n.replace("im_eway", value("331000099999"));
  n.append({{"im_vr", value("C")},
            {"im_num", value(13)},
            {"im_date", value(base::date(2024, 11, 8))},
            {"im_ccode", value("0001")},
            {"im_net_amt", d("10.00")},
            {"im_cancel", value("Y")}});
  ctx.year.org_fdt = base::date(2024, 4, 1);
  ctx.year.org_end = base::date(2025, 3, 31);
}

}  // namespace vemo::testing
