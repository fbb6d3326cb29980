#pragma once
// A receipt folder (receipt_books.h) with sale bills in billmst and rec_det's lot
// tag rdtlot built, and the same for last year's folder ABC/2023 when asked.
#include <filesystem>
#include <string>
#include <vector>

#include "data/schema/year_tags.h"
#include "data/upkeep/indexing.h"
#include "ledger/receipts/lots.h"
#include "receipt_books.h"

namespace vemo::testing {

inline book_table bill_table() {
  return {"billmst", {{"im_sr", 'C', 1}}, {"imvrnum"}};
}

// Rebuilds rec_det's tags with those of the catalogue that its columns allow.
inline void lot_tags(const fsys::path& year) {
  const std::string path = (year / "rec_det.dbf").string();
  table::structure l;
  {
    auto st = table::dbf_store::open(table::disk(), path, false);
    l = st->layout();
  }
  data::rebuild_tags(table::disk(), path,
                     data::tags_for(
                         "rec_det", false, [&](std::string_view c) { return l.find(c) >= 0; },
                         [](std::string_view) { return true; }));
}

// A sale bill: kind, sub-series, number, date, party, amount (cash memo with "C").
inline changes sale_bill(const char* vr, const char* sr, int num, base::date d, const char* party,
                         const char* amt, const char* bc = "", const char* pty = "",
                         const char* town = "") {
  return {{"im_vr", value(vr)},         {"im_sr", value(sr)},          {"im_num", value(num)},
          {"im_date", value(d)},        {"im_ccode", value(party)},    {"im_pty", value(pty)},
          {"im_ptyad1", value("ROAD")}, {"im_ptytown", value(town)},   {"im_bc", value(bc)},
          {"im_net_amt", decimal::parse(amt)}};
}

struct lot_folder : receipt_folder {
  explicit lot_folder(const std::string& prefix) : receipt_folder(prefix) {
    make_book_table(year, bill_table());
    lot_tags(year);
    ctx.year.org_fy = "2024-2025";
    ctx.company.org_code = "ABC";
    auto s = session();
    rows(*s, "actmst", {[] {
           changes c = account("0500", "SHYAM STORES", "0");
           c.push_back({"am_type", value("1004")});
           c.push_back({"am_town", value("PUNE")});
           return c;
         }()});
  }
  // Last year's folder ABC/2023 with its actmst, billmst and rec_det.
  fsys::path last_year_folder() {
    const fsys::path ly = program / "ABC" / "2023";
    fsys::create_directories(ly);
    make_book_table(ly, {"actmst", {}, {"act_code"}});
    make_book_table(ly, bill_table());
    make_receipt_tables(ly);
    lot_tags(ly);
    return ly;
  }
};

}  // namespace vemo::testing
