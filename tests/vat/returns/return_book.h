#pragma once
// The year of the VAT return tests: vou_trn with legs of every kind across the
// year 2024-2025 (a book-closing line, a tax transfer, several types), lockvat and
// vat15 from the catalogue, stamp with the next return quarter.
#include <string>
#include <vector>

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "support/book.h"

namespace vemo::vat::testing {

using base::date;
using base::decimal;
using table::value;

inline table::changes leg(date d, const char* type, int no, const char* acode, const char* dc,
                          int amt, const char* desc = "", const char* sptag = "") {
  return {{"vou_date", d},           {"vou_type", value(type)},  {"vou_no", value(no)},
          {"vou_acode", value(acode)}, {"vou_dc", value(dc)},     {"vou_amt", value(decimal(amt))},
          {"vou_desc", value(desc)},   {"vou_sptag", value(sptag)}, {"vou_tct", value("T")}};
}

struct return_book : vemo::testing::book {
  explicit return_book(const std::string& prefix, char quarter_type = 'C') : book(prefix) {
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = date(2025, 3, 31);
    tables({{"vou_trn", {}, {}, true}, {"lockvat", {}, {}, true}, {"vou_mst", {}, {}, true}});
    vemo::testing::make_book_table(year, {"vat15", {}, {"quarter"}});
    if (quarter_type == 'N') {
      // A year whose vat15 holds the quarter as a number (N(1)), its columns
      // otherwise the template's.
      table::structure n;
      for (const auto& f : vemo::testing::template_layout("vat15").fields())
        if (base::lower(f.name) == "quarter")
          n.add("quarter", 'N', 1);
        else
          n.add(f.name, f.type, f.len, f.dec);
      const std::string path = (year / "vat15.dbf").string();
      table::dbf_store::create(table::disk(), path, n, table::table_format::older);
      data::rebuild_tags(table::disk(), path, {{"quarter", "quarter"}});
    }
    settings_table("stamp", {{"vatqtr", 'C', 1}});
  }

  // Legs across the year: quarter 2 holds a sale, a book-closing line, a tax
  // transfer and a purchase on its first and last days.
  void year_legs(table::session& s) {
    rows(s, "vou_trn",
         {leg(date(2024, 6, 30), "JV", 1, "0100", "D", 10),
          leg(date(2024, 7, 1), "SL", 1, "0200", "D", 1000),
          leg(date(2024, 7, 1), "SL", 1, "0300", "C", 1000),
          leg(date(2024, 8, 15), "JV", 2, "0400", "D", 50, "VAT TRF. AUG"),
          leg(date(2024, 8, 15), "JV", 2, "0401", "C", 50, "VAT TRF. AUG"),
          leg(date(2024, 9, 30), "PV", 3, "0500", "D", 700),
          leg(date(2024, 9, 30), "PV", 3, "0600", "C", 700),
          leg(date(2024, 9, 30), "JV", 9999, "0700", "D", 5, "", "AT"),
          leg(date(2024, 10, 1), "CV", 4, "0100", "C", 20)});
  }
};

// The rows of a table (deleted ones left out), each as its columns' values by
// name, sorted; `cols` empty: every column of `like`'s layout.
inline std::vector<std::string> rows_of(table::session& s, const std::string& name,
                                        const std::vector<std::string>& cols, date from = {},
                                        date to = date(9999, 12, 31)) {
  std::vector<std::string> out;
  table::area& a = s.use(name, "look_" + name);
  a.scan([&](table::area& r) {
    const date d = r.day("vou_date");
    if (d < from || d > to) return;
    std::string line;
    for (const auto& c : cols) {
      const value v = r.get(c);
      line += "|" + (v.type() == value::kind::number ? v.number().str()
                     : v.type() == value::kind::date ? v.day().ymd()
                                                     : base::rtrim(v.text()));
    }
    out.push_back(line);
  });
  s.close("look_" + name);
  std::sort(out.begin(), out.end());
  return out;
}

// Every column lockvat and vou_trn share.
inline std::vector<std::string> shared_columns(table::session& s) {
  std::vector<std::string> out;
  table::area& l = s.use("lockvat", "cols_l");
  table::area& v = s.use("vou_trn", "cols_v");
  for (const auto& f : l.layout().fields())
    if (v.column(f.name) >= 0) out.push_back(f.name);
  s.close("cols_l");
  s.close("cols_v");
  return out;
}

}  // namespace vemo::vat::testing
