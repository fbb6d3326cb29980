#pragma once
// A books folder (../books.h) with, besides, the receipt tables rec_mst and rec_det, audit
// and lock, and a recompute of what the
// receipt entries should have written, to hold the stored rows against.
#include <map>
#include <string>
#include <vector>

#include "../books.h"
#include "ledger/receipts/records.h"
#include "ledger/rows.h"
#include "table/area.h"

namespace vemo::testing {

inline void make_receipt_tables(const fsys::path& year, table::filesystem& fs = table::disk()) {
  for (const char* name : {"rec_mst", "rec_det"}) make_book_table(year, {name, {}, {}, true}, fs);
  make_book_table(year, {"audit"}, fs);
  make_book_table(year, {"lock"}, fs);
}

struct receipt_folder : books_folder {
  explicit receipt_folder(const std::string& prefix) : books_folder(prefix) {
    make_receipt_tables(year);
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.company.org_pvt = "Y";
    rows_default();
  }
  // Cash 0001, banks 0010, debtor 0100 (opening 500 Dr), creditor 0200, sales
  // 0300 (neither), rebate 0400.
  void rows_default() {
    auto s = session();
    auto acc = [](const char* code, const char* name, const char* obal, const char* type) {
      changes c = account(code, name, obal);
      c.push_back({"am_type", value(type)});
      c.push_back({"am_town", value("TOWN")});
      return c;
    };
    rows(*s, "actmst",
         {acc("0001", "CASH", "1000.00", "0101"), acc("0010", "BANK", "0", "0103"),
          acc("0100", "DEBTOR", "500.00", "1004"), acc("0200", "CREDITOR", "0", "0602"),
          acc("0300", "SALES", "0", "0801"), acc("0400", "REBATE", "0", "0901")});
  }
};

// A bill leg of the party: a sale (debit) or purchase (credit) carrying series and number.
inline changes bill_leg(const char* party, const char* dc, const char* amt, const char* abc,
                        const char* bno, base::date day, long long no, const char* tct = "T") {
  return {{"vou_date", value(day)},    {"vou_no", value(no)},   {"vou_type", value("SL")},
          {"vou_acode", value(party)}, {"vou_dc", value(dc)},   {"vou_amt", decimal::parse(amt)},
          {"vou_tct", value(tct)},     {"vou_abc", value(abc)}, {"vou_bno", value(bno)}};
}

// The visible rows of a table as text, by record number.
inline std::vector<std::string> dump(table::session& s, const std::string& name,
                                     const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  auto& a = data::use_indexed(s, name, "dump_" + name);
  a.scan([&](table::area& r) {
    std::string line;
    for (const auto& c : cols) {
      value v = r.get(c);
      line += (line.empty() ? "" : "|") + (v.type() == value::kind::text ? base::alltrim(v.text())
                                           : v.type() == value::kind::number ? v.number().str()
                                           : v.type() == value::kind::date   ? v.day().ymd()
                                                                             : std::string());
    }
    out.push_back(line);
  });
  s.close("dump_" + name);
  return out;
}

inline const std::vector<std::string>& leg_cols() {
  static const std::vector<std::string> c = {"vou_date", "vou_type",  "vou_no",   "vou_acode",
                                             "vou_dc",   "vou_amt",   "vou_desc", "vou_tct",
                                             "vou_rno",  "vou_sptag", "vou_user"};
  return c;
}

}  // namespace vemo::testing
