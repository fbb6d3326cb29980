/*
 * Builds a year folder with empty tables, lets a test fill it through helpers, and reads back what
 * a report wrote. The helpers and the report work through the same session and context. A test
 * adds its groups, items and rows, makes the stk cursor, sets dates and choices in the context and
 * then calls the report; stk_rows and cval come after that. The scan of stock rows at the end of
 * the file applies no report rules, so a test can work out a figure its own way and compare.
 */
#pragma once
// A year folder for the stock reports: items with every column the reports
// read, groups, stock rows, accounts, printset and bsheet; rows added by
// helpers, the report folder under the program folder; and a plain recompute
// of each figure over all the rows (no tag, no shared code), for checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../stock_year.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/cursors.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::testing {

struct stock_reports {
  fsys::path program, year;
  runtime::context ctx;
  std::unique_ptr<table::session> s;
  // Numbers the stock rows across all items in the order they are added.
  long next_num = 1;

  // Each entry is name, type, width and decimals. The item rates keep two decimals and the
  // quantities three, which limits the figures a test can store exactly.
  static std::vector<data::column> items_columns() {
    using C = data::column;
    return {C{"item_code", 'C', 4},     C{"item_desc", 'C', 60},    C{"item_short", 'C', 10},
            C{"item_grpcd", 'C', 4},    C{"item_grpnm", 'C', 30},   C{"item_unit", 'C', 4},
            C{"item_size", 'C', 10},    C{"item_rate", 'N', 10, 2}, C{"item_rate4", 'N', 10, 2},
            C{"item_mrp", 'N', 10, 2},  C{"item_oqty", 'N', 10, 3}, C{"item_opval", 'N', 12, 2},
            C{"item_cval", 'N', 12, 2}, C{"item_pack", 'N', 10, 3}, C{"item_min", 'N', 10, 3},
            C{"item_rack", 'C', 20},    C{"item_rem", 'C', 50},     C{"hsn", 'C', 10},
            C{"igst", 'N', 5, 2},       C{"showstk", 'C', 1},       C{"it_sel", 'C', 1}};
  }
  // The rate of a movement has four decimals against two for the rates of an item, and the two tag
  // columns are just wide enough for NO.
  static std::vector<data::column> mr_columns() {
    using C = data::column;
    return {C{"mrt_num", 'N', 6},     C{"mrt_date", 'D'},       C{"mrt_type", 'C', 2},
            C{"mrt_ref", 'C', 16},    C{"mrt_vr", 'C', 1},      C{"mrt_sr", 'C', 1},
            C{"mrt_io", 'C', 1},      C{"mrt_acode", 'C', 4},   C{"mrt_icode", 'C', 4},
            C{"mrt_qty", 'N', 12, 3}, C{"mrt_free", 'N', 8, 2}, C{"mrt_rate", 'N', 11, 4},
            C{"mrt_amt", 'N', 12, 2}, C{"mrt_idesc", 'C', 100}, C{"mrt_nart", 'C', 150},
            C{"mrt_stkdt", 'D'},      C{"mrt_sptag", 'C', 2},   C{"mrt_stktag", 'C', 2}};
  }

  // The table files are made first, then the session is opened, and only then are rows added
  // through it. The session is opened on the program folder, not on the year folder.
  explicit stock_reports(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    fsys::create_directories(year);
    stock_year::make(year, "items", items_columns());
    stock_year::make(year, "mr_trn", mr_columns());
    stock_year::make(year, "grp_mst", {{"group_code", 'C', 4}, {"group_name", 'C', 50}});
    stock_year::make(year, "actmst", {{"am_code", 'C', 4}, {"am_name", 'C', 50}});
    stock_year::make(year, "printset", {{"gluto", 'C', 1}});
    stock_year::make(year, "bsheet", {{"bstk", 'N', 12, 2}});
    ctx.company.org_name = "ABC TRADERS";
    ctx.company.org_stk = "Y";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.year.org_ptr = "L";
    base::set_report_folder(program / "reports");
    s = stock_year::session_on(program, table::disk());
    // Free goods are off unless a test calls gluto. The row has to exist, because gluto changes
    // the first row and does not add one.
    stock_year::rows(*s, "printset", {{{"gluto", value("N")}}});
    stock_year::rows(*s, "actmst",
                     {{{"am_code", value("0101")}, {"am_name", value("RAM TRADERS")}}});
  }
  // Resets the report folder, so that code run after this test does not keep a path inside its
  // folder.
  ~stock_reports() { base::set_report_folder({}); }

  void gluto(const char* v) {
    table::area& p = s->use("printset", "set_printset");
    p.go_top();
    p.replace("gluto", value(v));
    s->close("set_printset");
  }
  void group(const char* code, const char* name) {
    stock_year::rows(*s, "grp_mst", {{{"group_code", value(code)}, {"group_name", value(name)}}});
  }
  // An item of group `grp` with opening `oqty`; `more` sets other columns.
  void item(const char* code, const char* desc, const char* grp, const char* oqty,
            changes more = {}) {
    // The three rates differ (item_rate4 8, item_rate 10, item_mrp 12), so the rate in a result
    // tells which column it was taken from.
    changes c = {{"item_code", value(code)},     {"item_desc", value(desc)},
                 {"item_grpcd", value(grp)},     {"item_unit", value("PCS")},
                 {"item_oqty", value(sd(oqty))}, {"item_rate4", value(sd("8"))},
                 {"item_rate", value(sd("10"))}, {"item_mrp", value(sd("12"))}};
    // A column already among the defaults has its value replaced and any other is appended, so no
    // column is given twice in one row.
    for (auto& m : more) {
      auto at = std::find_if(c.begin(), c.end(), [&](auto& p) { return p.first == m.first; });
      if (at != c.end())
        at->second = m.second;
      else
        c.push_back(m);
    }
    stock_year::rows(*s, "items", {c});
  }
  // A stock row; the stock date is the date unless `more` sets it.
  void row(const char* code, base::date d, const char* io, const char* qty, const char* rate,
           const char* amt, changes more = {}) {
    // Braced lists are evaluated from left to right, so mrt_nart sees the number after the
    // increment: the first row has mrt_num 1 and the text ROW 2. Receipts get type PV and issues
    // SL unless the caller overrides it.
    changes c = {{"mrt_num", value(static_cast<long long>(next_num++))},
                 {"mrt_date", value(d)},
                 {"mrt_stkdt", value(d)},
                 {"mrt_type", value(std::string(io) == "I" ? "PV" : "SL")},
                 {"mrt_vr", value("G")},
                 {"mrt_io", value(io)},
                 {"mrt_icode", value(code)},
                 {"mrt_qty", value(sd(qty))},
                 {"mrt_rate", value(sd(rate))},
                 {"mrt_amt", value(sd(amt))},
                 {"mrt_nart", value(std::string("ROW ") + std::to_string(next_num))}};
    for (auto& m : more) {
      auto at = std::find_if(c.begin(), c.end(), [&](auto& p) { return p.first == m.first; });
      if (at != c.end())
        at->second = m.second;
      else
        c.push_back(m);
    }
    stock_year::rows(*s, "mr_trn", {c});
  }

  // The stock cursor as the menus make it.
  void stk(bool summary) {
    // The two reports need different layouts of stk, so this must match the report that is run
    // next.
    if (summary)
      data::create_stk_summary(*s);
    else
      data::create_stk_list(*s);
  }

  // The rows of `stk` as "tag|icode|iname|rate|stkqty|stkval" (numbers normalized).
  std::vector<std::string> stk_rows(const std::vector<std::string>& cols = {
                                        "tag", "icode", "iname", "rate", "stkqty", "stkval"}) {
    std::vector<std::string> out;
    table::area& a = *s->find("stk");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      std::string line;
      for (size_t i = 0; i < cols.size(); ++i) {
        // Numbers are normalized and text loses its trailing blanks, so expected strings need not
        // know the column widths.
        const value v = a.get(cols[i]);
        line += (i ? "|" : "") + (v.type() == value::kind::number ? v.number().normalized().str()
                                                                  : base::rtrim(v.text()));
      }
      out.push_back(line);
    }
    return out;
  }

  // Gives zero when no item has the code. The alias is separate and closed again, so the call can
  // stand between runs.
  decimal cval(const char* code) {
    table::area& it = s->use("items", "read_items");
    decimal v;
    for (uint32_t r = 1; r <= it.reccount(); ++r) {
      it.go(r);
      if (base::alltrim(it.text("item_code")) == code) v = it.number("item_cval");
    }
    s->close("read_items");
    return v;
  }
};

// A plain scan of mr_trn: every live row of the item, in record order.
struct plain_row {
  // The stock date already has the movement date put in where the table has none. The tags are
  // untrimmed, and NO fills its column, so it can be compared directly.
  base::date date, stkdt;
  bool in;
  std::string type, sptag, stktag;
  decimal qty, free, rate, amt;
};
// Rows tagged NO are included; leaving them out is up to the caller.
inline std::vector<plain_row> plain_rows(table::session& s, const std::string& code) {
  std::vector<plain_row> out;
  table::area& a = s.use("mr_trn", "plain_mr");
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted() || base::alltrim(a.text("mrt_icode")) != code) continue;
    base::date st = a.day("mrt_stkdt");
    out.push_back({a.day("mrt_date"), st.empty() ? a.day("mrt_date") : st,
                   base::upper(a.text("mrt_io")) == "I", a.text("mrt_type"), a.text("mrt_sptag"),
                   a.text("mrt_stktag"), a.number("mrt_qty"), a.number("mrt_free"),
                   a.number("mrt_rate"), a.number("mrt_amt")});
  }
  s.close("plain_mr");
  return out;
}

}  // namespace vemo::testing
